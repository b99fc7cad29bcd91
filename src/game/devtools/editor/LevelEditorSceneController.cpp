/*
 * Runs a level for trying out, with the dragon and pets from the level editor's settings, on a
 * temporary profile. OnCreate switches the folders, creates the managers and fills the profile;
 * the WaitForProfile routine then waits for assets and data and activates the dragon. OnFrame
 * polls until dragon, profile and level are all there, calls StartTestRun once, and from then on
 * updates the world. A knocked-out player stops the clock and opens PopupLevelEditorSummary, whose
 * result comes back to the controller through the POPUP_CLOSED broadcast and either revives the
 * dragon or leaves the game.
 */
#include "game/devtools/editor/LevelEditorSceneController.h"

#include "engine/base/Files.h"
#include "engine/base/Numbers.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "game/app/ApplicationManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/LevelManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/debug/Assert.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/UIPoolManager.h"
#include "game/core/text/StringUtils.h"
#include "game/core/time/TimeUtils.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/DeveloperScene.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/devtools/profiler/ProfilerLoadScenesController.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fx/camera/GameCamera.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/hud/scoring/ChomvyLetters.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/collectibles/CollectiblesManager.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/entities/BubbledEntitySystem.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

constexpr int EDITOR_GAMES_PLAYED = 25;
constexpr std::string_view NO_PET = "none";

}  // namespace

DESCRIBE(LevelEditorSceneController, m_canvas)
DESCRIBE(PopupLevelEditorSummary, m_scoreLabel, m_timeLabel, m_coinsLabel, OnReviveButton, OnFinishButton)
DESCRIBE(TransformLock, m_positionLock, m_rotationLock, m_scaleLock, m_ignoreLock)

// LevelEditorSceneController

void LevelEditorSceneController::OnCreate() {
    // Remembered because the engine's other callbacks test it too: a refused scene has set nothing
    // up, so it must not start, update or tear down anything.
    m_refused = DeveloperScene::Refused(*this);
    if (m_refused) return;
    m_started = false;
    if (m_canvas) m_canvas->SetActive(true);
    // The order matters: the folders change before the managers read a profile from them, and the
    // profile is filled once its managers exist.
    MoveToScratchFolder();
    CreateManagers();
    SetUpProfile();
    GameSceneControllerBase::OnCreate();
}

void LevelEditorSceneController::MoveToScratchFolder() {
    // Everything that the editor's set-up changes (every pet, every lesson, the test skin) lands in a profile of
    // its own, which goes with the process: the player's saves and preferences are never opened.
    PersistenceFacade::instance()->LocalDriver()->FinishWriting();
    // What is still pending is written out while the folders are the player's own. Unloading after
    // the switch drops the values in memory, so that the next read comes from the scratch folder.
    Preferences::Flush();
    const Files::Path scratch = Files::MakeTemporaryFolder();
    Files::SetFolders(scratch / "user", scratch / "cache");
    Preferences::Unload();
}

void LevelEditorSceneController::CreateManagers() {
    ApplicationManager::CreateInstance();
    ControlPanel::CreateInstance();
    // The managers may exist already when the editor is opened from the game, so most of the steps
    // here test for that first.
    if (!GVAddressablesManager::Instance()->IsInitialized()) GVAddressablesManager::Instance()->Initialize();
    if (!ContentManager::ready()) {
        // Opened first: the texts are those of the language that the game would start in.
        ContentManager::InitContent(false);
        LocalizationManager::SharedInstance()->SetLanguage(ApplicationManager::StartLanguageSku());
    }
    if (!FirePropagationManager::isInstanceCreated()) FirePropagationManager::CreateInstance();
    if (!BubbledEntitySystem::isInstanceCreated()) BubbledEntitySystem::CreateInstance();
    if (!SpawnerManager::isInstanceCreated()) SpawnerManager::CreateInstance();
    if (!DecorationSpawnerManager::isInstanceCreated()) DecorationSpawnerManager::CreateInstance();
    // A fresh list of users, so that the profile is the scratch folder's and not one read before.
    UsersManager::CreateInstance(true);
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // The user object is a new one, so each manager that works on a user has to be handed it.
    DragonManager::SetupUser(user);
    MissionManager::SetupUser(user);
    EggManager::SetupUser(user);
    ChestManager::SetupUser(user);
    GameStoreManager::SharedInstance()->Initialize();
    PersistenceFacade::instance()->Reset();
    // The data may still be loading when this returns; WaitForProfile and OnFrame both wait for
    // IsLoadedInGame.
    PersistenceFacade::instance()->Sync_FromLaunchApplication({});

    const LevelEditorSettings& settings = LevelEditor::settings();
    // Any text other than "unlimited" selects the level editor's own limit.
    ParticleManager::instance()->setPoolLimits(settings.poolLimit == LevelEditorSettings::UNLIMITED
                                                   ? ParticleManager::PoolLimits::Unlimited
                                                   : ParticleManager::PoolLimits::LevelEditor);
    PoolManager::setPoolLimits(PoolManager::PoolLimits::Unlimited);
}

void LevelEditorSceneController::SetUpProfile() {
    const LevelEditorSettings& settings = LevelEditor::settings();
    UserProfile& user = *UsersManager::currentUser();
    user.EquipDisguise(settings.testDragon, settings.testSkin, true);
    // The slots are emptied first, so that the dragon carries the pets of the settings and none
    // from before.
    for (const std::string& pet : user.GetEquipedPets(settings.testDragon)) {
        if (!pet.empty()) user.UnequipPet(settings.testDragon, pet);
    }
    // Unlocked before the equipping below, since the settings may name any pet.
    for (const auto& pet : DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::PETS)) {
        user.petCollection()->UnlockPet(pet->sku());
    }
    for (const std::string& pet : settings.testPets) {
        if (!pet.empty() && pet != NO_PET) user.EquipPet(settings.testDragon, pet);
    }
    // Opened from the game, the editor finds the dragon's bundle loaded; opened first, the dragon waits for it.
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(settings.testDragon);
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    // When the assets are not ready or the template is not loaded, nothing happens here and
    // WaitForProfile loads the dragon later.
    if (dragon && assets.IsReady() && assets.LoadTemplate(dragon->gamePrefab())) LoadTestDragon();
}

void LevelEditorSceneController::LoadTestDragon() {
    DragonManager::LoadDragon(LevelEditor::settings().testDragon);
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) {
        // The dragon waits out of play. While it is inactive it is not registered as the player,
        // which keeps OnFrame from starting the run before WaitForProfile activates it.
        player->setPlayable(false);
        player->object().SetActive(false);
    }
}

void LevelEditorSceneController::OnStart() {
    if (!m_refused) StartRoutine(WaitForProfile());
}

Routine LevelEditorSceneController::WaitForProfile() {
    // The search includes inactive objects, so a dragon already loaded by SetUpProfile is found
    // and not loaded twice.
    if (!Scenes::FindComponent<DragonPlayer>(true)) {
        GVAddressablesManager& assets = *GVAddressablesManager::Instance();
        while (!assets.IsReady()) co_await NextFrame();
        if (const Shared<IDragonData> dragon = DragonManager::GetDragonData(LevelEditor::settings().testDragon)) {
            // Without an operation to wait for, the loop below ends at once and the loading is
            // tried straight away.
            const GVAddressablesManager::Op bundles = assets.LoadDependenciesAsync(dragon->gamePrefab());
            while (bundles && !bundles->isDone()) co_await NextFrame();
        }
        LoadTestDragon();
    }
    while (!PersistenceFacade::instance()->LocalDriver()->IsLoadedInGame) co_await NextFrame();
    // Changed after the wait, so that the steps and the number of games land in the loaded
    // profile.
    UserProfile& user = *UsersManager::currentUser();
    user.SetTutorialStepCompleted(TutorialStep::ALL);
    user.setGamesPlayed(EDITOR_GAMES_PLAYED);
    // A test dragon that the roster does not know leaves the profile's current dragon as it is.
    if (const Shared<IDragonData> dragon = DragonManager::GetDragonData(LevelEditor::settings().testDragon))
        user.CurrentDragon = dragon->sku();
    SceneController::SetMode(SceneMode::DEFAULT);
    // Found by a search because the inactive dragon is not registered. Once it is active, the
    // first of OnFrame's conditions can hold.
    if (const Ptr<DragonPlayer> player = Scenes::FindComponent<DragonPlayer>(true)) player->object().SetActive(true);
    // These instances are new, so the users set in CreateManagers have to be given again.
    ChestManager::CreateInstance();
    ChestManager::SetupUser(UsersManager::currentUser());
    EggManager::CreateInstance();
    EggManager::SetupUser(UsersManager::currentUser());
    CollectiblesManager::CreateInstance();
    CollectiblesManager::OnLevelLoaded();
    if (const Ptr<ChomvyLettersManager> letters = Scenes::FindComponent<ChomvyLettersManager>()) letters->Respawn();
}

void LevelEditorSceneController::OnFrame() {
    if (m_refused) return;
    if (!m_started) {
        // Tested each frame, because the three become true in no fixed order: the dragon is
        // registered, the profile is loaded and the level's scenes are in.
        if (InstanceManager::player() && PersistenceFacade::instance()->LocalDriver()->IsLoadedInGame && LevelReady())
            StartTestRun();
        // Until the run has started the clock stands still and no GAME_UPDATED goes out.
        return;
    }
    UpdateWorld();
    m_elapsedSeconds += Time::Delta();
    // The key flies the dragon in again. The creatures are asked for when the level has a spawner
    // layer, and go out further down.
    if (Input::WasPressed(Key::I)) {
        SpawnPlayer(true);
        m_introSpawnPending = Scenes::FindComponent<LevelTypeSpawners>() != nullptr;
    }
    // The intro's creatures go out once the dragon has flown in: while the camera still follows its intro from
    // off-screen, the spawners would count the spawn point as left behind and send nothing.
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (m_introSpawnPending && player && player->playable()) {
        // Cleared before the spawning, so that each press sends the creatures once.
        m_introSpawnPending = false;
        if (const Ptr<LevelTypeSpawners> spawners = Scenes::FindComponent<LevelTypeSpawners>())
            spawners->IntroSpawn(player->sku(), true);
    }
    Messenger::Broadcast<MessengerEvents::GAME_UPDATED>();
}

bool LevelEditorSceneController::LevelReady() const {
    // The level being tried is loaded into the editor's scene; the run starts once all of its scenes are in.
    const Ptr<ProfilerLoadScenesController> loader =
        object().scene() ? Scenes::FindComponent<ProfilerLoadScenesController>() : nullptr;
    // Without a loader there is nothing to wait for, and the level counts as ready.
    if (!loader) return true;
    // The spawner layer has to exist as well, not just the scenes' own report that they are
    // loaded.
    return loader->scenesAreLoaded() && !Scenes::busy() && Scenes::FindComponent<LevelTypeSpawners>();
}

// Needs a registered player, which OnFrame has tested just before; the pointer is used below
// without another test.
void LevelEditorSceneController::StartTestRun() {
    const LevelEditorSettings& settings = LevelEditor::settings();
    LevelManager::SetCurrentLevel(settings.levelSku);
    const std::string blood = SeasonManager::GetBloodParticlesName();
    // An empty name means that no season replaces the blood, so an override left from before is
    // switched off.
    blood.empty() ? ParticleManager::DisableBloodOverride() : ParticleManager::EnableBloodOverride(blood);
    ParticleManager::PreBuild();
    PoolManager::Build();
    // The offsets are kept as text: "90" gives 90, and text that is not a number gives 0.
    setProgressionOffsetSeconds(Numbers::ParseFloat(settings.progressionOffsetSeconds).value_or(0.f));
    setProgressionOffsetXP(Numbers::ParseInt(settings.progressionOffsetXP).value_or(0));
    const Ptr<DragonPlayer> player = InstanceManager::player();
    player->ResetStats(false, ReviveReason::UNKNOWN);
    if (settings.spawnAtCameraPos) {
        const Ptr<Camera> camera = Camera::Main();
        // The camera's depth is dropped to put the dragon on the plane of play: a camera at (120,
        // 35, -40) gives (120, 35, 0). Without a camera the start is the origin.
        const Vec3 at =
            camera ? Vec3{camera->transform().position().x, camera->transform().position().y, 0.f} : Vec3::zero;
        player->object().SetActive(true);
        player->transform().setPosition(at);
        // This way in has no flight from off-screen, so the dragon can be steered at once and the
        // game camera begins at the same place.
        player->setPlayable(true);
        if (const Ptr<GameCamera> gameCamera = InstanceManager::gameCamera()) gameCamera->Init(at);
    } else {
        SpawnPlayer(true);
    }
    InitLevelMap();
    DecorationManager::CreateInstance();
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    SpawnerManager::instance()->EnableSpawners();
    DecorationSpawnerManager::instance()->EnableSpawners();
    // The score and the clock restart just before GAME_STARTED, so that the time spent loading is
    // not counted.
    RewardManager::Reset();
    m_elapsedSeconds = 0.f;
    m_started = true;
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
}

void LevelEditorSceneController::OnEnable() {
    if (m_refused) return;
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, &LevelEditorSceneController::OnPlayerKo});
    // Closed popups arrive in OnBroadcastSignal, which is how the summary's answer gets back here.
    Broadcaster::AddListener(BroadcastEventType::POPUP_CLOSED, this);
}

void LevelEditorSceneController::OnDisable() {
    if (m_refused) return;
    // Sent while the two listeners below are still in place.
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
    Messenger::RemoveListener<MessengerEvents::PLAYER_KO>({this, &LevelEditorSceneController::OnPlayerKo});
    Broadcaster::RemoveListener(BroadcastEventType::POPUP_CLOSED, this);
}

void LevelEditorSceneController::OnPlayerKo(DamageType, Transform*) {
    // Freezes the game behind the popup. Reviving sets the scale back to 1, here for the button
    // and in the popup for a free revive.
    Time::setScale(0.f);
    PopupManager::OpenPopupInstant(PopupLevelEditorSummary::PATH);
}

void LevelEditorSceneController::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    // The base class sees each signal first, including those that this class ignores.
    GameSceneControllerBase::OnBroadcastSignal(eventType, info);
    if (eventType != BroadcastEventType::POPUP_CLOSED) return;
    // The cast holds for POPUP_CLOSED alone, so the event's type has to be tested before it.
    const auto& closed = static_cast<const PopupManagementInfo&>(info);
    const Ptr<PopupController> popup = closed.popupController.get();
    const Ptr<PopupLevelEditorSummary> summary = popup ? popup->GetComponent<PopupLevelEditorSummary>() : nullptr;
    // Other popups close during a run too, and must not revive the dragon or end the game.
    if (!summary) return;
    switch (summary->result()) {
        case PopupLevelEditorSummary::Result::REVIVE:
            // Time runs again before the dragon's stats are restored.
            Time::setScale(1.f);
            if (const Ptr<DragonPlayer> player = InstanceManager::player())
                player->ResetStats(true, ReviveReason::UNKNOWN);
            break;
        case PopupLevelEditorSummary::Result::FINISH: DeviceUtilsManager::SharedInstance()->ExitGame(); break;
        // A free revive closes the popup without choosing a result and has already set the time
        // scale itself, so nothing is left to do.
        case PopupLevelEditorSummary::Result::NONE: break;
    }
}

void LevelEditorSceneController::OnDestroy() {
    if (m_refused) return;
    // The run's pools are emptied before the base class takes its own parts down.
    FirePropagationManager::DestroyInstance();
    ParticleManager::Clear();
    PoolManager::Clear(true);
    UIPoolManager::Clear(true);
    GameSceneControllerBase::OnDestroy();
}

// PopupLevelEditorSummary

void PopupLevelEditorSummary::OnCreate() {
    DebugUtils::Assert(m_scoreLabel && m_timeLabel && m_coinsLabel, "Required field not initialized!", this);
    const Ptr<PopupController> popup = GetComponent<PopupController>();
    DebugUtils::Assert(popup, "Required component!", this);
    // The figures are taken before the opening animation, so the labels are filled by the time the
    // popup is seen.
    if (popup) popup->OnOpenPreAnimation.Add({this, &PopupLevelEditorSummary::OnOpenPreAnimation});
    Messenger::AddListener<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>(
        {this, &PopupLevelEditorSummary::OnPlayerPreFreeRevive});
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
}

void PopupLevelEditorSummary::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    Messenger::RemoveListener<MessengerEvents::PLAYER_PET_PRE_FREE_REVIVE>(
        {this, &PopupLevelEditorSummary::OnPlayerPreFreeRevive});
}

void PopupLevelEditorSummary::OnOpenPreAnimation() {
    const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
    // Kept as a snapshot, so that a later redraw shows the figures of the moment of opening.
    // Without a run the time is 0.
    m_figures = Figures{
        .score = RewardManager::score(), .seconds = run ? run->elapsedSeconds() : 0., .coins = RewardManager::coins()};
    ShowFigures();
}

void PopupLevelEditorSummary::ShowFigures() {
    // A change of language can come before the popup was ever opened, when there are no figures
    // yet.
    if (!m_figures) return;
    if (m_scoreLabel) m_scoreLabel->setText(StringUtils::FormatNumber(m_figures->score));
    if (m_timeLabel) {
        m_timeLabel->setText(TimeUtils::FormatTime(m_figures->seconds, TimeUtils::EFormat::ABBREVIATIONS, 2,
                                                   TimeUtils::EPrecision::MINUTES));
    }
    if (m_coinsLabel) m_coinsLabel->setText(StringUtils::FormatNumber(m_figures->coins));
}

void PopupLevelEditorSummary::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    // The formatted numbers and times depend on the language, so the same snapshot is written out
    // again.
    if (eventType == BroadcastEventType::LANGUAGE_CHANGED) ShowFigures();
}

void PopupLevelEditorSummary::OnReviveButton() {
    // Set before closing, because the controller reads the result when it hears that the popup has
    // closed.
    m_result = Result::REVIVE;
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

void PopupLevelEditorSummary::OnFinishButton() {
    // As with reviving, the result has to be in place before Close.
    m_result = Result::FINISH;
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

void PopupLevelEditorSummary::OnPlayerPreFreeRevive() {
    // A pet's free revive needs no answer from the user: time runs again and the popup goes away
    // by itself.
    Time::setScale(1.f);
    if (const Ptr<PopupController> popup = GetComponent<PopupController>()) popup->Close(true);
}

}  // namespace game
