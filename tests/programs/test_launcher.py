import fcntl
import shutil

from support import BUILD, ProgramTest

GAME = BUILD / "gorvland"


class Launcher(ProgramTest):
    def assert_refused(self, run, reason):
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertEqual(len(run.stderr.splitlines()), 1, run.stderr)
        self.assertIn(reason, run.stderr)

    def assert_nothing_was_written(self):
        self.assertEqual([path for path in self.folder.iterdir() if path.name != "gorvland"], [])

    def test_help_and_version_need_no_display_and_write_nothing(self):
        for option, text in (("--help", "--user-dir"), ("--version", "Gorvland 1.")):
            run = self.run_program(GAME, "-start_test", option)
            self.assertEqual(run.returncode, 0)
            self.assertIn(text, run.stdout)
        self.assert_nothing_was_written()

    def test_a_bad_option_is_named(self):
        for options in (["--nonsense"], ["--user-dir"], ["--window", "wide"], ["--window", "0x0"], ["stray"],
                        ["https://gorvland.example/invite"], ["--user-dir", ""], ["--server", ""],
                        ["--server", "ftp://gorvland.example"], ["--server", "https://"], ["--language", "xx"],
                        ["--language", ""], ["--language", "english"], ["--language", "en-"],
                        ["--language", "en-US@numbers=bogus"], ["--language", "zh--CN"], ["--language", "en_US.UTF-8"]):
            with self.subTest(options):
                self.assert_refused(self.run_program(GAME, *options), options[0])
        self.assert_nothing_was_written()
        # What the game can take goes on as far as the display.
        for options in (["--language", "en"], ["--language", "zh-CN"], ["--language", "en_US"],
                        ["--language", "zh-Hans-CN"], ["--server", "http://localhost:8080"]):
            with self.subTest(options):
                self.assert_refused(self.run_program(GAME, "--user-dir", "user", *options), "no display")

    def test_a_link_of_the_games_own_is_taken_as_the_desktop_hands_it_over(self):
        run = self.run_program(GAME, "--user-dir", "user", "gorvland://invite?invitedby=100001")
        self.assert_refused(run, "no display")

    def test_missing_data_is_reported_before_anything_is_written(self):
        self.assert_refused(self.run_program(shutil.copy(GAME, self.folder)), "data is missing")
        self.assert_nothing_was_written()

    def test_a_user_folder_that_cannot_be_made_is_refused(self):
        in_the_way = self.write("file", "precious")
        self.assert_refused(self.run_program(GAME, "--user-dir", in_the_way / "user"), "cannot write")
        self.assertEqual(in_the_way.read_text(), "precious")

    def test_a_second_copy_is_kept_out_of_the_standard_folder(self):
        self.environment["XDG_DATA_HOME"] = str(self.folder / "data")
        with self.write("data/gorvland/lock", "").open() as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            self.assert_refused(self.run_program(GAME), "already running")

    def test_no_display_is_reported_and_the_saves_are_left_alone(self):
        save = self.write("user/preferences.json", '{"ints": {"coins": 5}}')
        self.assert_refused(self.run_program(GAME, "--user-dir", "user"), "no display")
        self.assertEqual(save.read_text(), '{"ints": {"coins": 5}}')
