#!/usr/bin/env python3
"""Breaks the game's rules one at a time and tells which breaks no test notices.

Each break changes one line of one source file of the game: a comparison turned (`<` to `>=`), a logical operator
swapped, an operator of arithmetic swapped, a branch dropped (`if (x)` to `if (false)`), a returned truth flipped or
a constant changed. The file is rebuilt with the tests; the unit tests that mirror its folder run first, then the play
scripts that `PLAYS` gives its folder and sub-folders, then the rest of the unit tests, and the first to fail has
noticed the break.
The file is put back whatever happens, and the tree is rebuilt at the end.

Usage:
  tools/mutate.py [--build build/release] [--count 40] [--seed 1] [--folders ai dragon ...] [--no-plays] [-j 4]
  tools/mutate.py --list [--folders ...]               the places it could break, without breaking any
  tools/mutate.py --only src/game/fire/X.cpp:120:cmp:0  one given break (as the report writes them), again
  tools/mutate.py --plays src/game/menus/shop/X.cpp      the play scripts that a break there runs

With `--near`, the rest of the unit tests is only the suites of the test files that include a header of the broken
file's own folder: far quicker, at the price of missing a test that reaches the file only through others.

Breaks that do not compile are drawn again and counted apart. Run it on a checkout of its own: it rewrites files of
the tree while it works. Results go to build/<preset>/mutations.json as well as to the screen.
"""

import argparse
import json
import os
import random
import re
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# The folders of src/game that hold rules of the game, rather than its screens' layout or its tools.
DEFAULT_FOLDERS = ["ai", "bosses", "core", "dragon", "fire", "hud", "live", "meta", "profile", "results", "shop",
                   "world", "china", "content", "net"]

# Play scripts that exercise the code of each folder of src/game, beyond the unit tests, as globs under tests/play.
# A sub-folder with an entry of its own runs its scripts first and then those of the folders above it; every folder
# has an entry, so that a break that no script notices has been put to the scripts that reach its code.
PLAYS = {
    "ai": ["bestiary", "attacks", "goblin_machines", "war_boat", "hazards", "pets/seekers", "pets/hunter",
           "pets/shooters", "pets/cage_breaker"],
    "analytics": ["tracking", "tracking_quit", "phone/ads"],
    # The launch, the scenes, the run and the settings that the rest of the game starts from.
    "app": ["start_up", "whole_loop", "exit_question", "saving", "language_switch"],
    "app/display": ["dragon_splash", "quality/*", "hud_top"],
    "app/quality": ["quality/*", "look"],
    "app/run": ["level_tour", "zones", "dragon_starves", "boss/fight", "bonus/race"],
    "assets": ["downloads", "start_up", "level_tour", "zones"],
    "bosses": ["boss/fight", "boss/victory", "boss/defeat", "bonus/race", "bonus/claim"],
    "bosses/bonus": ["bonus/*"],
    "bosses/boss": ["boss/*"],
    "dragon": ["dragon", "dragon_starves", "bigger_mouths", "attacks", "dragons/*"],
    "dragon/special": ["dragons/*"],
    "devtools": ["devtools/*"],
    "fire": ["fire", "fire_candles", "fire_blast", "corpses"],
    # The effects, sounds, sky and camera of the run.
    "fx": ["dragon_fx", "camera_shake", "camera_tour", "sky_and_fog", "level_effects", "level_sounds", "fen_fireflies",
           "festive", "reward_light", "backdrop"],
    "hud": ["hud", "dragon", "hud_pickups", "hud_overlays", "hud_top", "hud_threats", "hud_first_run",
            "bonus/clock_start", "bonus/immunity_icon"],
    "world": ["hazards", "world_objects", "level_tour", "zones", "level_details"],
    "world/pets": ["pets/*"],
    "results": ["results", "results_keys", "results_skin", "whole_loop"],
    "meta": ["menu_eggs", "pets/ten_eggs", "pets/incubator", "rewards/*"],
    "shop": ["shop/*"],
    "live": ["live/*"],
    "profile": ["saving"],
    "menus": ["menu", "menu_dead_ends", "popups", "live/goals_countdowns"],
    "menus/china": ["china/hub", "china/hall", "china/tutorial", "china/gifts", "china/exchange"],
    "menus/eggs": ["menu_eggs", "pets/ten_eggs", "pets/incubator"],
    "menus/goals": ["menu_first_goals", "goals_info_english", "live/quest*"],
    "menus/leagues": ["live/league*", "live/new_player_league"],
    "menus/pets": ["pets/*"],
    "menus/rewards": ["rewards/*", "live/open_reward", "live/daily_rewards"],
    "menus/shop": ["shop/*"],
    "menus/tournament": ["live/tournament*", "live/new_player_tournament"],
    "menus/xpromo": ["xpromo/*"],
    # The definitions, texts and settings that everything reads, and the downloads that add to them.
    "content": ["start_up", "language_switch", "goals_info_english", "downloads", "quality/*", "whole_loop"],
    # One script for each of the edition's own features and platform services.
    "china": ["china/hub", "china/hall", "china/events", "china/offers", "china/revival", "china/tutorial",
              "china/video_chest", "china/cloud_save", "china/exchange", "china/payment_popups", "china/store_channel",
              "china/title_legal", "china/gift_packs"],
    "net": ["servers", "hostile/servers", "live/league_offline", "live/new_player_offline", "china/cloud_save",
            "saving"],
    # The phone's services, as the stand-in phone offers them.
    "platform": ["phone/*", "start_up"],
    "platform/share": ["share/*"],
    "platform/xpromo": ["xpromo/*"],
    # The objects, events, pools and splines under every other folder.
    "core": ["whole_loop", "level_tour", "dragon", "fire", "attacks", "menu"],
    # The kit of the interface, everywhere it is shown.
    "ui": ["ui_gallery", "widgets", "kit", "text_gallery", "popups", "menu_back_buttons"],
}

COMPARISONS = {"<": ">=", ">=": "<", ">": "<=", "<=": ">", "==": "!=", "!=": "=="}


@dataclass
class Site:
    path: str  # relative to the checkout
    line: int  # from 1
    kind: str
    index: int  # which match of its kind on the line
    before: str = ""
    after: str = ""

    @property
    def key(self) -> str:
        return f"{self.path}:{self.line}:{self.kind}:{self.index}"


@dataclass
class Outcome:
    site: Site
    result: str  # "caught", "survived", "not compiled"
    by: str = ""
    seconds: float = 0.0
    notes: list = field(default_factory=list)


def is_code(line: str) -> bool:
    """A line inside a body that holds logic, not a comment, directive, declaration of a type or a text."""
    stripped = line.strip()
    if not line.startswith("    ") or not stripped:
        return False
    if stripped.startswith(("//", "/*", "*", "#", "static_assert", "DESCRIBE", "CONTENT_NEEDS", "LOG", "Log")):
        return False
    if '"' in stripped or "'" in stripped:
        return False
    if "template" in stripped or "operator" in stripped:
        return False
    return True


def replace_nth(text: str, pattern: re.Pattern, n: int, replace) -> str | None:
    matches = list(pattern.finditer(text))
    if n >= len(matches):
        return None
    m = matches[n]
    return text[:m.start()] + replace(m) + text[m.end():]


NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*f?|\d+\.?f|[1-9]\d*)(?![\w.])")
KINDS = {
    "cmp": (re.compile(r"(?<=\S) (<=|>=|==|!=|<|>) (?=\S)"), lambda m: f" {COMPARISONS[m.group(1)]} "),
    "logic": (re.compile(r" (&&|\|\|) "), lambda m: " || " if m.group(1) == "&&" else " && "),
    "arith": (re.compile(r"(?<=\S) ([-+*/]=?) (?=\S)"),
              lambda m: " " + {"+": "-", "-": "+", "*": "/", "/": "*", "+=": "-=", "-=": "+=", "*=": "/=",
                               "/=": "*="}[m.group(1)] + " "),
    "branch": (re.compile(r"\bif \((.+)\)(?= \{$| return| continue| break)"), lambda m: "if (false)"),
    "truth": (re.compile(r"\breturn (true|false);"), lambda m: "return " + ("false" if m.group(1) == "true" else "true") + ";"),
    "const": (NUMBER, None),
}


def change_constant(m: re.Match) -> str:
    text = m.group(1)
    if "." in text or text.endswith("f"):
        suffix = "f" if text.endswith("f") else ""
        value = float(text.rstrip("f").rstrip(".") or "0")
        new = value * 2 if value != 0 else 1.0
        return f"{new!r}{suffix}"
    return str(int(text) + 1)


def find_sites(folders: list[str]) -> list[Site]:
    sites = []
    for folder in folders:
        for source in sorted((ROOT / "src/game" / folder).rglob("*.cpp")):
            relative = str(source.relative_to(ROOT))
            for number, line in enumerate(source.read_text().splitlines(), 1):
                if not is_code(line):
                    continue
                for kind, (pattern, replace) in KINDS.items():
                    for index, _ in enumerate(pattern.finditer(line)):
                        changed = replace_nth(line, pattern, index, replace or change_constant)
                        if changed and changed != line:
                            sites.append(Site(relative, number, kind, index, line.strip(), changed.strip()))
    return sites


def site_from_key(key: str) -> Site:
    path, line, kind, index = key.rsplit(":", 3)
    text = (ROOT / path).read_text().splitlines()[int(line) - 1]
    pattern, replace = KINDS[kind]
    changed = replace_nth(text, pattern, int(index), replace or change_constant)
    if changed is None:
        sys.exit(f"{key}: no such place")
    return Site(path, int(line), kind, int(index), text.strip(), changed.strip())


def test_suites(folder: str) -> list[str]:
    """The suites of the unit tests that mirror a folder of the game."""
    suites = set()
    for test in (ROOT / "tests/game" / folder).rglob("*.cpp"):
        suites.update(re.findall(r"^TEST(?:_F|_P)?\((\w+),", test.read_text(), re.M))
    return sorted(suites)


def near_suites(path: str) -> list[str]:
    """The suites of the test files that include a header from the folder of the source file."""
    folder = str(Path(path).parent.relative_to("src"))
    include = re.compile(r'^#include "' + re.escape(folder) + r'/[^/"]+\.h"', re.M)
    suites = set()
    for test in (ROOT / "tests").rglob("*.cpp"):
        text = test.read_text()
        if include.search(text):
            suites.update(re.findall(r"^TEST(?:_F|_P)?\((\w+),", text, re.M))
    return sorted(suites)


def play_folders(path: str) -> list[str]:
    """The folders of `PLAYS` that a source file lies in, the deepest first."""
    parts = Path(path).relative_to("src/game").parent.parts
    return [key for n in range(len(parts), 0, -1) if (key := "/".join(parts[:n])) in PLAYS]


def glob_plays(glob: str) -> list[str]:
    return sorted(str(p.relative_to(ROOT)) for p in (ROOT / "tests/play").glob(glob + ".play")
                  if "/slow/" not in str(p) and "/shared/" not in str(p))


def play_scripts(path: str) -> list[str]:
    """The play scripts that exercise a source file, once each: those of its deepest folder first."""
    scripts = []
    for folder in play_folders(path):
        for glob in PLAYS[folder]:
            scripts += [script for script in glob_plays(glob) if script not in scripts]
    return scripts


def stale_plays() -> list[str]:
    """What is wrong with `PLAYS`: a folder of src/game that it leaves out, a key that is no folder, a glob that finds
    no script."""
    folders = {p.name for p in (ROOT / "src/game").iterdir() if p.is_dir()}
    wrong = [f"src/game/{folder}: no play scripts" for folder in sorted(folders - set(PLAYS))]
    wrong += [f"{key}: no folder src/game/{key}" for key in PLAYS if not (ROOT / "src/game" / key).is_dir()]
    wrong += [f"{key}: {glob} finds no script" for key, globs in PLAYS.items() for glob in globs if not glob_plays(glob)]
    return wrong


def run(command: list[str], timeout: float, cwd: Path = ROOT) -> tuple[int, str]:
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, timeout=timeout)
        return done.returncode, done.stdout[-4000:] + done.stderr[-4000:]
    except subprocess.TimeoutExpired:
        return -1, "timed out"


def list_tests(tests: Path, gtest_filter: str) -> list[str]:
    listing = subprocess.run([str(tests), "--gtest_list_tests", f"--gtest_filter={gtest_filter}"], cwd=ROOT,
                             capture_output=True, text=True).stdout
    names, suite = [], ""
    for line in listing.splitlines():
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
        elif line.strip():
            names.append(suite + line.split("#")[0].strip())
    return names


JOBS = 4


def run_tests(tests: Path, gtest_filter: str, shares: int = 0) -> tuple[int, str]:
    """The unit tests that the filter takes, shared out among a few processes side by side. Each test runs in a
    process of its own, and a failed one is named on a line "FAILED Suite.Name"."""
    names = list_tests(tests, gtest_filter)
    shares = shares or JOBS
    if not names:
        return 0, ""
    processes = []
    for index in range(min(shares, len(names))):
        share = ":".join(names[index::shares])
        processes.append(subprocess.Popen([str(tests), f"--gtest_filter={share}"], cwd=ROOT, stdout=subprocess.PIPE,
                                          stderr=subprocess.STDOUT, text=True))
    code, output = 0, ""
    try:
        for process in processes:
            try:
                out, _ = process.communicate(timeout=1500)
            except subprocess.TimeoutExpired:
                process.kill()
                out, _ = process.communicate()
                code = -1
            output += "".join(line + "\n" for line in out.splitlines() if line.startswith("FAILED ")) + out[-2000:]
            if process.returncode and code == 0:
                code = process.returncode
    finally:
        for process in processes:
            if process.poll() is None:
                process.kill()
    return code, output


def build(build_dir: Path, targets: list[str]) -> tuple[bool, str]:
    code, output = run(["ninja", "-C", str(build_dir), f"-j{JOBS}", "-l12", *targets], timeout=1800)
    return code == 0, output


def which_failed(output: str, code: int) -> str:
    failed = sorted(set(re.findall(r"^FAILED (\S+)", output, re.M)))[:3]
    return ", ".join(failed) or ("a time-out" if code == -1 else f"exit {code}")


def run_plays(site: Site, build_dir: Path, started: float) -> Outcome | None:
    """The play scripts that exercise the broken file, or none if they all pass."""
    scripts = play_scripts(site.path)
    if not scripts:
        return None
    built, _ = build(build_dir, ["gorvland-drive"])
    if not built:
        return Outcome(site, "not compiled", seconds=time.monotonic() - started)
    for script in scripts:
        code, _ = run([str(build_dir / "gorvland-drive"), script], timeout=600)
        if code != 0:
            return Outcome(site, "caught", f"play script: {script}", time.monotonic() - started)
    return None


def try_site(site: Site, build_dir: Path, plays: bool, near: bool = False) -> Outcome:
    started = time.monotonic()
    source = ROOT / site.path
    original = source.read_text()
    lines = original.splitlines(keepends=True)
    old = lines[site.line - 1]
    lines[site.line - 1] = old[:len(old) - len(old.lstrip())] + site.after + "\n"
    tests = build_dir / "gorvland-tests"
    folder = site.path.split("/")[2]
    try:
        source.write_text("".join(lines))
        built, output = build(build_dir, ["gorvland-tests"])
        if not built:
            return Outcome(site, "not compiled", seconds=time.monotonic() - started)
        # The folder's own tests first, then the file's play scripts, then every other unit test: the cheapest first.
        suites = test_suites(folder)
        own = ":".join(f"{s}.*:*/{s}.*" for s in suites)
        if suites:
            code, output = run_tests(tests, own)
            if code != 0:
                return Outcome(site, "caught", f"the folder's tests: {which_failed(output, code)}",
                               time.monotonic() - started)
        if plays and (caught := run_plays(site, build_dir, started)):
            return caught
        if near:
            others = [s for s in near_suites(site.path) if s not in suites]
            if not others:
                return Outcome(site, "survived", seconds=time.monotonic() - started)
            code, output = run_tests(tests, ":".join(f"{s}.*:*/{s}.*" for s in others))
        else:
            code, output = run_tests(tests, "-" + own if suites else "*")
        if code != 0:
            return Outcome(site, "caught", f"the unit tests: {which_failed(output, code)}", time.monotonic() - started)
        return Outcome(site, "survived", seconds=time.monotonic() - started)
    finally:
        source.write_text(original)


def stop(signal_number, frame):
    raise KeyboardInterrupt


def main() -> int:
    global JOBS
    signal.signal(signal.SIGTERM, stop)
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build/release")
    parser.add_argument("--count", type=int, default=40, help="breaks that compile, to try")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--folders", nargs="+", default=DEFAULT_FOLDERS)
    parser.add_argument("--kinds", nargs="+", default=list(KINDS))
    parser.add_argument("--only", nargs="+", help="the breaks to try, as FILE:LINE:KIND:INDEX")
    parser.add_argument("--list", action="store_true", help="list the places, break none")
    parser.add_argument("--plays", nargs="+", metavar="FILE", help="list the play scripts that a break in FILE runs")
    parser.add_argument("--no-plays", action="store_true", help="only the unit tests")
    parser.add_argument("--out", help="where the results go (mutations.json in the build folder)")
    parser.add_argument("--near", action="store_true",
                        help="beyond the folder's own, only the tests that include a header of the broken file's folder")
    parser.add_argument("-j", "--jobs", type=int, default=4, help="compiler jobs and test processes side by side")
    options = parser.parse_args()
    JOBS = max(1, options.jobs)
    build_dir = (ROOT / options.build).resolve()
    if stale := stale_plays():
        sys.exit("The play scripts of the folders are out of date:\n  " + "\n  ".join(stale))
    if options.plays:
        for path in options.plays:
            print(f"{path}:", " ".join(play_scripts(path)) or "none")
        return 0

    if options.only:
        chosen = [site_from_key(key) for key in options.only]
        pool = []
    else:
        sites = [s for s in find_sites(options.folders) if s.kind in options.kinds]
        if options.list:
            for site in sites:
                print(f"{site.key}\t{site.before}  ->  {site.after}")
            print(f"{len(sites)} places", file=sys.stderr)
            return 0
        pool = sites
        random.Random(options.seed).shuffle(pool)
        chosen = []

    outcomes: list[Outcome] = []
    compiled = 0
    wanted = len(chosen) if options.only else options.count
    queue = list(chosen) if options.only else pool
    try:
        while compiled < wanted and queue:
            site = queue.pop(0)
            print(f"[{compiled + 1}/{wanted}] {site.key}: {site.before}  ->  {site.after}", flush=True)
            outcome = try_site(site, build_dir, not options.no_plays, options.near)
            outcomes.append(outcome)
            if outcome.result != "not compiled":
                compiled += 1
            print(f"    {outcome.result}{' by ' + outcome.by if outcome.by else ''} ({outcome.seconds:.0f} s)",
                  flush=True)
    finally:
        print("Rebuilding the tree as it was ...", flush=True)
        build(build_dir, ["gorvland-tests", "gorvland-drive"])

    tried = [o for o in outcomes if o.result != "not compiled"]
    caught = [o for o in tried if o.result == "caught"]
    survived = [o for o in tried if o.result == "survived"]
    print(f"\n{len(tried)} breaks tried, {len(caught)} caught, {len(survived)} unnoticed, "
          f"{len(outcomes) - len(tried)} did not compile")
    for outcome in survived:
        print(f"  unnoticed: {outcome.site.key}: {outcome.site.before}  ->  {outcome.site.after}")
    out = Path(options.out) if options.out else build_dir / "mutations.json"
    out.write_text(json.dumps([{"site": o.site.key, "before": o.site.before, "after": o.site.after,
                                "result": o.result, "by": o.by, "seconds": round(o.seconds)} for o in outcomes],
                              indent=1))
    return 0 if not survived else 1


if __name__ == "__main__":
    sys.exit(main())
