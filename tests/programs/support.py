"""What the tests of whole programs share. CTest names the build folder in GORVLAND_BUILD."""

import os
import subprocess
import tempfile
import unittest
from pathlib import Path

CHECKOUT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("GORVLAND_BUILD", CHECKOUT / "build/release"))


class ProgramTest(unittest.TestCase):
    """Gives each test a folder of its own, which is also its home, and no display."""

    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.environment = {name: value for name, value in os.environ.items()
                            if "DISPLAY" not in name and not name.startswith(("XDG_", "SDL_"))}
        self.environment.update(HOME=str(self.folder), XDG_RUNTIME_DIR=str(self.folder), ALSOFT_DRIVERS="null")

    def write(self, name, text):
        path = self.folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
        return path

    def run_program(self, *command, timeout=120):
        return subprocess.run(command, cwd=self.folder, env=self.environment, capture_output=True, text=True,
                              timeout=timeout)
