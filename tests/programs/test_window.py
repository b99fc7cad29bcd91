"""The player's program in a real window, on a display of the test's own."""

import shutil
import signal
import subprocess

from support import BUILD, ProgramTest


class Window(ProgramTest):
    def setUp(self):
        super().setUp()
        self.start_display()
        # A game of one empty scene, which starts at once.
        self.write("source/data/scenes/SC_Privacy.yaml", "children: {Nothing: {}}\n")
        bake = self.run_program(BUILD / "gorvland-bake", "--checkout", "source", "--out", ".")
        self.assertEqual(bake.returncode, 0, bake.stderr)
        self.program = shutil.copy(BUILD / "gorvland", self.folder)

    def start(self, *command, **options):
        process = self.enterContext(subprocess.Popen(command, cwd=self.folder, env=self.environment, text=True, **options))
        self.addCleanup(process.terminate)
        return process

    def start_display(self):
        server = self.start("Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-noreset",
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.environment["DISPLAY"] = ":" + server.stdout.readline().strip()
        self.display = server

    def xdotool(self, *arguments):
        return self.run_program("xdotool", *arguments).stdout.strip()

    def test_it_opens_a_window_keeps_a_second_copy_out_and_quits_cleanly(self):
        self.environment.pop("ALSOFT_DRIVERS")  # the sound drivers of the machine, as a player's game has them
        game = self.start(self.program, "--window", "640x400", stderr=subprocess.PIPE)
        window = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Gorvland$")
        self.assertIn("640x400", self.xdotool("getwindowgeometry", window))
        self.assertTrue((self.folder / ".local/share/gorvland").is_dir())
        self.assertIn("already running", self.run_program(self.program).stderr)

        game.send_signal(signal.SIGTERM)
        errors = game.communicate(timeout=60)[1]
        self.assertEqual(game.returncode, 0, errors)
        # This machine has no sound card: the game says so in one line of its own, a warning and no error, and the
        # sound libraries, which would have told of every driver they tried, say nothing.
        self.assertEqual(errors.splitlines(), ["warning: There is no sound device; going on in silence"])

    def test_it_ends_at_once_when_its_display_goes_away_and_lets_the_user_folder_go(self):
        game = self.start(self.program, "--window", "640x400", stderr=subprocess.PIPE)
        self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Gorvland$")
        self.display.kill()
        self.display.wait()
        try:
            errors = game.communicate(timeout=10)[1]
        except subprocess.TimeoutExpired:
            game.kill()
            self.fail("the game goes on without its display")
        self.assertEqual(game.returncode, 1, "the game's one status of failure")
        self.assertIn("error: The display has gone away; the game ends", errors.splitlines())

        # A second start gets the user folder and opens its window.
        self.start_display()
        again = self.start(self.program, "--window", "640x400", stderr=subprocess.PIPE)
        self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Gorvland$")
        self.assertIsNone(again.poll())
        again.send_signal(signal.SIGTERM)
        errors = again.communicate(timeout=60)[1]
        self.assertEqual(again.returncode, 0, errors)
