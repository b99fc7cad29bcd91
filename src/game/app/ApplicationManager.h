#pragma once

#include "engine/base/Culture.h"
#include "engine/device/Screen.h"
#include "game/app/services/LanguageSync.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/singletons/SingletonComponent.h"

namespace game {

class BossCameraAffector;
class GameCenterListener;
class GVExceptionListener;

/// The hub of the application: it ticks the plain managers once a frame, in a fixed order, and tells them all when the
/// application pauses, resumes and quits. It outlasts a restart of the flow.
class ApplicationManager : public SingletonComponent<ApplicationManager>, public IBroadcastListener {
    CLASS(ApplicationManager, SingletonComponent<ApplicationManager>)

public:
    enum class Mode { PLAY, TEST };
    enum class EIssue { UpgradeClientVersion };
    enum class EApp { Gorvland, Ploskfin };

    /// False once the application is quitting, when clean-up can be skipped.
    static bool IsAlive() { return s_isAlive; }
    /// TEST when the command line asks for a test flight.
    static Mode appMode();
    /// The language the player last chose in the settings; without one, English when the command line asks for it,
    /// else Chinese.
    static std::string StartLanguageSku();
    /// The device's. The game itself reads and writes numbers in the invariant one.
    static const Culture& originalCulture() { return Culture::System(); }
    /// Whether requests go through a network that developers can tamper with.
    static bool UseMock();

    /// Only the first call does anything, unless `Restarting` is set.
    void Init();
    void Reset();
    /// Forgets the save, what the server said and every preference.
    static void ClearStorage();

    /// From the countdown to the end of a run.
    static bool Game_IsInGame() { return isInstanceCreated() && instance()->m_isInGame; }
    static bool Game_IsPaused() { return isInstanceCreated() && instance()->m_isPaused; }
    void setGame_IsInGame(bool inGame) { m_isInGame = inGame; }

    /// Set, the game goes through start-up again from the next frame on.
    bool NeedsToRestartFlow() const { return m_needsToRestartFlow; }
    void setNeedsToRestartFlow(bool needs) { m_needsToRestartFlow = needs; }
    /// Set, the next `Init` resets the flow.
    void setRestarting(bool restarting) { m_restarting = restarting; }

    void Language_Reset() { m_language.Reset(); }

    bool Issues_GetHasBeenProcessed(EIssue issue) const { return m_issuesProcessed.contains(issue); }
    /// Tells the player, once, that the game needs an update.
    void Issues_ProcessUpgradeClientVersion();

    static std::string Apps_GetAppIdInStore(EApp app);
    static void Apps_OpenAppInStore(EApp app);

    // The device's game service.
    void GameCenter_Init();
    /// False after the player has cancelled the sign-in or signed out.
    static bool GameCenter_LoginOnStart();
    static void GameCenter_Login();
    static void GameCenter_LogOut();
    static bool GameCenter_IsAuthenticated();
    static void GameCenter_ShowAchievements();
    static void GameCenter_ResetAchievements();

    Vec2 Device_Resolution() const { return m_resolution; }
    DeviceOrientation Device_Orientation() const { return m_orientation; }

    /// Saves and schedules reminders on the way out, and cancels them on the way back.
    void OnAppPause(bool paused) override;

    // The developer's switches, for measuring what each part of a level costs. Objects are found in every loaded
    // scene, inactive ones too; lights, renderers and colliders only at their first use.

    enum class EDebugParticlesState { Playing, Paused, Stopped };
    static constexpr float BOSS_CAMERA_EFFECT_DELAY = 5.f;  // seconds

    bool Debug_IsPaused() const { return m_debugIsPaused; }
    void Debug_ToggleIsPaused();
    void Debug_RestartFlow() { m_needsToRestartFlow = true; }
    static void Debug_TestToggleSound();
    /// Sets the feature settings up for the device model "server" and tells the control panel.
    static void Debug_TestFeatureSettingsFromServer();
    /// The next quality level the device supports, round to the first.
    void Debug_TestUserProfileLevel();
    /// Tries each quality profile in turn and logs its frame rate, then goes back to the device's own settings.
    static void Debug_TestQualitySettings();
    bool Debug_IsFrameColorOn() const { return m_debugIsFrameColorOn; }
    void Debug_TestToggleFrameColor();
    bool Debug_IsBakedLightsDisabled() const { return m_debugIsBakedLightsDisabled; }
    /// Flips the baked-lights flag. Only lights that are not directional follow it, and the engine's lights are all
    /// suns, so the level's lighting stays as it is; nor does the engine cast shadows that the meshes could drop.
    void Debug_DisableBakedLights();
    bool Debug_IsCollidersDisabled() const { return m_debugIsCollidersDisabled; }
    /// The mesh colliders' objects are active exactly while the flag is.
    void Debug_DisableColliders();
    /// Hides the meshes out of view that are no nearer the game camera than `distance`; 0 or less shows all.
    void Debug_DisableMeshesAt(float distance);
    /// Flips the affector's boss framing in 5 seconds; a second call meanwhile cancels it.
    void Debug_OnToggleBossCameraEffect(BossCameraAffector* affector);
    float Debug_TimeToEnableBossCameraEffect() const { return m_debugTimeToEnableBossCameraEffect; }
    static void Debug_TestToggleEntitiesVisibility();
    bool Debug_ParticlesVisibility() const { return m_debugParticlesVisibility; }
    void setDebug_ParticlesVisibility(bool visible);
    void Debug_TestToggleParticlesVisibility() { setDebug_ParticlesVisibility(!m_debugParticlesVisibility); }
    EDebugParticlesState Debug_ParticlesState() const { return m_debugParticlesState; }
    void setDebug_ParticlesState(EDebugParticlesState state);
    void Debug_SetParticlesState(int option) { setDebug_ParticlesState(static_cast<EDebugParticlesState>(option)); }
    bool Debug_PlayParticlesCulling() const { return m_debugPlayParticlesCulling; }
    void Debug_TestToggleParticlesCulling();
    static void Debug_TestToggleCustomParticlesCullingEnabled();
    bool Debug_GroundVisibility() const { return m_debugGroundVisibility; }
    void setDebug_GroundVisibility(bool visible);
    bool Debug_PlayerParticlesVisibility() const { return m_debugPlayerParticlesVisibility; }
    void setDebug_PlayerParticlesVisibility(bool visible);
    void Debug_TestTogglePlayerParticlesVisibility() {
        setDebug_PlayerParticlesVisibility(!m_debugPlayerParticlesVisibility);
    }
    static void Debug_ToggleProfilerMemoryScene();
    static void Debug_ToggleProfilerLoadScenesScene();
    static void Debug_ScheduleNotification();
    static void Debug_TestPersistenceSave();
    /// Read by the social platforms when the flow starts again.
    bool Debug_AgeProtection() const { return m_debugAgeProtection; }
    void Debug_TestSocialPlatformToggleAgeProtection();
    bool MemoryProfiler_IsEnabled() const { return m_memoryProfilerIsEnabled; }
    void setMemoryProfiler_IsEnabled(bool enabled);

private:
    void OnCreate() override { Init(); }
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnAppQuit() override;
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    void OnCountdownStarted() { m_isInGame = true; }
    void OnFeatureSettingsUpdated();
    void Debug_UpdateBossCameraEffect();

    void UpdateServices();
    void UpdateMetagame();
    Routine WatchDevice();
    /// One pass of the watch: tells of a new resolution or orientation.
    void CheckDevice();

    static inline bool s_isAlive = true;

    bool m_isInited = false;
    bool m_restarting = false;
    bool m_needsToRestartFlow = false;
    bool m_featureSettingsHasChanged = false;
    bool m_isInGame = false;
    bool m_isPaused = false;
    std::set<EIssue> m_issuesProcessed;
    LanguageSync m_language;
    std::shared_ptr<GVExceptionListener> m_exceptionListener;
    std::shared_ptr<GameCenterListener> m_gameCenterListener;
    Vec2 m_resolution;
    DeviceOrientation m_orientation = DeviceOrientation::Unknown;

    bool m_debugIsPaused = false;
    int m_debugProfileLevel = -1;
    bool m_debugIsFrameColorOn = false;
    bool m_debugIsBakedLightsDisabled = false;
    bool m_debugIsCollidersDisabled = false;
    std::optional<std::vector<Ref<SceneObject>>> m_debugColliders;
    std::optional<std::vector<Ref<SceneObject>>> m_debugMeshRenderers;
    float m_debugTimeToEnableBossCameraEffect = 0.f;
    Ref<BossCameraAffector> m_debugBossCameraAffector;
    std::vector<Ref<SceneObject>> m_debugParticles;
    bool m_debugParticlesVisibility = true;
    EDebugParticlesState m_debugParticlesState = EDebugParticlesState::Playing;
    bool m_debugPlayParticlesCulling = false;
    bool m_debugGroundVisibility = true;
    bool m_debugPlayerParticlesVisibility = true;
    bool m_debugAgeProtection = false;
    bool m_memoryProfilerIsEnabled = false;
};

}  // namespace game
