#!/usr/bin/env python3
"""Breaks the game's and the engine's rules one at a time and tells which breaks no test notices.

Each break changes one line of one source file under src/game, src/engine or src/launcher:

  cmp     a comparison turned (`<` to `>=`, `==` to `!=`)
  edge    a bound moved by one (`<` to `<=`, `>=` to `>`, `n + 1` to `n`), of whole numbers
  logic   `&&` and `||` swapped
  arith   an operator of arithmetic swapped (`+` to `-`, `*=` to `/=`)
  branch  a block's condition dropped (`if (x) {` to `if (false) {`)
  guard   an early way out dropped (`if (x) return y;` to `if (false) return y;`)
  swap    the two ways of a branch swapped (`if (x)` to `if (!(x))`, `x ? a : b` to `x ? b : a`)
  call    a call made for its effect removed (`Refresh(x);` to `;`)
  truth   a returned truth flipped
  const   a constant changed (`3` to `4`, `0.5f` to `1.0f`)

The draw goes round the folders (each folder of src/game and of src/engine, and the launcher), and within a folder
round the kinds, so that every part of the code gets its share. A broken file is rebuilt with the tests; then run, the
first to fail having noticed the break: the unit tests that mirror its folder (for the content, and for a file that
declares what the content must give it, the bake's audits too), the unit tests that include a header of its own folder
or, through other headers, one of the file's own (with `--near`; without it, every other unit test, after the play
scripts), and the play scripts that `PLAYS` gives its folder and the folders above it, and, where `PROGRAMS` names its
folder, the tests of the whole programs that reach what no unit test can. A test that fails before anything is broken
is left out.

It never touches the checkout it lies in: it copies it (with what is not committed yet) to build/mutate/1, 2, ...
(`--copies` puts them elsewhere), one copy for each break that runs at once, builds each there and breaks only the
copies. The results go to mutations.json beside the copies as well as to the screen.

Usage:
  tools/mutate.py [--count 40] [--seed 1] [--folders game/ai engine/physics ...] [--near] [--trees 1] [-j 4]
  tools/mutate.py --list [--folders ...]                the places it could break, without breaking any
  tools/mutate.py --draw [--count N] [--seed S]          the first places of that draw, without breaking any
  tools/mutate.py --only src/game/fire/X.cpp:120:cmp:0   one given break (as the report writes them), again
  tools/mutate.py --again build/mutate/mutations.json     the breaks that run left unnoticed, once more
  tools/mutate.py --plays src/game/menus/shop/X.cpp       the play scripts that a break there runs
  tools/mutate.py --units src/game/menus/shop/X.cpp       the unit tests beyond its folder's that it runs with --near

An edge moves a bound by one only where the values are whole numbers: `i < n` is `i <= n - 1`, and `<` to `<=`
lets one more index, count or size through. Between floating-point values it moves the bound by nothing: `x < 0.5f`
and `x <= 0.5f` part at the one value that equals the bound exactly, which a value that is worked out all but never
is; that is no off-by-one, and where it matters (a timer set to exactly 0 and waited out) the cmp of the same place
turns it wholly. So an edge is not drawn where the text shows the comparison to be in floating point: where one of its
sides holds, outside brackets, a floating-point literal (`0.f`, `2.5`, `1e-3f`) or a conversion to `float` or
`double`. Where the text cannot tell (`a.length < b.length`) the edge is drawn. Constants are all drawn: a constant
changed is a different value whatever it is, and the text cannot tell a neutral one (a colour channel past its full
1.0) from one that counts.

The copies are built with the standard library's checks (GORVLAND_LIBRARY_CHECKS), so that a break that reads past
the end of a vector, an array or a span, the front of an empty container or the value of an empty optional aborts the
test that reaches it, which then counts as noticing; a test that ends its program unbroken (an abort, a crash), as one
that fails, is left out.

A break that compiles is first compiled apart beside the unbroken file, with the same command and flags, and the two
objects are compared, less the sections that only a debugger reads (the lines and columns of the code, which the
break shifts along its line): if the compiler made the same code and data of both, the program is the same and no test
can notice; it is counted apart as "same code" and another is drawn in its place, as for breaks that do not compile.
"""

import argparse
import fcntl
import filecmp
import json
import os
import random
import re
import shutil
import shlex
import signal
import struct
import subprocess
import sys
import threading
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent

# The program's main() is only reached through the finished program, which the unit tests and scripts do not start.
LEFT_OUT = {"src/launcher/Main.cpp"}


def code_folders() -> list[str]:
    """Every folder that the draw goes round, relative to src: each of the game and of the engine, and the
    launcher."""
    folders = []
    for top in ("game", "engine"):
        if (ROOT / "src" / top).is_dir():
            folders += sorted(f"{top}/{p.name}" for p in (ROOT / "src" / top).iterdir() if p.is_dir())
    return folders + ["launcher"]


# Play scripts that exercise the code of each folder under src, beyond the unit tests, as globs under tests/play.
# A sub-folder with an entry of its own runs its scripts first and then those of the folders above it; every folder
# has an entry, so that a break that no script notices has been put to the scripts that reach its code. Each begins
# with the trails, which play the broad stretches of the game in a few seconds and notice any change of what they play.
PLAYS = {
    "game/ai": ["trails/*", "bestiary", "attacks", "goblin_machines", "war_boat", "hazards", "pets/seekers",
                "pets/hunter", "pets/shooters", "pets/cage_breaker"],
    "game/analytics": ["trails/*", "tracking", "tracking_quit", "phone/ads"],
    # The launch, the scenes, the run and the settings that the rest of the game starts from.
    "game/app": ["trails/*", "start_up", "whole_loop", "exit_question", "saving", "language_switch"],
    "game/app/display": ["trails/*", "dragon_splash", "quality/*", "hud_top"],
    "game/app/quality": ["trails/*", "quality/*", "look"],
    "game/app/run": ["trails/*", "level_tour", "zones", "dragon_starves", "boss/fight", "bonus/race", "tracking"],
    "game/assets": ["trails/*", "downloads", "start_up", "level_tour", "zones"],
    "game/bosses": ["trails/*", "boss/fight", "boss/victory", "boss/defeat", "bonus/race", "bonus/claim"],
    "game/bosses/bonus": ["trails/*", "bonus/*"],
    "game/bosses/boss": ["trails/*", "boss/*"],
    "game/dragon": ["trails/*", "dragon", "dragon_starves", "bigger_mouths", "attacks", "dragons/*"],
    # The flight through a passage to the next area and out at its far end.
    "game/dragon/motion": ["trails/*", "census/passages"],
    "game/dragon/special": ["trails/*", "dragons/*"],
    "game/devtools": ["trails/*", "devtools/*"],
    "game/fire": ["trails/*", "fire", "fire_candles", "fire_blast", "corpses"],
    # The effects, sounds, sky and camera of the run.
    "game/fx": ["trails/*", "dragon_fx", "camera_shake", "camera_tour", "sky_and_fog", "level_effects", "level_sounds",
                "fen_fireflies", "festive", "reward_light", "backdrop"],
    "game/hud": ["trails/*", "hud", "dragon", "hud_pickups", "hud_overlays", "hud_top", "hud_threats", "hud_first_run",
                 "bonus/clock_start", "bonus/immunity_icon"],
    "game/world": ["trails/*", "hazards", "world_objects", "level_tour", "zones", "level_details"],
    "game/world/pets": ["trails/*", "pets/*"],
    # The steps of the leagues and tournaments that wait for the servers, given up on and retried.
    "game/results": ["trails/*", "results", "results_keys", "results_skin", "whole_loop", "live/league_offline"],
    "game/meta": ["trails/*", "menu_eggs", "pets/ten_eggs", "pets/incubator", "rewards/*"],
    "game/shop": ["trails/*", "shop/*"],
    "game/live": ["trails/*", "live/*"],
    "game/profile": ["trails/*", "saving"],
    "game/menus": ["trails/*", "menu", "menu_dead_ends", "popups", "live/goals_countdowns"],
    # The screens that only a script that goes there reaches: the fire shop and the skins, the chests' tab, the
    # roster's information, the in-game map.
    "game/menus/customize": ["trails/*", "pets/fire_shop", "pets/fire_trial_ad", "pets/skins", "pets/skins_turn_back",
                             "pets/customize_look"],
    "game/menus/chests": ["trails/*", "chests_tab_feedback", "menu_goals_way_on"],
    "game/menus/info": ["trails/*", "dragon_info_words", "menu_power_tooltip", "menu_roster_figures",
                        "dragons/roster_*", "dragons/upgrades", "dragons/special_road_apart"],
    "game/menus/selection": ["trails/*", "roster_keys", "roster_arrows_apart", "roster_bottom_row_narrow",
                             "roster_clear", "menu_title_dragon"],
    "game/menus/map": ["trails/*", "china/map_chest_toggle"],
    "game/menus/china": ["trails/*", "china/hub", "china/hall", "china/tutorial", "china/gifts", "china/exchange"],
    "game/menus/eggs": ["trails/*", "menu_eggs", "pets/ten_eggs", "pets/incubator"],
    "game/menus/goals": ["trails/*", "menu_first_goals", "goals_info_english", "live/quest*"],
    "game/menus/leagues": ["trails/*", "live/league*", "live/new_player_league"],
    "game/menus/pets": ["trails/*", "pets/*"],
    "game/menus/rewards": ["trails/*", "rewards/*", "live/open_reward", "live/daily_rewards"],
    "game/menus/shop": ["trails/*", "shop/*"],
    "game/menus/tournament": ["trails/*", "live/tournament*", "live/new_player_tournament"],
    "game/menus/xpromo": ["trails/*", "xpromo/*"],
    # The definitions, texts and settings that everything reads, and the downloads that add to them.
    "game/content": ["trails/*", "start_up", "language_switch", "goals_info_english", "downloads", "quality/*",
                     "whole_loop"],
    # One script for each of the edition's own features and platform services.
    "game/china": ["trails/*", "china/hub", "china/hall", "china/events", "china/offers", "china/revival",
                   "china/tutorial", "china/video_chest", "china/cloud_save", "china/exchange", "china/payment_popups",
                   "china/store_channel", "china/title_legal", "china/gift_packs"],
    "game/net": ["trails/*", "servers", "hostile/servers", "live/league_offline", "live/new_player_offline",
                 "china/cloud_save", "saving"],
    # The phone's services, as the stand-in phone offers them.
    "game/platform": ["trails/*", "phone/*", "start_up"],
    "game/platform/share": ["trails/*", "share/*"],
    # The face-tracking screen and the photo screen that leads to it; the privacy questions.
    "game/platform/ar": ["trails/*", "share/animoji", "share/photo_screen"],
    "game/platform/consent": ["trails/*", "phone/privacy_gate", "privacy_keys"],
    "game/platform/xpromo": ["trails/*", "xpromo/*"],
    # The objects, events, pools and splines under every other folder.
    "game/core": ["trails/*", "whole_loop", "level_tour", "dragon", "fire", "attacks", "menu"],
    # The kit of the interface, everywhere it is shown.
    "game/ui": ["trails/*", "ui_gallery", "widgets", "kit", "text_gallery", "popups", "menu_back_buttons"],
    # The scroll views' arrows and strips, where the shop turns its pages.
    "game/ui/scroll": ["trails/*", "shop/strip_arrows"],
    # The engine under the game, through the scripts that lean on each of its parts the most.
    "engine/animation": ["trails/*", "dragon", "bestiary", "menu_title_dragon", "boss/fight"],
    "engine/audio": ["trails/*", "level_sounds", "settings_labels", "menu"],
    "engine/base": ["trails/*", "start_up", "whole_loop", "saving", "language_switch"],
    "engine/device": ["trails/*", "start_up", "quality/*", "china/notch"],
    "engine/http": ["trails/*", "servers", "hostile/servers", "downloads"],
    "engine/input": ["trails/*", "driver/steering", "menu_input_lock", "shop/back_key", "dragon"],
    "engine/panels": ["trails/*", "devtools/panel", "devtools/cheats"],
    "engine/particles": ["trails/*", "dragon_fx", "fire", "level_effects"],
    "engine/physics": ["trails/*", "dragon", "attacks", "hazards", "world_objects", "bestiary",
                       "dragon_dives_to_the_ground"],
    "engine/reflect": ["trails/*", "start_up", "downloads", "whole_loop"],
    "engine/render": ["trails/*", "engine_gallery", "look", "quality/*", "sky_and_fog", "ui_gallery"],
    "engine/resources": ["trails/*", "start_up", "downloads", "level_tour"],
    "engine/scene": ["trails/*", "whole_loop", "level_tour", "dragon", "menu"],
    "engine/text": ["trails/*", "text_gallery", "hud_english", "language_switch", "kill_texts"],
    "engine/tween": ["trails/*", "widgets", "kit", "popups", "menu"],
    "engine/ui": ["trails/*", "ui_gallery", "widgets", "kit", "menu_back_buttons", "popups"],
    # The program that a player starts, around the game.
    "launcher": ["trails/*", "start_up", "whole_loop", "saving", "exit_question"],
}

COMPARISONS = {"<": ">=", ">=": "<", ">": "<=", "<=": ">", "==": "!=", "!=": "=="}
EDGES = {"<": "<=", "<=": "<", ">": ">=", ">=": ">"}
ARITHMETIC = {"+": "-", "-": "+", "*": "/", "/": "*", "+=": "-=", "-=": "+=", "*=": "/=", "/=": "*="}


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

    @property
    def folder(self) -> str:
        """The folder of the draw that the file lies in."""
        parts = Path(self.path).relative_to("src").parts
        return "/".join(parts[:2]) if parts[0] in ("game", "engine") else parts[0]


@dataclass
class Outcome:
    site: Site
    result: str  # "caught", "survived", "not compiled", "same code"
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


def change_constant(m: re.Match) -> str:
    text = m.group(1)
    if "." in text or text.endswith("f"):
        suffix = "f" if text.endswith("f") else ""
        value = float(text.rstrip("f").rstrip(".") or "0")
        new = value * 2 if value != 0 else 1.0
        return f"{new!r}{suffix}"
    return str(int(text) + 1)


# A number with a point or an exponent, or a float's suffix: a floating-point literal.
FLOATING = re.compile(r"(?<![\w.])(?:\d+\.\d*|\.\d+|\d+(?=[eEfF]))(?:[eE][-+]?\d+)?[fF]?(?![\w.])|"
                      r"\bstatic_cast<(?:float|double)>|\b(?:float|double)\(")


def operand(line: str, start: int, step: int) -> str:
    """The text of one side of the comparison whose operator begins (`step` -1) or ends (`step` 1) at `start`, as
    far as what binds less (`&&`, `||`, `?`, `:`, `,`, `;`, `=`) or the bracket around it, without what lies in
    brackets of its own."""
    opening, closing = ("([{", ")]}") if step == 1 else (")]}", "([{")
    depth, kept, at = 0, [], start
    while 0 <= at < len(line):
        char = line[at]
        if char in opening:
            depth += 1
        elif char in closing:
            depth -= 1
            if depth < 0:
                break
        elif depth == 0:
            pair = line[at:at + 2] if step == 1 else line[at - 1:at + 1]
            if pair in ("&&", "||") or char in "?,;" or (char == ":" and "::" not in line[at - 1:at + 2]):
                break
            if char == "=" and line[at - 1:at] not in "<>=!" and line[at + 1:at + 2] != "=":
                break
            kept.append(char)
        at += step
    text = "".join(kept if step == 1 else reversed(kept)).strip()
    return "" if step == -1 and re.match(r"^(?:return|if|while)$", text) else text


def floating_comparison(line: str, m: re.Match) -> bool:
    """Whether the text shows a comparison to be between floating-point values: one of its sides holds, outside
    brackets, a floating-point literal or a conversion to `float` or `double`, which makes the whole side floating."""
    return bool(FLOATING.search(operand(line, m.start("cmp") - 2, -1)) or FLOATING.search(operand(line, m.end(), 1)))


def move_edge(m: re.Match) -> str:
    if m.group("cmp"):
        return f" {EDGES[m.group('cmp')]} "
    return ""  # `+ 1` or `- 1` dropped


# What the operand of a one-line ternary may be: a name, a member, a call without nested parentheses, a number.
OPERAND = r"[\w.:>\-]+(?:\([^()?:]*\))?"
NUMBER = re.compile(r"(?<![\w.])(\d+\.\d*f?|\d+\.?f|[1-9]\d*)(?![\w.])")
# A statement that is a call alone, to a free function or through an object, whose result nothing keeps.
CALL = re.compile(r"^(?!(?:return|co_return|co_await|delete|throw|case|goto|else|do)\b)[\w:]+(?:(?:\.|->)\w+)*"
                  r"(?:<[\w:, ]*>)?\(.*\);$")
KINDS = {
    "cmp": (re.compile(r"(?<=\S) (<=|>=|==|!=|<|>) (?=\S)"), lambda m: f" {COMPARISONS[m.group(1)]} "),
    "edge": (re.compile(r"(?<=\S)(?: (?P<cmp><=|>=|<|>) (?=\S)| [-+] 1(?![\w.]))"), move_edge),
    "logic": (re.compile(r" (&&|\|\|) "), lambda m: " || " if m.group(1) == "&&" else " && "),
    "arith": (re.compile(r"(?<=\S) ([-+*/]=?) (?=\S)"), lambda m: f" {ARITHMETIC[m.group(1)]} "),
    "branch": (re.compile(r"\bif \((.+)\)(?= \{$)"), lambda m: "if (false)"),
    "guard": (re.compile(r"\bif \((.+)\)(?= (?:return\b.*|continue|break);$)"), lambda m: "if (false)"),
    "swap": (re.compile(r"\bif \((.+)\)(?= \{$| return| continue| break)|(?<= \? )(" + OPERAND + r") : (" + OPERAND
                        + r")(?=[;),])"),
             lambda m: f"if (!({m.group(1)}))" if m.group(1) else f"{m.group(3)} : {m.group(2)}"),
    "call": (CALL, lambda m: ";"),
    "truth": (re.compile(r"\breturn (true|false);"),
              lambda m: "return " + ("false" if m.group(1) == "true" else "true") + ";"),
    "const": (NUMBER, change_constant),
}


def sources(folders: list[str]) -> list[Path]:
    files = []
    for folder in folders:
        files += [p for p in sorted((ROOT / "src" / folder).rglob("*.cpp")) if str(p.relative_to(ROOT)) not in LEFT_OUT]
    return files


def find_sites(folders: list[str], kinds: list[str]) -> list[Site]:
    sites = []
    for source in sources(folders):
        relative = str(source.relative_to(ROOT))
        for number, line in enumerate(source.read_text().splitlines(), 1):
            if not is_code(line):
                continue
            stripped = line.strip()
            for kind in kinds:
                pattern, replace = KINDS[kind]
                text = stripped if kind == "call" else line
                for index, match in enumerate(pattern.finditer(text)):
                    if kind == "edge" and match.group("cmp") and floating_comparison(text, match):
                        continue
                    changed = replace_nth(text, pattern, index, replace)
                    if changed and changed.strip() != stripped:
                        sites.append(Site(relative, number, kind, index, stripped, changed.strip()))
    return sites


def spread(sites: list[Site], seed: int) -> list[Site]:
    """The order of the draw: round the folders in a random order, and within each folder round its kinds, each kind's
    places in a random order."""
    chance = random.Random(seed)
    by_folder: dict[str, dict[str, list[Site]]] = {}
    for site in sites:
        by_folder.setdefault(site.folder, {}).setdefault(site.kind, []).append(site)
    queues = {}
    for folder, kinds in by_folder.items():
        for places in kinds.values():
            chance.shuffle(places)
        order = list(kinds)
        chance.shuffle(order)
        queue = []
        while any(kinds[k] for k in order):
            queue += [kinds[k].pop() for k in order if kinds[k]]
        queues[folder] = queue
    folders = sorted(queues)
    chance.shuffle(folders)
    drawn = []
    while any(queues[f] for f in folders):
        drawn += [queues[f].pop(0) for f in folders if queues[f]]
    return drawn


def sites_again(results: Path) -> list[Site]:
    """The breaks that a past run left unnoticed, found again by their line's text where the file has moved since."""
    sites = []
    for entry in json.loads(results.read_text()):
        if entry["result"] != "survived":
            continue
        path, line, kind, index = entry["site"].rsplit(":", 3)
        source = ROOT / path
        lines = source.read_text().splitlines() if source.is_file() else []
        near = sorted((n for n, text in enumerate(lines, 1) if text.strip() == entry["before"]),
                      key=lambda n: abs(n - int(line)))
        if not near:
            print(f"{entry['site']}: the line is gone", file=sys.stderr)
            continue
        sites.append(site_from_key(f"{path}:{near[0]}:{kind}:{index}"))
    return sites


def site_from_key(key: str) -> Site:
    path, line, kind, index = key.rsplit(":", 3)
    text = (ROOT / path).read_text().splitlines()[int(line) - 1]
    pattern, replace = KINDS[kind]
    changed = replace_nth(text.strip() if kind == "call" else text, pattern, int(index), replace)
    if changed is None:
        sys.exit(f"{key}: no such place")
    return Site(path, int(line), kind, int(index), text.strip(), changed.strip())


# The test programs: the engine's tests link the engine alone, the game's the rest.
ENGINE_TESTS, GAME_TESTS = "engine-tests", "gorvland-tests"
SUITE = re.compile(r"^TEST(?:_F|_P)?\((\w+),", re.M)


# Each of these reads the checkout that `root` names: a copy keeps to what it was made from while its original moves on.

def program_of(test: Path, root: Path) -> str:
    return ENGINE_TESTS if test.relative_to(root / "tests").parts[0] == "engine" else GAME_TESTS


# Test folders that hold a code folder's rules beside its mirror: the bake's audits check what the content folder reads.
ALSO_MIRRORED = {"game/content": ["bake"]}
# A file that declares what the content must give its classes has its checks run by the bake's audits.
CONTENT_NEEDS = re.compile(r"^CONTENT_NEEDS\(", re.M)
AUDITS = "bake/AuditTest.cpp"


def own_suites(site: Site, root: Path = ROOT) -> dict[str, set[str]]:
    """The suites of the unit tests that mirror the folder of the draw that the file lies in, and of the test folders
    that `ALSO_MIRRORED` gives it, by program; for a file that declares content needs, the audits' too."""
    suites: dict[str, set[str]] = {}
    if site.folder == "launcher":
        return suites
    tests = []
    for name in [site.folder, *ALSO_MIRRORED.get(site.folder, [])]:
        folder = root / "tests" / name
        if folder.is_dir():
            tests += folder.rglob("*.cpp")
    source = root / site.path
    if source.is_file() and CONTENT_NEEDS.search(source.read_text()) and (root / "tests" / AUDITS).is_file():
        tests.append(root / "tests" / AUDITS)
    for test in tests:
        suites.setdefault(program_of(test, root), set()).update(SUITE.findall(test.read_text()))
    return suites


def near_suites(site: Site, root: Path = ROOT, users: dict[str, set[str]] | None = None) -> dict[str, set[str]]:
    """The suites of the test files that include a header from the folder of the source file, by program, and, where
    `users` gives who includes what, of those that include one of the file's own headers through other headers."""
    folder = str(Path(site.path).parent.relative_to("src"))
    include = re.compile(r'^#include "(' + re.escape(folder) + r'/[^/"]+\.h)"', re.M)
    tests = {test for test in (root / "tests").rglob("*.cpp") if include.search(test.read_text())}
    if users:
        source = root / site.path
        own = include.findall(source.read_text()) if source.is_file() else []
        tests |= {root / test for header in own for test in users.get(f"src/{header}", set())}
    suites: dict[str, set[str]] = {}
    for test in sorted(tests):
        if test.is_file():
            suites.setdefault(program_of(test, root), set()).update(SUITE.findall(test.read_text()))
    return suites


def header_users(build_dir: Path, root: Path = ROOT) -> dict[str, set[str]]:
    """For each header of the checkout, the test files whose units include it, directly or through other headers, as
    the compiler found them at the last build: ninja keeps them. A header that every test includes, as the precompiled
    ones are, is left out: it would choose them all."""
    try:
        listing = subprocess.run(["ninja", "-C", str(build_dir), "-t", "deps"], capture_output=True, text=True,
                                 errors="replace", check=True).stdout
    except (OSError, subprocess.CalledProcessError):
        return {}
    included: dict[str, set[str]] = {}
    headers = None
    for line in listing.splitlines():
        if not line.startswith(" "):
            found = re.match(r"^\S*?/(tests/\S+\.cpp)\.o: #deps", line)
            headers = included.setdefault(found.group(1), set()) if found else None
        elif headers is not None and line.strip():
            path = os.path.normpath(build_dir / line.strip())
            if path.startswith(str(root) + os.sep):
                headers.add(os.path.relpath(path, root))
    users: dict[str, set[str]] = {}
    for test, headers in included.items():
        for header in headers:
            users.setdefault(header, set()).add(test)
    return {header: tests for header, tests in users.items() if len(tests) < len(included)}


def play_folders(path: str) -> list[str]:
    """The folders of `PLAYS` that a source file lies in, the deepest first."""
    parts = Path(path).relative_to("src").parent.parts
    return [key for n in range(len(parts), 0, -1) if (key := "/".join(parts[:n])) in PLAYS]


def glob_plays(glob: str, root: Path = ROOT) -> list[str]:
    return sorted(str(p.relative_to(root)) for p in (root / "tests/play").glob(glob + ".play")
                  if "/slow/" not in str(p) and "/shared/" not in str(p))


def play_scripts(path: str, root: Path = ROOT) -> list[str]:
    """The play scripts that exercise a source file, once each: those of its deepest folder first."""
    scripts = []
    for folder in play_folders(path):
        for glob in PLAYS[folder]:
            scripts += [script for script in glob_plays(glob, root) if script not in scripts]
    return scripts


def stale_plays() -> list[str]:
    """What is wrong with `PLAYS`: a folder of the draw that it leaves out, a key that is no folder, a glob that finds
    no script."""
    wrong = [f"src/{folder}: no play scripts" for folder in code_folders() if folder not in PLAYS]
    wrong += [f"{key}: no folder src/{key}" for key in PLAYS if not (ROOT / "src" / key).is_dir()]
    wrong += [f"{key}: {glob} finds no script" for key, globs in PLAYS.items() for glob in globs if not glob_plays(glob)]
    wrong += [f"{key}: no tests/programs/{module}.py" for key, modules in PROGRAMS.items() for module in modules
              if not (ROOT / "tests/programs" / f"{module}.py").is_file()]
    return wrong


# Tests of whole programs (tests/programs) that reach code no unit test can: the window on a display that goes away,
# the installed game finding its data. A break in one of these folders also builds the game and runs them.
PROGRAMS = {
    "engine/device": ["test_window"],
    "launcher": ["test_installing", "test_launcher"],
}


def program_tests(site_folder: str) -> list[str]:
    return [module for folder, modules in PROGRAMS.items()
            if site_folder == folder or site_folder.startswith(folder + "/") for module in modules]


JOBS = 4
CHUNK = 6
# How the test programs name a test that failed: alone in a process, or among others.
FAILED = re.compile(r"^(?:FAILED|\[  FAILED  \]) (\w+(?:/\w+)?\.\w+(?:/\w+)?)", re.M)


class Stopped(Exception):
    pass


STOPPING = threading.Event()


def run(command: list[str], timeout: float, cwd: Path) -> tuple[int, str]:
    try:
        done = subprocess.run(command, cwd=cwd, capture_output=True, text=True, errors="replace", timeout=timeout)
        return done.returncode, done.stdout[-4000:] + done.stderr[-4000:]
    except subprocess.TimeoutExpired:
        return -1, "timed out"


def run_first_failure(commands: list[list[str]], cwd: Path, timeout: float) -> tuple[int, str, list[str]]:
    """Runs the commands, at most `JOBS` side by side, until one fails: that one's code, output and command, or 0."""
    waiting, running = list(commands), []
    deadline = time.monotonic() + timeout

    # Each one writes to a file of its own rather than a pipe: a test that prints more than a pipe holds would
    # otherwise wait for a reader until the deadline.
    outputs = {}

    def end_all():
        for process, _ in running:
            if process.poll() is None:
                os.killpg(process.pid, signal.SIGKILL)
            process.wait()
        for output in outputs.values():
            output.close()

    def output_of(process) -> str:
        output = outputs.pop(process.pid)
        output.seek(0)
        text = output.read()
        output.close()
        return text

    try:
        while waiting or running:
            while waiting and len(running) < JOBS:
                command = waiting.pop(0)
                output = tempfile.TemporaryFile(mode="w+", errors="replace")
                process = subprocess.Popen(command, cwd=cwd, stdout=output, stderr=subprocess.STDOUT,
                                           start_new_session=True)
                outputs[process.pid] = output
                running.append((process, command))
            for process, command in list(running):
                if process.poll() is None:
                    continue
                running.remove((process, command))
                out = output_of(process)
                if process.returncode:
                    return process.returncode, out, command
            if STOPPING.is_set():
                raise Stopped
            if time.monotonic() > deadline:
                return -1, "timed out", running[0][1]
            time.sleep(0.05)
        return 0, "", []
    finally:
        end_all()


def list_tests(tests: Path, gtest_filter: str) -> list[str]:
    listing = subprocess.run([str(tests), "--gtest_list_tests", f"--gtest_filter={gtest_filter}"], cwd=tests.parent,
                             capture_output=True, text=True, errors="replace").stdout
    names, suite = [], ""
    for line in listing.splitlines():
        if not line.startswith(" "):
            suite = line.split("#")[0].strip()
        elif line.strip():
            names.append(suite + line.split("#")[0].strip())
    return names


def suite_filter(suites) -> str:
    return ":".join(f"{s}.*:*/{s}.*" for s in sorted(suites))


def test_commands(build_dir: Path, chosen: dict[str, str], left_out: set[str]) -> list[list[str]]:
    """The commands that run the unit tests that each program's filter takes, a few tests each, less the tests that
    fail unbroken."""
    commands = []
    for program, gtest_filter in chosen.items():
        tests = build_dir / program
        names = [name for name in list_tests(tests, gtest_filter) if name not in left_out]
        # Small shares, so that the first to fail stops the rest soon.
        commands += [[str(tests), "--gtest_filter=" + ":".join(names[start:start + CHUNK])]
                     for start in range(0, len(names), CHUNK)]
    return commands


# How a test program tells that a test began and that it ended; one begun and never ended ended the program.
BEGUN = re.compile(r"^\[ RUN      \] (\S+)", re.M)
ENDED = re.compile(r"^\[ +(?:OK|FAILED|SKIPPED) +\] (\S+)", re.M)
# How the standard library's checks end a program.
LIBRARY_CHECK = re.compile(r"Assertion '(.+?)' failed")


def unfinished(output: str) -> list[str]:
    ended = set(ENDED.findall(output))
    return [name for name in BEGUN.findall(output) if name not in ended]


def which_failed(output: str, code: int) -> str:
    failed = sorted(set(FAILED.findall(output)))[:3]
    if not failed and code != -1 and (ending := unfinished(output)):
        failed = [f"{ending[-1]} (ended the program, {f'signal {-code}' if code < 0 else f'exit {code}'})"]
    return ", ".join(failed) or ("a time-out" if code == -1 else f"exit {code}")


def library_check(output: str) -> str:
    """What the standard library's check that ended the program says it found, if one did."""
    found = LIBRARY_CHECK.search(output)
    return f" (the library's check: {found.group(1)})" if found else ""


def share_failures(tests: Path, names: list[str], tree: Path) -> set[str]:
    """The tests among `names` that fail, or end the program as they run (an abort, a crash): those after one that
    ends it are run again, in a program of their own."""
    failed: set[str] = set()
    while names:
        done = subprocess.run([str(tests), "--gtest_filter=" + ":".join(names)], cwd=tree, capture_output=True,
                              text=True, errors="replace")
        failed.update(FAILED.findall(done.stdout))
        ending = unfinished(done.stdout) if done.returncode else []
        if not ending:
            break
        failed.add(ending[-1])
        begun = set(BEGUN.findall(done.stdout))
        names = [name for name in names if name not in begun]
    return failed


def baseline_failures(tree: Path, build_dir: Path) -> set[str]:
    """The unit tests that fail in the unbroken tree, whatever is broken later, and those that end their program
    there."""
    failed = set()
    for program in (ENGINE_TESTS, GAME_TESTS):
        tests = build_dir / program
        names = list_tests(tests, "*")
        shares = min(JOBS, len(names))
        threads = [threading.Thread(target=lambda share: failed.update(share_failures(tests, share, tree)),
                                    args=(names[index::shares],)) for index in range(shares)]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
    return failed


def copy_checkout(tree: Path):
    """Makes `tree` hold the files of the checkout, committed or not: writes only the files that differ, so that the
    build there redoes only what changed, and removes those that are gone."""
    try:
        listed = subprocess.run(["git", "ls-files", "-coz", "--exclude-standard"], cwd=ROOT, capture_output=True,
                                check=True).stdout.decode().split("\0")
        files = {name for name in listed if name and (ROOT / name).is_file()}
    except (OSError, subprocess.CalledProcessError):
        files = {str(p.relative_to(ROOT)) for p in ROOT.rglob("*") if p.is_file()
                 and p.relative_to(ROOT).parts[0] not in ("build", ".git", ".cache")}
    for name in files:
        source, target = ROOT / name, tree / name
        if not target.is_file() or not filecmp.cmp(source, target, shallow=False):
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copyfile(source, target)
            shutil.copymode(source, target)
    for folder, subfolders, names in os.walk(tree):
        if Path(folder) == tree:
            subfolders[:] = [name for name in subfolders if name != "build"]
        for name in names:
            path = Path(folder, name)
            if str(path.relative_to(tree)) not in files:
                path.unlink()


def targets(site: Site | None) -> list[str]:
    wanted = [ENGINE_TESTS, GAME_TESTS, "gorvland-drive"]
    return wanted + (["gorvland", "gorvland-bake"] if site is None or program_tests(site.folder) else [])


def build(tree: Path, build_dir: Path, wanted: list[str]) -> tuple[bool, str]:
    code, output = run(["ninja", "-C", str(build_dir), f"-j{JOBS}", "-l12", *wanted], timeout=1800, cwd=tree)
    return code == 0, output


# The copies are built with the standard library's checks, so that a break that reads past the end of a container, the
# front of an empty one or the value of an empty optional aborts the test that reaches it, rather than reading on.
LIBRARY_CHECKS = "GORVLAND_LIBRARY_CHECKS:BOOL=ON"


def prepare(tree: Path, preset: str) -> Path:
    """A copy of the checkout, configured with the library's checks and built, with its content baked."""
    tree.mkdir(parents=True, exist_ok=True)
    copy_checkout(tree)
    build_dir = tree / "build" / preset
    cache = build_dir / "CMakeCache.txt"
    if not (build_dir / "build.ninja").is_file() or LIBRARY_CHECKS not in cache.read_text(errors="replace"):
        code, output = run(["cmake", "--preset", preset, "--log-level=WARNING", f"-D{LIBRARY_CHECKS}"], timeout=900,
                           cwd=tree)
        if code:
            sys.exit(f"{tree}: the build could not be configured\n{output}")
    built, output = build(tree, build_dir, targets(None) + ["content"])
    if not built:
        sys.exit(f"{tree}: the unbroken checkout does not build\n{output}")
    return build_dir


# The sections that only a debugger reads, and their relocations: the lines and columns of the code, the names of its
# types and variables, the folders it was compiled in. Nothing in the game reads them back. A break moves the columns
# of what follows it on its line, so they differ where the code does not.
DEBUG_SECTION = re.compile(r"^(?:\.rela?)?\.debug_")
SHT_NOBITS = 8


def object_code(data: bytes) -> list[tuple] | None:
    """What a 64-bit ELF object file gives the program it is linked into: each section but those that only a debugger
    reads, with its name, type, flags, size, links, alignment and bytes (code, data, symbols, relocations, the
    unwinding tables), in their order. None for what is not such a file."""
    if len(data) < 0x40 or data[:4] != b"\x7fELF" or data[4:6] != b"\x02\x01":
        return None
    try:
        (offset,) = struct.unpack_from("<Q", data, 0x28)
        size, count, names = struct.unpack_from("<HHH", data, 0x3A)
        headers = [struct.unpack_from("<IIQQQQIIQQ", data, offset + n * size) for n in range(max(count, 1))]
        if count == 0:  # more sections than the header can count: the first header holds the number
            headers += [struct.unpack_from("<IIQQQQIIQQ", data, offset + n * size) for n in range(1, headers[0][5])]
        if names == 0xFFFF:
            names = headers[0][6]
        table = headers[names][4]
        sections = []
        for name_at, kind, flags, _, start, length, link, info, align, entry in headers:
            name = data[table + name_at:data.index(b"\0", table + name_at)].decode(errors="replace")
            if DEBUG_SECTION.match(name):
                continue
            content = b"" if kind == SHT_NOBITS else data[start:start + length]
            if kind != SHT_NOBITS and len(content) != length:
                return None
            sections.append((name, kind, flags, length, link, info, align, entry, content))
        return sections
    except (struct.error, IndexError, ValueError):
        return None


class Objects:
    """Compiles a source file of a copy as its build does, with the same command and flags, but into a file apart,
    with no compile cache between: so that an object compiled before a break and one after it differ only where the
    break changed what the compiler made, and not in the checkout's own path, which the code's messages and the places
    of its warnings hold (an object from the cache may have been compiled in another checkout)."""

    def __init__(self, tree: Path, build_dir: Path):
        self.tree, self.folder = tree, build_dir / "same-code"
        self.commands: dict[str, list[tuple[Path, list[str]]]] = {}
        self.unbroken: dict[str, list | None] = {}
        listing = build_dir / "compile_commands.json"
        for entry in json.loads(listing.read_text()) if listing.is_file() else []:
            command = entry.get("arguments") or shlex.split(entry["command"])
            source = Path(entry["directory"], entry["file"]).resolve()
            if "-o" in command and source.is_relative_to(tree.resolve()):
                self.commands.setdefault(str(source.relative_to(tree.resolve())), []).append(
                    (Path(entry["directory"]), command))

    def code(self, path: str) -> tuple[bool, list | None]:
        """Whether the file compiles as it stands, and what its objects give the program (None where that is not
        known: a file that the build does not compile, or an object that cannot be read)."""
        if path not in self.commands:
            return True, None
        self.folder.mkdir(parents=True, exist_ok=True)
        code = []
        for number, (directory, command) in enumerate(self.commands[path]):
            out = self.folder / f"{threading.get_ident()}-{number}.o"
            command = list(command)
            command[command.index("-o") + 1] = str(out)
            if run(command, timeout=900, cwd=directory)[0]:
                return False, None
            code.append(object_code(out.read_bytes()))
            out.unlink()
        return True, None if None in code else code

    def unbroken_code(self, path: str) -> list | None:
        """The code of the file as the copy holds it, unbroken: compiled once for each file."""
        if path not in self.unbroken:
            compiled, code = self.code(path)
            self.unbroken[path] = code if compiled else None
        return self.unbroken[path]


class Checks:
    """What runs against a break, in the order of their cost."""

    def __init__(self, tree: Path, build_dir: Path, near: bool, plays: bool, left_out: set[str]):
        self.tree, self.build_dir, self.near, self.plays, self.left_out = tree, build_dir, near, plays, left_out
        self.users = header_users(build_dir, tree) if near else {}
        self.objects = Objects(tree, build_dir)

    def stages(self, site: Site) -> list[tuple[str, list[list[str]]]]:
        own = own_suites(site, self.tree)
        stages = [("the folder's tests", self.unit_tests({p: suite_filter(s) for p, s in own.items() if s}))]
        if self.near:
            near = {p: suite_filter(s - own.get(p, set())) for p, s in near_suites(site, self.tree, self.users).items()}
            stages.append(("the near tests", self.unit_tests({p: f for p, f in near.items() if f})))
        if self.plays:
            drive = str(self.build_dir / "gorvland-drive")
            stages.append(("play script", [[drive, script] for script in play_scripts(site.path, self.tree)]))
        programs = program_tests(site.folder)
        if programs:
            stages.append(("program test", [["env", "-C", str(self.tree / "tests/programs"), f"GORVLAND_BUILD={self.build_dir}",
                                             sys.executable, "-B", "-m", "unittest", module] for module in programs]))
        if not self.near:
            programs = [GAME_TESTS] + ([ENGINE_TESTS] if site.folder.startswith("engine/") else [])
            rest = {p: "*" + ("-" + suite_filter(own[p]) if own.get(p) else "") for p in programs}
            stages.append(("the unit tests", self.unit_tests(rest)))
        return [(name, commands) for name, commands in stages if commands]

    def unit_tests(self, chosen: dict[str, str]) -> list[list[str]]:
        return test_commands(self.build_dir, chosen, self.left_out) if chosen else []


def try_site(site: Site, tree: Path, checks: Checks) -> Outcome:
    started = time.monotonic()
    source = tree / site.path
    original = source.read_text()
    lines = original.splitlines(keepends=True)
    old = lines[site.line - 1]
    lines[site.line - 1] = old[:len(old) - len(old.lstrip())] + site.after + "\n"
    unbroken = checks.objects.unbroken_code(site.path)
    try:
        source.write_text("".join(lines))
        if unbroken is not None:
            compiled, broken = checks.objects.code(site.path)
            if not compiled:
                return Outcome(site, "not compiled", seconds=time.monotonic() - started)
            # The compiler made the same code and data of it: the program is the same, and no test can tell.
            if broken == unbroken:
                return Outcome(site, "same code", seconds=time.monotonic() - started)
        built, _ = build(tree, checks.build_dir, targets(site))
        if not built:
            return Outcome(site, "not compiled", seconds=time.monotonic() - started)
        for name, commands in checks.stages(site):
            code, output, command = run_first_failure(commands, tree, timeout=1500)
            if code:
                if name in ("play script", "program test"):
                    by = f"{name}: {command[-1]}" + (" (timed out)" if code == -1 else "")
                else:
                    by = f"{name}: {which_failed(output, code)}"
                by += library_check(output)
                return Outcome(site, "caught", by, time.monotonic() - started)
        return Outcome(site, "survived", seconds=time.monotonic() - started)
    finally:
        source.write_text(original)


def summary(outcomes: list[Outcome], minutes: float) -> str:
    """The count of each outcome and the breaks that no test noticed. The share caught is of the breaks tried: those
    that compiled to other code than the unbroken file's."""
    tried = [o for o in outcomes if o.result in COUNTED]
    caught = [o for o in tried if o.result == "caught"]
    survived = [o for o in tried if o.result == "survived"]
    same = sum(o.result == "same code" for o in outcomes)
    share = f" ({100 * len(caught) / len(tried):.1f} % caught)" if tried else ""
    lines = [f"{len(tried)} breaks tried, {len(caught)} caught, {len(survived)} unnoticed{share}, "
             f"{sum(o.result == 'not compiled' for o in outcomes)} did not compile, {same} compiled to the same code "
             f"as unbroken (drawn again, as those that did not compile); {minutes:.0f} minutes"]
    lines += [f"  unnoticed: {o.site.key}: {o.site.before}  ->  {o.site.after}" for o in survived]
    return "\n".join(lines)


def stop(signal_number, frame):
    raise KeyboardInterrupt


# What a break counts as: those that do not compile, and those that the compiler turns into the same object as the
# unbroken file, are set apart and another place is drawn instead.
COUNTED = ("caught", "survived")


class Draw:
    """Hands the drawn places out to the trees, so that exactly `wanted` breaks that compile to other code are tried:
    the first places of the draw that do."""

    def __init__(self, queue: list[Site], wanted: int):
        self.queue, self.wanted = list(queue), wanted
        self.compiled = self.running = 0
        self.outcomes: list[Outcome] = []
        self.lock = threading.Lock()
        self.number = 0

    def take(self) -> tuple[int, Site] | None:
        with self.lock:
            if self.compiled + self.running >= self.wanted or not self.queue or STOPPING.is_set():
                return None
            self.running += 1
            self.number += 1
            return self.number, self.queue.pop(0)

    def give(self, outcome: Outcome, number: int):
        with self.lock:
            self.running -= 1
            self.outcomes.append(outcome)
            if outcome.result in COUNTED:
                self.compiled += 1
            print(f"[{number}] {outcome.site.key}: {outcome.site.before}  ->  {outcome.site.after}\n"
                  f"    {outcome.result}{' by ' + outcome.by if outcome.by else ''} ({outcome.seconds:.0f} s)",
                  flush=True)


def work(draw: Draw, tree: Path, checks: Checks, failures: list):
    try:
        while (taken := draw.take()) is not None:
            number, site = taken
            try:
                outcome = try_site(site, tree, checks)
            except Stopped:
                with draw.lock:
                    draw.running -= 1
                return
            draw.give(outcome, number)
    except Exception as error:  # a tree that fails stops the others too
        failures.append(f"{tree}: {error!r}")
        STOPPING.set()
    finally:
        build(tree, checks.build_dir, targets(None))


def main() -> int:
    global JOBS
    signal.signal(signal.SIGTERM, stop)
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--preset", default="release", help="the build of each copy")
    parser.add_argument("--count", type=int, default=40, help="breaks that compile, to try")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--folders", nargs="+", default=None, help="folders under src, such as game/ai (all of them)")
    parser.add_argument("--kinds", nargs="+", default=list(KINDS), choices=list(KINDS))
    parser.add_argument("--only", nargs="+", help="the breaks to try, as FILE:LINE:KIND:INDEX")
    parser.add_argument("--again", metavar="RESULTS", help="the breaks that a past run's results left unnoticed")
    parser.add_argument("--list", action="store_true", help="list the places, break none")
    parser.add_argument("--draw", action="store_true", help="list the first places of the draw, break none")
    parser.add_argument("--plays", nargs="+", metavar="FILE", help="list the play scripts that a break in FILE runs")
    parser.add_argument("--units", nargs="+", metavar="FILE",
                        help="list the suites of the unit tests that a break in FILE runs with --near, beyond its "
                             "folder's own")
    parser.add_argument("--no-plays", action="store_true", help="only the unit tests")
    parser.add_argument("--near", action="store_true",
                        help="beyond the folder's own, only the tests that include a header of the broken file's "
                             "folder, or one of its own headers through others")
    parser.add_argument("--trees", type=int, default=1, help="copies of the checkout, each trying one break at a time")
    parser.add_argument("--copies", default="build/mutate", help="where the copies of the checkout go")
    parser.add_argument("--no-baseline", action="store_true", help="do not first run the unit tests unbroken")
    parser.add_argument("-j", "--jobs", type=int, default=4, help="compiler jobs and test processes of each copy")
    options = parser.parse_args()
    JOBS = max(1, options.jobs)
    if stale := stale_plays():
        sys.exit("The play scripts of the folders are out of date:\n  " + "\n  ".join(stale))
    if options.plays:
        for path in options.plays:
            print(f"{path}:", " ".join(play_scripts(path)) or "none")
        return 0
    if options.units:
        users = header_users(ROOT / "build" / options.preset)
        for path in options.units:
            site = Site(path, 0, "", 0)
            own = own_suites(site)
            near = {suite for program, suites in near_suites(site, ROOT, users).items()
                    for suite in suites - own.get(program, set())}
            print(f"{path}:", " ".join(sorted(near)) or "none")
        return 0
    folders = options.folders or code_folders()
    folders = [f if (ROOT / "src" / f).is_dir() else f"game/{f}" for f in folders]
    if missing := [f for f in folders if not (ROOT / "src" / f).is_dir()]:
        sys.exit(f"no such folder under src: {' '.join(missing)}")

    if options.only or options.again:
        queue = [site_from_key(key) for key in options.only or []]
        queue += sites_again(Path(options.again)) if options.again else []
        wanted = len(queue)
        if options.list:
            for site in queue:
                print(f"{site.key}\t{site.before}  ->  {site.after}")
            return 0
    else:
        sites = find_sites(folders, options.kinds)
        if options.list:
            for site in sites:
                print(f"{site.key}\t{site.before}  ->  {site.after}")
            print(f"{len(sites)} places", file=sys.stderr)
            return 0
        queue, wanted = spread(sites, options.seed), options.count
        if options.draw:
            for site in queue[:wanted]:
                print(f"{site.key}\t{site.before}  ->  {site.after}")
            return 0
        print(f"Drawing {wanted} breaks with the seed {options.seed} from {len(sites)} places in {len(folders)} folders",
              flush=True)

    work_folder = (ROOT / options.copies).resolve()
    work_folder.mkdir(parents=True, exist_ok=True)
    lock = open(work_folder / "lock", "w")
    try:
        fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    except OSError:
        sys.exit(f"{work_folder} is in use by another run: give it --copies of its own")
    trees = [work_folder / str(n) for n in range(1, max(1, options.trees) + 1)]
    print(f"Copying the checkout to {', '.join(os.path.relpath(t, ROOT) for t in trees)} and building there ...",
          flush=True)
    build_dirs = [prepare(tree, options.preset) for tree in trees]
    left_out = set()
    if not options.no_baseline:
        print("Running the unit tests unbroken ...", flush=True)
        left_out = baseline_failures(trees[0], build_dirs[0])
        for name in sorted(left_out):
            print(f"  left out, as it fails unbroken: {name}", flush=True)

    draw, failures = Draw(queue, wanted), []
    workers = [threading.Thread(target=work, args=(draw, tree, Checks(tree, build_dir, options.near,
                                                                      not options.no_plays, left_out), failures))
               for tree, build_dir in zip(trees, build_dirs)]
    started = time.monotonic()
    try:
        for worker in workers:
            worker.start()
        while any(worker.is_alive() for worker in workers):
            time.sleep(0.2)
    except KeyboardInterrupt:
        STOPPING.set()
        print("Stopping: putting the copies back as they were ...", flush=True)
        for worker in workers:
            worker.join()
    if failures:
        print("\n".join(failures), file=sys.stderr)

    # A script that fails unbroken too noticed nothing.
    scripts = {o.by.split(": ", 1)[1].split(" ")[0] for o in draw.outcomes if o.by.startswith("play script: ")}
    for script in sorted(scripts):
        if run([str(build_dirs[0] / "gorvland-drive"), script], timeout=900, cwd=trees[0])[0]:
            print(f"  {script} fails unbroken: what it caught is counted as unnoticed", flush=True)
            for outcome in draw.outcomes:
                if outcome.by.startswith(f"play script: {script}"):
                    outcome.result, outcome.by = "survived", f"only {script}, which fails unbroken"

    outcomes = sorted(draw.outcomes, key=lambda o: queue.index(o.site) if o.site in queue else 0)
    print("\n" + summary(outcomes, (time.monotonic() - started) / 60))
    survived = [o for o in outcomes if o.result == "survived"]
    out = work_folder / "mutations.json"
    out.write_text(json.dumps([{"site": o.site.key, "before": o.site.before, "after": o.site.after,
                                "result": o.result, "by": o.by, "seconds": round(o.seconds)} for o in outcomes],
                              indent=1))
    return 1 if survived or failures else 0


if __name__ == "__main__":
    sys.exit(main())
