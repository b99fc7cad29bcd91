/*
 * Drives the screen on which a dragon copies the player's face, from opening it in the menu to
 * recording, sharing and leaving. The simulated phone supplies the face, the permission statuses
 * and the recorder, and a test changes these while the screen runs. The screen passes through
 * permission requests, the preview, a countdown, recording and sharing, and goes back to the
 * preview; leaving it finishes and then switches off. Most checks follow that state and the groups
 * shown for it, letting game time run in between. The last two tests cover the ways into the
 * screen: the hint in the menu and the tutorial popup.
 */
#include "engine/audio/AudioController.h"
#include "engine/audio/AudioObject.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Colors.h"
#include "game/core/values/Prefs.h"
#include "game/fx/audio/MusicController.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/platform/ar/AnimojiIcon.h"
#include "game/platform/ar/AnimojiScreenController.h"
#include "game/platform/ar/GVTongueDetector.h"
#include "game/platform/ar/PopupInfoAnimoji.h"
#include "game/profile/SaveFixture.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/FaceKit.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;
using State = AnimojiScreenController::State;

// The native calls answer with plain numbers, so the status is kept here as an int.
constexpr int GRANTED = static_cast<int>(EPermissionStatus::E_PERMISSION_GRANTED);

/// The player's face as a test draws it.
struct Face {
    // These fields are read at each request for a face, so a test can change them mid-run and the
    // next request sees the change. By default there is a face with its tongue in.
    bool found = true;
    float tongue = 0.f;
};

class AnimojiScreen : public SaveFixture {
protected:
    // The provider captures the fixture and not a copy of the face, which is what lets later
    // changes get through. Both permissions start out granted, so a test that does not care about
    // them reaches the preview.
    AnimojiScreen() {
        Phone::current()->Provide("KestioFaceTracking", "GetFace", [this](const Json&) {
            return Json::Object({{"found", face.found},
                                 {"rotation", Json::Array({0, 0, 0})},
                                 {"blendShapes", Json::Object({{"tongueOut", face.tongue}})}});
        });
        SetPermissions(GRANTED, GRANTED);
    }

    /// The statuses of the camera and the microphone, as the framework numbers them.
    static void SetPermissions(int camera, int microphone) {
        // The two numbers are captured by value, because the provider is called long after this
        // function has returned. Calling it again replaces the statuses for the next opening of
        // the screen.
        Phone::current()->Provide(
            "KestioNative", "PermissionsManager_GetAndroidPermissionStatus",
            [camera, microphone](const Json& arguments) {
                // Any name other than the camera's is answered with the microphone's status.
                return arguments[0].AsString() == AnimojiScreenController::ANDROID_CAMERA_PERMISSION ? camera
                                                                                                     : microphone;
            });
    }

    static MenuSceneController& menu() { return *InstanceManager::menuSceneController(); }
    // Looked up anew on each call and dereferenced without a check, so the menu has to be up and
    // its screens made.
    static AnimojiScreenController& screen() {
        return *menu()
                    .transitionManager()
                    ->GetScreenData(MenuScreen::ANIMOJI)
                    ->ui->GetComponent<AnimojiScreenController>();
    }
    // Tells whether the group is active now, its parents included. A group that is fading out can
    // still count as shown, and a name that is not found counts as not shown.
    static bool Shown(std::string_view group) {
        const Ptr<SceneObject> found = screen().object().Find(group);
        return found && found->activeInHierarchy();
    }
    /// Where the group is headed, whether it has got there yet or not.
    static bool Showing(std::string_view group) {
        // Reads the animator's target instead of the active flag, so it can be asked right after a
        // change, with no time for the fade.
        const Ptr<SceneObject> found = screen().object().Find(group);
        return found && found->GetComponent<ShowHideAnimator>()->visible();
    }
    // Gives an empty string when there is no feedback text, so "no message" can be compared like
    // any other text. Inactive texts are searched too.
    static std::string Message() {
        const Ptr<SceneObject> text = screen().object().FindDescendant("UIFeedbackText");
        return text ? text->GetComponentInChildren<Text>(true)->text() : std::string();
    }

    void Open() {
        // The photo screen is visited first so that there is a screen to come back to when this
        // one is left.
        menu().GoToScreen(MenuScreen::PHOTO, true);
        RunFor(1);
        menu().GoToScreen(MenuScreen::ANIMOJI, true);
        RunFor(1);
    }
    void ToPreview() {
        Open();
        // A fatal check ends just this helper and not the test that called it. It also needs a
        // function returning void, which is why Countdown returns the state and leaves the check
        // to Record.
        ASSERT_EQ(screen().state(), State::PREVIEW);
    }
    /// From the preview through the countdown: the state that follows it.
    State Countdown() {
        // Advances one frame at a time and returns on the first state after the countdown. That is
        // RECORDING when the recorder starts, but callers that make it refuse or fail do not rely
        // on the result.
        screen().OnStartRecordingButton();
        while (screen().state() == State::COUNTDOWN) RunFrames(1);
        return screen().state();
    }
    void Record() { ASSERT_EQ(Countdown(), State::RECORDING); }

    Face face;
};

TEST_F(AnimojiScreen, ItOpensOnTheDragonsFaceAndLeavesEverythingAsItWas) {
    // Fetched before opening, as the screen switches this camera off and its return is checked
    // later.
    const Ptr<Camera> mainCamera = menu().mainCamera();
    Open();
    EXPECT_EQ(screen().state(), State::PREVIEW);
    EXPECT_TRUE(screen().microphonePermissionGiven());
    EXPECT_EQ(Phone::current()->screenOrientation(), "Portrait");
    EXPECT_FALSE(mainCamera->enabled());
    EXPECT_TRUE(Shown("Preview"));
    EXPECT_FALSE(Shown("Busy"));
    const Ptr<MusicController> music = InstanceManager::musicController();
    ASSERT_TRUE(music);
    EXPECT_TRUE(music->Music_Paused()) << "the menu's music rests while the phone records";
    // This handle turns false once the detector is destroyed, which is how the end of the test
    // sees that nothing was left behind.
    const Ref<GVTongueDetector> detector = screen().detector().get();
    ASSERT_TRUE(detector);
    ASSERT_TRUE(detector->dragonAnimojiInstance());
    EXPECT_TRUE(detector->dragonAnimojiInstance()->object().activeInHierarchy());

    screen().OnBackButton();
    // Camera and music are back at once, in the same call as the press, while the screen itself
    // needs up to half a second more to reach OFF.
    EXPECT_EQ(screen().state(), State::FINISH);
    EXPECT_TRUE(mainCamera->enabled());
    EXPECT_FALSE(music->Music_Paused());
    RunFor(0.5);
    EXPECT_EQ(screen().state(), State::OFF);
    EXPECT_FALSE(detector);
    EXPECT_EQ(menu().transitionManager()->currentScreen(), MenuScreen::PHOTO);
    EXPECT_EQ(Phone::current()->screenOrientation(), "AutoRotation");
}

TEST_F(AnimojiScreen, TheDragonShowsWhileAFaceIsSeenAndBreathesFireWhileTheTongueIsOut) {
    // Set before opening, so that the screen has not seen a face when the first checks are made.
    face.found = false;
    ToPreview();
    const Ptr<GVTongueDetector> detector = screen().detector();
    const Ptr<DragonAnimoji> dragon = detector->dragonAnimojiInstance();
    EXPECT_FALSE(dragon->object().activeSelf());
    EXPECT_TRUE(Shown("FaceNotDetected"));

    face.found = true;
    RunFor(0.5);
    EXPECT_TRUE(dragon->object().activeSelf());
    EXPECT_FALSE(Shown("FaceNotDetected"));
    // Fatal because the next lines take the first of the particles.
    ASSERT_FALSE(dragon->particles().empty());
    EXPECT_FALSE(dragon->particles().front()->playing());

    // 0.9 counts as out and 0.1, further down, as in. The limit lies somewhere between and is not
    // pinned by this test.
    face.tongue = 0.9f;
    RunFor(0.2);
    EXPECT_TRUE(detector->tongueDetected());
    EXPECT_TRUE(dragon->particles().front()->playing());
    face.tongue = 0.1f;
    RunFor(0.2);
    EXPECT_FALSE(detector->tongueDetected());

    face.found = false;
    RunFor(0.2);
    EXPECT_FALSE(dragon->object().activeSelf());
    // Asked by target and not by activity, since the message may still be on its way in after so
    // short a time.
    EXPECT_TRUE(Showing("FaceNotDetected"));
    // Only the preview asks for a face.
    screen().OnStartRecordingButton();
    EXPECT_FALSE(Showing("FaceNotDetected"));
}

TEST_F(AnimojiScreen, TheTongueReminderComesTwentySecondsAfterTheTongueWentIn) {
    ToPreview();
    face.tongue = 0.9f;
    // These five seconds show where the count begins. Counted from the opening, the first check
    // below would come at 5 + 19 = 24 seconds, past the limit of 20. Counted from the tongue going
    // in it is 19, and the reminder is still away.
    RunFor(5);
    face.tongue = 0.f;
    RunFor(AnimojiScreenController::TONGUE_REMINDER_TIME - 1);
    EXPECT_FALSE(Shown("TongueReminder"));
    RunFor(1.5);
    EXPECT_TRUE(Shown("TongueReminder"));
    face.tongue = 0.9f;
    // Putting the tongue out removes the reminder and starts the wait over, so the full time has
    // to pass again before the next check.
    RunFor(0.5);
    EXPECT_FALSE(Shown("TongueReminder"));
    // Leaving takes it away.
    face.tongue = 0.f;
    RunFor(AnimojiScreenController::TONGUE_REMINDER_TIME + 0.5);
    ASSERT_TRUE(Shown("TongueReminder"));
    screen().OnBackButton();
    EXPECT_FALSE(Showing("TongueReminder"));
}

TEST_F(AnimojiScreen, TheCountdownTicksThreeTwoOneWithASoundForEach) {
    ToPreview();
    screen().OnStartRecordingButton();
    EXPECT_EQ(screen().state(), State::COUNTDOWN);
    // The countdown reminds the player of the tongue at once, long before the preview would.
    EXPECT_TRUE(Showing("TongueReminder"));
    // The preview group is already headed away, though its fade may still be running; hence the
    // question about its target.
    EXPECT_FALSE(Showing("Preview"));
    const Ptr<Text> number = screen().object().Find("Countdown/number")->GetComponent<Text>();
    std::vector<std::string> shown;
    int padlocks = 0;
    bool sounding = false;
    while (screen().state() == State::COUNTDOWN) {
        // A text is added just when it differs from the last one, so many frames of the same
        // number leave one entry.
        if (shown.empty() || shown.back() != number->text()) shown.push_back(number->text());
        const bool now = !AudioController::Sounding("gv_padlock").empty();
        // Counts the frames in which the sound begins: it is heard now and was not in the frame
        // before. A sound lasting many frames thus adds one, provided there is silence before the
        // next.
        padlocks += now && !sounding;
        sounding = now;
        RunFrames(1);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    // One as each number comes, and none when it reaches nought.
    EXPECT_EQ(padlocks, 3);
    EXPECT_EQ(screen().state(), State::RECORDING);
    EXPECT_FALSE(Showing("TongueReminder"));
}

TEST_F(AnimojiScreen, AFinishedRecordingIsHandedOverToShareAndThePreviewComesBack) {
    ToPreview();
    Record();
    // Half a second short of the limit the recording must still run; the next half second ends it
    // without any press.
    RunFor(AnimojiScreenController::MAX_RECORDING_TIME - 0.5);
    EXPECT_EQ(screen().state(), State::RECORDING) << "for all of its ten seconds";
    // The bar fills with the seconds recorded, out of the ten.
    const Slider& bar = *screen().object().Find("Recording/time")->GetComponent<Slider>();
    EXPECT_EQ(bar.maxValue(), AnimojiScreenController::MAX_RECORDING_TIME);
    // The recording has run for 9.5 seconds, give or take the frames at its start, which the
    // tolerance of 0.1 allows for.
    EXPECT_NEAR(bar.value(), AnimojiScreenController::MAX_RECORDING_TIME - 0.5, 0.1);
    RunFor(0.5);
    // The recorder hands the clip over at once: no wait for the time-out, and no error.
    RunFor(0.2);
    EXPECT_EQ(screen().state(), State::PREVIEW);
    EXPECT_EQ(Message(), "");
    // The clip has been handed to the phone's sharing exactly once. The list is not emptied
    // between recordings, so the second one below brings it to 2.
    EXPECT_EQ(Phone::current()->faceKit().shared().size(), 1u);
    EXPECT_TRUE(Phone::current()->faceKit().lastWithMicrophone());

    // Stopped early by the player, the same.
    Record();
    screen().OnStopRecordingButton();
    // Stopping enters SHARING within the press; the preview returns once the recorder's clip has
    // been picked up.
    EXPECT_EQ(screen().state(), State::SHARING);
    RunFor(0.2);
    EXPECT_EQ(screen().state(), State::PREVIEW);
    EXPECT_EQ(Phone::current()->faceKit().shared().size(), 2u);
}

TEST_F(AnimojiScreen, ARecordingThatFailsSaysWhyUnlessThePlayerDeclinedIt) {
    ToPreview();
    // No means that the player turned the recording down. That is a choice and not a fault, so the
    // screen goes back to the preview without a word.
    Phone::current()->SetAnswer(Phone::Request::Recording, Phone::Answer::No);
    Countdown();
    RunFrames(2);
    EXPECT_EQ(screen().state(), State::PREVIEW);
    EXPECT_EQ(Message(), "");
    // The record button is there again for another try.
    EXPECT_TRUE(Shown("Preview/record"));

    // Fail is a fault of the recorder, so this time the player is told, with the recorder's code
    // in brackets after the general text.
    Phone::current()->SetAnswer(Phone::Request::Recording, Phone::Answer::Fail);
    Countdown();
    RunFrames(2);
    EXPECT_EQ(screen().state(), State::PREVIEW);
    EXPECT_EQ(Message(),
              LocalizationManager::SharedInstance()->Localize("TID_EVENT_RESULTS_UNKNOWN_ERROR") + " (-5803)");
    // In red, across the middle of the screen.
    const Ptr<SceneObject> shown = screen().object().FindDescendant("UIFeedbackText");
    ASSERT_TRUE(shown);
    const Color colour = shown->GetComponentInChildren<Text>(true)->color();
    // The colour is compared without its alpha, which changes while the text fades.
    EXPECT_EQ(Color(colour.r, colour.g, colour.b), Colors::red) << "as it fades";
    const RectTransform& canvas = Canvas::Of(screen().object())->rectTransform();
    // The centre of the canvas is turned into world space first, since that is where the text's
    // position is given.
    EXPECT_NEAR(shown->transform().position().x, canvas.transform().TransformPoint(Vec3(canvas.rect().center())).x,
                1e-2f);
    EXPECT_TRUE(Phone::current()->faceKit().shared().empty());

    // A recording that the recorder never hands over is given up after five seconds, and said so.
    Phone::current()->SetAnswer(Phone::Request::Recording, Phone::Answer::Yes);
    // The recorder now starts and stops as usual but never says that a clip is ready, so just the
    // time-out can end the sharing.
    Phone::current()->ProvideConstant(standin::FaceKit::CLASS, "IsRecordingAvailable", false);
    // Gives the error of the previous try time to go, since Message reads a single feedback text
    // and a new one is expected below.
    RunFor(3);
    ASSERT_EQ(Countdown(), State::RECORDING);
    screen().OnStopRecordingButton();
    // After 4.5 seconds the screen is still waiting; a second later, at 5.5, the limit of 5 has
    // passed.
    RunFor(AnimojiScreenController::SHARING_TIME - 0.5);
    EXPECT_EQ(screen().state(), State::SHARING);
    RunFor(1);
    EXPECT_EQ(screen().state(), State::PREVIEW);
    // The same general text, but without a code this time, as the screen gave up by itself and no
    // error came from the recorder.
    EXPECT_EQ(Message(), LocalizationManager::SharedInstance()->Localize("TID_EVENT_RESULTS_UNKNOWN_ERROR"));
}

TEST_F(AnimojiScreen, LeavingWhileRecordingStopsTheRecordingFirst) {
    ToPreview();
    Record();
    // Asks the native side directly, to be sure that there is a recording to stop before leaving.
    ASSERT_TRUE(Native::Call("KestioFaceTracking", "IsRecording").AsBool());
    screen().OnBackButton();
    // No frame has run since the press, so leaving has to stop the recorder within the call and
    // not in a later update.
    EXPECT_FALSE(Native::Call("KestioFaceTracking", "IsRecording").AsBool());
    EXPECT_EQ(screen().state(), State::FINISH);
}

TEST_F(AnimojiScreen, TheCameraIsNeededAndTheMicrophoneIsNot) {
    struct Case {
        EPermissionStatus camera;
        EPermissionStatus microphone;
        State reached;
        // Empty where the screen does not get as far as the preview; the microphone is then not
        // checked.
        std::optional<bool> microphoneGiven;
    };
    using enum EPermissionStatus;
    // Restricted counts as allowed for both permissions, while a denied microphone still leads to
    // the preview, with recording but no voice. A camera that is "not needed" is not taken as
    // granted: the screen stays at the request.
    const Case cases[] = {
        {E_PERMISSION_GRANTED, E_PERMISSION_DENIED, State::PREVIEW, false},
        {E_PERMISSION_RESTRICTED, E_PERMISSION_RESTRICTED, State::PREVIEW, true},
        {E_PERMISSION_DENIED, E_PERMISSION_GRANTED, State::PERMISSIONS_ERROR, {}},
        // The device will not ask again: the screen waits, busy, until the player leaves.
        {E_PERMISSION_DENIED_DONT_ASK_AGAIN, E_PERMISSION_GRANTED, State::CAMERA_PERMISSIONS_REQUEST, {}},
        {E_PERMISSION_NOT_NEEDED, E_PERMISSION_GRANTED, State::CAMERA_PERMISSIONS_REQUEST, {}},
    };
    for (const Case& c : cases) {
        SetPermissions(static_cast<int>(c.camera), static_cast<int>(c.microphone));
        Open();
        EXPECT_EQ(screen().state(), c.reached) << EnumName(c.camera);
        if (c.microphoneGiven) EXPECT_EQ(screen().microphonePermissionGiven(), *c.microphoneGiven);
        if (c.reached == State::PERMISSIONS_ERROR) EXPECT_TRUE(Shown("PermissionsError"));
        if (c.reached == State::CAMERA_PERMISSIONS_REQUEST) EXPECT_TRUE(Shown("Busy"));
        // Back has to work from each of these states. The half second lets the screen close before
        // the next case opens it again.
        screen().OnBackButton();
        RunFor(0.5);
    }
}

TEST_F(AnimojiScreen, ACameraAskedForIsWaitedForAndItsAnswerTaken) {
    // Captured by reference below, so changing this variable later changes what the phone answers
    // from then on.
    int camera = static_cast<int>(EPermissionStatus::E_PERMISSION_NOT_DETERMINED);
    Phone::current()->Provide(
        "KestioNative", "PermissionsManager_GetAndroidPermissionStatus", [&camera](const Json& arguments) {
            return arguments[0].AsString() == AnimojiScreenController::ANDROID_CAMERA_PERMISSION ? camera : GRANTED;
        });
    int asked = 0;
    // The request is counted and returns nothing. The player's answer comes separately, through
    // the result call further down, as it would from a dialog.
    Phone::current()->Provide("KestioNative", "PermissionsManager_RequestAndroidPermission",
                              [&asked](const Json&) { return ++asked, Json(); });
    Open();
    // A full second has passed in Open, so the count also shows that the request is not repeated
    // while the screen waits.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(screen().state(), State::CAMERA_PERMISSIONS_REQUEST);
    // The status is changed before the result is delivered, so the screen finds the same answer
    // whether it uses the result or asks for the status again.
    camera = GRANTED;
    screen().OnAndroidPermissionResult(std::string(AnimojiScreenController::ANDROID_CAMERA_PERMISSION),
                                       EPermissionStatus::E_PERMISSION_GRANTED);
    RunFor(1);
    EXPECT_EQ(screen().state(), State::PREVIEW);
}

// Only a permission not yet decided is asked for; the answer, from either kind of phone, decides the way on.
TEST_F(AnimojiScreen, OnlyAnUndecidedPermissionIsAskedForAndItsAnswerDecidesTheWayOn) {
    using enum EPermissionStatus;
    const std::string camera(AnimojiScreenController::ANDROID_CAMERA_PERMISSION);
    const std::string microphone(AnimojiScreenController::ANDROID_MICROPHONE_PERMISSION);
    struct Case {
        EPermissionStatus camera, microphone;
        std::string asked;  // and answered, or none
        EPermissionStatus answer;
        bool fromIOS;
        State reached;
        std::optional<bool> microphoneGiven;
    };
    // An empty name means that nothing may be asked, as both permissions are decided already. The
    // answers differ by permission: a denied microphone still reaches the preview, and a denied
    // camera ends in the error. A camera that will not be asked for again leaves the screen at its
    // request.
    const Case cases[] = {
        {E_PERMISSION_GRANTED, E_PERMISSION_GRANTED, "", {}, false, State::PREVIEW, true},
        {E_PERMISSION_GRANTED, E_PERMISSION_DENIED, "", {}, false, State::PREVIEW, false},
        {E_PERMISSION_GRANTED, E_PERMISSION_NOT_DETERMINED, microphone, E_PERMISSION_GRANTED, false, State::PREVIEW,
         true},
        {E_PERMISSION_GRANTED, E_PERMISSION_NOT_DETERMINED, microphone, E_PERMISSION_DENIED, true, State::PREVIEW,
         false},
        {E_PERMISSION_NOT_DETERMINED,
         E_PERMISSION_GRANTED,
         camera,
         E_PERMISSION_DENIED,
         false,
         State::PERMISSIONS_ERROR,
         {}},
        {E_PERMISSION_NOT_DETERMINED, E_PERMISSION_GRANTED, camera, E_PERMISSION_RESTRICTED, true, State::PREVIEW,
         true},
        {E_PERMISSION_NOT_DETERMINED,
         E_PERMISSION_GRANTED,
         camera,
         E_PERMISSION_DENIED_DONT_ASK_AGAIN,
         false,
         State::CAMERA_PERMISSIONS_REQUEST,
         {}},
    };
    for (const Case& c : cases) {
        std::map<std::string, EPermissionStatus> statuses{{camera, c.camera}, {microphone, c.microphone}};
        Phone::current()->Provide(
            "KestioNative", "PermissionsManager_GetAndroidPermissionStatus",
            [&statuses](const Json& arguments) { return static_cast<int>(statuses.at(arguments[0].AsString())); });
        std::vector<std::string> asked;
        Phone::current()->Provide("KestioNative", "PermissionsManager_RequestAndroidPermission",
                                  [&asked](const Json& arguments) {
                                      asked.push_back(arguments[0].AsString());
                                      return Json();
                                  });
        Open();
        // Comparing the whole list shows both that the right permission was asked for and that no
        // other was, nor the same one twice.
        EXPECT_EQ(asked, c.asked.empty() ? std::vector<std::string>{} : std::vector{c.asked}) << c.asked;
        if (!c.asked.empty()) {
            // As on a phone, the stored status changes first and the screen is told afterwards.
            statuses[c.asked] = c.answer;
            if (c.fromIOS) {
                // iOS names the permission by a number and Android by a string, so the screen has
                // a separate entry for each; both have to lead the same way on.
                screen().OnIOSPermissionResult(c.asked == camera ? EIOSPermission::Camera : EIOSPermission::Microphone,
                                               c.answer);
            } else {
                screen().OnAndroidPermissionResult(c.asked, c.answer);
            }
            RunFor(1);
        }
        EXPECT_EQ(screen().state(), c.reached) << c.asked << " " << EnumName(c.answer);
        if (c.microphoneGiven) EXPECT_EQ(screen().microphonePermissionGiven(), *c.microphoneGiven) << c.asked;
        screen().OnBackButton();
        RunFor(0.5);
    }
}

TEST_F(AnimojiScreen, TheMenuHintShowsForADragonWithAFaceOnTheScreensThatLeadToThePhoto) {
    EXPECT_TRUE(AnimojiIcon::ShowsOn(MenuScreen::PLAY, "dragon_baby", true));
    EXPECT_TRUE(AnimojiIcon::ShowsOn(MenuScreen::DRAGON_SELECTION, "dragon_baby", true));
    EXPECT_FALSE(AnimojiIcon::ShowsOn(MenuScreen::SHOP, "dragon_baby", true));
    // The last argument decides whether the dragon needs a face. With true an unknown dragon gets
    // no hint; with false, on the next line, the screen alone decides.
    EXPECT_FALSE(AnimojiIcon::ShowsOn(MenuScreen::PLAY, "dragon_unknown", true));
    EXPECT_TRUE(AnimojiIcon::ShowsOn(MenuScreen::PLAY, "dragon_unknown", false));

    const Ptr<SceneObject> hint = menu().hud()->object().Find("ShareButton/animoji");
    ASSERT_TRUE(hint);
    menu().GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    RunFor(1);
    EXPECT_TRUE(hint->activeSelf());
    menu().GoToScreen(MenuScreen::SHOP, true);
    RunFor(1);
    EXPECT_FALSE(hint->activeSelf());
}

TEST_F(AnimojiScreen, TheTutorialTakesThePlayerThereWithADragonThatHasAFace) {
    // The selected dragon, the biggest owned, lends no face; the biggest owned one that does is taken.
    auto& dragons = *DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::DRAGONS);
    DefinitionNode::Properties properties = dragons["dragon_bug"]->properties();
    properties.erase("animojiPrefab");
    // The definition is replaced by a copy without the face's prefab, so the dragon stays in the
    // game and can be owned and selected, but lends no face.
    dragons["dragon_bug"] = std::make_shared<DefinitionNode>(properties);
    for (const char* sku : {"dragon_crocodile", "dragon_reptile", "dragon_bug"})
        DragonManager::GetDragonData(sku)->Acquire();
    menu().SetSelectedDragon("dragon_bug");
    // Three dragons are now owned. The bug is passed over for want of a face, and of the other two
    // the reptile is the bigger.
    EXPECT_EQ(PopupInfoAnimoji::BestOwnedAnimojiDragon(), "dragon_reptile");

    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInfoAnimoji::PATH);
    RunFor(1);
    // The menu's own canvas is hidden while the popup is open, and must be back once it has done
    // its work.
    EXPECT_FALSE(menu().GetUICanvasGO()->activeSelf());
    popup->GetComponent<PopupInfoAnimoji>()->OnShowMeButton();
    // The way there takes a while: the screen has not changed after 0.3 seconds and has by 1.8.
    RunFor(0.3);
    EXPECT_NE(menu().transitionManager()->currentScreen(), MenuScreen::ANIMOJI);
    RunFor(1.5);
    EXPECT_TRUE(menu().GetUICanvasGO()->activeSelf());
    EXPECT_TRUE(Prefs::GetBoolPlayer(PopupInfoAnimoji::ANIMOJI_TUTORIAL_KEY));
    // The selection has moved from the bug to the reptile, since the screen needs a dragon with a
    // face to show.
    EXPECT_EQ(menu().selectedDragon(), "dragon_reptile");
    EXPECT_EQ(menu().transitionManager()->currentScreen(), MenuScreen::ANIMOJI);
}

}  // namespace
}  // namespace game
