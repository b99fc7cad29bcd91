"""The player's program with the game's own data, in a real window, played by the mouse and the keys."""

import ctypes
import json
import re
import shutil
import subprocess
import time

from support import BUILD, ProgramTest

WIDTH, HEIGHT = 1280, 720
# Where the buttons stand at that size.
AGREE = (790, 657)
PLAY = (640, 590)
# Anywhere on the results moves them on.
RESULTS = (640, 420)
# A point of the roster's play button, which is green, and of the egg button beside it, which is violet.
ROSTER_PLAY = (1090, 660)
EGG_BUTTON = (75, 650)
# A point high in the middle of a run, on none of its buttons nor of its pause's: a tap there sends a hint of the
# first run on, as a tap anywhere does, and leaves a paused run paused.
HINT = (640, 150)
# A point of the star beside the score, which is yellow while a run is under way and no popup dims it.
SCORE_STAR = (37, 40)


def close_window(display, window):
    """Asks the window to close, as a window manager does when its close button is pressed."""
    x11 = ctypes.cdll.LoadLibrary("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("padding", ctypes.c_long * 12)]

    connection = x11.XOpenDisplay(display.encode())
    event = ClientMessage(type=33, window=window, format=32,
                          message_type=x11.XInternAtom(connection, b"WM_PROTOCOLS", 0))
    event.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


class Playing(ProgramTest):
    def setUp(self):
        super().setUp()
        server = self.start("Xvfb", "-displayfd", "1", "-screen", "0", f"{WIDTH}x{HEIGHT}x24", "-noreset",
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.environment["DISPLAY"] = ":" + server.stdout.readline().strip()
        self.user = self.folder / "user"

    def start(self, *command, **options):
        process = self.enterContext(subprocess.Popen(command, cwd=self.folder, env=self.environment, text=True, **options))
        self.addCleanup(process.kill)
        return process

    def xdotool(self, *arguments):
        return self.run_program("xdotool", *arguments).stdout.strip()

    def launch(self, *options):
        game = self.start(BUILD / "gorvland", "--user-dir", self.user, "--window", f"{WIDTH}x{HEIGHT}", "--language",
                          "en", *options, stderr=subprocess.PIPE)
        window = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^Gorvland$")
        return game, window

    def pixel(self, x, y):
        text = self.run_program("import", "-window", "root", "-crop", f"1x1+{x}+{y}", "-depth", "8", "txt:-").stdout
        return tuple(int(part) for part in re.search(r"\((\d+),(\d+),(\d+)", text).groups())

    def in_a_run(self):
        red, green, blue = self.pixel(*SCORE_STAR)
        return red > 220 and 150 < green < 230 and blue < 120

    def steadily(self, condition, reads=3):
        """Whether the condition holds at each of a few reads over a second or so: one frame caught under a passing
        effect, or just before the screen changes, does not settle what state the game is in."""
        for read in range(reads):
            if read:
                time.sleep(0.5)
            if not condition():
                return False
        return True

    def in_the_roster(self):
        red, green, blue = self.pixel(*ROSTER_PLAY)
        # The egg button is violet, or darker under the guide's tip, which leaves the play button alone lit.
        violet = self.pixel(*EGG_BUTTON)
        egg = violet[0] > 50 and violet[1] < violet[0] and violet[2] > 1.3 * violet[0]
        return red < 120 and green > 160 and blue < 80 and egg

    def preferences(self):
        try:
            return json.loads((self.user / "preferences.json").read_text())
        except (OSError, ValueError):
            return {}

    def keep_at(self, action, done, what, seconds=60):
        deadline = time.monotonic() + seconds
        while not done():
            if time.monotonic() > deadline:
                picture = self.folder / "screen.png"
                self.run_program("import", "-window", "root", picture)
                shutil.copy(picture, BUILD / "shots" / "playing_failed.png")
                self.fail(f"{what} did not come to pass; the screen is in shots/playing_failed.png")
            if action:
                action()
            time.sleep(1)

    def click(self, window, place):
        self.xdotool("mousemove", "--window", window, *map(str, place), "click", "1")

    def close(self, game, window):
        close_window(self.environment["DISPLAY"], int(window))
        errors = game.communicate(timeout=60)[1]
        self.assertEqual(game.returncode, 0, errors)
        self.assertNotIn("error", errors.lower())

    def test_a_new_player_agrees_flies_closes_the_window_on_the_results_and_a_test_flight_starts_by_itself(self):
        game, window = self.launch()
        self.keep_at(lambda: self.click(window, AGREE), lambda: "userAcc" in self.preferences().get("texts", {}),
                     "agreeing to both texts")
        self.keep_at(lambda: self.click(window, PLAY), lambda: self.steadily(self.in_a_run), "a run from the title")
        for key in ("Right", "Up", "Left"):
            self.xdotool("keydown", key, "keydown", "space")
            time.sleep(1)
            self.xdotool("keyup", "space", "keyup", key)
        # The run goes on, unpaused: once the first run's hints that the flight may have raised are tapped away, no popup
        # dims the star, nor have the results come up.
        self.keep_at(lambda: self.click(window, HINT), lambda: self.steadily(self.in_a_run),
                     "the run going on after the flight", seconds=15)
        # Left alone, the hatchling starves; the results lead back to the roster, where the window is closed.
        self.keep_at(None, lambda: self.steadily(lambda: not self.in_a_run()), "the end of the run", seconds=240)
        self.keep_at(lambda: self.click(window, RESULTS), self.in_the_roster, "the roster after the results")
        self.close(game, window)
        saves = sorted(path.name for path in self.user.glob("*.sav"))
        self.assertEqual(len(saves), 2, saves)
        self.assertEqual(self.preferences()["texts"]["privacyAcc"], "True")

        game, window = self.launch("-start_test")
        self.keep_at(None, self.in_a_run, "a test flight with no button pressed")
        time.sleep(3)
        self.keep_at(None, lambda: self.steadily(self.in_a_run), "the test flight going on", seconds=15)
        self.close(game, window)
