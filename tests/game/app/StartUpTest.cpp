/*
 * Follows the game from its launch to the menu and through the scene switches after it, by running
 * frames and reading the state of the loading scene, the managers and the loaded assets.
 * LaunchTest and DrawnLaunchTest put the start off so that a test can set the device, the server
 * or packaged files first; the plain StartedGameFixture aliases begin with the game running. Much
 * of what is checked is order in time: what is read while the loading bar still fills, what is let
 * go by the menu, and what outlives a restart of the flow. The last tests feed touches, tilt,
 * mouse, keys and pad to GameInput.
 */
#include "engine/audio/AudioController.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameInput.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/app/run/LevelManager.h"
#include "game/app/startup/CountryCheck.h"
#include "game/app/startup/LoadingSceneController.h"
#include "game/app/startup/SceneWarmUp.h"
#include "game/assets/bundles/AssetBundlesManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/AppEvents.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/panel/CPConsoleTab.h"
#include "game/fx/audio/MusicController.h"
#include "game/menus/goals/MissionPill.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/meta/rewards/chests/ChestViewController.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/backend/Backend.h"

namespace game {
namespace {

using testing::ElementsAre;

// Start::Later leaves the launch to the test, which can then change the device, the backend or the
// packaged files before it loads SC_Loading or calls StartGame.
class LaunchTest : public StartedGameFixture {
protected:
    LaunchTest() : StartedGameFixture(Start::Later) {}
};

TEST_F(LaunchTest, AnUnsupportedDeviceStopsAtItsPopup) {
    // 1 << 20 bytes is one mebibyte, far too little memory for the game to accept the device.
    Device::SetFacts({.memoryBytes = 1 << 20});
    Scenes::LoadNow("SC_Loading");
    RunFor(3);
    EXPECT_EQ(Scenes::FindComponent<LoadingSceneController>()->state(),
              LoadingSceneController::State::WAITING_SAVE_FACADE);
    const Ptr<IPopupMessage> popup = PopupManager::openedPopups().at(0)->GetComponent<IPopupMessage>();
    // Confirming opens a link and leaves the popup usable, so the same popup can then be
    // cancelled, which asks the engine to quit.
    popup->OnConfirm();
    EXPECT_THAT(Device::LastLink(), testing::EndsWith("com.zekt.Ploskfin"));
    popup->OnCancel();
    RunFor(1);
    EXPECT_TRUE(Engine::quitRequested());
}

TEST_F(LaunchTest, TheCountryCheckWaitsForTheServersAnswerAndNotForItsTimeOut) {
    CountryCheck check;
    check.Start();
    EXPECT_FALSE(check.Update()) << "the answer is still on its way";
    // The limit of 90 is in frames: at 30 frames a second they make the three seconds of the
    // message. Each frame polls Update, which turns true once the answer is in.
    EXPECT_TRUE(RunUntil([&] { return check.Update(); }, 90)) << "within three seconds of the fifteen it would wait";
}

TEST_F(LaunchTest, ASceneOpenedOutOfOrderGoesThroughStartUp) {
    // The stray scene holds nothing but a SceneController, so if the menu is reached from here, it
    // is that controller which sent the game through start-up.
    Package("SC_Stray.scene", R"({"children": {"controller": {"components": {"SceneController": {}}}}})");
    Scenes::LoadNow("SC_Stray");
    WaitForMenu();
    RunFor(1);
    EXPECT_EQ(PersistencePrefs::ServerLanguage(), "lang_chinese");
}

TEST_F(LaunchTest, AWarmUpLoadsTheFilesThatASceneNamesButMakesNoObjectOfATemplate) {
    PackageTemplate("Test/PF_Tip", "{'components': {}}");
    PackageTemplate("Test/PF_Other", "{'components': {}}");
    // Each field tries another kind of text: a picture, two templates, a path with no file, a path
    // to an object of the scene and plain words. Those that name no file must not be counted as
    // loaded.
    Package("SC_Warm.scene", TestJson(R"({'children': {'bar': {'components': {
        'Image': {'sprite': 'UI/Kit/bar_back'},
        'Tips': {'tip': 'Test/PF_Tip', 'other': 'Test/PF_Other', 'missing': 'No/Such/File', 'near': '/bar', 'label': 'Loading files'}}}}})")
                                 .ToString());
    const auto isLive = [](std::string_view path) {
        return std::ranges::any_of(Resources::Live(), [&](const auto& asset) { return asset->path() == path; });
    };
    ASSERT_FALSE(isLive("UI/Kit/bar_back"));

    SceneWarmUp warmUp;
    warmUp.Add("SC_Warm");
    EXPECT_FALSE(warmUp.done());
    warmUp.Step(60.0);
    EXPECT_TRUE(warmUp.done());
    // Only the picture counts: the two templates are passed over, since this warm-up was given no
    // function to pick them.
    EXPECT_EQ(warmUp.loaded(), 1u);
    EXPECT_TRUE(isLive("UI/Kit/bar_back"));
    EXPECT_FALSE(isLive("Test/PF_Tip"));

    // For a level, whose spawners make their pools as soon as it shows, the templates that it picks load too, but
    // still make nothing in the scene.
    SceneWarmUp withTemplates([](std::string_view name) { return name == "Test/PF_Tip"; });
    withTemplates.Add("SC_Warm");
    withTemplates.Step(60.0);
    // The picture counts again though it is live already, and PF_Tip, the one template picked,
    // makes two.
    EXPECT_EQ(withTemplates.loaded(), 2u);
    EXPECT_TRUE(isLive("Test/PF_Tip"));
    EXPECT_FALSE(isLive("Test/PF_Other"));
    EXPECT_FALSE(Scenes::FindObject("PF_Tip"));

    // A model that a scene names has the materials of its meshes loaded with it, for its objects to find; and a file
    // that the scene's code loads, which its document does not name, is loaded when it is given, a template too.
    Package("SC_WarmModel.scene", TestJson("{'children': {'islet': {'model': 'look/islet'}}}").ToString());
    ASSERT_FALSE(isLive("World/Ground"));
    SceneWarmUp withModel;
    withModel.Add("SC_WarmModel");
    withModel.AddFile("Test/PF_Other");
    withModel.Step(60.0);
    EXPECT_TRUE(withModel.done());
    // One of the three is the template given by AddFile; the other two come with the model, as the
    // scene names nothing else.
    EXPECT_EQ(withModel.loaded(), 3u);
    EXPECT_TRUE(isLive("World/Ground"));
    EXPECT_TRUE(isLive("Test/PF_Other"));
    EXPECT_FALSE(Scenes::FindObject("PF_Other"));

    SceneWarmUp none;
    none.Add("SC_NoSuchScene");
    // A scene that does not exist adds no work, so the warm-up is done without a single Step.
    EXPECT_TRUE(none.done());
}

/// Whether a clip of that path is loaded.
bool IsLive(const std::string& path) {
    return std::ranges::any_of(Resources::Live(), [&](const auto& asset) { return asset->path() == path; });
}

TEST_F(LaunchTest, TheMenusMusicIsMeasuredWhileTheBarFillsAndNotKept) {
    // The menu's music reads the length of every track as it is made, which cost its first frame several
    // milliseconds a track: the lengths are read while the bar fills instead, and the tracks are not kept for them,
    // since the menu plays one at a time.
    const auto tracks = AudioController::ItemsOf(MusicController::AMBIENCE_CATEGORY_MUSIC);
    // Two tracks at least, so that reading every length differs from reading just the one that the
    // menu plays.
    ASSERT_GE(tracks.size(), 2u);
    const auto measured = [&] {
        return std::ranges::all_of(tracks, [](const AudioItem* track) { return track->knownLength.has_value(); });
    };
    ASSERT_FALSE(measured());
    Scenes::LoadNow("SC_Loading");
    ASSERT_TRUE(RunUntil(measured));
    // The save is still being waited for at this moment, which shows that the lengths were read
    // before loading ended and not by the menu.
    EXPECT_EQ(Scenes::FindComponent<LoadingSceneController>()->state(),
              LoadingSceneController::State::WAITING_SAVE_FACADE);
    // Drops what nothing holds any more, so that a clip still live afterwards would be one that
    // something keeps.
    Resources::UnloadUnused();
    for (const AudioItem* track : tracks) {
        EXPECT_GT(*track->knownLength, 0.f) << track->id;
        EXPECT_FALSE(IsLive(track->clips.front())) << track->id;
    }
}

TEST_F(LaunchTest, TheMenusMissionIconsAndChestViewAreReadWhileTheBarFills) {
    // The menu's mission pills load the icons of the active missions, and its chest slots the chest's view, as the
    // menu wakes after the bar: they are read while it fills, and the pills show those very pictures.
    const auto live = [](std::string_view path) {
        const std::vector<std::shared_ptr<Asset>> assets = Resources::Live();
        return std::ranges::any_of(assets, [&](const auto& asset) { return asset->path() == path; });
    };
    Scenes::LoadNow("SC_Loading");
    const auto state = [] { return Scenes::FindComponent<LoadingSceneController>()->state(); };
    ASSERT_TRUE(RunUntil([&] { return state() == LoadingSceneController::State::DONE; }));
    std::vector<std::string> icons;
    for (const MissionDifficulty difficulty : MISSION_DIFFICULTIES) {
        const Shared<Mission> mission = MissionManager::GetMission(difficulty);
        // Only active missions with a definition count. One whose icon has no picture is listed as
        // "none", which then fails the check for live files instead of being skipped.
        if (mission && mission->def() && mission->state() == MissionState::ACTIVE)
            icons.push_back(BaseIcon::PicturePathOf(mission->def()->Get("icon")).value_or("none"));
    }
    ASSERT_FALSE(icons.empty());
    for (const std::string& icon : icons) EXPECT_TRUE(live(icon)) << icon;
    EXPECT_TRUE(live(ChestViewController::TEMPLATE_PATH));

    WaitForMenu();
    std::vector<std::string> shown;
    for (const MissionPill* pill : Scenes::FindComponents<MissionPill>(true))
        for (const Image* image : pill->object().GetComponentsInChildren<Image>(true))
            if (image->sprite()) shown.push_back(image->sprite()->path());
    for (const std::string& icon : icons) EXPECT_THAT(shown, testing::Contains(icon));
}

using MenuMemoryTest = StartedGameFixture;

TEST_F(MenuMemoryTest, TheMenuHoldsOnlyTheTrackThatItPlaysAndARunNone) {
    // Every track held at the menu was 5 MB more all through it and at the top of each run's start, where the menu
    // and the run's scene are both loaded.
    const auto tracks = AudioController::ItemsOf(MusicController::AMBIENCE_CATEGORY_MUSIC);
    const auto held = [&] {
        std::vector<std::string> ids;
        for (const AudioItem* track : tracks)
            if (IsLive(track->clips.front())) ids.push_back(track->id);
        return ids;
    };
    RunFor(1);
    const Ptr<MusicController> music = InstanceManager::musicController();
    ASSERT_TRUE(music);
    ASSERT_EQ(music->Music_CurrentKey(), "gv_menu_music");
    EXPECT_THAT(held(), ElementsAre("gv_menu_music"));
    EXPECT_EQ(music->Music_Lengths()->size(), tracks.size());

    StartRun();
    EXPECT_THAT(held(), ElementsAre(InstanceManager::musicController()->Music_CurrentKey()));
}

/// The same, drawn, so that shaders are compiled and warmed up.
class DrawnLaunchTest : public StartedGameFixture {
protected:
    DrawnLaunchTest() : StartedGameFixture(Start::Later, {.display = EngineOptions::Display::OffScreen}) {
        Window::SetDrawsEveryFrame(true);
    }
};

TEST_F(DrawnLaunchTest, ShadersAreWarmedUpOnlyOnceTheBarFills) {
    // Until the bar begins to fill, every frame keeps the player waiting: the loading screen's draws compile what
    // they draw, and the other ways of drawing its materials are warmed up while the bar fills, along with the
    // menu's.
    Scenes::LoadNow("SC_Loading");
    const DrawStatistics before = Graphics::Statistics();
    const auto state = [] { return Scenes::FindComponent<LoadingSceneController>()->state(); };
    ASSERT_TRUE(RunUntil([&] { return state() == LoadingSceneController::State::WAITING_ADDRESSABLES; }));
    EXPECT_GT(Graphics::Statistics().shadersCompiled, before.shadersCompiled);
    EXPECT_EQ(Graphics::Statistics().warmUps, before.warmUps);
    // Both halves are needed: nothing is waiting before the first warm-up is asked for, and a
    // first warm-up may be done while others still wait.
    ASSERT_TRUE(RunUntil([] { return Graphics::Statistics().warmUps > 0 && !ShaderWarmUp::Waiting(); }));
    EXPECT_EQ(state(), LoadingSceneController::State::WAITING_SAVE_FACADE);
}

TEST_F(DrawnLaunchTest, TheMenusDragonIsMadeReadyWhileTheBarFillsAndItsBundleIsLeftAsItWas) {
    // The menu opens on the player's dragon, from a bundle that it loads only then, and with the veil that its code
    // makes to dim the dragons: their models and materials were read, and their shaders compiled and warmed up, in
    // the menu's first frame, some 30 ms after the bar had filled. They are ready as the bar ends now, and the menu
    // draws with them.
    const auto live = [](std::string_view path) {
        const std::vector<std::shared_ptr<Asset>> assets = Resources::Live();
        const auto found = std::ranges::find_if(assets, [&](const auto& asset) { return asset->path() == path; });
        return found == assets.end() ? nullptr : *found;
    };
    Scenes::LoadNow("SC_Loading");
    const auto state = [] { return Scenes::FindComponent<LoadingSceneController>()->state(); };
    ASSERT_TRUE(RunUntil([&] { return state() == LoadingSceneController::State::DONE; }));
    EXPECT_TRUE(live("dragons/dragon_baby"));
    EXPECT_TRUE(live("UI/CameraDarkScreen"));
    // Holding this shared pointer keeps the shader in being until the end, so the comparison at
    // the menu is with this very object and not with a new one at the same address.
    const std::shared_ptr<Asset> shader = live("World/Dragon");
    ASSERT_TRUE(shader);
    // The dragon's model stays live after the bundle it came from is put away; the two checks here
    // would fail if the bundle were left open for the menu.
    EXPECT_FALSE(AssetBundlesManager::Instance()->IsAssetBundleLoaded("dragons"));
    EXPECT_FALSE(Resources::Exists("Game/Dragons/PF_DragonCrocodile"))
        << "the files of a bundle read for the bar are put away";

    WaitForMenu();
    const auto shown = [] {
        for (const MenuDragonLoader* loader : Scenes::FindComponents<MenuDragonLoader>())
            if (loader->dragonInstance() && loader->dragonSku() == "dragon_baby") return loader->dragonInstance();
        return Ptr<MenuDragonPreview>();
    };
    ASSERT_TRUE(RunUntil([&] { return shown() != nullptr; }));
    const Ptr<Renderer> body = shown()->GetComponentInChildren<Renderer>(true);
    ASSERT_TRUE(body && body->sharedMaterial());
    // The same shader object means that the menu's dragon is drawn with what was made ready under
    // the bar, and that no second one was loaded.
    EXPECT_EQ(body->sharedMaterial()->shader(), shader);
}

TEST_F(LaunchTest, ServerSettingsWaitForTheNextLaunchAndBadOnesNeverCome) {
    using Fault = standin::Backend::Fault;
    // With status 200, the fault is only a way to choose the body: this one path answers with a
    // good adTimeout and a particles value that will be refused.
    standin::Backend::current()->SetFault({.kind = Fault::Kind::Status,
                                           .only = "/api/settings/get",
                                           .status = 200,
                                           .body = R"({"adTimeout": 8, "particles": "lots"})"});
    StartGame();
    ASSERT_TRUE(RunUntil([] { return !ServerFeatureSettings::CachedGameSettings().isNone(); }));
    // The answer has come and is cached, yet the running game keeps its 5 until the settings are
    // created again.
    EXPECT_EQ(FeatureSettingsManager::GetAdTimeout(), 5);
    // Only the setting that passed is stored; particles was dropped by itself and did not take
    // adTimeout with it.
    EXPECT_EQ(ServerFeatureSettings::CachedGameSettings(), TestJson("{'adTimeout': 8}"));
    // Stands for the next launch: the new instance starts from the cached settings and so gives 8.
    FeatureSettingsManager::CreateInstance(true);
    EXPECT_EQ(FeatureSettingsManager::GetAdTimeout(), 8);
}

TEST_F(LaunchTest, ASplashPictureWaitsForTheQualitySettings) {
    const Ptr<SceneObject> splash =
        MakeTemplate("{'rect': {}, 'components': {'Image': {}, 'DragonSplashEnable': {}}}").Instantiate();
    RunFrames(3);
    ASSERT_FALSE(FeatureSettingsManager::IsFeatureSettingsApplied());
    EXPECT_FALSE(splash->GetComponent<Image>()->enabled());
    FeatureSettingsManager::instance()->ApplyCurrentFeatureSetting(false);
    ASSERT_TRUE(FeatureSettingsManager::IsFeatureSettingsApplied());
    RunFrames(1);
    EXPECT_TRUE(splash->GetComponent<Image>()->enabled());
}

using StartedGameTest = StartedGameFixture;

TEST_F(StartedGameTest, ARestartOfTheFlowReplacesTheSessionsManagersOnly) {
    // A Ref turns false once its object is destroyed, which is how the checks below tell a
    // replaced manager from one that stayed.
    const Ref<DragonManager> dragons = DragonManager::instance();
    const Ref<LevelManager> levels = LevelManager::instance();
    ApplicationManager::instance()->setNeedsToRestartFlow(true);
    // The loading scene has to be seen first: until the restart begins the old menu is still
    // there, and a wait for the menu alone could end at once.
    ASSERT_TRUE(RunUntil([] { return Scenes::Find("SC_Loading") != nullptr; }));
    WaitForMenu();
    EXPECT_FALSE(dragons);
    EXPECT_TRUE(levels);
    EXPECT_TRUE(DragonManager::IsDragonOwned("dragon_baby"));
}

TEST_F(StartedGameTest, TheTitleFilesEveryEventModifierOnceAnApplicationRun) {
    const auto rows =
        DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::LIVE_EVENTS_MODIFIERS);
    ASSERT_FALSE(rows.empty());
    const auto& live = InstanceManager::liveEventModifiers();
    const auto& dragons = InstanceManager::dragonModifiers();
    // The two maps together are as large as the definitions list, so each modifier is filed under
    // one of them and none is left out.
    EXPECT_EQ(live.size() + dragons.size(), rows.size());
    ASSERT_TRUE(dragons.contains("mod_dragon_speed"));
    EXPECT_EQ(dragons.at("mod_dragon_speed")->type(), "dragon");
    // An entry may be null here and still counts towards the total above; one that is set must not
    // be of the dragon type.
    for (const auto& [sku, modifier] : live) EXPECT_TRUE(!modifier || modifier->type() != "dragon") << sku;
    // Kept only to compare addresses after the restart. The same address shows that the modifiers
    // were not made a second time.
    const Modifier* const speed = dragons.at("mod_dragon_speed").get();
    ApplicationManager::instance()->setNeedsToRestartFlow(true);
    ASSERT_TRUE(RunUntil([] { return Scenes::Find("SC_Loading") != nullptr; }));
    WaitForMenu();
    EXPECT_EQ(InstanceManager::dragonModifiers().at("mod_dragon_speed").get(), speed);
}

TEST_F(StartedGameTest, AControllerGoneAfterTheNextCameLeavesTheNextCurrentAndTheLastGoneLeavesNone) {
    ASSERT_TRUE(InstanceManager::sceneController());
    const Ptr<SceneController> first = SceneObject::Create("first")->AddComponent<SceneController>();
    const Ptr<SceneController> next = SceneObject::Create("next")->AddComponent<SceneController>();
    EXPECT_EQ(InstanceManager::sceneController(), next);
    first->object().DestroyNow();
    EXPECT_EQ(InstanceManager::sceneController(), next);
    next->object().DestroyNow();
    // With the current one gone there is none: neither the menu's controller, seen at the top, nor
    // an earlier one is taken back.
    EXPECT_FALSE(InstanceManager::sceneController());
}

TEST_F(StartedGameTest, PausingSavesTheProfile) {
    UsersManager::currentUser()->highScore = 1234;
    Engine::SetPaused(true);
    // Changes the score in memory after the save, so that 1234 can come back only from what the
    // pause stored.
    UsersManager::currentUser()->highScore = 1;
    PersistenceFacade::instance()->Sync_FromLaunchApplication({});
    EXPECT_EQ(UsersManager::currentUser()->highScore, 1234);
}

TEST_F(StartedGameTest, AResizedWindowIsAnnouncedOnce) {
    std::vector<Vec2> sizes;
    Messenger::AddListener<MessengerEvents::DEVICE_RESOLUTION_CHANGED>([&](Vec2 size) { sizes.push_back(size); });
    Screen::SetSize(1024, 768);
    // Two seconds leave time for a second announcement, which would show up as another entry in
    // sizes.
    RunFor(2);
    EXPECT_THAT(sizes, ElementsAre(Vec2(1024, 768)));
}

/// Started from a friend's invitation.
class LinkedLaunchTest : public StartedGameFixture {
protected:
    LinkedLaunchTest()
        : StartedGameFixture(
              Start::Later,
              // The link last, with nothing after it.
              {.arguments = {"--window", "800x600", "--link", "https://gorv.land/invite?referrer=friend7&empty=&x"}}) {}
};

TEST_F(LinkedLaunchTest, TheLinkThatStartedTheGameIsHandedOnWithItsParameters) {
    std::vector<std::map<std::string, std::string>> heard;
    // Added before StartGame, since the link is announced in the course of the launch.
    Messenger::AddListener<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(
        [&heard](const std::map<std::string, std::string>& parameters) { heard.push_back(parameters); });
    StartGame();
    WaitForMenu();
    // Announced once, with referrer alone: empty= and x carry no value and are left out.
    EXPECT_EQ(heard, (std::vector<std::map<std::string, std::string>>{{{"referrer", "friend7"}}}));
}

class SceneSwitchTest : public StartedGameFixture {
protected:
    // Two empty scenes are enough to switch between. The listener notes each scene as it is
    // announced, so m_loaded gives both the order and any repeat.
    SceneSwitchTest() {
        for (const char* name : {"SC_One", "SC_Two"}) Package(fmt::format("{}.scene", name), "{}");
        Messenger::AddListener<MessengerEvents::SCENE_LOADED>(
            [this](const std::string& name) { m_loaded.push_back(name); });
    }

    std::vector<std::string> m_loaded;
};

TEST_F(SceneSwitchTest, ASwitchTakesOneStateAFrame) {
    using enum ESceneState;
    std::vector<ESceneState> states;
    Messenger::AddListener<MessengerEvents::SCENE_STATE_CHANGED>(
        [&](ESceneState, ESceneState to) { states.push_back(to); });
    // The first name is the scene to reach and the second the loading scene in between, which is
    // why SC_Two passes through without being noted in m_loaded.
    GameSceneManager::SwitchScene("SC_One", "SC_Two");
    RunFrames(30);
    EXPECT_THAT(states, ElementsAre(RESET, PRELOAD, LOADING_LOADING_SCENE, UNLOADING, LOADING, UNLOADING_LOADING_SCENE,
                                    POSTLOAD, READY, RUN));
    EXPECT_THAT(m_loaded, ElementsAre("SC_One"));
    EXPECT_EQ(GameSceneManager::prevScene(), "SC_Menu");
}

TEST_F(SceneSwitchTest, ARequestDuringALoadIsServedAfterIt) {
    FlowManager::SwitchScene("SC_One");
    // The second request has to arrive while the first is in LOADING; before or after that, the
    // test would show another case.
    ASSERT_TRUE(RunUntil([] { return GameSceneManager::sceneState() == ESceneState::LOADING; }));
    FlowManager::SwitchScene("SC_Two");
    RunFrames(30);
    EXPECT_THAT(m_loaded, ElementsAre("SC_One", "SC_Two"));
}

TEST_F(SceneSwitchTest, TheSceneAlreadyOnItsWayIsNotAskedForAgain) {
    FlowManager::SwitchScene("SC_One");
    ASSERT_TRUE(RunUntil([] { return GameSceneManager::sceneState() == ESceneState::LOADING; }));
    FlowManager::SwitchScene("SC_One");
    RunFrames(30);
    EXPECT_THAT(m_loaded, ElementsAre("SC_One"));
    EXPECT_EQ(GameSceneManager::prevScene(), "SC_Menu");
}

TEST_F(SceneSwitchTest, ASceneThatCannotBeLoadedIsNotAnnounced) {
    FlowManager::SwitchScene("SC_Nowhere");
    RunFrames(30);
    EXPECT_TRUE(TakeError("SC_Nowhere"));
    EXPECT_THAT(m_loaded, testing::IsEmpty());
    EXPECT_FALSE(GameSceneManager::isLoading());
    // After the failure the next scene falls back to the one the game was in.
    EXPECT_EQ(GameSceneManager::nextScene(), "SC_Menu");
}

using OutsideProductionTest = ContentFixture;

TEST_F(OutsideProductionTest, TheCheatsTheConsoleAndTheCornerGestureWork) {
    launcher::StandIns::SelectEnvironment("dev");
    DebugSettings::showXpBar.Set(true);
    EXPECT_TRUE(DebugSettings::showXpBar());
    ControlPanel::Log("hello");
    EXPECT_THAT(CPConsoleTab::logs().back().message, testing::EndsWith("hello"));

    const Ptr<SceneObject> panel = MakeTemplate(R"({'components': {'ControlPanel': {'panel': 'panel'}},
        'children': {'panel': {'active': false, 'rect': 'fill'}}})")
                                       .Instantiate()
                                       ->Find("panel");
    // The finger stays down in the corner: nothing shows after 2.8 seconds, and at 3.2 the panel
    // is open, so the hold needed lies between the two.
    Input::Inject(input::Finger{.position = Vec2(10, Screen::Height() - 10)});
    RunFor(2.8);
    EXPECT_FALSE(panel->activeSelf());
    RunFor(0.4);
    EXPECT_TRUE(panel->activeSelf());
}

using GameInputTest = EngineTest;

TEST_F(GameInputTest, AFingerIsPressedHeldAndReleased) {
    // The control method is static and would carry over to later tests, so it is put back at the
    // end.
    const ControlMethod before = GameInput::m_controlMethod;
    GameInput::m_controlMethod = ControlMethod::touch;
    std::vector<TouchState> states;
    std::vector<bool> touching, tapped;
    for (const bool down : {true, true, false}) {
        Input::Inject(input::Finger{.position = Vec2(100, 200), .down = down});
        // One frame for each step, because pressed and held differ only in whether the finger was
        // down the frame before.
        RunFrames();
        states.push_back(GameInput::CheckTouchState(0));
        touching.push_back(GameInput::GetTouchPositionForID(0));
        tapped.push_back(GameInput::GetTapPosition());
    }
    EXPECT_THAT(states, ElementsAre(TouchState::pressed, TouchState::held, TouchState::released));
    EXPECT_THAT(touching, ElementsAre(true, true, false));
    EXPECT_THAT(tapped, ElementsAre(true, false, false)) << "a tap is the frame a finger lands";
    EXPECT_EQ(GameInput::touchPosition()[0], Vec2(100, 200));
    EXPECT_EQ(GameInput::CheckTouchState(1), TouchState::none);
    EXPECT_FALSE(GameInput::GetTouchPositionForID(1));
    GameInput::m_controlMethod = before;
}

TEST_F(GameInputTest, TiltSteersFromTheRestPosition) {
    const Ptr<GameInput> steering = Make<GameInput>();
    // A vector of length 1, as 0.36 + 0.64 = 1. Before calibration this pose counts as a full
    // lean.
    Input::Inject(input::Tilt{{0.f, -0.6f, -0.8f}});
    RunFor(4);
    EXPECT_NEAR(std::hypot(steering->tiltX(), steering->tiltY()), 1.f, 0.001f);
    // Makes the present pose the rest position, so the same tilt then steers by nothing.
    steering->CalibrateTilt();
    RunFrames();
    EXPECT_NEAR(std::hypot(steering->tiltX(), steering->tiltY()), 0.f, 0.001f);
    // A slight lean steers a little: a hundredth of a turn's half, softened below the soft tilt, scaled by sensitivity.
    Input::Inject(input::Tilt{Vec3(0.f, -0.6f, -0.8f) + Vec3(0.6f, 0.f, 0.f) * 0.01f});
    RunFor(4);
    const float lean = std::hypot(steering->tiltX(), steering->tiltY());
    EXPECT_GT(lean, 0.001f);
    EXPECT_LT(lean, 0.05f);
    // Past the soft tilt, the steering grows as the lean does: about a twentieth of a half turn steers three quarters.
    Input::Inject(input::Tilt{Vec3(0.16f, -0.6f, -0.8f)});
    RunFor(4);
    // Adding 0.16 sideways turns the unit vector by atan(0.16), about 9.1 degrees, or 0.05 of a
    // half turn.
    EXPECT_NEAR(std::hypot(steering->tiltX(), steering->tiltY()), 0.75f, 0.02f);

    // A sensitivity is taken only between 0 and 1.
    for (const auto& [set, kept] : {std::pair{0.5f, 0.5f}, {1.f, 1.f}, {1.5f, 1.f}, {0.f, 0.f}, {-0.1f, 0.f}}) {
        // The order of the cases matters: 1.5 follows 1 and -0.1 follows 0, so a value out of
        // range leaves the one set just before.
        steering->setTiltSensitivity(set);
        EXPECT_EQ(steering->tiltSensitivity(), kept) << set;
    }
}

// Off a touch screen, the mouse steers away from the middle, slowing near it, and the space bar or the pad boosts.
TEST_F(GameInputTest, OffATouchScreenTheMouseSteersAndTheSpaceBarOrThePadBoosts) {
    const Ptr<GameInput> steering = Make<GameInput>();
    const ControlMethod before = GameInput::m_controlMethod;
    GameInput::m_controlMethod = ControlMethod::mouse;
    const Vec2 size = Screen::Size();
    // The offsets are fractions of the screen, so the results do not depend on its size: 0.0005 of
    // the width gives 0.09 and 0.001 of the height gives 0.18, 180 times each.
    Input::Inject(input::MouseMove{size / 2.f + Vec2(size.x * 0.0005f, size.y * 0.001f)});
    RunFrames();
    EXPECT_NEAR(steering->tiltX(), 0.09f, 1e-3f);
    EXPECT_NEAR(steering->tiltY(), 0.18f, 1e-3f);
    // The dampening is the distance from the middle over 9% of the screen's height. On a screen of
    // 1000 by 1000 that is 1.118 / 90, about 0.012, so this close to the middle little speed is
    // left.
    EXPECT_NEAR(steering->mouseSpeedDampen(), std::hypot(0.0005f * size.x, 0.001f * size.y) / (0.09f * size.y), 1e-3f);

    EXPECT_FALSE(GameInput::GetTouchPositionForID(0));
    Input::Inject(input::KeyChange{Key::Space});
    RunFrames();
    EXPECT_TRUE(GameInput::GetTouchPositionForID(0));
    Input::Inject(input::KeyChange{Key::Space, false});
    RunFrames();
    EXPECT_FALSE(GameInput::GetTouchPositionForID(0));
    Input::Inject(input::PadPlug{});
    Input::Inject(input::PadChange{});
    RunFrames();
    EXPECT_TRUE(GameInput::GetTouchPositionForID(0));
    EXPECT_TRUE(GameInput::GetTapPosition());
    GameInput::m_controlMethod = before;
}

}  // namespace
}  // namespace game
