/*
 * Runs the settings popup of a run and the tilt calibration's animation in a started game. An
 * injected tilt sample decides whether the settings show the tilt row; its slider writes the
 * stored setting and enables the button that opens the tilt popup. The animation is timed from the
 * moment of opening, at 30 frames a second, so nothing may run between opening it and the first
 * measurement.
 */
#include "engine/input/Input.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/GameSettings.h"
#include "game/hud/popups/PopupInGame.h"
#include "game/hud/popups/TiltControlToggle.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

using TiltCalibrationPopupTest = StartedGameFixture;

TEST_F(TiltCalibrationPopupTest, TheRunsTiltSwitchShowsWhereTheDeviceTellsHowItIsHeld) {
    // Opened before any tilt sample has been injected, which stands for a device that cannot tell
    // how it is held. The music row is checked too, to show that only the tilt row is hidden.
    const Ptr<PopupController> desktop = PopupManager::OpenPopupInstant(PopupInGameSettings::PATH);
    ASSERT_TRUE(desktop);
    EXPECT_FALSE(desktop->object().Find("window/body/tilt")->activeSelf());
    EXPECT_TRUE(desktop->object().Find("window/body/music")->activeSelf());
    desktop->object().Destroy();
    RunFrames();

    // The sample is a direction of length 1, as 0.36 + 0.64 = 1. The frame after it lets the input
    // take it in before the popup opens.
    Input::Inject(input::Tilt{{0.f, -0.6f, -0.8f}});
    RunFrames();
    const Ptr<PopupController> phone = PopupManager::OpenPopupInstant(PopupInGameSettings::PATH);
    EXPECT_TRUE(phone->object().Find("window/body/tilt")->activeSelf());
}

TEST_F(TiltCalibrationPopupTest, TheRunsTiltSwitchLetsItsCalibrationOpenOnlyWhileTiltSteers) {
    constexpr std::string_view TILT = "GAME_SETTINGS_TILT_CONTROL_ENABLED";
    // The setting and the sample come before the popup opens, because its first state is what the
    // next checks read.
    GameSettings::Set(TILT, true);
    Input::Inject(input::Tilt{{0.f, -0.6f, -0.8f}});
    RunFrames();
    const Ptr<PopupController> settings = PopupManager::OpenPopupInstant(PopupInGameSettings::PATH);
    ASSERT_TRUE(settings);
    const Ptr<Slider> slider = settings->object().Find("window/body/tilt/switch")->GetComponent<Slider>();
    const Ptr<Button> calibrate = settings->object().Find("window/body/tilt/calibrate")->GetComponent<Button>();
    ASSERT_TRUE(slider && calibrate && slider->GetComponent<TiltControlToggle>());
    EXPECT_EQ(slider->value(), 1.f) << "it opens showing the stored setting";
    EXPECT_TRUE(calibrate->interactable());

    // Setting the slider's value goes through the toggle, which stores the setting and switches
    // the button without a frame in between.
    slider->setValue(0.f);
    EXPECT_FALSE(GameSettings::Get(TILT));
    EXPECT_FALSE(calibrate->interactable());
    // A press on a button that is not interactable must open nothing.
    calibrate->Press();
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupTiltControl::PATH));

    slider->setValue(1.f);
    EXPECT_TRUE(GameSettings::Get(TILT));
    ASSERT_TRUE(calibrate->interactable());
    calibrate->Press();
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupTiltControl::PATH)) << "at once, without waiting for a frame";
}

TEST_F(TiltCalibrationPopupTest, TimesCountFromTheStartSoThePulseEndsBeforeTheClose) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupTiltCalibrationAnim::PATH);
    ASSERT_TRUE(popup);
    const Ref<PopupController> open = popup.get();
    const Ptr<Image> ring = popup->object().Find("window/ring")->GetComponent<Image>();
    const Ptr<Localizer> status = popup->object().Find("window/status")->GetComponent<Localizer>();

    // When each thing first happens, in seconds from the opening.
    std::optional<double> fadeStarts, faded, done, closing;
    for (int frame = 1; frame <= 5 * 30 && !closing; ++frame) {
        RunFrames(1);
        const double now = frame / 30.0;
        // The close is looked for first, and the other checks are skipped once it is found,
        // because the ring and the text must not be read after the popup has gone.
        if (!open || !open->object().activeInHierarchy()) closing = now;
        if (!closing && !fadeStarts && ring->color().a < 0.999f) fadeStarts = now;
        if (!closing && !faded && ring->color().a < 0.001f) faded = now;
        if (!closing && !done && status->tid() == "TID_CALIBRATION_DONE") done = now;
    }
    // With a wait of 1 s and a motion of 3 s: the fade from 2.25 s to 3 s, the done text at 2.7 s, the close at 4 s.
    ASSERT_TRUE(fadeStarts && faded && done);
    // The tolerance of 0.1 s is three frames.
    EXPECT_NEAR(*fadeStarts, 2.25, 0.1);
    EXPECT_NEAR(*faded, 3.0, 0.1);
    EXPECT_NEAR(*done, 2.7, 0.1);
    ASSERT_TRUE(closing) << "the popup closes itself once it is done";
    EXPECT_GT(*closing, 4.0 - 0.1);
    EXPECT_LT(*closing, 4.5) << "its closing takes a few frames";
    // 2.7 + 0.4 = 3.1 s leaves time to spare. Were the times counted from the end of the wait, the
    // text would change at 3.7 s and its pulse would run until 4.1 s, past the close.
    EXPECT_LT(*done + 0.4, 4.0) << "the pulse of 0.4 s is over before the popup closes";
}

TEST_F(TiltCalibrationPopupTest, TheRingTurnsHalfARoundIntoItsPlaceWhileItClosesIn) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupTiltCalibrationAnim::PATH);
    ASSERT_TRUE(popup);
    const Transform& ring = popup->object().Find("window/ring")->transform();
    // The angle to no rotation at all, from 180 when upside down to 0 when upright.
    const auto turn = [&] { return Quat::Angle(ring.localRotation(), Quat::identity); };
    RunFor(0.5);
    EXPECT_NEAR(turn(), 180.f, 1.f) << "upside down through the wait";
    RunFor(2.0);  // half the motion
    EXPECT_NEAR(turn(), 90.f, 5.f);
    // This is 3.9 s after the opening, just before the close at 4 s. A steady turn would still be
    // 6 degrees short here, so the limit of 2 also asks for a motion that slows down at its end.
    RunFor(1.4);
    EXPECT_NEAR(turn(), 0.f, 2.f) << "upright as in its template";
}

}  // namespace
}  // namespace game
