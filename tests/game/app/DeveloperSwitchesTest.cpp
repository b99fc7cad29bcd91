/*
 * These tests press the developer's switches in a started game and check that each one takes
 * effect and can be undone. Most calls go through the application manager, and the results are
 * read from whatever the switch acts on: scene objects, the camera, the current scene or the
 * feature settings. Several switches act later or over many frames, so the tests run the simulated
 * game for a set time or until a condition holds.
 */
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/BossCameraAffector.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/DebugSettings.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/camera/GameCamera.h"
#include "game/ui/UIConstants.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

class DeveloperSwitchesTest : public StartedGameFixture {
protected:
    // The base is told not to start the game itself, because the environment has to be chosen
    // before the start; this body then starts it.
    DeveloperSwitchesTest() : StartedGameFixture(Start::Later) {
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }
};

TEST_F(DeveloperSwitchesTest, TheBossCameraEffectFlipsFiveSecondsLaterUnlessCalledAgain) {
    StartRun();
    ApplicationManager& app = *ApplicationManager::instance();
    const Ptr<BossCameraAffector> affector = SceneObject::Create("boss")->AddComponent<BossCameraAffector>();
    // The first press sets a flip five seconds ahead. The second, two seconds later, cancels it
    // and puts the pending time back to 0, so six more seconds pass with the affector still
    // enabled.
    app.Debug_OnToggleBossCameraEffect(affector.get());
    RunFor(2.);
    app.Debug_OnToggleBossCameraEffect(affector.get());
    EXPECT_EQ(app.Debug_TimeToEnableBossCameraEffect(), 0.f);
    RunFor(6.);
    EXPECT_TRUE(affector->enabled());

    // Pressed once and left alone, the switch has changed nothing after 4 seconds and has flipped
    // the affector after 5.5.
    app.Debug_OnToggleBossCameraEffect(affector.get());
    RunFor(4.);
    EXPECT_TRUE(affector->enabled());
    RunFor(1.5);
    EXPECT_FALSE(affector->enabled());
    EXPECT_EQ(app.Debug_TimeToEnableBossCameraEffect(), 0.f);
}

TEST_F(DeveloperSwitchesTest, TheMenuCameraTakesTheDevelopersTransitionTimeUnlessItIsNone) {
    const float authored = UIConstants::menuCameraTransitionDuration();
    DebugSettings::Prefs_ForceSetFloatPlayer("MENU_CAMERA_TRANSITION_DURATION", 2.5f);
    EXPECT_EQ(UIConstants::menuCameraTransitionDuration(), 2.5f);
    // Zero stands for no choice by the developer, so the authored duration, read before the first
    // change, comes back.
    DebugSettings::Prefs_ForceSetFloatPlayer("MENU_CAMERA_TRANSITION_DURATION", 0.f);
    EXPECT_EQ(UIConstants::menuCameraTransitionDuration(), authored);
}

TEST_F(DeveloperSwitchesTest, HiddenMeshesParticlesAndGroundComeBack) {
    StartRun();
    ApplicationManager& app = *ApplicationManager::instance();
    // Counts the meshes that are really showing. The search takes in inactive objects as well, and
    // a mesh counts only when its parents are active too.
    const auto activeMeshes = [] {
        int active = 0;
        for (const MeshRenderer* renderer : Scenes::FindComponents<MeshRenderer>(true))
            active += renderer->object().activeInHierarchy() ? 1 : 0;
        return active;
    };
    const int meshes = activeMeshes();
    ASSERT_GT(meshes, 0);
    // Only what the camera sees, or is within a metre of it, stays.
    app.Debug_DisableMeshesAt(1.f);
    EXPECT_LT(activeMeshes(), meshes);
    // The meshes are found once; one gone since is passed over.
    Scenes::FindComponents<MeshRenderer>(true).front()->object().DestroyNow();
    app.Debug_DisableMeshesAt(0.f);
    // One mesh has just been destroyed, so the count may come back one short of what it was.
    EXPECT_GE(activeMeshes(), meshes - 1);

    const std::vector<ParticleEmitter*> emitters = Scenes::FindComponents<ParticleEmitter>();
    ASSERT_FALSE(emitters.empty());
    app.setDebug_ParticlesVisibility(false);
    // Hidden emitters are found only by a search that includes inactive objects; the plain search
    // after showing them again then has to find as many as at first.
    for (const ParticleEmitter* emitter : Scenes::FindComponents<ParticleEmitter>(true))
        EXPECT_FALSE(emitter->object().activeSelf());
    app.setDebug_ParticlesVisibility(true);
    EXPECT_EQ(Scenes::FindComponents<ParticleEmitter>().size(), emitters.size());

    const Ptr<Camera> camera = InstanceManager::gameCamera()->object().GetComponent<Camera>();
    const LayerMask ground = LayerMask::Named({"GroundVisible"});
    app.setDebug_GroundVisibility(false);
    // The ground is hidden through the camera's mask: its layer bit is gone here and set again
    // after the switch is turned back.
    EXPECT_EQ(camera->cullingMask() & ground, LayerMask());
    app.setDebug_GroundVisibility(true);
    EXPECT_EQ(camera->cullingMask() & ground, ground);
}

TEST_F(DeveloperSwitchesTest, TheMemoryProfilerSceneTwiceReturnsToTheMenu) {
    ApplicationManager::Debug_ToggleProfilerMemoryScene();
    EXPECT_EQ(GameSceneManager::nextScene(), "SC_ProfilerMemory");
    // The switch looks at where the game is, so the first change of scene has to finish before the
    // second press can lead back to the menu.
    ASSERT_TRUE(RunUntil([] { return GameSceneManager::currentScene() == "SC_ProfilerMemory"; }, 600));
    ApplicationManager::Debug_ToggleProfilerMemoryScene();
    EXPECT_EQ(GameSceneManager::nextScene(), "SC_Menu");
    WaitForMenu();
}

TEST_F(DeveloperSwitchesTest, TheUserProfileLevelGoesRoundTheLevelsTheDeviceSupports) {
    ApplicationManager& app = *ApplicationManager::instance();
    const int highest = FeatureSettingsManager::instance()->GetMaxProfileLevelSupported();
    std::vector<int> levels;
    // There are two presses more than the highest level's number. With a highest level of 2, the
    // four presses give 0, 1, 2 and 0 again.
    for (int press = 0; press <= highest + 1; ++press) {
        app.Debug_TestUserProfileLevel();
        levels.push_back(FeatureSettingsManager::instance()->GetUserProfileLevel());
    }
    EXPECT_EQ(levels.front(), 0);
    EXPECT_EQ(levels.at(highest), highest);
    EXPECT_EQ(levels.back(), 0);
}

TEST_F(DeveloperSwitchesTest, TheServersQualityIsTakenAsTheDevicesAndTold) {
    int told = 0;
    Messenger::AddListener<MessengerEvents::CP_QUALITY_CHANGED>([&told] { ++told; });
    ApplicationManager::Debug_TestFeatureSettingsFromServer();
    EXPECT_EQ(FeatureSettingsManager::instance()->Device_Model(), "server");
    EXPECT_EQ(told, 1);
}

TEST_F(DeveloperSwitchesTest, TheQualityTourTriesEachProfileInTurnAndEndsOnTheDevicesOwn) {
    FeatureSettingsManager& features = *FeatureSettingsManager::instance();
    const std::vector<std::string> profiles = features.Profiles_Names();
    ASSERT_GT(profiles.size(), 1U);
    // The player's choice, the lowest, is where the tour has to come back to.
    FeatureSettingsManager::SetUserProfileName(profiles.front());
    features.RecalculateAndApplyProfile();
    const std::string own = FeatureSettingsManager::Device_CurrentProfile();
    ASSERT_EQ(own, profiles.front());

    ApplicationManager::Debug_TestQualitySettings();
    // The tour applies its first profile within the call itself, so the record starts with that
    // one.
    std::vector<std::string> tried{FeatureSettingsManager::Device_CurrentProfile()};
    const auto follow = [&] {
        // A profile is added when it differs from the last one seen, and only while the tour runs.
        // The return to the player's own profile at the end is therefore not taken for another
        // step.
        if (features.IsTestingQualitySettings() && FeatureSettingsManager::Device_CurrentProfile() != tried.back())
            tried.push_back(FeatureSettingsManager::Device_CurrentProfile());
        return !features.IsTestingQualitySettings();
    };
    // This allows 40 frames for each second that each profile is tested, as an upper limit on the
    // wait.
    const int frames = static_cast<int>(profiles.size() * 40 * FeatureSettingsManager::QUALITY_TEST_SECONDS);
    // A second press while the tour is under way, past its first profile, starts no other from the first again.
    ASSERT_TRUE(RunUntil([&] { return follow() || tried.size() > 1; }, frames));
    ApplicationManager::Debug_TestQualitySettings();
    ASSERT_TRUE(RunUntil(follow, frames));
    // Had the second press begun the tour again, the first profile would stand in this list twice.
    EXPECT_EQ(tried, profiles);
    ASSERT_EQ(features.qualityTestResults().size(), profiles.size());
    for (const auto& [profile, rate] : features.qualityTestResults()) EXPECT_GT(rate, 0.f) << profile;
    EXPECT_EQ(FeatureSettingsManager::Device_CurrentProfile(), own);
}

}  // namespace
}  // namespace game
