import contextlib
import importlib.util
import io
import json
import os
import shutil
import subprocess
import sys
import textwrap

from support import BUILD, CHECKOUT, ProgramTest


def the_tool():
    """The tool as a module, to try its parts one by one."""
    spec = importlib.util.spec_from_file_location("mutate", CHECKOUT / "tools/mutate.py")
    tool = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(tool)
    return tool


class Mutating(ProgramTest):
    def plays(self, checkout, *files):
        return self.run_program(sys.executable, checkout / "tools/mutate.py", "--plays", *files)

    def checkout_of_folders(self):
        """A checkout with the tool, the play scripts and every folder of the code, but no code."""
        checkout = self.folder / "checkout"
        (checkout / "tools").mkdir(parents=True)
        shutil.copy(CHECKOUT / "tools/mutate.py", checkout / "tools")
        shutil.copytree(CHECKOUT / "tests/play", checkout / "tests/play")
        shutil.copytree(CHECKOUT / "tests/programs", checkout / "tests/programs")
        for folder in (path for path in (CHECKOUT / "src").rglob("*") if path.is_dir()):
            (checkout / folder.relative_to(CHECKOUT)).mkdir(parents=True)
        return checkout

    def test_a_break_runs_the_scripts_of_its_own_sub_folder_before_those_of_its_folder(self):
        run = self.plays(CHECKOUT, "src/game/menus/shop/ShopPills.cpp", "src/game/devtools/tabs/CPGameTabs.cpp",
                         "src/game/ui/motion/TweenSequence.cpp", "src/game/menus/customize/FireShopScreen.cpp",
                         "src/game/ui/scroll/ScrollArrows.cpp", "src/game/app/run/GameSceneController.cpp")
        self.assertEqual(run.returncode, 0, run.stderr)
        shop, devtools, ui, fires, arrows, run_scene = (line.split(": ")[1].split() for line in run.stdout.splitlines())
        self.assertIn("tests/play/shop/shop_screen.play", shop)
        self.assertLess(shop.index("tests/play/shop/shop_screen.play"), shop.index("tests/play/menu.play"))
        self.assertIn("tests/play/devtools/cheats.play", devtools)
        self.assertIn("tests/play/widgets.play", ui)
        # A screen that the menu's own scripts never open is put to those that go there.
        self.assertIn("tests/play/pets/fire_shop.play", fires)
        self.assertIn("tests/play/shop/strip_arrows.play", arrows)
        self.assertIn("tests/play/tracking.play", run_scene)

    def test_beside_its_folders_own_a_break_runs_the_unit_tests_that_reach_its_header_through_others(self):
        if BUILD.parent != CHECKOUT / "build":
            self.skipTest("the build lies outside the checkout's presets")
        run = self.run_program(sys.executable, CHECKOUT / "tools/mutate.py", "--preset", BUILD.name, "--units",
                               "src/game/ui/scroll/OptimizedScrollRect.cpp")
        self.assertEqual(run.returncode, 0, run.stderr)
        suites = run.stdout.split(": ")[1].split()
        # The leaderboard's test reaches the scrolling list through the leaderboard's own header.
        self.assertIn("PinnedPlayerPillTest", suites)
        self.assertNotIn("SensorTest", suites)

    def test_a_file_that_declares_what_the_content_must_give_it_runs_the_audits_with_its_folders_tests(self):
        tool = the_tool()
        needs = tool.own_suites(tool.Site("src/game/ai/behaviours/movement/Wander.cpp", 36, "edge", 0))
        plain = tool.own_suites(tool.Site("src/game/ai/behaviours/actions/Timers.cpp", 44, "cmp", 0))
        self.assertIn("AuditTest", needs["gorvland-tests"])
        self.assertNotIn("AuditTest", plain["gorvland-tests"])
        self.assertLessEqual(plain["gorvland-tests"], needs["gorvland-tests"])

    def test_a_folder_left_out_or_a_script_gone_stops_it_before_it_breaks_anything(self):
        checkout = self.folder / "checkout"
        (checkout / "tools").mkdir(parents=True)
        shutil.copy(CHECKOUT / "tools/mutate.py", checkout / "tools")
        for folder in {path.name for path in (CHECKOUT / "src/game").iterdir() if path.is_dir()} | {"sky"}:
            (checkout / "src/game" / folder).mkdir(parents=True)
        shutil.copytree(CHECKOUT / "tests/play", checkout / "tests/play")
        (checkout / "tests/play/widgets.play").unlink()
        shutil.copytree(CHECKOUT / "tests/programs", checkout / "tests/programs")
        (checkout / "tests/programs/test_window.py").unlink()

        run = self.plays(checkout, "src/game/ui/X.cpp")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, "")
        self.assertIn("src/game/sky: no play scripts", run.stderr)
        self.assertIn("game/ui: widgets finds no script", run.stderr)
        self.assertIn("engine/device: no tests/programs/test_window.py", run.stderr)

    def test_each_kind_breaks_its_own_construct_and_the_draw_goes_round_every_folder(self):
        checkout = self.checkout_of_folders()
        (checkout / "src/engine/tween/Tween.cpp").write_text(
            "int Step(int count, Pool& pool) {\n"
            "    if (count < 3) return 0;\n"
            "    pool.Refresh(count);\n"
            "    if (count >= limit) {\n"
            "        return count + 1;\n"
            "    }\n"
            "    return ready ? first : second;\n"
            "}\n"
            "void Wait(float delay, int period) {\n"
            "    if (delay < 0.5f) Fire(delay);\n"
            "    if (waited <= static_cast<float>(period)) Rest();\n"
            "    while (shots < 2 * period && delay > 0.f) Fire(delay);\n"
            "}\n")
        for index in range(3):
            (checkout / f"src/game/ai/Brain{index}.cpp").write_text("void Think() {\n    Decide(now);\n}\n")

        listed = self.run_program(sys.executable, checkout / "tools/mutate.py", "--list", "--folders", "engine/tween")
        self.assertEqual(listed.returncode, 0, listed.stderr)
        breaks = {line.split("\t")[0].split(":", 1)[1]: line.split("\t")[1].split("  ->  ")[1]
                  for line in listed.stdout.splitlines()}
        self.assertEqual(breaks["2:guard:0"], "if (false) return 0;")
        self.assertEqual(breaks["2:edge:0"], "if (count <= 3) return 0;")
        self.assertEqual(breaks["2:swap:0"], "if (!(count < 3)) return 0;")
        self.assertEqual(breaks["3:call:0"], ";")
        self.assertEqual(breaks["4:branch:0"], "if (false) {")
        self.assertEqual(breaks["4:cmp:0"], "if (count < limit) {")
        self.assertEqual(breaks["5:edge:0"], "return count;")
        self.assertEqual(breaks["7:swap:0"], "return ready ? second : first;")
        self.assertNotIn("5:call:0", breaks, "a return is no call made for its effect")
        # A floating-point bound has no next value to move to: `<` and `<=` part only at the one equal value.
        self.assertEqual(breaks["10:cmp:0"], "if (delay >= 0.5f) Fire(delay);")
        self.assertNotIn("10:edge:0", breaks)
        self.assertNotIn("11:edge:0", breaks)
        self.assertEqual(breaks["12:edge:0"], "while (shots <= 2 * period && delay > 0.f) Fire(delay);")
        self.assertNotIn("12:edge:1", breaks)

        # The engine's one file with many places comes up as often as the game's three with one each.
        drawn = self.run_program(sys.executable, checkout / "tools/mutate.py", "--count", "4", "--seed", "3",
                                 "--folders", "engine/tween", "game/ai", "--draw")
        self.assertEqual(drawn.returncode, 0, drawn.stderr)
        folders = [line.split(":")[0].split("/")[2] for line in drawn.stdout.splitlines()]
        self.assertEqual(sorted(folders), ["ai", "ai", "tween", "tween"])

    def test_the_breaks_left_unnoticed_are_found_again_where_their_lines_have_moved(self):
        checkout = self.checkout_of_folders()
        source = checkout / "src/game/ai/Brain.cpp"
        source.write_text("void Think() {\n    // a line more than when it was broken\n    if (now < 3) Decide(now);\n"
                          "    Rest();\n}\n")
        results = self.write("mutations.json", json.dumps([
            {"site": "src/game/ai/Brain.cpp:2:edge:0", "before": "if (now < 3) Decide(now);", "result": "survived"},
            {"site": "src/game/ai/Brain.cpp:3:call:0", "before": "Rest();", "result": "caught"},
            {"site": "src/game/ai/Brain.cpp:9:call:0", "before": "Gone();", "result": "survived"}]))

        again = self.run_program(sys.executable, checkout / "tools/mutate.py", "--again", results, "--list")
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(again.stdout.splitlines(),
                         ["src/game/ai/Brain.cpp:3:edge:0\tif (now < 3) Decide(now);  ->  if (now <= 3) Decide(now);"])
        self.assertIn("src/game/ai/Brain.cpp:9:call:0: the line is gone", again.stderr)

    def test_a_break_that_compiles_to_the_same_code_is_set_apart_and_another_drawn_in_its_place(self):
        tool = the_tool()
        tree, build_dir = self.folder / "tree", self.folder / "tree/build/release"
        source = self.write("tree/src/game/ai/Brain.cpp", textwrap.dedent("""\
            extern int Keep(int);
            extern const int LIMITS[] = {1, 2};
            int Clamp(int x) {
                return Keep(x < 0 ? 0 : x);
            }
            """))
        build_dir.mkdir(parents=True)
        (build_dir / "compile_commands.json").write_text(json.dumps([{
            "directory": str(build_dir), "file": str(source),
            "arguments": ["clang++-19", "-std=c++20", "-O2", "-g1", "-c", str(source), "-o", "Brain.cpp.o"]}]))
        checks = tool.Checks(tree, build_dir, near=False, plays=False, left_out=set())

        def site(line, after):
            before = source.read_text().splitlines()[line - 1].strip()
            return tool.Site("src/game/ai/Brain.cpp", line, "edge", 0, before, after)

        # At 0 both ways give 0: the same code, though the call after it moved along its line in the debug lines.
        same = tool.try_site(site(4, "return Keep(x <= 0 ? 0 : x);"), tree, checks)
        self.assertEqual(same.result, "same code")
        unbroken = source.read_text()
        broken = tree / "broken"
        broken.mkdir()
        for name, text in (("a.cpp", unbroken), ("b.cpp", unbroken.replace("x < 0", "x <= 0"))):
            (broken / "Brain.cpp").write_text(text)
            subprocess.run(["clang++-19", "-std=c++20", "-O2", "-g1", "-c", "Brain.cpp", "-o", name + ".o"],
                           cwd=broken, check=True)
        self.assertNotEqual((broken / "a.cpp.o").read_bytes(), (broken / "b.cpp.o").read_bytes())

        self.assertEqual(tool.try_site(site(4, "return Keep(x < 0 ? 0 : );"), tree, checks).result, "not compiled")
        self.assertEqual(source.read_text(), unbroken)
        # Data that the code reads is part of what it is.
        source.write_text(unbroken.replace("{1, 2}", "{1, 3}"))
        self.assertNotEqual(checks.objects.code("src/game/ai/Brain.cpp")[1],
                            checks.objects.unbroken_code("src/game/ai/Brain.cpp"))
        source.write_text(unbroken.replace("x < 0 ? 0", "x < 0 ? 1"))
        self.assertNotEqual(checks.objects.code("src/game/ai/Brain.cpp")[1],
                            checks.objects.unbroken_code("src/game/ai/Brain.cpp"))

        places = [tool.Site("src/game/ai/Brain.cpp", n, "cmp", 0) for n in (1, 2, 3)]
        draw = tool.Draw(places, 1)
        with contextlib.redirect_stdout(io.StringIO()):
            number, first = draw.take()
            draw.give(tool.Outcome(first, "same code"), number)
            number, second = draw.take()
            self.assertIs(second, places[1])
            draw.give(tool.Outcome(second, "survived"), number)
        self.assertIsNone(draw.take())
        self.assertTrue(tool.summary(draw.outcomes, 1).startswith(
            "1 breaks tried, 0 caught, 1 unnoticed (0.0 % caught), 0 did not compile, 1 compiled to the same code"))

    def test_a_test_that_ends_its_program_unbroken_is_left_out_and_named_when_a_break_ends_it(self):
        tool = the_tool()
        tool.JOBS = 1
        build_dir = self.folder / "build"
        build_dir.mkdir()
        fake = textwrap.dedent("""\
            import os, sys
            names = ["Pool.Fills", "Pool.ReadsPastItsEnd", "Pool.Drains", "Pool.Empties"]
            if "--gtest_list_tests" in sys.argv:
                print("Pool.")
                print("\\n".join("  " + name.split(".")[1] for name in names))
                sys.exit(0)
            chosen = sys.argv[1].split("=", 1)[1].split(":")
            failed = False
            for name in (name for name in names if name in chosen):
                print("[ RUN      ] " + name, flush=True)
                if name == "Pool.ReadsPastItsEnd":
                    print("vector:1123: Assertion '__n < this->size()' failed.", flush=True)
                    os.abort()
                failed |= name == "Pool.Empties"
                print(("[  FAILED  ] " if name == "Pool.Empties" else "[       OK ] ") + name + " (0 ms)", flush=True)
            sys.exit(1 if failed else 0)
            """)
        for program in ("engine-tests", "gorvland-tests"):
            (build_dir / program).write_text(f"#!{sys.executable}\n" + fake)
            os.chmod(build_dir / program, 0o755)
        # The tests after the one that ends the program still run, and the one that fails after it is left out too.
        self.assertEqual(tool.baseline_failures(self.folder, build_dir), {"Pool.ReadsPastItsEnd", "Pool.Empties"})

        run = subprocess.run([str(build_dir / "gorvland-tests"), "--gtest_filter=Pool.Fills:Pool.ReadsPastItsEnd"],
                             capture_output=True, text=True)
        self.assertEqual(tool.which_failed(run.stdout, run.returncode) + tool.library_check(run.stdout),
                         "Pool.ReadsPastItsEnd (ended the program, signal 6) (the library's check: __n < this->size())")

    def test_the_copies_are_built_with_the_standard_librarys_checks(self):
        tool = the_tool()
        bin_folder, tree = self.folder / "bin", self.folder / "tree"
        bin_folder.mkdir()
        # A cmake that notes what it was asked and writes what a configured build holds; a ninja that builds at once.
        (bin_folder / "cmake").write_text(textwrap.dedent(f"""\
            #!{sys.executable}
            import sys
            from pathlib import Path
            open({str(self.folder / "asked")!r}, "a").write(" ".join(sys.argv[1:]) + "\\n")
            build = Path("build/release")
            build.mkdir(parents=True, exist_ok=True)
            (build / "build.ninja").write_text("")
            (build / "CMakeCache.txt").write_text("\\n".join(a[2:] for a in sys.argv if a.startswith("-D")))
            """))
        (bin_folder / "ninja").write_text("#!/bin/sh\n")
        for program in ("cmake", "ninja"):
            os.chmod(bin_folder / program, 0o755)
        tool.copy_checkout = lambda tree: None
        path = os.environ["PATH"]
        os.environ["PATH"] = f"{bin_folder}{os.pathsep}{path}"
        try:
            tool.prepare(tree, "release")
            tool.prepare(tree, "release")
            (tree / "build/release/CMakeCache.txt").write_text("GORVLAND_GAME_OPTIMISATION:STRING=-O2\n")
            tool.prepare(tree, "release")
        finally:
            os.environ["PATH"] = path
        # Configured once, and again where a copy was configured without them.
        self.assertEqual((self.folder / "asked").read_text().splitlines(),
                         ["--preset release --log-level=WARNING -DGORVLAND_LIBRARY_CHECKS:BOOL=ON"] * 2)

        # The checks reach the code and the precompiled header that it is compiled with alike.
        build_dir = self.folder / "configured"
        configured = self.run_program("cmake", "-S", CHECKOUT, "-B", build_dir, "--preset", "release",
                                      "--log-level=WARNING", "-D" + tool.LIBRARY_CHECKS)
        self.assertEqual(configured.returncode, 0, configured.stderr)
        commands = json.loads((build_dir / "compile_commands.json").read_text())
        self.assertTrue(all("-D_GLIBCXX_ASSERTIONS" in entry["command"] for entry in commands))
        precompiling = [line for line in (build_dir / "build.ninja").read_text().splitlines() if "-x c++-header" in line]
        self.assertTrue(precompiling)
        self.assertTrue(all("-D_GLIBCXX_ASSERTIONS" in line for line in precompiling))
