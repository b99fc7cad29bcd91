#include "engine/base/Preferences.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/view/Frame.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/scene/Operation.h"
#include "game/StartedGameFixture.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/ads/GameAds.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/app/run/LevelLoader.h"
#include "game/app/run/LevelManager.h"
#include "game/app/run/SwitchAsyncScenes.h"
#include "game/bosses/boss/BossController.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/live/perks/HappyHourManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

using testing::ElementsAre;

/// Runs in a level of empty scenes.
class RunTest : public StartedGameFixture, public Trackable, public IBroadcastListener {
protected:
    RunTest() { EmptyLevel(); }
    explicit RunTest(EngineOptions options) : StartedGameFixture(Start::AtOnce, std::move(options)) { EmptyLevel(); }

    void EmptyLevel() {
        for (const char* scene : {"Shared", "Field", "Flowers", "SP_Field", "Cave"})
            Package(fmt::format("{}.scene", scene), "{}");
        DefinitionNode& level = *LevelManager::GetLevelDef("level_0");
        for (const std::string& property : level.GetPropertyList()) {
            if (property.starts_with("area")) level.SetValue(property, "");
        }
        level.SetValue("common", "Shared");
        level.SetValue("area1", "Field;SP_Field");
        level.SetValue("area1_high", "Flowers");
        level.SetValue("area2", "Cave");
        level.SetValue("area2Active", "Cave");
        Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
        Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, this);
    }

    void OnBroadcastSignal(BroadcastEventType type, const BroadcastEventInfo& info) override {
        if (type == BroadcastEventType::GAME_ENDED) ++m_endings;
        if (type == BroadcastEventType::GAME_PAUSED) m_pauses.push_back(static_cast<const ToggleParam&>(info).value);
    }

    static std::vector<std::string> LoadedScenes() {
        std::vector<std::string> names;
        for (const Scene* scene : Scenes::Loaded()) names.push_back(scene->name());
        return names;
    }

    int m_endings = 0;
    /// What each GAME_PAUSED said: paused or let go.
    std::vector<bool> m_pauses;
};

TEST_F(RunTest, TheClockStandsUntilEveryPauseIsReleased) {
    GameSceneController& run = StartRun();
    EXPECT_TRUE(FlowManager::IsInGameScene() && ApplicationManager::Game_IsInGame());
    EXPECT_TRUE(Input::multiTouchEnabled());
    run.PauseGame(true);
    run.PauseGame(true);
    run.PauseGame(false);
    RunFor(1);
    EXPECT_EQ(run.elapsedSeconds(), 0.f);
    EXPECT_TRUE(ApplicationManager::Game_IsPaused());
    // The last release gives the fingers back to the run, whatever took them meanwhile.
    Input::setMultiTouchEnabled(false);
    run.PauseGame(false);
    EXPECT_TRUE(Input::multiTouchEnabled());
    RunFor(1);
    EXPECT_NEAR(run.elapsedSeconds(), 1.f, 0.05f);
    EXPECT_EQ(m_pauses, (std::vector<bool>{true, false})) << "told once each way";

    // A forced release lets go of every pause at once.
    run.PauseGame(true);
    run.PauseGame(true);
    run.PauseGame(true);
    run.PauseGame(false, true);
    EXPECT_FALSE(ApplicationManager::Game_IsPaused());
    RunFor(1);
    EXPECT_NEAR(run.elapsedSeconds(), 2.f, 0.05f);
    // And leaves none behind: the next pause is undone by one release.
    run.PauseGame(true);
    run.PauseGame(false);
    EXPECT_FALSE(ApplicationManager::Game_IsPaused());
    // A forced pause is told again even while the run stands.
    m_pauses.clear();
    run.PauseGame(true);
    run.PauseGame(true, true);
    run.PauseGame(true);
    EXPECT_EQ(m_pauses, (std::vector<bool>{true, true}));
    run.PauseGame(false, true);

    // Once the run has ended a pause changes nothing.
    Messenger::Broadcast<MessengerEvents::PLAYER_DIED>();
    ASSERT_EQ(run.state(), RunState::FINISHED);
    EXPECT_FALSE(Input::multiTouchEnabled());
    m_pauses.clear();
    run.PauseGame(true);
    EXPECT_FALSE(ApplicationManager::Game_IsPaused());
    EXPECT_EQ(m_pauses, std::vector<bool>{});
}

TEST_F(RunTest, EachRunBringsTheNextInterstitialOneRunNearer) {
    WaitForMenu();
    GameAds::instance()->ResetIntersitialCounter();
    const int before = Preferences::GetInt(GameAds::INTERSTITIAL_RUNS_KEY);
    ASSERT_GT(before, 1);
    StartRun();
    EXPECT_EQ(Preferences::GetInt(GameAds::INTERSTITIAL_RUNS_KEY), before - 1);
}

// The first session's tutorial ends, done, when the countdown of the player's second run ends; a later run's
// countdown tells it nothing.
TEST_F(RunTest, TheSecondRunsCountdownEndsTheFirstSessionsTutorialAsDone) {
    WaitForMenu();
    const auto& tracking = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance());
    ASSERT_EQ(tracking.playingMode(), GVTrackingManagerImp::EPlayingMode::TUTORIAL);
    SkipTheLessons();
    UsersManager::currentUser()->SetTutorialStepCompleted(TutorialStep::SECOND_RUN, false);
    InstanceManager::menuSceneController()->GoToGame();
    ASSERT_TRUE(RunUntil([] {
        const Ptr<GameSceneController> run = InstanceManager::gameSceneController();
        return run && run->state() == RunState::RUNNING;
    }));
    EXPECT_EQ(tracking.playingMode(), GVTrackingManagerImp::EPlayingMode::NONE);
}

TEST_F(RunTest, ALaterRunsCountdownLeavesTheTutorialAsItWas) {
    StartRun();
    const auto& tracking = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance());
    EXPECT_EQ(tracking.playingMode(), GVTrackingManagerImp::EPlayingMode::TUTORIAL);
}

TEST_F(RunTest, TheClockStandsWhileTheDragonTravelsBetweenAreas) {
    GameSceneController& run = StartRun();
    RunFor(0.5);
    const float before = run.elapsedSeconds();
    Messenger::Broadcast<MessengerEvents::PLAYER_LEAVING_AREA>(2.f);
    RunFor(1);
    EXPECT_EQ(run.freezeElapsedSeconds(), 1);
    EXPECT_EQ(run.elapsedSeconds(), before);
    Messenger::Broadcast<MessengerEvents::PLAYER_ENTERING_AREA>();
    RunFor(1);
    EXPECT_NEAR(run.elapsedSeconds(), before + 1.f, 0.05f);
}

TEST_F(RunTest, AnAreaSwitchSwapsItsScenesAndStopsTheClock) {
    GameSceneController& run = StartRun();
    EXPECT_THAT(LoadedScenes(), ElementsAre("SC_Game", "Shared", "Field", "SP_Field", "Flowers"));
    run.SwitchArea("area2");
    // The level stays loaded for what shows its loading, as the pause does, while the next area comes.
    EXPECT_TRUE(run.isSwitchingArea());
    EXPECT_EQ(run.levelActivationProgress(), 1.f);
    ASSERT_TRUE(RunUntil([&] { return !run.isSwitchingArea(); }));
    EXPECT_THAT(LoadedScenes(), ElementsAre("SC_Game", "Shared", "Cave"));
    EXPECT_EQ(Scenes::active().name(), "Cave");
    EXPECT_LT(run.elapsedSeconds(), 0.05f);
}

// Leaving an area passes over a scene of it that is not loaded.
TEST_F(RunTest, LeavingAnAreaPassesOverASceneOfItThatIsNotLoaded) {
    StartRun();
    Scenes::UnloadNow(*Scenes::Find("Flowers"));
    LevelManager::DisableCurrentArea();
    EXPECT_THAT(LoadedScenes(), ElementsAre("SC_Game", "Shared", "Field", "SP_Field"));
}

// A loader tells nothing of its progress until it loads the new scenes; then it tells theirs, and all once it is done.
TEST_F(RunTest, ALoadersProgressIsNoneUntilTheNewScenesLoadThenTheirsAndWholeOnceDone) {
    StartRun();
    LevelManager::DisableCurrentArea();
    const std::shared_ptr<LevelLoader> loader = LevelManager::SwitchArea("area2");
    LevelLoaderState state = LevelLoaderState::None;
    loader->Perform(false, {this, [&](LevelLoaderState, LevelLoaderState next) { state = next; }});
    std::map<LevelLoaderState, std::set<float>> seen;
    for (int frame = 0; frame < 300 && !loader->IsDone(); ++frame) {
        RunFrames(1);
        seen[state].insert(loader->GetProgress());
        loader->Update();
        if (loader->IsReadyToActivateNextAreaScenes()) loader->ActivateNextAreaScenes();
    }
    ASSERT_TRUE(loader->IsDone());
    seen[state].insert(loader->GetProgress());
    using enum LevelLoaderState;
    for (const LevelLoaderState before : {UnloadingPrevAreaScenes, LoadingNextAreaDependencies})
        EXPECT_EQ(seen[before], std::set<float>{0.f}) << static_cast<int>(before);
    // A scene loaded and held back is as far as it goes before it opens.
    ASSERT_FALSE(seen[LoadingNextAreaScenes].empty());
    EXPECT_EQ(*seen[LoadingNextAreaScenes].rbegin(), Operation::HELD_PROGRESS);
    EXPECT_EQ(seen[Done], std::set<float>{1.f});
}

// A callback that moves the loader on itself leaves it with the state it moved to: that state's work is done once,
// here the loading of the next area's scenes at once.
TEST_F(RunTest, ALoaderMovedOnByItsOwnCallbackLoadsTheNextAreaOnce) {
    StartRun();
    LevelManager::DisableCurrentArea();
    const std::shared_ptr<LevelLoader> loader = LevelManager::SwitchArea("area2");
    std::vector<LevelLoaderState> entered;
    loader->Perform(true, {this, [&, raw = loader.get()](LevelLoaderState, LevelLoaderState next) {
                               entered.push_back(next);
                               // Nothing is waiting in that state here, so it may go on at once.
                               if (next == LevelLoaderState::LoadingNextAreaDependencies) raw->Update();
                           }});
    for (int frame = 0; frame < 300 && !loader->IsDone(); ++frame) {
        RunFrames(1);
        loader->Update();
    }
    ASSERT_TRUE(loader->IsDone());
    RunFrames(2);
    using enum LevelLoaderState;
    EXPECT_THAT(entered, ElementsAre(UnloadingPrevAreaScenes, UnloadingPrevAreaDependencies,
                                     LoadingNextAreaDependencies, LoadingNextAreaScenes, Done));
    EXPECT_THAT(LoadedScenes(), ElementsAre("SC_Game", "Shared", "Cave"));
}

// The area's scenes open in one frame: what they name is loaded in the frames before, and they open once it is.
TEST_F(RunTest, TheFilesOfTheNextAreaAreLoadedBeforeItsScenesOpen) {
    Package("Cave.scene", R"({"children": {"bird": {"model": "creatures/stork"}}})");
    const auto warmed = [] {
        return std::ranges::any_of(Resources::Live(),
                                   [](const auto& asset) { return asset->path() == "creatures/stork"; });
    };
    GameSceneController& run = StartRun();
    ASSERT_FALSE(warmed());
    run.SwitchArea("area2");
    ASSERT_TRUE(RunUntil([&] { return warmed() || !run.isSwitchingArea(); }));
    EXPECT_TRUE(run.isSwitchingArea());
    EXPECT_EQ(Scenes::Find("Cave"), nullptr) << "the scene opened in the frame that loaded what it names";
    ASSERT_TRUE(RunUntil([&] { return !run.isSwitchingArea(); }));
    EXPECT_THAT(LoadedScenes(), ElementsAre("SC_Game", "Shared", "Cave"));
    EXPECT_TRUE(warmed());
}

TEST_F(RunTest, ARunEndsOnceAndTheResultsReplaceAllButTheSpawners) {
    GameSceneController& run = StartRun();
    const int playedBefore = UsersManager::currentUser()->timePlayed;
    RunFor(2.5);
    Messenger::Broadcast<MessengerEvents::PLAYER_DIED>();
    RunFor(0.4);
    EXPECT_EQ(run.state(), RunState::FINISHED);
    ASSERT_TRUE(RunUntil([] { return Scenes::Find(GameSceneController::RESULTS) != nullptr; }));
    EXPECT_THAT(LoadedScenes(), ElementsAre("SC_Game", "SP_Field", "SC_ResultsScreen"));

    run.EndGame(true);
    EXPECT_EQ(m_endings, 1);
    EXPECT_EQ(UsersManager::currentUser()->timePlayed, playedBefore + 2);
    EXPECT_FALSE(ApplicationManager::Game_IsInGame());
}

// A swap inside the run's scene tells of each of its steps in order: the old scenes let go, then the packages in, then
// the new scenes, which only start to load once the packages are in, in place.
TEST_F(RunTest, ASwapInsideTheSceneTellsOfTheUnloadThenOfThePackagesThenOfItsEnd) {
    StartRun();
    SwitchAsyncScenes swap;
    std::vector<std::string> heard;
    const auto note = [&](std::string step) {
        return Callback<>(this, [&heard, step] { heard.push_back(step + (Scenes::Find("Cave") ? ", Cave in" : "")); });
    };
    swap.Perform({.scenesToUnload = {"Flowers"},
                  .scenesToLoad = {"Cave"},
                  .onDone = note("done"),
                  .onUnload = note("unloaded"),
                  .onDependenciesDone = note("packages")});
    ASSERT_TRUE(RunUntil([&] {
        swap.Update();
        return swap.State() == SwitchAsyncScenes::EState::NONE;
    }));
    EXPECT_EQ(heard, (std::vector<std::string>{"unloaded", "packages", "done, Cave in"}));
    EXPECT_THAT(LoadedScenes(), ElementsAre("SC_Game", "Shared", "Field", "SP_Field", "Cave"));
}

// The boss's death ends a boss run for the analytics at once, as a quit, and only once; a dragon that dies after it
// has won.
TEST_F(RunTest, ABossRunsEndIsTrackedOnceWhenItsBossDiesAndADeathAfterThatIsAVictory) {
    GameSceneController& run = StartRun();
    RunFor(1);
    const auto& queue = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance()).eventQueue();
    const auto enter = [&queue](BossPhaseId phase) {
        const size_t before = queue.size();
        Messenger::Broadcast<MessengerEvents::BOSS_PHASE_ENTER>(phase);
        std::vector<std::string> ends;
        for (size_t i = before; i < queue.size(); ++i) {
            if (queue[i].name == "custom.gameplay.dead")
                ends.push_back(std::get<std::string>(*queue[i].Find("deathType")));
        }
        return ends;
    };
    using Ends = std::vector<std::string>;
    EXPECT_EQ(enter(BossPhaseId::PHASE_BOSS_DEAD), Ends{}) << "no boss run";
    SceneController::SetMode(SceneMode::BOSS);
    for (const BossPhaseId phase :
         {BossPhaseId::PHASE_INIT, BossPhaseId::PHASE_1, BossPhaseId::PHASE_2, BossPhaseId::PHASE_3})
        EXPECT_EQ(enter(phase), Ends{}) << static_cast<int>(phase);
    EXPECT_EQ(enter(BossPhaseId::PHASE_BOSS_DEAD), Ends{"QUIT"});
    EXPECT_EQ(enter(BossPhaseId::PHASE_BOSS_DEAD), Ends{});

    Messenger::Broadcast<MessengerEvents::PLAYER_DIED>();
    ASSERT_TRUE(RunUntil([&run] { return run.state() != RunState::FINISHED && run.state() != RunState::RUNNING; }));
    EXPECT_EQ(run.state(), RunState::BOSS_DEFEATED);
}

// Results shown on their own, outside a run, hold the offers still until the menu comes back; a happy hour that runs
// out meanwhile ends then.
TEST_F(RunTest, ResultsOnTheirOwnHoldTheOffersStillUntilTheMenu) {
    WaitForMenu();
    HappyHourManager& happyHour = *HappyHourManager::instance();
    happyHour.InitFromDefinitions();
    Messenger::Broadcast<MessengerEvents::HC_PACK_ACQUIRED>(false, "gems");
    ASSERT_TRUE(happyHour.IsActive());
    FlowManager::GoToResults();
    ASSERT_TRUE(RunUntil([] { return Scenes::Find(GameSceneController::RESULTS) != nullptr; }));
    Time::SkipReal(3 * 3600);
    WallClock::Advance(TimeSpan::FromHours(3));
    RunFor(2);
    EXPECT_TRUE(happyHour.IsActive());
    FlowManager::GoToMenu();
    WaitForMenu();
    RunFor(2);
    EXPECT_FALSE(happyHour.IsActive());
}

TEST_F(RunTest, ALoadedLevelWaitsUntilItMayStart) {
    FlowManager::GoToGame();
    ASSERT_TRUE(RunUntil([] { return InstanceManager::gameSceneController() != nullptr; }));
    GameSceneController& run = *InstanceManager::gameSceneController();
    run.setStartWhenLoaded(false);
    ASSERT_EQ(run.state(), RunState::DELAY);
    EXPECT_EQ(run.levelActivationProgress(), 0.f) << "nothing is loading yet";
    RunFor(4);
    EXPECT_EQ(run.state(), RunState::ACTIVATING_LEVEL);
    EXPECT_EQ(run.levelActivationProgress(), 1.f);
    run.setStartWhenLoaded(true);
    RunFrames();
    EXPECT_EQ(run.countdown(), GameSceneController::COUNTDOWN);
}

// The scene that is left is not drawn behind the loading screen; the level is, so that what it first draws is ready
// by the time the screen lifts.
TEST_F(RunTest, TheLoadingScreenHidesTheSceneThatIsLeftButNotTheLevelThatComes) {
    LoadingScreen::Toggle(true, false, false);
    FlowManager::GoToGame();
    RunFrames(2);
    ASSERT_TRUE(GameSceneManager::isLoading());
    EXPECT_TRUE(engine::Frame::hiddenBelow());
    ASSERT_TRUE(RunUntil([] { return !GameSceneManager::isLoading(); }));
    RunFrames();
    EXPECT_TRUE(LoadingScreen::isVisible());
    EXPECT_FALSE(engine::Frame::hiddenBelow());
}

TEST_F(RunTest, TheFilesOfALoadedLevelAreLoadedWhileItWaitsOutItsLoadingTime) {
    Package("Flowers.scene", R"({"children": {"bird": {"model": "creatures/stork"}}})");
    const auto warmed = [] {
        return std::ranges::any_of(Resources::Live(),
                                   [](const auto& asset) { return asset->path() == "creatures/stork"; });
    };
    ASSERT_FALSE(warmed());
    FlowManager::GoToGame();
    ASSERT_TRUE(RunUntil([] { return InstanceManager::gameSceneController() != nullptr; }));
    const GameSceneController& run = *InstanceManager::gameSceneController();
    ASSERT_TRUE(RunUntil([&] { return run.state() != RunState::DELAY && run.state() != RunState::INIT; }));
    ASSERT_TRUE(RunUntil([&] { return warmed() || run.state() != RunState::LOADING_LEVEL; }));
    EXPECT_EQ(run.state(), RunState::LOADING_LEVEL);
    EXPECT_TRUE(warmed());
    ASSERT_TRUE(RunUntil([&] { return run.state() != RunState::LOADING_LEVEL; }));
    EXPECT_TRUE(warmed());
}

// Building the pools and waking the dragon find their templates loaded, and with them their materials, whose shaders
// are then compiled while the level waits rather than in its first frames.
TEST_F(RunTest, WhatThePoolsAndTheDragonsFireAreMadeOfIsLoadedWhileTheLevelWaitsOutItsLoadingTime) {
    const auto loaded = [](std::string_view path) {
        return std::ranges::any_of(Resources::Live(), [&](const auto& asset) { return asset->path() == path; });
    };
    // A corpse of the level's rules, and the glow and the flame of the default fire.
    const std::array<std::string_view, 3> materials{"World/CreatureCorpse", "Game/Materials/FireBreathGlow",
                                                    "Game/Materials/FireBreath"};
    ASSERT_TRUE(std::ranges::none_of(materials, loaded));
    FlowManager::GoToGame();
    ASSERT_TRUE(RunUntil([] { return InstanceManager::gameSceneController() != nullptr; }));
    const GameSceneController& run = *InstanceManager::gameSceneController();
    ASSERT_TRUE(RunUntil([&] { return run.state() != RunState::DELAY && run.state() != RunState::INIT; }));
    ASSERT_TRUE(
        RunUntil([&] { return std::ranges::all_of(materials, loaded) || run.state() != RunState::LOADING_LEVEL; }));
    EXPECT_EQ(run.state(), RunState::LOADING_LEVEL);
    for (const std::string_view material : materials) EXPECT_TRUE(loaded(material)) << material;
}

TEST_F(RunTest, ModifiersAddAndRemoveAnAreasScenes) {
    LevelManager::SetCurrentLevel("level_0");
    LevelManager::AddSceneToExclude("area1", "Field");
    LevelManager::AddSceneToInclude("area1", "Cave");
    EXPECT_THAT(LevelManager::GetOnlyAreaScenesList("area1"), ElementsAre("SP_Field", "Flowers", "Cave"));
}

TEST_F(RunTest, EveryLevelLoadWatchesTheScenesOnce) {
    LevelManager::SetCurrentLevel("level_0");
    const size_t loaded = Scenes::onLoaded().size();
    const size_t unloaded = Scenes::onUnloaded().size();
    for (int load = 0; load < 3; ++load) LevelManager::LoadLevel("area1");
    EXPECT_LE(Scenes::onLoaded().size(), loaded + 1);
    EXPECT_LE(Scenes::onUnloaded().size(), unloaded + 1);
}

TEST_F(RunTest, ALevelLoadSweepsAwayTheRootsOfLevelsBefore) {
    LevelManager::SetCurrentLevel("level_0");
    const Ref<SceneObject> art = &SceneObject::Create("old art")->AddComponent<LevelTypeArt>()->object();
    const Ref<SceneObject> other = SceneObject::Create("not a level");
    LevelManager::LoadLevel("area1");
    EXPECT_FALSE(art);
    EXPECT_TRUE(other);
    other->Destroy();
}

/// The same, drawn, so that shaders are compiled and warmed up.
class DrawnRunTest : public RunTest {
protected:
    DrawnRunTest() : RunTest({.display = EngineOptions::Display::OffScreen}) { Window::SetDrawsEveryFrame(true); }

    /// A material of a plain shader of its own, of the colour given, waiting for the warm-up.
    static std::shared_ptr<Material> FlatMaterial(const std::string& path, std::string_view colour) {
        const std::string text = fmt::format(R"(
#pragma vertex
void main() {{ gl_Position = u_modelViewProjection * vec4(a_position, 1.0); }}
#pragma fragment
void main() {{ o_color = vec4({}, 1.0); }})",
                                             colour);
        return std::make_shared<Material>(Shader::FromText(text, path))->Copy();
    }
};

// The frames that load a scene over the one that it replaces compile none of the shaders that it brings: they wait
// for the state after, in which that scene lets go of what it held, rather than have the compiler's tables on top.
TEST_F(DrawnRunTest, AnArrivingScenesShadersWaitForTheSceneThatItReplacesToLetGo) {
    const auto compiled = [] { return GlDevice::Current()->statistics().shadersCompiled; };
    FlowManager::GoToGame();
    int framesArriving = 0;
    int compiledArriving = 0;
    int arrived = 0;  // compiled by the end of the last frame that loaded the scene
    for (int frame = 0; frame < 300 && (framesArriving == 0 || GameSceneManager::isLoading()); ++frame) {
        const bool arriving = GameSceneManager::sceneState() == ESceneState::LOADING;
        const int before = compiled();
        RunFrames();
        if (!arriving) continue;
        ++framesArriving;
        compiledArriving += compiled() - before;
        arrived = compiled();
    }
    EXPECT_GT(framesArriving, 0);
    EXPECT_EQ(compiledArriving, 0);
    ASSERT_TRUE(RunUntil([] { return !ShaderWarmUp::Waiting(); }));
    EXPECT_GT(compiled(), arrived);
}

// An area whose scenes name nothing to load opens without holding back a frame of the shaders' warm-up: a material
// that comes after it has its shader compiled in its first frame.
TEST_F(DrawnRunTest, AnAreaWithNothingToLoadHoldsBackNoFrameOfTheShadersWarmUp) {
    const auto compiled = [] { return GlDevice::Current()->statistics().shadersCompiled; };
    GameSceneController& run = StartRun();
    ASSERT_TRUE(RunUntil([] { return !ShaderWarmUp::Waiting(); }));
    run.SwitchArea("area2");
    ASSERT_TRUE(RunUntil([&] { return !run.isSwitchingArea(); }));
    const std::shared_ptr<Material> later = FlatMaterial("test/Later", "1.0, 0.0, 1.0");
    ASSERT_TRUE(ShaderWarmUp::Waiting());
    const int before = compiled();
    RunFrames();
    EXPECT_GT(compiled(), before);
}

TEST_F(DrawnRunTest, EachRunHoldsTheShadersThatItCompiledUntilItEnds) {
    for (int run = 0; run < 2; ++run) {
        StartRun();
        std::weak_ptr<const Shader> shader;
        {
            // As an area's material, which goes as the dragon leaves it.
            const std::shared_ptr<Material> area = FlatMaterial("test/Area", "0.0, 1.0, 0.0");
            shader = area->shader();
            ASSERT_TRUE(RunUntil([] { return !ShaderWarmUp::Waiting(); }));
        }
        RunFrames();
        EXPECT_FALSE(shader.expired()) << "run " << run;

        Messenger::Broadcast<MessengerEvents::PLAYER_DIED>();
        ASSERT_TRUE(RunUntil([] { return Scenes::Find(GameSceneController::RESULTS) != nullptr; }));
        FlowManager::GoToMenu();
        WaitForMenu();
        EXPECT_TRUE(shader.expired()) << "run " << run;
    }
}

}  // namespace
}  // namespace game
