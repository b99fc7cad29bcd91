import shutil
import sys

from support import CHECKOUT, ProgramTest


class Mutating(ProgramTest):
    def plays(self, checkout, *files):
        return self.run_program(sys.executable, checkout / "tools/mutate.py", "--plays", *files)

    def test_a_break_runs_the_scripts_of_its_own_sub_folder_before_those_of_its_folder(self):
        run = self.plays(CHECKOUT, "src/game/menus/shop/ShopPills.cpp", "src/game/devtools/tabs/CPGameTabs.cpp",
                         "src/game/ui/motion/TweenSequence.cpp")
        self.assertEqual(run.returncode, 0, run.stderr)
        shop, devtools, ui = (line.split(": ")[1].split() for line in run.stdout.splitlines())
        self.assertIn("tests/play/shop/shop_screen.play", shop)
        self.assertLess(shop.index("tests/play/shop/shop_screen.play"), shop.index("tests/play/menu.play"))
        self.assertIn("tests/play/devtools/cheats.play", devtools)
        self.assertIn("tests/play/widgets.play", ui)

    def test_a_folder_left_out_or_a_script_gone_stops_it_before_it_breaks_anything(self):
        checkout = self.folder / "checkout"
        (checkout / "tools").mkdir(parents=True)
        shutil.copy(CHECKOUT / "tools/mutate.py", checkout / "tools")
        for folder in {path.name for path in (CHECKOUT / "src/game").iterdir() if path.is_dir()} | {"sky"}:
            (checkout / "src/game" / folder).mkdir(parents=True)
        shutil.copytree(CHECKOUT / "tests/play", checkout / "tests/play")
        (checkout / "tests/play/widgets.play").unlink()

        run = self.plays(checkout, "src/game/ui/X.cpp")
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stdout, "")
        self.assertIn("src/game/sky: no play scripts", run.stderr)
        self.assertIn("ui: widgets finds no script", run.stderr)
