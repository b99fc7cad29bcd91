"""Runs clang-tidy on the files of a finished build that have not passed it as they are now.

A file counts as unchanged while its object file is, which also covers the headers it includes.
"""

import argparse
import hashlib
import json
import re
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FOLDERS = ("src/", "tools/")


def fingerprints(build):
    """Maps each source file to a digest that changes when it must be looked at again."""
    rules = (ROOT / ".clang-tidy").read_bytes()
    result = {}
    for unit in json.loads((build / "compile_commands.json").read_text()):
        source = Path(unit["file"]).relative_to(ROOT).as_posix()
        if source.startswith(FOLDERS):
            compiled = build / unit["command"].split(" -o ")[1].split()[0]
            result[source] = hashlib.sha1(rules + (ROOT / source).read_bytes() + compiled.read_bytes()).hexdigest()
    return result


def latest_first(sources):
    """Uncommitted files come first, then the others by their last commit. Outside a repository, by name."""
    queries = (["ls-files", "--modified", "--others", "--exclude-standard"], ["log", "-200", "--name-only", "--format="])
    rank = {}
    for query in queries:
        for name in subprocess.run(["git", *query], cwd=ROOT, capture_output=True, text=True).stdout.splitlines():
            rank.setdefault(name, len(rank))
    return sorted(sources, key=lambda source: (rank.get(source, len(rank)), source))


def findings(build, source):
    """What clang-tidy has to say, one remark each; none if the file passes."""
    run = subprocess.run(["clang-tidy-19", "--quiet", "-p", build, ROOT / source], capture_output=True, text=True)
    if run.returncode == 0:
        return []
    return re.split(r"^(?=\S+: error: )", run.stdout or run.stderr, flags=re.MULTILINE)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("build", type=Path)
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("--limit", type=int, help="look at no more files than this, the latest changed first")
    options = parser.parse_args()

    record = options.build / "tidy-passed.json"
    passed = json.loads(record.read_text()) if record.exists() else {}
    current = fingerprints(options.build)
    pending = latest_first(source for source, digest in current.items() if passed.get(source) != digest)
    chosen = pending[: options.limit]

    with ThreadPoolExecutor(options.jobs) as pool:
        found = list(pool.map(lambda source: findings(options.build, source), chosen))
    # A finding in a header comes once for each file that includes it.
    print(*sorted(set().union(*found)), sep="", end="", file=sys.stderr)
    results = [not remarks for remarks in found]
    passed.update({source: current[source] for source, good in zip(chosen, results) if good})
    record.write_text(json.dumps(passed))

    print(f"{results.count(True)} files passed, {results.count(False)} failed", file=sys.stderr)
    if len(chosen) < len(pending):
        print(f"{len(pending) - len(chosen)} more are left for the next run, or for ./check tidy", file=sys.stderr)
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
