/*
 * Tests the pick-ups, traps, camera effects, rock ball and arrow shooters of the bonus course in
 * small scenes built from template strings. Several tests first let a plain creature touch a
 * trigger to show that it is ignored, then move the trigger onto the dragon. Contacts and timers
 * advance only as frames are run, so the steps of a test depend on their order and on the
 * simulated time between them. Results are read from component state, broadcast messages and pool
 * counts. Pools and the device profile are held outside the scene, so tests that use them prepare
 * or replace them explicitly.
 */
#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/bosses/bonus/BonusController.h"
#include "game/bosses/bonus/BonusHazards.h"
#include "game/bosses/bonus/BonusSetPieces.h"
#include "game/bosses/bonus/BonusTraps.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonFixture.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/Reward.h"
#include "game/world/hazards/AmbientHazard.h"
#include "game/world/spawners/Spawner.h"

namespace game {
namespace {

/// The pick-ups and switched traps of the bonus course, with the player's dragon flying among them.
class BonusPowerupsTest : public DragonFixture {
protected:
    /// A power-up as the course lays one out: its view first, then the pick-up that takes it.
    SceneObject& Powerup(std::string_view kind, std::string_view values, Vec3 at) {
        // Doubled braces are literal braces to fmt; the two single pairs take the component's name
        // and its values. The values are inserted as they are, so callers write their braces
        // singly. View and pick-up are siblings, which lets the view be hidden while the power-up
        // itself stays active.
        return *MakeTemplate(fmt::format("{{'children': {{'view': {{'model': 'props/crystal'}}, 'pickup': {{'layer': "
                                         "'Triggers', 'components': {{'BoxCollider': {{'trigger': true, 'size': [2, "
                                         "2, 4]}}, '{}': {}}}}}}}}}",
                                         kind, values))
                    .Instantiate(at, Quat::identity);
    }

    // Finds the component through its base type, so the same helper serves whichever kind the
    // template named. The power-up must have a child called "pickup", since nothing is checked for
    // null.
    static BonusPowerup& Pickup(SceneObject& powerup) { return *powerup.Find("pickup")->GetComponent<BonusPowerup>(); }

    /// Brings the power-up to the dragon, wherever it has flown.
    void Take(SceneObject& powerup) {
        // The power-up is moved and the dragon is not, so its flight goes on undisturbed. The
        // frames that follow let the overlap be noticed.
        powerup.transform().setPosition(InstanceManager::player()->transform().position());
        RunFrames(3);
    }

    /// A creature of the course, on its layer and with no tag of the player's.
    SceneObject& Creature(Vec3 at) {
        // A kinematic body without gravity stays where it is put, so it keeps overlapping a
        // trigger placed at the same point.
        return *MakeTemplate(
                    "{'layer': 'GroundPreys', 'components': {'RigidBody': {'kinematic': true, 'gravity': "
                    "false}, 'SphereCollider': {'radius': 0.6}}}")
                    .Instantiate(at, Quat::identity);
    }
};

TEST_F(BonusPowerupsTest, APowerUpIsTheDragonsOnceAndACreatureOnItTakesNothing) {
    DragonPlayer& dragon = Spawn();
    // Half the health must be missing for the heal to show in full: with a maximum of 100 the
    // dragon falls to 50, and a divisor of 4 gives back 25, ending at 75, well below the limit.
    dragon.AddLife(-dragon.healthMax() / 2.f, DamageType::NONE, nullptr);
    const float wounded = dragon.health();
    SceneObject& heal =
        Powerup("BonusPowerupHeal", "{'maxHealDivisor': 4, 'onCollectAudio': 'ui_combo_3'}", {0.f, -40.f, 0.f});
    Creature({0.f, -40.f, 0.f});
    RunFrames(3);
    EXPECT_TRUE(Pickup(heal).available()) << "a creature took the dragon's power-up";
    EXPECT_TRUE(heal.Find("view")->activeSelf());

    // Silence beforehand ties the sound checked below to the taking of the power-up.
    EXPECT_FALSE(AudioController::IsPlaying("ui_combo_3"));
    Take(heal);
    EXPECT_FALSE(Pickup(heal).available());
    EXPECT_TRUE(AudioController::IsPlaying("ui_combo_3")) << "its sound";
    EXPECT_NEAR(dragon.health(), wounded + dragon.healthMax() / 4.f, 0.5f) << "a quarter of its most";
    EXPECT_FALSE(heal.Find("view")->activeSelf()) << "the view vanishes at once";
    EXPECT_TRUE(heal.activeSelf());
    // The object was still active just after the pick-up; 2.1 s carries the test a little past the
    // 2 s delay.
    RunFor(2.1);
    EXPECT_FALSE(heal.activeSelf()) << "and the whole power-up 2 s later";

    // At full health a second one changes nothing, and still goes.
    dragon.AddLife(dragon.healthMax(), DamageType::NONE, nullptr);
    const float full = dragon.health();
    SceneObject& more = Powerup("BonusPowerupHeal", "{'maxHealDivisor': 4}", {0.f, -40.f, 0.f});
    Take(more);
    // The pair of checks allows no gain at all and a loss of at most 0.2 over the few frames of
    // taking it.
    EXPECT_LE(dragon.health(), full) << "only its hunger moves it";
    EXPECT_NEAR(dragon.health(), full, 0.2f);
    EXPECT_FALSE(more.Find("view")->activeSelf());
}

TEST_F(BonusPowerupsTest, ATimePowerUpAddsItsSecondsToTheClockAndShowsThemOnce) {
    Spawn();
    std::vector<int> added;
    std::vector<float> scores;
    Messenger::AddListener<MessengerEvents::BONUS_ADD_TIME>([&](int seconds) { added.push_back(seconds); });
    // The reward carries the added seconds in its score, which is why 15 is expected again here as
    // a float.
    Messenger::AddListener<MessengerEvents::REWARD_APPLIED>(
        [&](const Reward& reward, Transform*) { scores.push_back(reward.score); });
    SceneObject& time = Powerup("BonusPowerupTime", "{'extraTime': 15}", {0.f, -40.f, 0.f});
    Take(time);
    // The second contact comes only a few frames after the first, well inside the 2 s before the
    // object is deactivated. The used-up pick-up itself must therefore refuse it, leaving one
    // entry in each list.
    Take(time);
    EXPECT_EQ(added, std::vector{15});
    EXPECT_EQ(scores, std::vector{15.f}) << "its seconds as a feedback number";
    RunFor(2.1);
    EXPECT_FALSE(time.activeSelf());
}

TEST_F(BonusPowerupsTest, BoostsInARowAddTheirSecondsAndOneThatSlowsStartsAfresh) {
    DragonPlayer& dragon = Spawn();
    MakeTemplate("{'components': {'BonusController': {}}}").Instantiate();
    RunFrames();
    const auto speed = [&] { return dragon.dragonMotion()->bonusSpeedMultiplier(); };
    SceneObject& first = Powerup("BonusPowerupBoost", "{'countDown': 3, 'multiplier': 1.5}", {0.f, -40.f, 0.f});
    SceneObject& second = Powerup("BonusPowerupBoost", "{'countDown': 4, 'multiplier': 1.5}", {0.f, -40.f, 0.f});
    Take(first);
    EXPECT_EQ(speed(), 1.5f);
    EXPECT_TRUE(first.activeSelf()) << "a boost leaves its power-up in place, only its view hidden";
    EXPECT_FALSE(first.Find("view")->activeSelf());
    Take(second);
    // The two pick-ups take a few frames, so a little over 6 s have passed since the first. Had
    // the second boost replaced the first, its 4 s would be over by now; added together they leave
    // just under a second, which the next 1.2 s use up.
    RunFor(6.);
    EXPECT_EQ(speed(), 1.5f) << "3 s and 4 s in a row last 7 s";
    RunFor(1.2);
    EXPECT_EQ(speed(), 1.f);

    // New power-ups are needed because the earlier two are already used.
    SceneObject& fast = Powerup("BonusPowerupBoost", "{'countDown': 4, 'multiplier': 1.5}", {0.f, -40.f, 0.f});
    SceneObject& slow = Powerup("BonusPowerupBoost", "{'countDown': 1, 'multiplier': 0.5}", {0.f, -40.f, 0.f});
    Take(fast);
    Take(slow);
    EXPECT_EQ(speed(), 0.5f);
    // Added together, 4 s and 1 s would leave the dragon slowed for several seconds more. A return
    // to normal speed after 1.2 s shows that what was left of the fast boost was dropped.
    RunFor(1.2);
    EXPECT_EQ(speed(), 1.f) << "a slowing boost replaces the time left";
}

TEST_F(BonusPowerupsTest, APoisonPlateSwitchesItsVentsByTheFirstAndOnlyForTheDragon) {
    DragonPlayer& dragon = Spawn();
    using State = AmbientHazard::State;
    struct Case {
        std::string_view behaviour;
        State first, second;  // before the dragon comes
        State firstAfter, secondAfter;
    };
    // The plate decides by the first vent alone. With Enable and an idle first vent both start; if
    // the first already runs, nothing changes and an idle second vent stays idle. Disable mirrors
    // this: a running first vent shuts both, while an idle first vent leaves a running second one
    // as it is.
    const std::vector<Case> cases = {
        {"Enable", State::IDLE, State::IDLE, State::ACTIVATING, State::ACTIVATING},
        {"Enable", State::ACTIVATING, State::IDLE, State::ACTIVATING, State::IDLE},
        {"Disable", State::ACTIVATING, State::ACTIVATING, State::IDLE, State::IDLE},
        {"Disable", State::IDLE, State::ACTIVATING, State::IDLE, State::ACTIVATING},
    };
    for (const Case& c : cases) {
        // The long idle time keeps a vent from starting by itself during the few frames of a case.
        // The order of the paths under "hazard" makes "a" the first vent, the one that the plate
        // goes by.
        SceneObject& trap = *MakeTemplate(fmt::format("{{'children': {{'a': {{'components': {{'AmbientHazard': "
                                                      "{{'idleDuration': 600}}}}}}, 'b': {{'components': "
                                                      "{{'AmbientHazard': {{'idleDuration': 600}}}}}}, 'plate': "
                                                      "{{'layer': 'Triggers', 'components': {{'BoxCollider': "
                                                      "{{'trigger': true, 'size': [2, 2, 4]}}, 'BonusTrapPoison': "
                                                      "{{'onTriggerEnter': '{}', 'hazard': ['../a', '../b']}}}}}}}}}}",
                                                      c.behaviour))
                                 .Instantiate({0.f, -40.f, 0.f}, Quat::identity);
        RunFrames();
        AmbientHazard& a = *trap.Find("a")->GetComponent<AmbientHazard>();
        AmbientHazard& b = *trap.Find("b")->GetComponent<AmbientHazard>();
        // The cases use only IDLE and ACTIVATING, so two calls are enough. The states are read
        // within a few frames, while a started vent is still ACTIVATING.
        const auto set = [](AmbientHazard& hazard, State state) {
            if (state == State::IDLE) hazard.DeactivateFire();
            if (state != State::IDLE) hazard.Activate();
        };
        set(a, c.first);
        set(b, c.second);
        Creature({0.f, -40.f, 0.f});
        RunFrames(3);
        EXPECT_EQ(a.GetState(), c.first) << c.behaviour << ": a creature switched the vents";
        // Moving the whole trap takes plate and vents along and leaves the creature behind, so
        // only the dragon can cause the change.
        trap.transform().setPosition(dragon.transform().position());
        RunFrames(1);
        EXPECT_EQ(a.GetState(), c.firstAfter) << c.behaviour;
        EXPECT_EQ(b.GetState(), c.secondAfter) << c.behaviour;
        // Removes the trap before the next row, so that the dragon meets one plate at a time.
        trap.DestroyNow();
    }
}

TEST_F(BonusPowerupsTest, ASpawnerItemFreesItsSpawnersAtTheStartOnlyWhileSwitchedOn) {
    Spawn();
    // Builds an item with one active and one inactive spawner, to show that the start reaches
    // both.
    const auto item = [this] {
        return MakeTemplate(
                   "{'components': {'BonusTrap': {'sku': 'goblins', 'type': 'Spawner'}}, 'children': "
                   "{'near': {'components': {'Spawner': {'entityTemplateList': [{'name': 'PF_Worker'}], 'quantity': "
                   "[1, 1]}}}, 'far': {'active': false, 'components': "
                   "{'Spawner': {'entityTemplateList': [{'name': 'PF_Worker'}], 'quantity': [1, 1]}}}}}")
            .Instantiate();
    };
    SceneObject& on = *item();
    SceneObject& off = *item();
    RunFrames();
    const auto ready = [](SceneObject& spawners, std::string_view name) {
        return spawners.Find(name)->GetComponent<Spawner>()->bonusLevelReady();
    };
    EXPECT_FALSE(ready(on, "near")) << "not before the countdown";
    // Both items hear the same broadcast and differ only in this switch, which has to be thrown
    // before the message is sent.
    off.GetComponent<BonusTrap>()->setEnabled(false);
    Messenger::Broadcast<MessengerEvents::BONUS_LEVEL_START>();
    EXPECT_TRUE(ready(on, "near"));
    EXPECT_TRUE(ready(on, "far")) << "an inactive spawner of the item too";
    EXPECT_FALSE(ready(off, "near")) << "an item switched off keeps its spawners shut";
    EXPECT_FALSE(ready(off, "far"));
}

TEST_F(BonusPowerupsTest, ATriggerForTheDragonWidensTheCameraOnlyForTheDragonAndOnlyOnce) {
    DragonPlayer& dragon = Spawn();
    SceneObject& lens = *MakeTemplate(
                             "{'components': {'Camera': {'fieldOfView': 30}, 'GameCamera': {}, "
                             "'BonusCameraListener': {}}}")
                             .Instantiate({0.f, 0.f, -20.f}, Quat::identity);
    GameCamera& camera = *lens.GetComponent<GameCamera>();
    RunFrames();
    // The checks below read this camera, so it must be the one registered as the game camera.
    ASSERT_EQ(InstanceManager::gameCamera().get(), &camera);
    // The trigger reacts to the tag "Player", which the creature lacks, and is allowed to fire a
    // single time.
    SceneObject& trigger = *MakeTemplate(
                                "{'layer': 'Triggers', 'components': {'BoxCollider': {'trigger': true, "
                                "'size': [2, 2, 4]}, 'BonusTriggerEvent': {'event': "
                                "'BONUS_CAMERA_ZOOM_OUT', 'tag': 'Player', 'executeOnce': true, "
                                "'zoomOutDistance': 4}}}")
                                .Instantiate({0.f, -40.f, 0.f}, Quat::identity);
    Creature({0.f, -40.f, 0.f});
    RunFrames(3);
    EXPECT_EQ(camera.frameWidthIncrement(), 0.f) << "a creature is not the one it waits for";
    trigger.transform().setPosition(dragon.transform().position());
    RunFrames(3);
    EXPECT_GT(camera.frameWidthIncrement(), 3.5f) << "the dragon widens the frame by about the distance";

    // Clears the first widening, so that any width found at the end would come from a second
    // firing. Moving the trigger away and back makes a true second entry; without leaving, the
    // dragon would merely remain inside it.
    camera.SetFrameWidthIncrement(0.f, 0.f);
    trigger.transform().setPosition({0.f, -40.f, 0.f});
    RunFrames(3);
    trigger.transform().setPosition(dragon.transform().position());
    RunFrames(3);
    EXPECT_LT(camera.frameWidthIncrement(), 0.5f) << "once only";
}

TEST_F(BonusPowerupsTest, ABigCreatureOnScreenWidensTheFrameUnlessTheDeviceCannotAffordTheZoom) {
    DragonPlayer& dragon = Spawn();
    SceneObject& lens = *MakeTemplate("{'components': {'Camera': {'fieldOfView': 30}, 'GameCamera': {}}}")
                             .Instantiate(dragon.transform().position() + Vec3{0.f, 0.f, -20.f}, Quat::identity);
    GameCamera& camera = *lens.GetComponent<GameCamera>();
    // The camera follows the dragon, so a place given relative to the dragon is also a place
    // relative to the view.
    camera.SetTargetObject(&dragon.object(), true);
    RunFrames(3);
    // A zoom that costs 4 is for the devices that can afford it; a mid one would let the camera frame the boss.
    for (const char* profile : {"very_high", "mid"}) {
        SCOPED_TRACE(profile);
        // The profile is applied before the giant is built, so its camera component meets the
        // right device limits from the start.
        FeatureSettingsManager::SetUserProfileName(profile);
        FeatureSettingsManager::instance()->RecalculateAndApplyProfile();
        SceneObject& giant = *MakeTemplate(
                                  "{'components': {'Entity': {'sku': 'Sheep'}, 'BossCameraAffector': "
                                  "{'detectType': 'onscreen', 'frameWidthIncrement': 6, "
                                  "'zoomPerformanceCost': 4}}}")
                                  .Instantiate(dragon.transform().position() + Vec3{4.f, 0.f, 0.f}, Quat::identity);
        Entity& entity = *giant.GetComponent<Entity>();
        entity.Spawn(nullptr);
        // The test calls the entity's update itself before each frame. Twenty rounds give the
        // on-screen test time to notice the new place and the camera time to respond.
        const auto step = [&](Vec3 at) {
            giant.transform().setPosition(at);
            for (int frame = 0; frame < 20; ++frame) {
                entity.CustomUpdate();
                RunFrames();
            }
        };
        step(dragon.transform().position() + Vec3{4.f, 0.f, 0.f});
        const bool affordable = std::string_view(profile) == "very_high";
        EXPECT_EQ(camera.HasBoss(), affordable) << "on screen";
        // On the profile that cannot pay the cost, the component switches itself off for good
        // instead of waiting for a cheaper moment.
        EXPECT_EQ(giant.GetComponent<BossCameraAffector>()->permanentlyDisabled(), !affordable);
        // At 400 units the giant is far out of view. This matters for the affordable profile,
        // where the camera held a boss until now; on the other it never had one.
        step(dragon.transform().position() + Vec3{400.f, 0.f, 0.f});
        EXPECT_FALSE(camera.HasBoss()) << "gone off screen";
        giant.DestroyNow();
    }
    // The profile belongs to the settings manager and not to the scene, so the one chosen by the
    // loop has to be replaced here.
    FeatureSettingsManager::SetUserProfileName("");
    FeatureSettingsManager::instance()->RecalculateAndApplyProfile();
}

TEST_F(BonusPowerupsTest, TheRockBallsDustRollsUnderItOverTheGroundAndSettlesOnceItFalls) {
    Spawn();
    // The start point's height of -97.6 is the ledge's top at -100 plus the ball's radius of 2.4,
    // so the ball begins exactly at rest on the ground.
    SceneObject& course = *MakeTemplate(
                               "{'children': {'start': {'components': {'BoxCollider': {'trigger': true, 'size': [2, 2, "
                               "2]}, 'HazzardTrigger': {}}}, 'startPoint': {'position': [0, -97.6, 0]}, "
                               "'effects': {'components': {'BonusRockBallVFX': {'rollingVFX': '../dust', "
                               "'rockBallMovement': '../ball', 'offset': [0, -2.2, 0]}}}, 'dust': {'children': "
                               "{'puff': {'components': {'ParticleEmitter': {}}}}}, 'ball': {'position': [0, -60, 0], "
                               "'components': {'RigidBody': {'gravity': false}, 'SphereCollider': {'radius': 2.4}, "
                               "'RockBallMovement': {'speed': 20, 'delayStartMovement': 0, 'audioImpact': '', "
                               "'startPoint': '../startPoint', 'triggerStart': '../start'}}}}}")
                               .Instantiate({0.f, 0.f, 0.f}, Quat::identity);
    // A ledge 30 units long under the ball's way, then a floor far below, out of the ground test's reach from it.
    Ground({15.f, -102.f, 0.f}, {30.f, 4.f, 10.f});
    // The ledge covers x from 0 to 30 with its top at -102 + 2 = -100. This floor begins at x = 30
    // with its top at -150, fifty units lower.
    Ground({180.f, -152.f, 0.f}, {300.f, 4.f, 10.f});
    // The visitor waits outside the start trigger until the course has run its first frames, then
    // enters it. Any body will do here; it need not be the dragon.
    SceneObject& visitor = Creature({-10.f, 0.f, 0.f});
    RunFrames(2);
    SceneObject& ball = *course.Find("ball");
    SceneObject& dust = *course.Find("dust");
    visitor.transform().setPosition({0.f, 0.f, 0.f});
    // At 20 units a second the ball is near x = 10 after half a second, still well on the ledge.
    RunFor(0.5);
    const auto emitting = [&] {
        return std::ranges::any_of(dust.GetComponentsInChildren<ParticleEmitter>(true),
                                   [](const ParticleEmitter* emitter) { return emitter->emitting(); });
    };
    ASSERT_TRUE(ball.GetComponent<RockBallMovement>()->isGrounded());
    EXPECT_TRUE(emitting());
    // Where the ball stood at the start of the frame: a frame's roll behind at most.
    EXPECT_NEAR(dust.transform().position().x, ball.transform().position().x, 0.7f) << "under the ball";
    // The offset of -2.2 takes the dust from the ball's centre at -97.6 down to -99.8, just above
    // the ledge.
    EXPECT_NEAR(dust.transform().position().y, ball.transform().position().y - 2.2f, 0.1f);
    // About 2.5 s of rolling bring the ball near x = 50, some 20 units past the ledge's end, while
    // the dust should have stopped near x = 30.
    RunFor(2.);
    EXPECT_FALSE(ball.GetComponent<RockBallMovement>()->isGrounded()) << "off the ledge";
    const Vec3 settled = dust.transform().position();
    EXPECT_LT(settled.x, 32.f) << "the dust stays where the ground ended";
    EXPECT_GT(ball.transform().position().x, settled.x + 5.f);
    EXPECT_FALSE(emitting());

    // Once off the ground it is never tested again: it rolls on at 20 a second and falls 40 a second faster each
    // second, past the floor that it comes near.
    const Vec3 p0 = ball.transform().position();
    RunFor(0.5);
    const Vec3 p1 = ball.transform().position();
    RunFor(0.5);
    const Vec3 p2 = ball.transform().position();
    // The ball has then fallen for roughly 2 s, which at 40 a second squared is about 80 units
    // from -97.6, well below the floor's top at -150.
    EXPECT_LT(p2.y, -150.f);
    EXPECT_FALSE(ball.GetComponent<RockBallMovement>()->isGrounded());
    EXPECT_NEAR(p2.x - p1.x, 10.f, 0.5f);
    // Over two equal spans of time t the second fall exceeds the first by acceleration times t
    // squared: 40 * 0.5 * 0.5 = 10 units. The speed already gained cancels out, so the moment of
    // leaving the ledge need not be known.
    EXPECT_NEAR((p1.y - p2.y) - (p0.y - p1.y), 40.f * 0.5f * 0.5f, 1.f);
}

TEST_F(BonusPowerupsTest, AShootersPoolIsAskedForAgainInEachAreaThatTheRunEnters) {
    MakeTemplate("{'components': {'HazzardArrows': {'projectileName': 'PF_Arrow', 'spawnData': [{'y': 0}]}}}")
        .Instantiate({0.f, 40.f, 0.f}, Quat::identity);
    RunFrames(2);
    EXPECT_TRUE(PoolManager::ContainsPool("PF_Arrow")) << "at its start";
    // The next area's pools are built afresh: the shooter's is among them once the run enters it.
    PoolManager::PreBuild("level_0", "area1");
    ASSERT_FALSE(PoolManager::ContainsPool("PF_Arrow"));
    // The pool was just shown to be gone, so only the shooter's answer to this event can bring it
    // back.
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    EXPECT_TRUE(PoolManager::ContainsPool("PF_Arrow"));
}

TEST_F(BonusPowerupsTest, ArrowsFlyInVolleysOfTheirTimesUpToTheirMostAndAnInterruptedOneResumesOrStartsAgain) {
    // A row of arrows switched by a toggle that flips each time the visitor flies into it.
    struct Case {
        bool resetOnDisable;
        std::vector<int> shots;  // arrows seen after the first half second on, and once the interrupted volley is flown
    };
    for (const auto& [reset, expected] : {Case{false, {1, 2}}, Case{true, {1, 3}}}) {
        // The pool must not run dry, because a shot is counted by an arrow leaving it.
        PoolManager::RequestPool("PF_Arrow", 8);  // room for every arrow still in the air
        SceneObject& row =
            *MakeTemplate(fmt::format("{{'children': {{'shooter': {{'position': [0, 40, 0], 'components': "
                                      "{{'HazzardArrows': {{'projectileName': 'PF_Arrow', 'triggers': "
                                      "['../toggle'], 'spawnData': [{{'y': 0, 'seconds': 0}}, {{'y': 2, "
                                      "'seconds': 0.8}}], 'maxSpawns': 2, 'resetOnDisable': {}}}}}}}, 'toggle': "
                                      "{{'components': {{'BoxCollider': {{'trigger': true, 'size': [2, 2, 2]}}, "
                                      "'HazzardTrigger': {{}}}}}}}}}}",
                                      reset))
                 .Instantiate({0.f, 0.f, 0.f}, Quat::identity);
        SceneObject& visitor = *MakeTemplate(
                                    "{'components': {'RigidBody': {'kinematic': true, 'gravity': false}, "
                                    "'SphereCollider': {'radius': 0.4}}}")
                                    .Instantiate({-10.f, 0.f, 0.f}, Quat::identity);
        RunFrames(2);
        PoolManager::Build();  // as a level's pools are, once its traps have asked for theirs
        const Shared<PoolHandler> pool = PoolManager::GetHandler("PF_Arrow");
        int shots = 0;
        // Arrows of the previous case may still be in the air; starting from the present count
        // keeps them out of this one.
        int inUse = pool->pool()->Size() - pool->pool()->NumFreeObjects();
        const auto fly = [&](double seconds) {
            // The small tolerance keeps rounding in the repeated subtraction from adding an extra
            // frame.
            for (double left = seconds; left > 1e-6; left -= Time::Delta()) {
                RunFrames();
                const int now = pool->pool()->Size() - pool->pool()->NumFreeObjects();
                // Only a rise in arrows in use counts as shots. Arrows returning to the pool lower
                // the number and must not be subtracted from the total.
                shots += std::max(now - inUse, 0);
                inUse = now;
            }
        };
        const auto enter = [&] {
            visitor.transform().setPosition({0.f, 0.f, 0.f});
            fly(0.05);
        };
        const auto leave = [&] {
            visitor.transform().setPosition({-10.f, 0.f, 0.f});
            fly(0.05);
        };
        // The toggle reacts to an entry, so the visitor must leave again before the next flip can
        // work. One flip takes about a tenth of a second.
        const auto flip = [&] {
            enter();
            leave();
        };
        enter();
        EXPECT_EQ(shots, 0) << "none before its tenth of a second";
        leave();
        // Together with entering and leaving this makes about 0.5 s: the first arrow has flown and
        // the second, due at 0.8 s, has not.
        fly(0.4);
        EXPECT_EQ(shots, expected[0]) << reset;
        flip();  // off, half way through the volley
        fly(0.2);
        flip();
        // Resuming needs only the missing arrow, 1 + 1 = 2 shots; starting again flies both, 1 + 2
        // = 3. The 1.2 s are enough for a whole volley in either case.
        fly(1.2);
        EXPECT_EQ(shots, expected[1]) << reset << ": the second arrow, or the whole volley again";
        const int after = shots;
        // Two flips switch the shooter off and on, which lets the next volley begin. The same is
        // done again below, when the limit of two volleys has been reached and nothing more may
        // fly.
        flip();
        flip();
        fly(1.2);
        flip();
        flip();
        fly(1.2);
        EXPECT_EQ(shots - after, 2) << reset << ": a second whole volley, and no third";
        // The count is 2 in both cases, so the volley that was broken off and begun again is not
        // counted as one of its own.
        EXPECT_EQ(row.Find("shooter")->GetComponent<HazzardShooter>()->spawnCount(), 2) << reset;
        // The old shooter and visitor must be gone before the next case, whose arrows come from a
        // pool of the same name.
        row.DestroyNow();
        visitor.DestroyNow();
    }
}

}  // namespace
}  // namespace game
