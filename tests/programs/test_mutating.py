import json
import shutil
import sys

from support import BUILD, CHECKOUT, ProgramTest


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
