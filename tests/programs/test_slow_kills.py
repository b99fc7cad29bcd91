"""A long session that saves often, killed with SIGKILL again and again at moments drawn by a seed, and started again
each time: in the middle of runs, purchases, ten-egg draws, a boss victory and claimed events (the session moves on a
day after each launch that claimed the day's task), and of the guided first runs of new players. Each launch goes on
from the last save that was completed, never from an older one and never from a new profile, the guide from the
checkpoint that it last stored (or from the free egg's opening, when the save holds the egg already), and every order
that was paid is delivered exactly once.

GORVLAND_KILLS sets how many kills (200), of which a quarter fall in the guided runs; GORVLAND_KILL_SEED the seed
(31)."""

import fcntl
import json
import os
import random
import shutil
import signal
import subprocess
import time
from datetime import datetime, timedelta
from pathlib import Path

from support import BUILD, CHECKOUT, ProgramTest
from test_killing import PROFILE, FileCreations, read_save

KILLS = int(os.environ.get("GORVLAND_KILLS", "200"))
LESSON_KILLS = max(KILLS // 4, 1)
SEED = int(os.environ.get("GORVLAND_KILL_SEED", "31"))
# The pack that the session buys, and what it gives in the happy hour that buying gems starts.
GEMS_OF_A_PACK = 60
GEMS_IN_HAPPY_HOUR = 90

SETUP = """
preference CNTutorialStep = 30
include seasoned_player
wait until channel.loggedIn within 20s
give gems 100000
own dragon dragon_bug
save profile
"""

# A claim is over within a moment, which few kills drawn from the whole session would hit: so many are aimed at the
# moment it begins, or within so many seconds after it. So is a payment, between the phone's yes and the gems that the
# order delivers, where a kill leaves an order paid for the next launch to deliver.
CLAIMS_AIMED_AT = 0.15
PAYMENTS_AIMED_AT = 0.15
AIMED_WAIT = 0.03

# The driver's clock starts on the same day at each launch. The session's next launch comes a day later once one has
# claimed the day's task of the events, so that there is one to claim again; after a claim cut off, the next launch
# meets on that day what the kill left of it (the task to claim again, or claimed), and the one after it a day later.
FIRST_DAY = datetime(2025, 5, 14, 12)

# What every launch checks first, against the slots that the kill left; then it says so and plays on.
CHECK = """
clock set {day}
wait for menu within 90s
wait until channel.loggedIn within 30s
# An order that was paid before the kill is delivered now; one that was not stays open for a payment to come.
wait until profile.gems >= {gems} within 60s
wait 1s
expect profile.coins >= {coins}
expect profile.gems >= {gems} and profile.gems <= {most_gems}
expect profile.games >= {games}
# A picture of the menu tells the test that the check has passed, as soon as it is drawn.
screenshot checked
"""

# What the session does, each from the menu back to it. Each earns a coin and saves at its start, so that saves differ.
ACTS = {
    "run": """
include to_title
give coins 1
save profile
start run
wait until run.state == "RUNNING" within 60s
hunt for 3s
quit run
leave results within 2m
wait for menu within 60s
wait 2s
repeat turn_down_offer up to 2 times until not active(PF_PopupShopOfferPack)
""",
    "purchase": """
include to_title
give coins 1
save profile
repeat turn_down_offer up to 2 times until not active(PF_PopupShopOfferPack)
wait until popups.size == 0 within 10s
# The shop's offers settle once the servers have been heard.
wait 3s
tap HUDCurrencyCounters/gems/more
wait for object PF_PopupShop
wait until shop.ready within 10s
tap PF_PopupShop/shortcuts/hcPacks
wait for object PF_PopupShop/hcPacks/com.tesvor.gv.gem1/price/real within 10s
wait 2s
# The offers before the packs come and go, and may push it out of sight.
scroll to PF_PopupShop/hcPacks/com.tesvor.gv.gem1/price/real
wait 1s
remember gems = profile.gems
tap PF_PopupShop/hcPacks/com.tesvor.gv.gem1/price/real
wait for object PF_PhonePayment
print "at payment"
tap PF_PhonePayment/yes
# An order that a kill left unpaid stays open for a payment to come, so the pack's gems tell that this one is through.
wait until profile.gems >= gems + 60 within 30s
wait 1s
key Escape
wait until popups.size == 0 within 10s
""",
    "ten_eggs": """
include to_title
give coins 1
give dragon dragon_baby
save profile
tap BtnPlay
wait 1s
# The rewards that a boss left are opened first.
repeat ten_eggs_reward_tap up to 40 times until menu.screen != "PENDING_REWARD"
wait until menu.screen == "DRAGON_SELECTION"
wait 1.5s
repeat open_pets up to 3 times until menu.screen == "PETS"
wait 1.5s
tap PF_BtnBuyTenEggs
wait for object PF_PopupBigAmountConfirmation
wait 1s
tap PF_PopupBigAmountConfirmation/confirm
wait for object PF_PopupTenEggs
repeat ten_eggs_round up to 12 times until active(PF_PopupTenEggs/ButtonGroup)
tap PF_PopupTenEggs/close
wait until popups.size == 0 within 5s
restart flow
wait for menu within 60s
""",
    "boss": """
include to_title
give coins 1
give dragon dragon_bug
save profile
start boss run
wait until run.state == "RUNNING" within 40s
# Earlier runs have worn the boss down to its last breath, which the next run takes up. The portal's day may run out
# on the menu's quick clock between the two, and the portal then opens again on a whole boss, to wear down again.
repeat wear_down_boss up to 2 times until boss.health <= 1
wait until boss.phase == "PHASE_3" within 15s
wait until boss.tentaclesUp >= 1 within 8s
# Four minutes for the fury's fire to finish it; if the fury will not come, the run is left.
remember giving_up = run.seconds + 240
remember claimed = 0
repeat burn_a_tentacle up to 12 times until boss.phase == "PHASE_BOSS_DEAD" or run.seconds >= giving_up or dragon.alive != true
repeat claim_boss up to 1 times until claimed == 1 or boss.phase != "PHASE_BOSS_DEAD"
restart flow
wait for menu within 2m
""",
    # The events' entry stays only while they have something to claim.
    "event": """
include to_title
give coins 1
save profile
wait 2s
remember opened = 0
repeat open_event up to 1 times until opened == 1 or not active(CNFeature/right/BtnCNEvent)
""",
}

WEAR_DOWN_BOSS = """
stage boss health 1
restart flow
wait for menu within 60s
start boss run
wait until run.state == "RUNNING" within 40s
"""

# Hunting until the fury comes, which the arena's prey may make wait, then its fire on the nearer tentacle.
BURN_A_TENTACLE = """
repeat hunt_a_second up to 300 times until dragon.inFury == true or boss.phase == "PHASE_BOSS_DEAD" or run.seconds >= giving_up or dragon.alive != true
remember flown = 0
repeat fly_at_tentacle up to 1 times until flown == 1 or dragon.inFury != true
"""

# The boss may knock the dragon out first, which ends the run.
FLY_AT_TENTACLE = """
fly at tentacle above 5 for 5s
hunt for 1s
remember flown = 1
"""

CLAIM_BOSS = """
wait until popups == ["PF_PopupBossDefeated"] within 20s
print "at boss victory"
wait 1s
tap PF_PopupBossDefeated/window/buttons/main
wait 2s
remember claimed = 1
print "done boss victory"
"""

# Each act starts at the title screen of the menu, wherever the last one left it.
TO_TITLE = """
wait for menu within 60s
include leave_offers
repeat ten_eggs_reward_tap up to 40 times until menu.screen != "PENDING_REWARD"
repeat turn_down_offer up to 2 times until not active(PF_PopupShopOfferPack)
repeat go_back up to 8 times until menu.screen == "PLAY" and popups.size == 0
"""

GO_BACK = """
key Escape
wait 1s
"""

# The customisation's column opens on the pets, or straight to them when it was left there.
OPEN_PETS = """
tap Customize/ButtonEdit
wait 1s
repeat tap_pets up to 1 times until menu.screen == "PETS" or not reachable(Customize/column/pets)
"""

TAP_PETS = """
tap Customize/column/pets
wait 1s
"""

OPEN_EVENT = """
tap CNFeature/right/BtnCNEvent
wait for object PF_PopupCNEvent
wait 1s
remember claimed = 0
repeat claim_task up to 1 times until claimed == 1 or not reachable(PF_PopupCNEvent/task/claim)
tap PF_PopupCNEvent/window/close
wait until popups == [] within 5s
remember opened = 1
"""

CLAIM_TASK = """
print "at claim"
tap PF_PopupCNEvent/task/claim
wait for object PF_PopupReward
wait 0.6s
tap PF_PopupReward/window/buttons/ok
wait for no object PF_PopupReward within 5s
remember claimed = 1
print "done claim"
"""

# The session from a given act onwards, round after round, until it is killed.
VICTIM = """
include check
{acts}
repeat round up to 1000 times until false
"""

# Each act says so when it is through, and a claimed task too, for the tally of what the kills fell among.
for name in ACTS:
    ACTS[name] += f'print "done {name}"\n'

ROUND = "".join(f"include {name}\n" for name in ACTS)

# What a launch in the guided runs checks first: the checkpoint that the kill left, and no game lost.
LESSON_CHECK = """
wait for menu within 90s
{step_check}
expect profile.games >= {games}
expect profile.pets >= {pets}
screenshot checked
"""

# The guided runs from each checkpoint that the guide stores, by the buttons of the menu, up to the guide's last word.
# A new player plays the first run; one who has played it is led from the roster into the second, with the lent
# helicopter, and on into the third.
FIRST_LESSON = """
wait 1s
tap BtnPlay
wait for object PF_PopupTutorialControls/play within 30s
wait 2s
tap PF_PopupTutorialControls/play
wait until run.state == "RUNNING" within 10s
repeat hunt_with_hints up to 60 times until not dragon.alive
wait until not dragon.alive within 1m
include leave_results
include lesson_runs
"""

SECOND_LESSON = """
wait 1s
tap BtnPlay
include lesson_runs
"""

# The second and third guided runs, as the shared script plays them, but with the third run's results taken as a
# player cut off before them may meet them: the guide's last word may wait for the next run's results.
LESSON_RUNS = """
include guided_second_run
repeat hunt_with_hints up to 16 times until run.seconds >= 120 or not dragon.alive
repeat climb_with_hints up to 8 times until not dragon.alive
wait until not dragon.alive within 6m
include lent_dragon_knocked_out
include leave_results
include guided_sign_in
include guided_egg
include lesson_third_run
"""

# Cut off in the second run or after it: the roster speaks of the login reward.
SIGN_IN_LESSON = """
wait 1s
tap BtnPlay
include guided_sign_in
include guided_egg
include lesson_third_run
"""

# Cut off after the login reward: the roster speaks of the free egg again.
EGG_LESSON = """
wait 1s
tap BtnPlay
wait until menu.screen == "DRAGON_SELECTION" within 10s
wait until active(CNTUTORIAL_TALK_SIGN_2/tap) within 10s
include guided_egg
include lesson_third_run
"""

# Cut off with the free egg taken: it opens first, if it had not, and the pets screen goes on with its pet.
PETS_LESSON = """
wait 1s
tap BtnPlay
wait 1s
repeat ten_eggs_reward_tap up to 20 times until menu.screen != "PENDING_REWARD"
wait until menu.screen == "PETS" within 10s
include guided_pets
include lesson_third_run
"""

# Cut off on the way back from the pets, or in the third run before its map: play leads to the roster's tip on it.
ROSTER_LESSON = """
wait 1s
tap BtnPlay
wait until menu.screen == "DRAGON_SELECTION" within 10s
wait until active(CNTUTORIAL_TIP_CHEST_1) within 10s
include lesson_third_run
"""

# Cut off in the third run after its map, or in its results before the guide's last word was read: the results wait
# on that word before they count the run, so the next run's results bring it.
LAST_LESSON = """
wait 1s
include lesson_own_run
"""

LESSON_OWN_RUN = """
start run
wait until run.state == "RUNNING" within 60s
include lesson_run_to_the_end
wait until run.state != "RUNNING" within 30s
include lesson_results
"""

LESSON_THIRD_RUN = """
include guided_map
include lesson_run_to_the_end
include lent_dragon_knocked_out
include lesson_results
"""

# The results of the third guided run, with the guide's last word over the chests, which hasty taps may have moved on.
# It comes even when the chests of the day were all found before the run.
LESSON_RESULTS = """
wait for scene SC_ResultsScreen within 30s
repeat tap_results up to 120 times until active(CNTUTORIAL_TALK_CHEST_4/tap) or active(CNTUTORIAL_TIP_CHEST_8/tap) or scene != "SC_ResultsScreen"
repeat lesson_talk_chest up to 1 times until not active(CNTUTORIAL_TALK_CHEST_4/tap)
repeat lesson_tip_chest up to 1 times until not active(CNTUTORIAL_TIP_CHEST_8/tap)
repeat lesson_leave_results up to 1 times until scene != "SC_ResultsScreen"
wait for menu within 2m
wait 2s
repeat turn_down_offer up to 2 times until not active(PF_PopupShopOfferPack)
"""

LESSON_TALK_CHEST = """
wait 1.5s
tap CNTUTORIAL_TALK_CHEST_4/tap
wait until active(CNTUTORIAL_TIP_CHEST_8/tap) within 5s
"""

LESSON_TIP_CHEST = """
wait 1s
tap CNTUTORIAL_TIP_CHEST_8/tap
wait until preference("CNTutorialStep") == 30 within 5s
"""

LESSON_LEAVE_RESULTS = """
leave results within 2m
"""

LESSON_RUN_TO_THE_END = """
repeat hunt_with_hints up to 16 times until run.seconds >= 120 or not dragon.alive
repeat climb_with_hints up to 8 times until not dragon.alive
wait until not dragon.alive within 6m
"""

# The lessons go on from where they stand, then the player idles at the menu until killed. An idle menu runs through an
# hour of its clock in a second or two, less than a kill may wait; a week outlasts any.
LESSON_VICTIM = """
include check
include leave_offers
include {lesson}
expect preference("CNTutorialStep") == 30
wait 7d
"""


def lesson_of(step, games):
    """The way on through the guided runs from a checkpoint, with so many games played."""
    if step == 0:
        return FIRST_LESSON if games == 0 else SECOND_LESSON
    if step == 6:
        return SIGN_IN_LESSON
    if step == 11:
        return EGG_LESSON
    if step == 14:
        return PETS_LESSON
    if step == 18:
        return ROSTER_LESSON
    if step == 27:
        return LAST_LESSON
    raise AssertionError(f"the guide stored {step}, which is no checkpoint")


def free_egg_waits(document):
    """Whether the save holds a premium egg among the rewards still to open, as the guide's free egg is at first."""
    return any(reward.get("type") == "egg" and reward.get("sku") == "egg_premium"
               for reward in (document or {}).get("rewards", []))


# The moments a kill may fall in, by what the session was doing then, for the tally.
MOMENTS = {"run": "a run", "purchase": "a purchase", "ten_eggs": "the ten-egg draw", "boss": "a boss run",
           "boss victory": "a boss victory", "event": "the events", "claim": "a claimed event", "payment": "a payment"}


def killed_in(log, acts, at):
    """What the session was doing when it was killed, from what its log says it got through: the act after the last one
    that it finished (they follow one another from the act at `at`, round after round), or the boss's defeat, the claim
    or the payment that this act had come to."""
    marks = [line[1:line.index('"', 1)].split(" ", 1) for line in log.splitlines()
             if line.startswith(('"done ', '"at '))]
    finished = [place for place, (word, name) in enumerate(marks) if word == "done" and name in acts]
    act = acts[(at + len(finished)) % len(acts)]
    reached = {name for _, name in (marks[finished[-1] + 1:] if finished else marks)}
    if act == "boss" and "boss victory" in reached:
        return "boss victory"
    if act == "event" and "claim" in reached:
        return "claim"
    if act == "purchase" and "payment" in reached:
        return "payment"
    return act


def print_tally(title, counts, during_write, checks):
    """The tally as lines: how many kills fell in each kind of moment, how many of them cut a write short, and what
    every launch after them found."""
    print(f"\n{title}")
    for kind, count in counts.items():
        print(f"  killed in {kind}: {count} ({during_write.get(kind, 0)} during a write)")
    for check in checks:
        print(f"  {check}")


def document_of(path):
    return read_save(path)


def amount(document, code):
    """A currency's amount, free and paid, which the save keeps as "free:paid"."""
    return sum(int(part) for part in document["userProfile"][code].split(":"))


def delivered_orders(document):
    """The ids of the orders that the save says were delivered."""
    found = []

    def walk(node):
        if isinstance(node, dict):
            for key, value in node.items():
                if key == "cnDeliveredOrders":
                    found.extend(value)
                else:
                    walk(value)
        elif isinstance(node, list):
            for item in node:
                walk(item)

    walk(document)
    return set(found)


class SlowKills(ProgramTest):
    def setUp(self):
        super().setUp()
        shutil.copytree(CHECKOUT / "tests/play/shared", self.folder / "play/shared")
        for name in ("pets/shared/ten_eggs_round", "pets/shared/ten_eggs_reward_tap"):
            shutil.copy(CHECKOUT / f"tests/play/{name}.play", self.folder / "play/shared")
        for name, text in ACTS.items():
            self.write(f"play/{name}.play", text)
        self.write("play/wear_down_boss.play", WEAR_DOWN_BOSS)
        self.write("play/burn_a_tentacle.play", BURN_A_TENTACLE)
        self.write("play/claim_boss.play", CLAIM_BOSS)
        self.write("play/fly_at_tentacle.play", FLY_AT_TENTACLE)
        self.write("play/claim_task.play", CLAIM_TASK)
        self.write("play/open_pets.play", OPEN_PETS)
        self.write("play/open_event.play", OPEN_EVENT)
        self.write("play/to_title.play", TO_TITLE)
        self.write("play/go_back.play", GO_BACK)
        self.write("play/tap_pets.play", TAP_PETS)
        self.write("play/round.play", ROUND)
        self.write("play/lesson_runs.play", LESSON_RUNS)
        self.write("play/lesson_third_run.play", LESSON_THIRD_RUN)
        self.write("play/lesson_run_to_the_end.play", LESSON_RUN_TO_THE_END)
        self.write("play/lesson_own_run.play", LESSON_OWN_RUN)
        self.write("play/lesson_results.play", LESSON_RESULTS)
        self.write("play/lesson_talk_chest.play", LESSON_TALK_CHEST)
        self.write("play/lesson_tip_chest.play", LESSON_TIP_CHEST)
        self.write("play/lesson_leave_results.play", LESSON_LEAVE_RESULTS)
        self.user = self.folder / "user"
        self.chance = random.Random(SEED)
        self.launches = 0
        self.ever_delivered = set()
        self.tally = {"kills": 0, "mid_write": 0, "orders_paid": 0, "orders_delivered_at_launch": 0,
                      "kills_by_act": {name: 0 for name in ACTS}, "kills_in": {name: 0 for name in MOMENTS},
                      "kills_in_write": {name: 0 for name in MOMENTS},
                      "done": {name: 0 for name in [*ACTS, "boss victory", "claim"]}}

    @staticmethod
    def day(number):
        """When a launch of the session on that day starts, by the driver's clock."""
        return (FIRST_DAY + timedelta(days=number)).strftime("%Y-%m-%d %H:%M")

    def drive(self, name, script, **options):
        """The driver on the session's folder, its output kept in a log of the launch."""
        self.launches += 1
        log = (self.folder / f"{name}-{self.launches}.log").open("w")
        self.addCleanup(log.close)
        game = subprocess.Popen([BUILD / "gorvland-drive", self.write(f"play/{name}.play", script), "--user-dir",
                                 self.user, "--seed", str(self.chance.randrange(1000)), "--out", self.folder / "shots"],
                                cwd=self.folder, env=self.environment, stdout=log, stderr=subprocess.STDOUT,
                                **options)
        game.log = Path(log.name)
        self.addCleanup(game.kill)
        return game

    def finished(self, game, timeout=600):
        """Waits for the driver to end well, and says what it printed."""
        try:
            game.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
        output = game.log.read_text()
        self.assertEqual(game.returncode, 0, output)
        return output

    def last_completed_save(self):
        """Both slots must be whole; the one saved later is the last that was completed."""
        documents = [document_of(self.user / f"{PROFILE}_{slot}.sav") for slot in (0, 1)]
        return max(documents, key=lambda document: (document["modifiedTime"], amount(document, "sc")))

    def preferences(self):
        """The preferences as the kill left them, which must be whole."""
        path = self.user / "preferences.json"
        return json.loads(path.read_text()) if path.exists() else None

    def orders(self):
        path = self.user / "servers/orders.json"
        return json.loads(path.read_text()) if path.exists() else {}

    def expectations(self):
        """What the next launch must find, from the slots and the order server as the kill left them."""
        self.preferences()
        saved = self.last_completed_save()
        delivered = delivered_orders(saved)
        # The save remembers the last hundred orders that it was given; those before were closed long ago.
        self.ever_delivered |= delivered
        owed = [order for order, state in self.orders().items()
                if state["status"] == "paid" and order not in delivered]
        for order, state in self.orders().items():
            if state["status"] == "closed":
                self.assertIn(order, self.ever_delivered,
                              f"order {order} was closed, but the save does not have it delivered")
        self.tally["orders_delivered_at_launch"] += len(owed)
        gems = amount(saved, "pc")
        return {"coins": amount(saved, "sc"), "gems": gems + GEMS_OF_A_PACK * len(owed),
                "most_gems": gems + GEMS_IN_HAPPY_HOUR * len(owed), "games": saved["userProfile"].get("gamesPlayed", 0)}

    def wait_for_check(self, game, seconds=180):
        """Whether the launch shows, within so many seconds, that it found what it should."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline and game.poll() is None:
            if (self.folder / "shots/checked.png").exists():
                return True
            time.sleep(0.1)
        return False

    def wait_for_the_lock(self):
        """Until the game that was killed has let go of the user folder, as it does once all of it has died."""
        deadline = time.monotonic() + 60
        with (self.user / "lock").open("a") as lock:
            while True:
                try:
                    fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
                    fcntl.flock(lock, fcntl.LOCK_UN)
                    return
                except BlockingIOError:
                    self.assertLess(time.monotonic(), deadline, "the killed game still holds the user folder")
                    time.sleep(0.05)

    def assert_alive(self, game):
        if game.poll() is not None:
            self.fail(f"the session ended ({game.returncode}) before it was killed: " + game.log.read_text())

    def launch_and_kill(self, check, victim, longest_wait, aim=None):
        """Starts the session where the last one stopped, lets it check what the kill left, and kills it a moment drawn
        by the seed after that, or after the session has printed the mark `aim` (if it does so within a minute); now
        and then at the first write after that moment. Says whether the kill cut a write short."""
        self.user.mkdir(exist_ok=True)
        creations = FileCreations(self.user)
        self.addCleanup(creations.close)
        self.write("play/check.play", check)
        (self.folder / "shots/checked.png").unlink(missing_ok=True)
        game = self.drive("victim", victim, start_new_session=True)
        if not self.wait_for_check(game):
            if game.poll() is None:
                os.killpg(game.pid, signal.SIGKILL)
            game.wait()
            self.fail("the launch did not find what the kill left: " + game.log.read_text())
        if aim:
            deadline = time.monotonic() + 60
            while time.monotonic() < deadline and not any(
                    line.startswith(aim) for line in game.log.read_text().splitlines()):
                self.assert_alive(game)
                time.sleep(0.001)
            time.sleep(self.chance.uniform(0, AIMED_WAIT))
        else:
            time.sleep(self.chance.uniform(0.2, longest_wait))
        # Now and then at the first write after that, if one comes soon; what was created during the sleep is written.
        while creations.wait(0):
            pass
        patience = 8 if self.chance.random() < 0.3 else 0
        while patience > 0 and not any(name.startswith(".writing") for name in creations.wait(1)):
            self.assert_alive(game)
            patience -= 1
        self.assert_alive(game)
        os.killpg(game.pid, signal.SIGKILL)
        game.wait(timeout=60)
        self.wait_for_the_lock()
        self.last_log = game.log
        self.tally["kills"] += 1
        return any(self.user.rglob(".writing-*"))

    def test_a_session_killed_again_and_again_loses_no_completed_save_and_delivers_every_order_once(self):
        self.finished(self.drive("setup", SETUP))
        first = self.last_completed_save()
        started = time.monotonic()
        names = list(ACTS)
        day, cut_claim = 0, False
        for kill in range(KILLS - LESSON_KILLS):
            with self.subTest(kill=kill):
                check = CHECK.format(day=self.day(day), **self.expectations())
                # The session starts again at an act drawn by the seed.
                at = self.chance.randrange(len(names))
                self.tally["kills_by_act"][names[at]] += 1
                acts = "".join(f"include {name}\n" for name in names[at:])
                drawn = self.chance.random()
                aim = ('"at claim"' if drawn < CLAIMS_AIMED_AT else
                       '"at payment"' if drawn < CLAIMS_AIMED_AT + PAYMENTS_AIMED_AT else None)
                cut = self.launch_and_kill(check, VICTIM.format(acts=acts), 6, aim)
                self.tally["mid_write"] += cut
                log = self.last_log.read_text()
                moment = killed_in(log, names, at)
                self.tally["kills_in"][moment] += 1
                self.tally["kills_in_write"][moment] += cut
                for line in log.splitlines():
                    if line.startswith('"done '):
                        self.tally["done"][line[len('"done '):line.index('"', 1)]] += 1
                claimed = any(line.startswith('"done claim"') for line in log.splitlines())
                day += cut_claim or claimed
                cut_claim = moment == "claim" and not cut_claim
        # A last launch delivers what the last kill left paid.
        self.write("play/check.play", CHECK.format(day=self.day(day), **self.expectations()))
        self.finished(self.drive("last", "include check\n"))
        self.assertFalse([order for order, state in self.orders().items() if state["status"] == "paid"],
                         "a paid order was never delivered")
        self.tally["orders_paid"] = sum(state["status"] == "closed" for state in self.orders().values())
        self.assertGreater(amount(self.last_completed_save(), "sc"), amount(first, "sc"), "the sessions saved nothing")
        self.tally["seconds"] = round(time.monotonic() - started)
        print(f"\ntally: {json.dumps(self.tally)}")
        print_tally(
            f"A seasoned session killed {self.tally['kills']} times and started again each time, in "
            f"{self.tally['seconds']} s:",
            {MOMENTS[name]: count for name, count in self.tally["kills_in"].items()},
            {MOMENTS[name]: count for name, count in self.tally["kills_in_write"].items()},
            [f"each of the {self.tally['kills'] + 1} launches after the setup found the coins, gems and games of the "
             "last completed save at least, never a new profile, and no order left pending",
             f"{self.tally['orders_paid']} orders paid, each delivered once and closed only once a save held it "
             f"({self.tally['orders_delivered_at_launch']} delivered by the launch after a kill)",
             "got through: " + ", ".join(f"{count} {MOMENTS[name]}" for name, count in self.tally["done"].items())])

    def test_new_players_killed_in_the_guided_runs_go_on_from_the_last_checkpoint(self):
        started = time.monotonic()
        self.tally = {"kills": 0, "mid_write": 0, "players": 1, "players_through": 0,
                      "kills_at_checkpoint": {}, "kills_at_checkpoint_in_write": {}}
        last_step = 0
        for kill in range(LESSON_KILLS):
            with self.subTest(kill=kill):
                preferences = self.preferences()
                stored = preferences["ints"].get("CNTutorialStep") if preferences else None
                step = stored or 0
                self.assertGreaterEqual(step, last_step, "the guide went back behind a checkpoint that it had stored")
                if step == 30:
                    # Through the guided runs: a new player takes over, on a folder of their own.
                    self.tally["players_through"] += 1
                    self.tally["players"] += 1
                    self.user = self.folder / f"user{self.tally['players']}"
                    preferences, stored, step = None, None, 0
                last_step = step
                saved = self.last_completed_save() if (self.user / f"{PROFILE}_0.sav").exists() else None
                games = int(saved["userProfile"]["gamesPlayed"]) if saved else 0
                pets = len(saved["pets"]) if saved else 0
                if step == 11 and free_egg_waits(saved) and "FirstFreeEgg" not in preferences["ints"]:
                    # Cut off after the free egg was saved among the rewards to open, before the guide stored that
                    # it was taken: the guide goes on from its opening.
                    stored = step = 14
                self.tally["kills_at_checkpoint"][step] = self.tally["kills_at_checkpoint"].get(step, 0) + 1
                check = LESSON_CHECK.format(
                    step_check=f'expect preference("CNTutorialStep") == {"none" if stored is None else stored}',
                    games=games, pets=pets)
                if not preferences:
                    check = "include accept_privacy\n" + check
                self.write("play/lesson.play", lesson_of(step, games))
                cut = self.launch_and_kill(check, LESSON_VICTIM.format(lesson="lesson"), 4)
                self.tally["mid_write"] += cut
                writes = self.tally["kills_at_checkpoint_in_write"]
                writes[step] = writes.get(step, 0) + cut
        self.tally["seconds"] = round(time.monotonic() - started)
        print(f"\ntally: {json.dumps(self.tally)}")
        print_tally(
            f"New players killed {self.tally['kills']} times in the guided runs, in {self.tally['seconds']} s:",
            {f"the guide's checkpoint {step}": count
             for step, count in sorted(self.tally["kills_at_checkpoint"].items())},
            {f"the guide's checkpoint {step}": count
             for step, count in self.tally["kills_at_checkpoint_in_write"].items()},
            ["each launch after a kill found the checkpoint that the guide had stored, never an earlier one, and the "
             "games and pets of the last completed save at least",
             f"{self.tally['players_through']} players got through to the guide's last word, a new one taking over "
             "after each"])
