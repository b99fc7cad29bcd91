/*
 * Checks the developer's aids that are drawn over the game: the camera's view of colliders, the
 * safe area overlay and the phone outline. The switches reach these components as CP_BOOL_CHANGED
 * messages carrying a key and a value, so the tests broadcast such messages and then look at the
 * culling mask or at whether an object is active. Two small tests call the pure helpers
 * ChooseFactor and RotationOf without starting a game. The fixture selects its environment before
 * the game starts, and a derived one repeats the camera's case for production.
 */
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/debug/GameCameraDebug.h"
#include "game/devtools/debug/PhoneMask.h"
#include "game/devtools/debug/UISafeAreaDebug.h"
#include "game/fx/camera/GameCamera.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

TEST(GameCameraDebugFactor, ChoosesTheEntryBeforeTheFirstAboveTheClampedValue) {
    const std::vector<int> factors{720, 1080};
    // At 1079 the first entry above is 1080, so the one before it, 720, is chosen. At 1080 nothing
    // lies above and the last entry stands. 700 is first raised to 720 and 5000 lowered to 1080,
    // so neither runs off the list.
    for (const auto& [value, chosen] :
         {std::pair{700.f, 720}, {720.f, 720}, {1079.f, 720}, {1080.f, 1080}, {5000.f, 1080}}) {
        EXPECT_EQ(GameCameraDebug::ChooseFactor(value, factors), chosen) << value;
    }
}

class DebugComponentsTest : public StartedGameFixture {
protected:
    // The environment is a parameter so that the production fixture can reuse this start. It has
    // to be selected before StartGame(), hence Start::Later.
    explicit DebugComponentsTest(std::string_view environment = "dev") : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment(environment);
        StartGame();
    }
    // The safe area switch is a static setting that outlives the fixture's objects, so it is
    // turned off here even when a test stops halfway.
    ~DebugComponentsTest() override { DebugSettings::showSafeArea.Set(false); }
};

TEST(PhoneMaskOrientation, TurnsTheOutlineAQuarterEachWayOnItsSideAndHalfRoundUpsideDown) {
    using Orientation = PhoneMask::Orientation;
    // The last case casts 0 to an orientation: a value besides the four named ones leaves the
    // outline unturned.
    for (const auto& [orientation, degrees] : {std::pair{Orientation::Portrait, 0.f},
                                               {Orientation::PortraitUpsideDown, 180.f},
                                               {Orientation::LandscapeLeft, -90.f},
                                               {Orientation::LandscapeRight, 90.f},
                                               {static_cast<Orientation>(0), 0.f}})
        EXPECT_EQ(PhoneMask::RotationOf(orientation), degrees) << static_cast<int>(orientation);
}

TEST_F(DebugComponentsTest, TheCollidersSwitchShowsOnlyTheCollidingLayersAndGivesTheCameraItsOwnBack) {
    StartRun();
    const Ptr<GameCamera> gameCamera = InstanceManager::gameCamera();
    ASSERT_TRUE(gameCamera);
    const Ptr<Camera> camera = gameCamera->object().GetComponent<Camera>();
    ASSERT_TRUE(camera && gameCamera->object().GetComponent<GameCameraDebug>());
    // Read before the first message, as this is the mask that must come back when the switch goes
    // off.
    const LayerMask own = camera->cullingMask();

    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_COLLISIONS"), true);
    EXPECT_EQ(camera->cullingMask(), GameCameraDebug::CollidersMask());
    // Another switch's message, carrying false, must not be taken for the colliders being switched
    // off.
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_SAFE_AREA"), false);
    EXPECT_EQ(camera->cullingMask(), GameCameraDebug::CollidersMask());
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_COLLISIONS"), false);
    EXPECT_EQ(camera->cullingMask(), own);
}

TEST_F(DebugComponentsTest, TheSafeAreaOverlayFollowsItsSwitch) {
    const Ptr<SceneObject> overlay = ControlPanel::instance()->object().FindDescendant("SafeAreaDebug");
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->activeSelf());
    DebugSettings::showSafeArea.Set(true);
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_SAFE_AREA"), true);
    EXPECT_TRUE(overlay->activeSelf());
    DebugSettings::showSafeArea.Set(false);
    // The message says true while the setting says false, and the overlay hides. It takes the
    // message as a signal to look again and reads the state from DebugSettings, so the setting has
    // to be stored before the broadcast.
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_SAFE_AREA"), true);
    EXPECT_FALSE(overlay->activeSelf());
}

class DebugComponentsProdTest : public DebugComponentsTest {
protected:
    DebugComponentsProdTest() : DebugComponentsTest("prod") {}
};

TEST_F(DebugComponentsTest, ThePhoneOutlineShowsThePartsItIsAskedForAndGivesTheMarginsTheirWidth) {
    const Ptr<SceneObject> outline = Resources::LoadTemplate("UI/DevTools/PF_PhoneMask")->Instantiate();
    ASSERT_TRUE(outline->GetComponent<PhoneMask>());
    // The parts are arranged during a frame, so one has to pass before they are looked at.
    RunFrames(1);
    // 270 degrees is the same turn as the -90 that RotationOf gives for LandscapeLeft.
    EXPECT_NEAR(outline->Find("maskZone/mask")->transform().localEuler().z, 270.f, 1e-3f);
    for (const auto& [part, shown] : {std::pair{"maskZone", true},
                                      {"device/safe", true},
                                      {"device/statusBar", true},
                                      {"device/homeBarZone", true},
                                      {"device/homeBarZone/homeBar", true},
                                      {"device/margins", false},
                                      {"device/referenceZone", false}})
        EXPECT_EQ(outline->Find(part)->activeSelf(), shown) << part;
    // The margins take their width from the outline, along their whole side.
    EXPECT_EQ(RectTransform::Of(*outline->Find("device/margins/left"))->sizeDelta(), Vec2(60.f, 0.f));
    EXPECT_EQ(RectTransform::Of(*outline->Find("device/margins/right"))->sizeDelta(), Vec2(60.f, 0.f));
    // Each frame puts the parts back as they are asked for.
    outline->Find("device/safe")->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(outline->Find("device/safe")->activeSelf());
}

// The same message that changes the mask under "dev" must leave it untouched under "prod".
TEST_F(DebugComponentsProdTest, APlayersCameraIgnoresTheCollidersSwitch) {
    StartRun();
    const Ptr<Camera> camera = InstanceManager::gameCamera()->object().GetComponent<Camera>();
    const LayerMask own = camera->cullingMask();
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_COLLISIONS"), true);
    EXPECT_EQ(camera->cullingMask(), own);
}

}  // namespace
}  // namespace game
