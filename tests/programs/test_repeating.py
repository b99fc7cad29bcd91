"""The same seed and script give the same game, whether the driver draws every frame or none."""

import difflib
import shutil

from support import BUILD, CHECKOUT, ProgramTest

# A first run by the buttons, to the end and through the results, then part of a second: hunting, and steering by mouse,
# pad and keys. The world's fingerprint is taken along the way.
SCRIPT = """
include hints_seen
wait for scene SC_Privacy
tap privacy/accept
tap agreement/accept
wait until reachable(BtnPlay) within 10s
wait 1s
tap BtnPlay
wait for object PF_PopupTutorialControls/play within 30s
wait 2s
tap PF_PopupTutorialControls/play
wait until run.state == "RUNNING" within 10s
print world.digest
hunt for 40s
print frame
print world.digest
print position(Player)
mouse steer up-right for 5s boosting
pad steer down for 5s
key Left for 3s
hunt for 1m until knocked out
steer up for 2m until knocked out
wait until not dragon.alive within 6m
print world.digest
print run.score
print kills("EATEN")
print kills("BURNT")
include leave_results
print frame
print world.digest
print profile.coins
include guided_second_run
hunt for 30s
print frame
print world.digest
print dragon.health
print eaten("Sheep")
"""


class Repeating(ProgramTest):
    def play(self, *options):
        script = self.write("play/same_run.play", SCRIPT)
        shutil.copytree(CHECKOUT / "tests/play/shared", self.folder / "play/shared", dirs_exist_ok=True)
        run = self.run_program(BUILD / "gorvland-drive", script, "--window", "640x360", *options, timeout=1200)
        self.assertEqual(run.returncode, 0, run.stderr)
        return run.stdout.splitlines()

    def test_a_drawn_playing_matches_an_undrawn_one_and_another_seed_does_not(self):
        undrawn = self.play("--seed", "7")
        self.assertEqual(sum(line.startswith("world.digest") for line in undrawn), 5, undrawn)
        self.assertNotIn('kills("EATEN"): 0', undrawn)
        drawn = self.play("--seed", "7", "--draw")
        self.assertEqual(undrawn, drawn, "\n".join(difflib.unified_diff(undrawn, drawn, "undrawn", "drawn", lineterm="")))
        self.assertNotEqual(undrawn, self.play("--seed", "8"))
