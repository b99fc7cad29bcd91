import struct

from support import BUILD, ProgramTest

STAGE = "open driver/SC_DriverStage\n"


class Driver(ProgramTest):
    def play(self, script, *options):
        return self.run_program(BUILD / "gorvland-drive", self.write("play/main.play", script), *options)

    def test_a_failure_names_its_line_its_reason_and_the_scene(self):
        failures = {
            "expect frame + 1 == 7": "frame is 1",
            "expect frame": "neither true nor false",
            "expect nonsense > 1": "there is no value nonsense",
            "wait for object Right within 2s": "stayed inactive",
            "wait for scene SC_Elsewhere within 3 frames": "not loaded in time",
            "wait until position(Nowhere).x > 0 within 1s": 'no object "Nowhere"',
            "wait 2s please": "left over",
            "open SC_Elsewhere": "SC_Elsewhere",
        }
        for line, reason in failures.items():
            with self.subTest(line):
                run = self.play(f"{STAGE}# a comment\n{line}\nprint 1\n")
                self.assertEqual((run.returncode, run.stdout), (1, ""))
                for text in (f"main.play:3: {line}", reason, "SC_DriverStage"):
                    self.assertIn(text, run.stderr)

    def test_an_unknown_command_is_found_before_anything_is_played(self):
        self.write("shared/prelude.play", STAGE + "dance\n")
        run = self.play("print 1\ninclude prelude\n")
        self.assertEqual((run.returncode, run.stdout), (1, ""))
        self.assertRegex(run.stderr, r"prelude.play:2, from .*main.play:2: dance")

    def test_a_script_that_includes_itself_is_refused(self):
        self.assertIn("without end", self.play("include main\n").stderr)

    def test_a_screenshot_is_drawn_at_the_size_asked_for(self):
        run = self.play(STAGE + "screenshot stage\n", "--window", "320x200", "--out", "shots")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(struct.unpack(">II", (self.folder / "shots/stage.png").read_bytes()[16:24]), (320, 200))

    def test_a_given_user_folder_outlasts_the_run(self):
        self.assertEqual(self.play('preference name = "Gorv"\n', "--user-dir", "user").returncode, 0)
        self.assertIn("Gorv", self.play(STAGE + "print preference(name)\n", "--user-dir", "user").stdout)
        self.assertIn("null", self.play(STAGE + "print preference(name)\n").stdout)
