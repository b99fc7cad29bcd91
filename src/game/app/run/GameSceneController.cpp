/*
 * Drives a run as a state machine, from its loading to its results. OnFrame ticks the current
 * state, and ChangeState does the work between two states through LeaveState and EnterState:
 * DELAY, LOADING_LEVEL, ACTIVATING_LEVEL, COUNTDOWN, RUNNING, FINISHED, then the end state that
 * ChooseEndState picks. The timed states share m_timer, which is set anew for each of them.
 * m_levelLoader serves the first load and, while m_switchingArea is set, a change of area in
 * mid-run. DismantleRun takes the run apart on the way to the results scene or the menu.
 */
#include "game/app/run/GameSceneController.h"
#include "game/bosses/bonus/BonusController.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Guard.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/device/Window.h"
#include "engine/input/Input.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/view/ShaderWarmUp.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/GameAds.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FlowManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/ActiveTournament.h"
#include "game/app/run/LevelManager.h"
#include "game/app/run/RunReports.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/bosses/BossCampaign.h"
#include "game/bosses/boss/BossController.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/core/events/BossEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/pools/PoolManager.h"
#include "game/core/pools/UIPoolManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/devtools/cheats/CPModifiers.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/fx/ambience/FogManager.h"
#include "game/fx/audio/MusicController.h"
#include "game/fx/particles/CulledParticles.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/hud/popups/PopupPauseBase.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/hud/time/TimeScaleController.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/menus/GameVars.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/results/ResultsSceneController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/world/collectibles/CollectiblesManager.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

// Seconds from the end of a run to its results.
constexpr float END_DELAY = 0.0125f;
constexpr float END_DELAY_AFTER_DEATH = 0.5f;
/// Of each frame while the loaded level waits out its shortest loading time, or the next area's scenes wait to open,
/// what may go to loading the files that the scenes name, which they would otherwise load as they show.
constexpr double WARM_UP_PER_FRAME = 0.008;
/// Of each frame of play, what may go to compiling the shaders of what it has loaded, such as the next area's.
constexpr double SHADER_WARM_UP_PER_FRAME = 0.004;

/// May be none.
Ptr<SceneObject> PlayerObject() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? &player->object() : nullptr;
}

void HidePlayer() {
    if (const Ptr<SceneObject> player = PlayerObject()) player->SetActive(false);
}

void SetPlayerPlayable(bool playable) {
    if (const Ptr<DragonPlayer> player = InstanceManager::player()) player->setPlayable(playable);
}

void SetGameTimePaused(bool paused) {
    const Ptr<TimeScaleController> time = InstanceManager::timeScaleController();
    if (!time) return;
    paused ? time->Pause() : time->Resume();
}

void ShowLoadingScreen(bool show) {
    LoadingScreen::Toggle(show, false, show);
}

bool HasDone(TutorialStep step) {
    return UsersManager::currentUser()->IsTutorialStepCompleted(step);
}

/// The sku of the dragon for a run that is no tournament.
const std::string& ChosenDragon() {
    const UserProfile& user = *UsersManager::currentUser();
    // A bonus run may have a dragon of its own; with none chosen it falls back to the current one.
    const bool hasOwnChoice = SceneController::mode() == SceneMode::BONUS && !user.bonusLevelDragonSku.empty();
    return hasOwnChoice ? user.bonusLevelDragonSku : user.CurrentDragon;
}

std::shared_ptr<LevelLoader> LoadStartingArea() {
    // The first that applies wins: the debug area, the area that the tournament's goal names, then
    // the one that goes with the dragon. A tournament whose goal names no area still decides the
    // dragon.
    if (DebugSettings::overrideSpawnPoint) return LevelManager::LoadLevel(DebugSettings::spawnArea);
    const Ptr<const GVTournamentDefinition> tournament = ActiveTournament();
    if (tournament && !tournament->m_goal.m_area.empty()) return LevelManager::LoadLevel(tournament->m_goal.m_area);
    return LevelManager::LoadLevelForDragon(tournament ? tournament->dragonData()->sku() : ChosenDragon());
}

/// The spawners' scenes stay loaded behind the results.
bool IsSpawnerScene(std::string_view name) {
    return name.starts_with("SP_");
}

}  // namespace

DESCRIBE(GameSceneController, m_uiRoot, GoToMenu, SwitchArea)

GameSceneController::GameSceneController() = default;
// Defaulted here, where RunReports is a complete type, as destroying m_reports needs.
GameSceneController::~GameSceneController() = default;

void GameSceneController::OnCreate() {
    GameSceneControllerBase::OnCreate();
    m_reports = std::make_unique<RunReports>();
    if (!HasDone(TutorialStep::FIRST_RUN)) {
        GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupTutorialControls", "automatic");
        PopupManager::OpenPopupInstant(PopupTutorialControls::PATH);
    }
    LoadDragon();
    // These two are undone by DismantleRun, which both ways out of a run go through.
    CPModifiers::ApplyLaterMods();
    GVLiveDataManager::instance()->ApplyLaterMods();

    Messenger::AddListener<MessengerEvents::GAME_COUNTDOWN_ENDED>({this, &GameSceneController::CountDownEnded});
    Messenger::AddListener<MessengerEvents::PLAYER_LEAVING_AREA>({this, &GameSceneController::OnPlayerLeavingArea});
    Messenger::AddListener<MessengerEvents::PLAYER_ENTERING_AREA>({this, &GameSceneController::OnPlayerEnteringArea});
    Messenger::AddListener<MessengerEvents::BOSS_DEATH_ANIMATION_END>({this, &GameSceneController::OnBossDeathEnd});
    Messenger::AddListener<MessengerEvents::BOSS_PHASE_ENTER>({this, &GameSceneController::OnBossPhaseEnter});
    Messenger::AddListener<MessengerEvents::PLAYER_DIED>({this, &GameSceneController::OnPlayerDied});
    Messenger::AddListener<MessengerEvents::PLAYER_KO>({this, [this](auto&&...) {
                                                            // Outside RUNNING a knockout is not reported, such
                                                            // as one that comes after EndGame.
                                                            if (m_state == EStates::RUNNING)
                                                                m_reports->Track_RunEnd(
                                                                    false, static_cast<int>(m_elapsedSeconds));
                                                        }});

    ParticleManager::instance()->setPoolLimits(ParticleManager::PoolLimits::LoadedArea);
    PoolManager::setPoolLimits(PoolManager::PoolLimits::Limited);
}

void GameSceneController::LoadDragon() {
    // The debug dragon goes before the tournament's, and that before the player's choice. A bonus
    // run takes the player's choice even while a tournament is active.
    if (DebugSettings::useSpecialDragon()) {
        return DragonManager::LoadSpecialDragon_DEBUG(
            DebugSettings::Prefs_GetStringPlayer(DebugSettings::SPECIAL_DRAGON_SKU, "dragon_helicopter"),
            static_cast<DragonTier>(DebugSettings::specialDragonTier()), DebugSettings::specialDragonPowerLevel(),
            DebugSettings::specialDragonHpBoostLevel(), DebugSettings::specialDragonSpeedBoostLevel(),
            DebugSettings::specialDragonEnergyBoostLevel());
    }
    if (ActiveTournament() && mode() != Mode::BONUS) return DragonManager::LoadDragon(ActiveTournament()->dragonData());
    DragonManager::LoadDragon(ChosenDragon());
}

void GameSceneController::OnStart() {
    Input::setMultiTouchEnabled(true);
    Window::KeepScreenAwake(true);
    GameAds::instance()->ReduceRunsToInterstitial();
    m_reports->Track_RoundStart();
    m_elapsedSeconds = 0.f;
    // The dragon was loaded in OnCreate, but there is no level around it yet: it stays hidden
    // until the level has been activated.
    HidePlayer();
    RewardManager::Reset();
    // The round's chance is its own: what the menus happened to draw before it must not change how it plays.
    Random::StartRound();
    ShaderWarmUp::BeginRun();
    ChangeState(EStates::DELAY);
}

void GameSceneController::OnDestroy() {
    ShaderWarmUp::SetFrameBudget(0);
    ShaderWarmUp::EndRun();
    ClearGame();
    GameSceneControllerBase::OnDestroy();
    CustomParticlesCulling::Manager_OnDestroy();
}

void GameSceneController::ClearGame() {
    // While the application itself shuts down, the managers are left alone rather than called from
    // here. Otherwise this can run twice for a run, from DismantleRun and again from OnDestroy.
    if (!ApplicationManager::IsAlive()) return;
    ParticleManager::Clear();
    PoolManager::Clear(true);
    UIPoolManager::Clear(true);
}

void GameSceneController::OnFrame() {
    // A pause also halts the loader, the countdown and the change of area, since all of them are
    // stepped from here.
    if (m_paused) return;
    // The copy keeps it alive, since its callback drops it.
    if (const std::shared_ptr<LevelLoader> loader = m_levelLoader) loader->Update();
    // Comes after the loader's update, whose callback makes the warm-up for the next area. The
    // other way round, WarmUpNextArea could find the scenes ready but no warm-up, and open them
    // with nothing loaded ahead.
    if (m_switchingArea) WarmUpNextArea();

    switch (m_state) {
        case EStates::DELAY:
            if (TickTimer()) ChangeState(EStates::LOADING_LEVEL);
            break;
        case EStates::LOADING_LEVEL:
            // TickTimer stands first so that the shortest loading time runs while the scenes are
            // still loading. With the operands swapped it would start only once they were ready,
            // and be added to the load. Warming up uses just the time left over: once the timer is
            // out, ready scenes are activated without waiting for it.
            if (TickTimer() && m_levelLoader->IsReadyToActivateNextAreaScenes()) {
                ChangeState(EStates::ACTIVATING_LEVEL);
            } else if (m_levelLoader->IsReadyToActivateNextAreaScenes()) {
                WarmUpLevel();
            }
            break;
        case EStates::ACTIVATING_LEVEL:
            // A level that is done waits here, still behind the loading screen, for as long as
            // m_startWhenLoaded is false.
            if (m_levelLoader->IsDone() && m_startWhenLoaded) ChangeState(EStates::COUNTDOWN);
            break;
        case EStates::COUNTDOWN:
            UpdateWorld();
            if (TickTimer()) Messenger::Broadcast<MessengerEvents::GAME_COUNTDOWN_ENDED>();
            break;
        case EStates::RUNNING:
            UpdateWorld();
            // The run's clock stands still during a freeze and while the next area loads, so
            // neither counts towards the reported seconds or the time played.
            if (m_freezeElapsedSeconds <= 0 && !m_switchingArea) m_elapsedSeconds += Time::Delta();
            Messenger::Broadcast<MessengerEvents::GAME_UPDATED>();
            break;
        case EStates::FINISHED:
            if (TickTimer()) ChangeState(ChooseEndState());
            break;
        case EStates::SHOWING_RESULTS: m_switchAsyncScenes.Update(); break;
        case EStates::BOSS_DEFEATED:
            KPXDragonHallManager::instance()->UpdateDragonHallMission(HallMissionType::DEFEAT_BOSS, 1);
            break;
        default: break;
    }
}

bool GameSceneController::TickTimer() {
    // Clamped at zero, which makes the exact comparison below sound. With 0.5 s set and frames of
    // 0.2 s it goes 0.3, 0.1, 0, and the third call returns true. Later calls go on returning true
    // until the timer is set again.
    m_timer = std::max(m_timer - Time::Delta(), 0.f);
    return m_timer == 0.f;
}

float GameSceneController::levelActivationProgress() const {
    if (m_state < EStates::LOADING_LEVEL) return 0.f;
    if (IsLevelLoaded() || !m_levelLoader) return 1.f;
    // The slower of the two leads, so the bar does not fill before the level may open: with the
    // files at 0.9 but half of the shortest time left, this gives 0.5. Once the timer is out, the
    // loader's progress alone counts.
    return std::min(m_levelLoader->GetProgress(), 1.f - m_timer / MIN_LOADING_TIME);
}

void GameSceneController::ChangeState(EStates newState) {
    // Asking for the current state again does nothing, so its entry work is not repeated.
    if (newState == m_state) return;
    // A listener that fails must not leave the run between two states, to do half of the change again in every frame.
    Guard(this, [&] { LeaveState(m_state); });
    Guard(this, [&] { EnterState(newState); });
    // Set last, so both steps above run with the old state still in m_state. Code that they call,
    // such as PauseGame, tests the state being left, and a change of state made from inside them
    // would be overwritten here.
    m_state = newState;
}

void GameSceneController::LeaveState(EStates state) {
    switch (state) {
        case EStates::LOADING_LEVEL: InitLevelMap(); break;
        case EStates::ACTIVATING_LEVEL: OnLevelActivated(); break;
        case EStates::COUNTDOWN:
            if (HasDone(TutorialStep::FIRST_RUN) && !HasDone(TutorialStep::SECOND_RUN)) {
                GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::load_is_done);
            }
            break;
        default: break;
    }
}

void GameSceneController::EnterState(EStates state) {
    switch (state) {
        case EStates::INIT: break;
        case EStates::DELAY:
            m_timer = INITIAL_DELAY;
            GVTrackingManager::Instance()->Notify_LoadingGameplayStart();
            // StartRunning measures the loading time from here, so it includes the initial delay
            // and the countdown.
            m_loadingStartedAt = Time::Now();
            break;
        case EStates::LOADING_LEVEL: StartLoadingLevel(); break;
        case EStates::ACTIVATING_LEVEL: m_levelLoader->ActivateNextAreaScenes(); break;
        case EStates::COUNTDOWN: StartCountdown(); break;
        case EStates::RUNNING: StartRunning(); break;
        case EStates::FINISHED:
            SetPlayerPlayable(false);
            // Whole seconds are added: a run of 61.9 s counts as 61.
            UsersManager::currentUser()->timePlayed += static_cast<int>(m_elapsedSeconds);
            break;
        case EStates::SHOWING_RESULTS: SwapInResults(); break;
        case EStates::SHOW_BOSS_RESULTS:
            OpenResultsPopup("music_results", "UI/Popups/InGame/PF_PopupResultsBoss");
            break;
        case EStates::BOSS_DEFEATED:
            // Comes after EndGame has recorded the health that the dragon had left, so the healing
            // applies on top of that record.
            UsersManager::currentUser()->bossCampaign()->HealAllDragons();
            OpenResultsPopup("music_boss_death", "UI/Popups/InGame/PF_PopupBossDefeated");
            break;
        case EStates::BONUS_DEFEATED:
            OpenResultsPopup("music_results", "UI/Popups/InGame/PF_PopupResultsBonusDefeat");
            break;
        case EStates::BONUS_VICTORY:
            OpenResultsPopup("music_results", "UI/Popups/InGame/PF_PopupResultsBonusVictory");
            break;
        case EStates::GO_TO_MENU: LeaveForMenu(); break;
    }
}

void GameSceneController::StartLoadingLevel() {
    // The level goes first: PreBuildPools below reads the current level's data along with the
    // current area.
    LevelManager::SetCurrentLevel(UsersManager::currentUser()->currentLevel);
    m_levelLoader = LoadStartingArea();
    m_levelLoader->Perform(false);

    PreBuildPools();
    const std::string blood = SeasonManager::GetBloodParticlesName();
    blood.empty() ? ParticleManager::DisableBloodOverride() : ParticleManager::EnableBloodOverride(blood);
    ParticleManager::PreBuild();
    // Starts the shortest loading time, which levelActivationProgress also divides by.
    m_timer = MIN_LOADING_TIME;
}

void GameSceneController::PreBuildPools() {
    PoolManager::PreBuild(LevelManager::currentLevelData()->def()->sku(), LevelManager::currentArea());
}

void GameSceneController::WarmUpLevel() {
    // Set up on the first call alone. The later frames find the warm-up in place and go on with
    // it, until OnLevelActivated drops it.
    if (!m_levelWarmUp) {
        // The spawners make their pools of the creatures that they name as soon as the level is let in: those that
        // the area's pool settings size.
        m_levelWarmUp.emplace(&PoolManager::IsSized);
        for (const std::string& scene : m_levelLoader->sceneNamesToLoad()) m_levelWarmUp->Add(scene);
        // Waking the dragon and building the pools load templates whose materials would have their shaders compiled
        // in the level's first frames, on top of all that the level holds by then: compiled now, the compiler's
        // tables are gone again before the level comes.
        const Ptr<DragonPlayer> player = Scenes::FindComponent<DragonPlayer>(true);
        if (const Ptr<DragonEquip> equip = player ? player->GetComponent<DragonEquip>() : nullptr)
            equip->LoadFireAhead();
    }
    // Particles come first and the level's files get what remains: if the particles take 3 ms of
    // the 8, the files get 5. The clock is read between two loads, not during one, so a long load
    // can overrun the limit.
    const double until = Time::Real() + WARM_UP_PER_FRAME;
    while (Time::Real() < until && ParticleManager::LoadAhead()) {
    }
    if (Time::Real() < until) m_levelWarmUp->Step(until - Time::Real());
}

void GameSceneController::OnLevelActivated() {
    // The starting area's loader is finished with. SwitchArea puts a new one here when the player
    // changes area.
    m_levelLoader = nullptr;
    PoolManager::Build();
    if (const Ptr<const GVTournamentDefinition> tournament = ActiveTournament()) {
        // Set before GAME_LEVEL_LOADED goes out, so that its listeners already find the
        // tournament's offsets.
        setProgressionOffsetSeconds(tournament->m_goal.m_progressionSeconds);
        setProgressionOffsetXP(tournament->m_goal.m_progressionXP);
    }
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    SpawnPlayer();
    // The scenes, the pools and the dragon hold what they use by now.
    m_levelWarmUp.reset();
    CollectiblesManager::OnLevelLoaded();
    StartRoutine(RevealLevel());
    Messenger::Broadcast<MessengerEvents::GAME_STARTED>();
}

Routine GameSceneController::RevealLevel() {
    // Leaves the loading screen up for one more frame, so that the frame in which the level wakes
    // and the player appears stays covered.
    co_await NextFrame();
    if (const Ptr<FogManager> fog = InstanceManager::fogManager()) fog->setFirstTime(true);
    ShowLoadingScreen(false);
}

void GameSceneController::StartCountdown() {
    LevelManager::SetArtSceneActive();
    m_timer = COUNTDOWN;
    SpawnerManager::instance()->EnableSpawners();
    DecorationSpawnerManager::instance()->EnableSpawners();
    Messenger::Broadcast<MessengerEvents::GAME_COUNTDOWN_STARTED>();
    GVTrackingManager::Instance()->Notify_StartPerformanceTracker();
}

void GameSceneController::StartRunning() {
    SetPlayerPlayable(true);
    // Shaders get their share of a frame from here on; OnDestroy sets it back to zero.
    // WarmUpNextArea raises it for single frames in between.
    ShaderWarmUp::SetFrameBudget(SHADER_WARM_UP_PER_FRAME);
    GVTrackingManager::Instance()->Notify_LoadingGameplayEnd(static_cast<float>(Time::Now() - m_loadingStartedAt));
}

void GameSceneController::PauseGame(bool pause, bool force) {
    // Outside these two states a call is dropped without being counted, so whoever needs the pause
    // lifted must do it before the state changes, as EndGame does.
    if (m_state != EStates::COUNTDOWN && m_state != EStates::RUNNING) return;
    if (pause) {
        // A pause on top of another is just counted, unless it is forced: then the game is told
        // again as well.
        if (!m_paused || force) {
            SetGameTimePaused(true);
            Window::KeepScreenAwake(false);
            GVTrackingManager::Instance()->Notify_StopPerformanceTracker();
            Broadcaster::Broadcast<BroadcastEventType::GAME_PAUSED>(ToggleParam(true));
        }
        ++m_pauseStacks;
    } else {
        // Pauses nest. Two of them make the count 2, the first resume brings it to 1 and the game
        // stays paused, the second brings it to 0 and play goes on. A forced resume drops them all
        // at once. A resume with nothing paused leaves the count at 0 and still sends the notices
        // below.
        m_pauseStacks = force ? 0 : std::max(m_pauseStacks - 1, 0);
        if (m_pauseStacks == 0) {
            SetGameTimePaused(false);
            Window::KeepScreenAwake(true);
            Broadcaster::Broadcast<BroadcastEventType::GAME_PAUSED>(ToggleParam(false));
            GVTrackingManager::Instance()->Notify_StartPerformanceTracker();
            Input::setMultiTouchEnabled(true);
        }
    }
    m_paused = m_pauseStacks > 0;
}

void GameSceneController::SwitchArea(const std::string& nextArea) {
    // A change of area cannot be interrupted by another: a request that comes during one is
    // dropped, not queued.
    if (m_switchingArea || nextArea == LevelManager::currentArea()) return;
    GVTrackingManager::Instance()->Notify_StopPerformanceTracker();
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>();
    // Stops the run's clock and lets OnFrame call WarmUpNextArea until the loader reports Done.
    m_switchingArea = true;
    LevelManager::DisableCurrentArea();
    m_levelLoader = LevelManager::SwitchArea(nextArea);
    m_levelLoader->Perform(false, {this, &GameSceneController::OnSwitchAreaChangeState});
}

void GameSceneController::OnSwitchAreaChangeState(LevelLoaderState, LevelLoaderState next) {
    switch (next) {
        case LevelLoaderState::LoadingNextAreaScenes:
            // The pools are sized for the new area while its scenes load, but PoolManager rebuilds
            // them only at Done, when the scenes are there.
            PreBuildPools();
            ParticleManager::PreBuild();
            ParticleManager::Rebuild();
            break;
        case LevelLoaderState::WaitingToActivateNextAreaScences:
            // The area's scenes open in one frame, which would also load all that they name: that goes to the frames
            // before, a little in each, and the scenes open once it is loaded.
            m_levelWarmUp.emplace(&PoolManager::IsSized);
            for (const std::string& scene : m_levelLoader->sceneNamesToLoad()) m_levelWarmUp->Add(scene);
            break;
        case LevelLoaderState::Done:
            // Held until now so that what was loaded ahead stays in memory until the scenes that
            // use it are open.
            m_levelWarmUp.reset();
            LevelManager::SetArtSceneActive();
            PoolManager::Rebuild();
            Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
            GVTrackingManager::Instance()->Notify_StartPerformanceTracker();
            m_switchingArea = false;
            // Drops the member while the loader is still running this callback; the copy in
            // OnFrame keeps it alive until its update returns.
            m_levelLoader = nullptr;
            break;
        default: break;
    }
}

void GameSceneController::WarmUpNextArea() {
    if (!m_levelLoader || !m_levelLoader->IsReadyToActivateNextAreaScenes()) return;
    if (m_levelWarmUp && !m_levelWarmUp->done()) {
        // A file loaded or a shader compiled each take some milliseconds: while the files loaded bring shaders to
        // compile, a frame does one or the other, with the whole of the time, rather than both.
        const bool compile = ShaderWarmUp::Waiting() && std::exchange(m_loadedLastFrame, false);
        // With shaders waiting, the frames alternate: one loads for 8 ms, the next compiles for 8
        // ms, then one loads again. With none waiting, each frame loads.
        ShaderWarmUp::SetFrameBudget(compile ? WARM_UP_PER_FRAME : SHADER_WARM_UP_PER_FRAME);
        if (!compile) {
            m_levelWarmUp->Step(WARM_UP_PER_FRAME);
            ShaderWarmUp::HoldNext();
            m_loadedLastFrame = true;
        }
    }
    // What is loaded already, as when the area was visited before, holds its scenes back no frame.
    if (!m_levelWarmUp || m_levelWarmUp->done()) {
        // Back to the share that play normally has, since the last frame of the warm-up may have
        // left the larger one set.
        m_loadedLastFrame = false;
        ShaderWarmUp::SetFrameBudget(SHADER_WARM_UP_PER_FRAME);
        m_levelLoader->ActivateNextAreaScenes();
    }
}

void GameSceneController::OnPlayerDied() {
    if (m_state != EStates::RUNNING) return;
    EndGame(false);
    // Must follow EndGame, which sets the shorter END_DELAY itself. A death thus shows for half a
    // second before the results.
    m_timer = END_DELAY_AFTER_DEATH;
}

void GameSceneController::OnBossPhaseEnter(BossPhaseId phase) {
    // The exchange stands last, so the flag is set just when a boss run enters the dead phase.
    // Entering that phase a second time reports nothing more.
    if (mode() != Mode::BOSS || phase != BossPhaseId::PHASE_BOSS_DEAD || std::exchange(m_bossDead, true)) return;
    // Before the boss records its victory in the campaign.
    m_reports->Track_RunEnd(true, static_cast<int>(m_elapsedSeconds));
}

void GameSceneController::OnBossDeathEnd() {
    if (mode() != Mode::BOSS) return;
    m_bossDefeated = true;
    EndGame(false);
}

void GameSceneController::EndGame(bool quitGame) {
    // The death of the player, the end of the boss and a quit can all lead here, even in the same
    // run. The first one ends it and the rest do nothing.
    if (std::exchange(m_hasEnded, true)) return;
    const auto seconds = static_cast<int>(m_elapsedSeconds);
    // Other endings have their own reports: a knockout from the listener in OnCreate, a beaten
    // boss from OnBossPhaseEnter.
    if (quitGame) m_reports->Track_RunEnd(true, seconds);
    m_reports->Track_RoundEnd(seconds);
    // Lifts all the pauses at once, and has to come before the change to FINISHED: PauseGame
    // ignores calls in that state, and a run still paused would never tick its end timer in
    // OnFrame. It also turns multi-touch and the wake lock on, so both are turned off after it.
    PauseGame(false, true);
    Input::setMultiTouchEnabled(false);
    Window::KeepScreenAwake(false);
    if (const Ptr<DragonPlayer> player = InstanceManager::player(); player && mode() == Mode::BOSS)
        UsersManager::currentUser()->bossCampaign()->SetDragonHealth(player->sku(), std::max(0.f, player->health()));
    ChangeState(EStates::FINISHED);
    // Entering FINISHED sets no timer, so it is set here. At a frame of 0.0167 s the first tick
    // already brings 0.0125 to zero.
    m_timer = END_DELAY;
    Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>();
}

RunState GameSceneController::ChooseEndState() {
    if (mode() == Mode::BOSS) {
        SetGameTimePaused(true);
        // A boss that has entered its dead phase counts as beaten even if the player dies before
        // the death animation is over, when m_bossDefeated is still false.
        return m_bossDefeated || m_bossDead ? EStates::BOSS_DEFEATED : EStates::SHOW_BOSS_RESULTS;
    }
    if (mode() == Mode::BONUS) {
        SetGameTimePaused(true);
        const Ptr<BonusController> bonus = BonusController::Find();
        // With no bonus controller to be found the run counts as lost.
        return bonus && bonus->IsVictory() ? EStates::BONUS_VICTORY : EStates::BONUS_DEFEATED;
    }
    return EStates::SHOWING_RESULTS;
}

void GameSceneController::OpenResultsPopup(std::string_view music, std::string_view popupPath) {
    HidePlayer();
    if (const Ptr<MusicController> controller = InstanceManager::musicController()) controller->Music_ForceStop(0.f);
    AudioController::PlayMusic(music);
    PopupManager::OpenPopupInstant(popupPath);
}

void GameSceneController::DismantleRun() {
    CPModifiers::RemoveLaterMods();
    GVLiveDataManager::instance()->RemoveLaterMods();
    GVTrackingManager::Instance()->Notify_StopPerformanceTracker();
    GVTrackingManager::Instance()->Notify_LoadingResultsStart();
    ShowLoadingScreen(true);
    HidePlayer();
    ClearGame();

    const SceneObject* camera = mainCamera() ? &mainCamera()->object() : nullptr;
    // What is still needed survives: this controller, the camera to draw the loading screen's time
    // with, the interface, and the dragon, whose sku and disguise OnScenesUnloaded reads. An entry
    // that is null matches no root.
    const std::array<const SceneObject*, 4> kept{&object(), camera, m_uiRoot, PlayerObject()};
    for (SceneObject* root : object().scene()->roots()) {
        if (std::ranges::count(kept, root) == 0) root->Destroy();
    }
}

void GameSceneController::SwapInResults() {
    if (!HasDone(TutorialStep::FIRST_RUN))
        GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::run_is_done);
    DismantleRun();
    LevelManager::SceneNames levelScenes = LevelManager::GetAllArenaScenesList(LevelManager::currentArea());
    // Scenes of the area that are not loaded are taken off the list, so the switch is asked to
    // unload just what is there.
    std::erase_if(levelScenes,
                  [](const auto& name) { return !LevelManager::IsSceneLoaded(name) || IsSpawnerScene(name); });
    GVAddressablesManager& assets = *GVAddressablesManager::Instance();
    // This only starts the switch. OnFrame steps it while the state is SHOWING_RESULTS, and the
    // two callbacks finish the work.
    m_switchAsyncScenes.Perform(
        {.scenesToUnload = std::move(levelScenes),
         .scenesToLoad = {std::string(RESULTS)},
         .delayActivationScenes = true,
         .extraDependenciesToUnload = assets.GetAssetBundlesGroupDependencyIds(LevelManager::currentArea()),
         .extraDependenciesToLoad = assets.GetAddressablesAreaBatchHandle(RESULTS).dependencyIds(),
         .onDone = {this, &GameSceneController::OnResultsSceneLoaded},
         .onUnload = {this, &GameSceneController::OnScenesUnloaded}});
    assets.Ingame_NotifyLevelUnloaded();
}

void GameSceneController::OnScenesUnloaded() {
    if (m_uiRoot) m_uiRoot->SetActive(false);
    if (const Ptr<DragonPlayer> player = InstanceManager::player(); player && player->data()) {
        // Copied out before the dragon is destroyed below, since the run's results can no longer
        // ask it.
        m_runDragonSku = player->data()->sku();
        m_runDisguiseSku = player->data()->disguise();
    }
    if (const Ptr<SceneObject> player = PlayerObject()) player->DestroyNow();
    // Cleared along with the object, so that InstanceManager::player() gives none rather than a
    // destroyed dragon.
    InstanceManager::setPlayer(nullptr);
}

void GameSceneController::OnResultsSceneLoaded() {
    if (const Ptr<Scene> results = Scenes::Find(RESULTS)) Scenes::SetActive(*results);
    ShowLoadingScreen(false);
    // The run's camera was kept through the switch and goes now that the results scene is in.
    if (mainCamera()) mainCamera()->object().Destroy();
    m_resultsScene = Scenes::FindComponent<ResultsSceneController>(true).get();
    // Without a results controller there is nothing to show or to leave by, so the player is taken
    // to the menu.
    if (!m_resultsScene) return FlowManager::GoToMenu();
    m_resultsScene->Show();
}

void GameSceneController::LeaveForMenu() {
    // ChooseEndState stopped the game's time for boss and bonus runs, and the menu must not start
    // with it stopped.
    SetGameTimePaused(false);
    DismantleRun();
    GVAddressablesManager::Instance()->Ingame_NotifyLevelUnloaded();
    // Has to be set before GoToMenu, so that the menu opens on the screen that the boss or bonus
    // run belongs to. Other modes leave the initial screen as it is.
    if (mode() == SceneMode::BOSS) GameVars::setMenuInitialScreen(MenuScreen::BOSS_PORTAL);
    if (mode() == SceneMode::BONUS) GameVars::setMenuInitialScreen(MenuScreen::BONUS_CHALLENGES);
    FlowManager::GoToMenu();
}

}  // namespace game
