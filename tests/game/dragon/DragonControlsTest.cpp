// The dragon's controls through the engine's input: keys, a pad, touch and tilt.
#include "engine/device/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSettings.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/controls/PadKeyControls.h"
#include "game/dragon/controls/TiltControls.h"
#include "game/dragon/controls/TouchControls.h"

namespace game {
namespace {

class DragonControlsTest : public DragonFixture {
protected:
    static DragonControlPlayer& Controls() { return *Motion().control(); }
    static void Finger(int64_t id, Vec2 share, bool down = true) {
        Input::Inject(input::Finger{id, share * Screen::Size(), down});
    }
    // A thumb lands left of the middle and drags further left, and the dragon steers left.
    void SteerLeft() {
        Finger(1, {0.4f, 0.5f});
        RunFrames(1);
        Finger(1, {0.2f, 0.5f});
        RunFrames(2);
    }
};

TEST_F(DragonControlsTest, WithoutTheInputObjectTheDragonNeverSteers) {
    DragonManager::LoadDragon("dragon_baby");
    DragonPlayer& dragon = *Scenes::FindComponent<DragonPlayer>(true);
    dragon.object().SetActive(true);
    dragon.dragonMotion()->MoveToSpawnPosition({0.f, 50.f, 0.f});
    Hold(Key::Right);
    RunFor(0.5);
    EXPECT_FALSE(Controls().moving);
    EXPECT_EQ(Controls().GetImpulse(1.f), Vec3::zero);
}

TEST_F(DragonControlsTest, ThePadDecidesOverATouchAndKeepsItsDirectionWhenLetGo) {
    Spawn();
    SteerLeft();
    EXPECT_LT(Controls().GetImpulse(1.f).x, -0.5f);

    Input::Inject(input::PadPlug{0, true});
    Input::Inject(input::PadChange{0, PadControl::LeftStickUp, 1.f});
    RunFrames(2);
    EXPECT_TRUE(Controls().joystickMoving);
    EXPECT_EQ(Controls().GetImpulse(1.f), Vec3::up);

    Input::Inject(input::PadChange{0, PadControl::LeftStickUp, 0.f});
    RunFrames(2);
    EXPECT_FALSE(Controls().joystickMoving);
    EXPECT_EQ(Controls().joystickControls()->direction(), Vec3::up);
    EXPECT_LT(Controls().GetImpulse(1.f).x, -0.5f);  // the touch steers again
    Finger(1, {0.2f, 0.5f}, false);
}

TEST_F(DragonControlsTest, AThumbThatLandsTheFrameAfterItLiftedSteersAgain) {
    Spawn();
    SteerLeft();
    EXPECT_LT(Controls().GetImpulse(1.f).x, -0.5f);
    Finger(1, {0.2f, 0.5f}, false);
    RunFrames(1);  // the game sees it released
    Finger(1, {0.4f, 0.5f});
    RunFrames(1);
    Finger(1, {0.6f, 0.5f});  // and now steers right
    RunFrames(12);            // past the slowing down of a lifted thumb
    EXPECT_GT(Controls().GetImpulse(1.f).x, 0.5f);
    Finger(1, {0.6f, 0.5f}, false);
}

TEST_F(DragonControlsTest, ALiftedThumbsLastFrameSteersSlowerAndTheNextNotAtAll) {
    Spawn();
    SteerLeft();
    const float steered = Controls().GetImpulse(1.f).x;
    ASSERT_LT(steered, -0.5f);
    Finger(1, {0.2f, 0.5f}, false);
    std::vector<float> after;
    for (int frame = 0; frame < 4; ++frame) {
        RunFrames(1);
        after.push_back(Controls().GetImpulse(1.f).x / steered);
    }
    // The frame that sees it lifted slows at once to the most the slowing down keeps; then it is let go.
    ASSERT_EQ(after.size(), 4u);
    EXPECT_NEAR(after[0], 0.85f, 1e-4f);
    EXPECT_EQ(std::vector(after.begin() + 1, after.end()), std::vector<float>(3, 0.f));
}

TEST_F(DragonControlsTest, AThumbOnAControlSteersOnlyOnceTheControlHasGoneFromUnderIt) {
    Spawn();
    // A page over the whole screen that takes taps, as a guide's page that goes at the first touch.
    SceneObject& page = *MakeTemplate("{'rect': 'fill', 'components': {'Image': {}, 'Button': {}}}")
                             .Instantiate(Resources::LoadTemplate("UI/Kit/Screen")->Instantiate());
    RunFrames(1);
    Finger(1, {0.4f, 0.5f});
    RunFrames(1);
    Finger(1, {0.2f, 0.5f});
    RunFrames(3);
    EXPECT_FALSE(Controls().moving) << "a thumb on a control steers nothing";
    EXPECT_EQ(Controls().GetImpulse(1.f), Vec3::zero);

    // The page goes while the thumb stays down: the thumb lands where it is, and steers from there.
    page.SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(Controls().moving);
    Finger(1, {0.4f, 0.5f});
    RunFrames(2);
    EXPECT_GT(Controls().GetImpulse(1.f).x, 0.5f);
    Finger(1, {0.4f, 0.5f}, false);
    RunFrames(12);

    // A thumb that lands on a control that stays never steers, however far it goes.
    page.SetActive(true);
    Finger(1, {0.4f, 0.5f});
    RunFrames(1);
    Finger(1, {0.9f, 0.5f});
    RunFrames(3);
    EXPECT_FALSE(Controls().moving);
    Finger(1, {0.9f, 0.5f}, false);
}

TEST_F(DragonControlsTest, XSpaceAndThePadsFirstButtonBoostAlike) {
    Spawn();
    // Space too, as the lesson and the boost reminder tell the player.
    for (const Key key : {Key::X, Key::Space}) {
        Hold(key);
        RunFrames(2);
        EXPECT_TRUE(Controls().action);
        ReleaseAll();
        RunFrames(2);
        EXPECT_FALSE(Controls().action);
    }
    Input::Inject(input::PadPlug{0, true});
    Input::Inject(input::PadChange{0, PadControl::Action1, 1.f});
    RunFrames(2);
    EXPECT_TRUE(Controls().action);
    Input::Inject(input::PadChange{0, PadControl::Action1, 0.f});
}

TEST_F(DragonControlsTest, AShortTouchTapsAndALongOneDoesNot) {
    Spawn();
    int taps = 0;
    const auto touchFor = [&](int frames) {
        Finger(1, {0.5f, 0.5f});
        RunFrames(frames);
        Finger(1, {0.5f, 0.5f}, false);
        for (int frame = 0; frame < 4; ++frame) {
            RunFrames(1);
            taps += Controls().movingTap ? 1 : 0;
        }
    };
    touchFor(6);  // 0.2 s
    EXPECT_EQ(taps, 1);
    taps = 0;
    touchFor(9);  // 0.3 s
    EXPECT_EQ(taps, 0);
}

TEST_F(DragonControlsTest, ASecondThumbBoosts) {
    Input::setMultiTouchEnabled(true);  // as a run has it
    const DragonPlayer& dragon = Spawn();
    Finger(1, {0.3f, 0.5f});
    RunFrames(2);
    EXPECT_FALSE(dragon.dragonBoostBehaviour()->IsBoostActive());
    const TouchControlsDPad& controls = *Scenes::FindComponent<TouchControlsDPad>(true);
    const SceneObject& boost = *controls.object().Find("boost");
    const SceneObject& ring = *boost.Find("ring");
    EXPECT_FALSE(ring.activeSelf()) << "its pad shows only under a second thumb";
    Finger(2, {0.7f, 0.6f});
    // Where the second thumb landed, from the frame it lands on.
    for (int frame = 0; frame < 2; ++frame) {
        RunFrames(1);
        EXPECT_TRUE(ring.activeInHierarchy()) << frame;
        const Vec2 at = RectTransform::Of(boost)->anchorMin();
        EXPECT_NEAR(at.x, 0.7f, 1e-3f) << frame;
        EXPECT_NEAR(at.y, 0.6f, 1e-3f) << frame;
    }
    EXPECT_TRUE(dragon.dragonBoostBehaviour()->IsBoostActive());
    Finger(2, {0.7f, 0.6f}, false);
    RunFrames(2);
    EXPECT_FALSE(ring.activeSelf());
    Finger(1, {0.3f, 0.5f}, false);
    Input::setMultiTouchEnabled(false);
}

TEST_F(DragonControlsTest, TiltSteersFromItsCalibrationAndAnyFingerBoosts) {
    Spawn();
    TiltControls& tilt = *Controls().tiltControls();
    Input::Inject(input::Tilt{{0.f, -0.5f, -0.85f}});
    RunFrames(1);
    EXPECT_FALSE(tilt.Calibrate());
    for (int frame = 0; frame < 10; ++frame) tilt.UpdateTiltControls();
    EXPECT_FALSE(tilt.IsMoving());
    // Turned to the right about its length; the filter takes a few readings to follow.
    Input::Inject(input::Tilt{{0.4f, -0.5f, -0.75f}});
    RunFrames(1);
    for (int frame = 0; frame < 60; ++frame) tilt.UpdateTiltControls();
    EXPECT_TRUE(tilt.IsMoving());
    EXPECT_NEAR(tilt.ComputeDesiredVelocity(1.f).length(), 1.f, 1e-3f);
    EXPECT_FALSE(tilt.getAction());
    Finger(1, {0.5f, 0.5f});
    RunFrames(1);
    tilt.UpdateTiltControls();
    EXPECT_TRUE(tilt.getAction());
    Finger(1, {0.5f, 0.5f}, false);
    // Face down, the calibration is refused and the old one stays.
    Input::Inject(input::Tilt{{0.f, 0.f, 1.f}});
    RunFrames(1);
    EXPECT_TRUE(tilt.Calibrate());
}

TEST_F(DragonControlsTest, SteeredByTiltTheDragonGoesOnlyWhereTheDeviceLeans) {
    GameSettings::Set(GameSettings::TILT_CONTROL_ENABLED, true);
    Input::Inject(input::Tilt{{0.f, -0.5f, -0.85f}});
    RunFrames(1);
    Spawn();
    ASSERT_TRUE(Controls().useTiltControl());
    const TouchControlsDPad& touch = *Scenes::FindComponent<TouchControlsDPad>(true);
    EXPECT_FALSE(touch.enabled()) << "the thumb's pad gives way to the tilt";
    RunFrames(10);
    EXPECT_EQ(Controls().GetImpulse(2.f), Vec3::zero) << "held as it was when the run began";
    Input::Inject(input::Tilt{{0.4f, -0.5f, -0.75f}});
    RunFrames(60);
    ASSERT_TRUE(Controls().tiltMoving);
    const Vec3 impulse = Controls().GetImpulse(2.f);
    EXPECT_NEAR(impulse.length(), 2.f, 1e-3f);
    EXPECT_EQ(impulse, Vec3(Controls().tiltControls()->ComputeDesiredVelocity(2.f)));
    // Tilt turned off, the next time the controls come on (as at a revive) the pad is back.
    GameSettings::Set(GameSettings::TILT_CONTROL_ENABLED, false);
    Controls().setEnabled(false);
    Controls().setEnabled(true);
    EXPECT_TRUE(touch.enabled());
}

TEST_F(DragonControlsTest, TiltOnADeviceThatTellsNothingOfHowItIsHeldLeavesTheDragonToTouch) {
    GameSettings::Set(GameSettings::TILT_CONTROL_ENABLED, true);
    Spawn();
    EXPECT_FALSE(Controls().useTiltControl());
    EXPECT_TRUE(Scenes::FindComponent<TouchControlsDPad>(true)->enabled());
    Input::Inject(input::Tilt{{0.f, -0.6f, -0.8f}});
    RunFrames(1);
    GameSettings::Set(GameSettings::TILT_CONTROL_ENABLED, false);
    GameSettings::Set(GameSettings::TILT_CONTROL_ENABLED, true);
    EXPECT_TRUE(Controls().useTiltControl()) << "a phone steers by tilt";
    GameSettings::Set(GameSettings::TILT_CONTROL_ENABLED, false);
}

TEST_F(DragonControlsTest, ThePlayersTiltSensitivityOutlastsACalibrationAndARevive) {
    GameSettings::setTiltControlSensitivity(0.9f);
    GameSettings::Set(GameSettings::TILT_CONTROL_ENABLED, true);
    Input::Inject(input::Tilt{{0.f, -0.6f, -0.8f}});
    RunFrames(1);
    Spawn();
    ASSERT_TRUE(Controls().useTiltControl());
    const TiltControls& tilt = *Controls().tiltControls();
    EXPECT_FLOAT_EQ(tilt.sensitivity(), 0.9f);
    Messenger::Broadcast<MessengerEvents::TILT_CONTROL_CALIBRATE>();
    EXPECT_FLOAT_EQ(tilt.sensitivity(), 0.9f) << "the calibration popup keeps the slider's value";
    // A knock-out switches the controls off and a revive on again, which calibrates the tilt anew.
    Controls().setEnabled(false);
    Controls().setEnabled(true);
    EXPECT_FLOAT_EQ(tilt.sensitivity(), 0.9f);
    GameSettings::Set(GameSettings::TILT_CONTROL_ENABLED, false);
    GameSettings::setTiltControlSensitivity(0.5f);
}

// The pad shows under a thumb and goes when it lifts; a pause hides the pad and forgets the touch, and the end of the
// pause shows again what was shown.
TEST_F(DragonControlsTest, ThePadShowsUnderAThumbAndAPauseHidesItAndForgetsTheTouch) {
    Spawn();
    TouchControlsDPad& controls = *Scenes::FindComponent<TouchControlsDPad>(true);
    const SceneObject& ring = *controls.object().FindDescendant("ring");
    const SceneObject& arrow = *controls.object().FindDescendant("arrow");
    const auto shown = [&] { return ring.activeInHierarchy() && arrow.activeInHierarchy(); };
    RunFrames(1);
    EXPECT_FALSE(ring.activeSelf() || arrow.activeSelf()) << "no thumb, no pad";
    Finger(1, {0.4f, 0.5f});
    RunFrames(1);
    Finger(1, {0.2f, 0.5f});
    RunFrames(2);
    EXPECT_TRUE(shown());
    ASSERT_TRUE(Controls().moving);

    Broadcaster::Broadcast<BroadcastEventType::GAME_PAUSED>(ToggleParam(true));
    EXPECT_FALSE(controls.object().activeSelf());
    EXPECT_FALSE(ring.activeSelf() || arrow.activeSelf());
    EXPECT_EQ(controls.ComputeDesiredVelocity(3.f), Vec2::zero) << "the touch is forgotten";
    Broadcaster::Broadcast<BroadcastEventType::GAME_PAUSED>(ToggleParam(false));
    EXPECT_TRUE(controls.object().activeSelf());
    EXPECT_TRUE(shown()) << "shown as it was before the pause";

    Finger(1, {0.2f, 0.5f}, false);
    RunFrames(2);
    EXPECT_FALSE(ring.activeSelf() || arrow.activeSelf());
}

TEST_F(DragonControlsTest, AThumbDraggedFarPullsThePadHalfTheWayPastItsRimEachFrameUntilItIsNearAgain) {
    Spawn();
    TouchControlsDPad& controls = *Scenes::FindComponent<TouchControlsDPad>(true);
    const RectTransform& pad = *RectTransform::Of(*controls.object().Find("pad"));
    const CanvasScaler& scaler = *controls.GetComponent<CanvasScaler>();
    // The pad's radius, as a share of the screen's width: 0.45 of its ring.
    const float radius = 0.45f * 300.f / scaler.referenceResolution().x;
    Finger(1, {0.2f, 0.5f});
    RunFrames(1);
    EXPECT_NEAR(pad.anchorMin().x, 0.2f, 1e-4f);
    Finger(1, {0.2f + 8 * radius, 0.5f});
    RunFrames(1);
    // Past the threshold of five and a half radii: half the way beyond the rim, leaving four and a half radii.
    EXPECT_NEAR((0.2f + 8 * radius - pad.anchorMin().x) / radius, 4.5f, 0.01f);
    RunFrames(10);
    // Then on, while the thumb is more than one and a half radii away: 2.75, 1.875, 1.4375.
    EXPECT_NEAR((0.2f + 8 * radius - pad.anchorMin().x) / radius, 1.4375f, 0.01f);
    // The thumb asks for the dragon's speed to the right, whatever that speed is.
    const Vec2 steered = controls.ComputeDesiredVelocity(3.f);
    EXPECT_GT(steered.x, 0.f);
    EXPECT_NEAR(controls.ComputeDesiredVelocity(6.f).x, 2.f * steered.x, 1e-4f);
    Finger(1, {0.2f + 8 * radius, 0.5f}, false);
    RunFrames(12);

    // The developer's break tolerance, changed in the control panel, holds from then on: with 1.5 the pad stops
    // following once the thumb is within two and a half radii, at 1.875.
    const bool debug = FeatureSettingsManager::SetDebugEnabled(true);
    DebugSettings::Prefs_SetFloatPlayer(DebugSettings::DPAD_BREAK_TOLERANCE, 1.5f);
    Messenger::Broadcast<MessengerEvents::CP_PREF_CHANGED>(std::string(DebugSettings::DPAD_BREAK_TOLERANCE));
    Finger(1, {0.2f, 0.5f});
    RunFrames(1);
    Finger(1, {0.2f + 8 * radius, 0.5f});
    RunFrames(11);
    EXPECT_NEAR((0.2f + 8 * radius - pad.anchorMin().x) / radius, 1.875f, 0.01f);
    Finger(1, {0.2f + 8 * radius, 0.5f}, false);
    DebugSettings::Prefs_SetFloatPlayer(DebugSettings::DPAD_BREAK_TOLERANCE, 0.5f);
    FeatureSettingsManager::SetDebugEnabled(debug);
}

}  // namespace
}  // namespace game
