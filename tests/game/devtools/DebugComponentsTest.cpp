#include "engine/render/Camera.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/debug/GameCameraDebug.h"
#include "game/devtools/debug/UISafeAreaDebug.h"
#include "game/fx/camera/GameCamera.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

TEST(GameCameraDebugFactor, ChoosesTheEntryBeforeTheFirstAboveTheClampedValue) {
    const std::vector<int> factors{720, 1080};
    for (const auto& [value, chosen] :
         {std::pair{700.f, 720}, {720.f, 720}, {1079.f, 720}, {1080.f, 1080}, {5000.f, 1080}}) {
        EXPECT_EQ(GameCameraDebug::ChooseFactor(value, factors), chosen) << value;
    }
}

class DebugComponentsTest : public StartedGameFixture {
protected:
    explicit DebugComponentsTest(std::string_view environment = "dev") : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment(environment);
        StartGame();
    }
    ~DebugComponentsTest() override { DebugSettings::showSafeArea.Set(false); }
};

TEST_F(DebugComponentsTest, TheCollidersSwitchShowsOnlyTheCollidingLayersAndGivesTheCameraItsOwnBack) {
    StartRun();
    const Ptr<GameCamera> gameCamera = InstanceManager::gameCamera();
    ASSERT_TRUE(gameCamera);
    const Ptr<Camera> camera = gameCamera->object().GetComponent<Camera>();
    ASSERT_TRUE(camera && gameCamera->object().GetComponent<GameCameraDebug>());
    const LayerMask own = camera->cullingMask();

    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_COLLISIONS"), true);
    EXPECT_EQ(camera->cullingMask(), GameCameraDebug::CollidersMask());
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
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_SAFE_AREA"), true);
    EXPECT_FALSE(overlay->activeSelf());
}

class DebugComponentsProdTest : public DebugComponentsTest {
protected:
    DebugComponentsProdTest() : DebugComponentsTest("prod") {}
};

TEST_F(DebugComponentsProdTest, APlayersCameraIgnoresTheCollidersSwitch) {
    StartRun();
    const Ptr<Camera> camera = InstanceManager::gameCamera()->object().GetComponent<Camera>();
    const LayerMask own = camera->cullingMask();
    Messenger::Broadcast<MessengerEvents::CP_BOOL_CHANGED>(std::string("SHOW_COLLISIONS"), true);
    EXPECT_EQ(camera->cullingMask(), own);
}

}  // namespace
}  // namespace game
