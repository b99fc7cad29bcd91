"""Checks what each file includes: only the layers below it, and a library's headers only where it is wrapped.

Usage: layering.py [CHECKOUT]
"""

import re
import sys
from pathlib import Path

# The first folder of a quoted include that each part of the tree may name. The stand-ins meet the game only through
# native calls and HTTP, so neither includes the other.
LAYERS = {
    "src/engine/": {"engine"},
    "src/game/": {"engine", "game"},
    "src/standin/": {"engine", "standin"},
    "src/launcher/": {"engine", "game", "standin", "launcher"},
    "tools/bake/": {"engine", "game", "bake"},
    "tools/drive/": {"engine", "game", "standin", "launcher", "drive"},
}

# How a library's headers begin, and the folders or files that wrap it.
LIBRARIES = [
    (r"SDL", ["src/engine/device/", "src/engine/input/"]),
    (r"GLES|EGL/", ["src/engine/render/"]),
    (r"bt[A-Z]|Bullet|LinearMath/", ["src/engine/physics/"]),
    (r"ft2build|freetype/|hb[-.]|harfbuzz/", ["src/engine/text/", "tools/bake/"]),
    (r"unicode/", ["src/engine/base/", "src/engine/text/"]),
    (r"AL/|sndfile", ["src/engine/audio/", "tools/bake/"]),
    (r"tiny_gltf|stb", ["src/engine/render/", "tools/bake/"]),
    (r"nlohmann/", ["src/engine/base/"]),
    (r"pugixml", ["src/engine/base/", "tools/bake/"]),
    (r"openssl/|zlib|zip\.h|lzf", ["src/engine/base/codec/"]),
    (r"curl/", ["src/engine/http/"]),
    (r"httplib", ["src/standin/backend/"]),
    (r"imgui", ["src/engine/panels/"]),
    (r"qrencode", ["src/engine/base/codec/"]),
    (r"zbar", ["tools/drive/core/QrReader.cpp"]),
    (r"yaml-cpp/|meshoptimizer|librsvg/|cairo|fluidsynth", ["tools/bake/"]),
    (r"CLI/", ["src/launcher/Main.cpp", "tools/bake/Main.cpp", "tools/drive/Main.cpp"]),
    (r"fmt/(?!core\.h)", ["src/engine/", "tools/"]),
    (r"gtest/|gmock/|benchmark/|X11/", []),
]

INCLUDE = re.compile(r'^[ \t]*#[ \t]*include[ \t]*([<"])([^>"]+)', re.MULTILINE)


def read_includes(root):
    """Maps each file to its includes, as (line number, whether it is quoted, name)."""
    files = {}
    for layer in LAYERS:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix in (".h", ".cpp", ".inl"):
                text = path.read_text()
                files[path.relative_to(root).as_posix()] = [
                    (text.count("\n", 0, found.start()) + 1, found[1] == '"', found[2]) for found in INCLUDE.finditer(text)
                ]
    return files


def homes_of(header):
    """None for a header that anyone may include."""
    return next((tuple(homes) for pattern, homes in LIBRARIES if re.match(pattern, header)), None)


def path_of(include):
    return ("tools/" if include.startswith(("bake/", "drive/")) else "src/") + include


class Checker:
    def __init__(self, root):
        self.files = read_includes(root)
        self.libraries = {}

    def libraries_behind(self, file):
        """The library headers that come along with one of our own."""
        if file not in self.libraries:
            found = self.libraries[file] = set()
            for _, quoted, name in self.files.get(file, []):
                if quoted:
                    found |= self.libraries_behind(path_of(name))
                elif homes_of(name) is not None:
                    found.add(name)
        return self.libraries[file]

    def fault(self, file, quoted, name):
        if quoted:
            layer = next(layer for layer in LAYERS if file.startswith(layer))
            if name.split("/")[0] not in LAYERS[layer] or ".." in name:
                return f"{layer} may include only from {', '.join(sorted(LAYERS[layer]))}, not {name}"
        elif any(name.split("/")[0] in allowed for allowed in LAYERS.values()):
            return f"{name} is ours, and goes in quotation marks"
        for header in sorted(self.libraries_behind(path_of(name))) if quoted else [name]:
            homes = homes_of(header)
            if homes is not None and not file.startswith(homes):
                route = f", which {name} brings along," if quoted else ""
                return f"<{header}>{route} belongs in {' or '.join(homes) or 'tests'}"
        return None

    def faults(self):
        for file, includes in self.files.items():
            for line, quoted, name in includes:
                if fault := self.fault(file, quoted, name):
                    yield f"{file}:{line}: {fault}"


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    faults = list(Checker(root).faults())
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
