"""Writes the C++ file that gives a digest of the code of each folder of tools/bake.

The bake keys its cache on these, so that changing a baker redoes its work and relinking the tool does not. A digest
covers the folder, everything in the tool that it includes, and the engine and game files that those name themselves.

Usage: code_digests.py CHECKOUT OUT.cpp
"""
import hashlib
import re
import sys
from pathlib import Path

checkout, out = Path(sys.argv[1]), Path(sys.argv[2])
INCLUDE = re.compile(r'^#include "([^"]+)"', re.MULTILINE)


def code_of(folder):
    pending = [file for file in folder.rglob("*") if file.is_file()]
    found = set(pending)
    while pending:
        for name in INCLUDE.findall(pending.pop().read_text()):
            in_tool = name.startswith("bake/")
            header = checkout / ("tools" if in_tool else "src") / name
            for file in header, header.with_suffix(".cpp"):
                if file.is_file() and file not in found:
                    found.add(file)
                    if in_tool:
                        pending.append(file)
    return sorted(found)


lines, inputs = [], set()
for folder in sorted(path for path in (checkout / "tools/bake").iterdir() if path.is_dir()):
    files = code_of(folder)
    digest = hashlib.sha256(b"".join(file.read_bytes() for file in files)).hexdigest()
    lines.append(f'    if (folder == "{folder.name}") return "{digest}";\n')
    inputs.update(files)

out.write_text("#include <string_view>\nnamespace bake {\nstd::string_view CodeDigestOf(std::string_view folder) {\n"
               + "".join(lines) + "    return {};\n}\n}\n")
Path(f"{out}.d").write_text(f"{out}: " + " ".join(str(file).replace(" ", "\\ ") for file in sorted(inputs)) + "\n")
