"""`cmake --install` into a prefix of the test's own, as a desktop would find the game there."""

import configparser
import os
import shutil
import subprocess

from support import BUILD, ProgramTest


class Installing(ProgramTest):
    def setUp(self):
        super().setUp()
        self.prefix = self.folder / "prefix"
        install = self.run_program("cmake", "--install", BUILD, "--prefix", self.prefix)
        self.assertEqual(install.returncode, 0, install.stderr)

    def entry(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.prefix / "share/applications/gorvland.desktop")
        return entry["Desktop Entry"]

    def assert_finds_its_data(self, program):
        # With no display the game stops at the window, which it opens only after it has found its data.
        run = self.run_program(program, "--user-dir", self.folder / "user")
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertIn("no display", run.stderr)
        self.assertNotIn("data is missing", run.stderr)

    def test_the_menu_entry_starts_the_installed_program_with_its_icon(self):
        entry = self.entry()
        self.assertEqual((entry["Type"], entry["Name"], entry["Icon"]), ("Application", "Gorvland", "gorvland"))
        self.assertIn("Game", entry["Categories"].split(";"))
        program, link = entry["Exec"].split(" ")
        self.assertEqual(program, str(self.prefix / "games/gorvland"))
        # Links of the game's own, as a friend's invitation, open it.
        self.assertEqual(link, "%u")
        self.assertIn("x-scheme-handler/gorvland", entry["MimeType"].split(";"))
        self.assertTrue(os.access(program, os.X_OK))
        for icon in ("scalable/apps/gorvland.svg", "256x256/apps/gorvland.png"):
            self.assertTrue((self.prefix / "share/icons/hicolor" / icon).is_file(), icon)
        self.assertTrue((self.prefix / "share/games/gorvland/data/SC_Privacy.scene").is_file())
        self.assert_finds_its_data(program)
        check = self.run_program("desktop-file-validate", self.prefix / "share/applications/gorvland.desktop")
        self.assertEqual(check.returncode, 0, check.stdout + check.stderr)

    def test_the_installed_tree_can_be_moved_whole(self):
        moved = self.folder / "elsewhere"
        shutil.move(self.prefix, moved)
        self.assert_finds_its_data(moved / "games/gorvland")

    def test_without_its_data_the_installed_program_says_so(self):
        shutil.rmtree(self.prefix / "share/games/gorvland")
        run = self.run_program(self.prefix / "games/gorvland", "--user-dir", self.folder / "user")
        self.assertIn("data is missing", run.stderr)
