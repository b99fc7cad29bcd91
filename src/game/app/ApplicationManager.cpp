/*
 * Drives the application's life cycle: Init registers the listeners once, OnFrame ticks the
 * managers, and the pause, quit and destroy hooks save and shut down. Several callbacks and
 * setters only raise flags, which OnFrame or Init consumes later with std::exchange, so that each
 * request is acted on once. m_isInGame decides which managers tick, and the static s_isAlive ends
 * the device watch. The screen is checked both by a timed routine and by the resize signal,
 * through the same CheckDevice.
 */
#include "game/app/ApplicationManager.h"

#include "engine/base/Files.h"
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/ads/GameAds.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/GameSettings.h"
#include "game/app/services/GVExceptionListener.h"
#include "game/app/services/GameCenterListener.h"
#include "game/app/services/Reminders.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/events/AppEvents.h"
#include "game/core/framework/MiscUtils.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/live/customiser/GVCustomizerManager.h"
#include "game/meta/rewards/chests/ChestManager.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/net/GameServerManager.h"
#include "game/platform/native/NativeBinding.h"
#include "game/profile/CacheServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/shop/ClusteringManager.h"
#include "game/shop/ReferralManager.h"
#include "game/shop/offers/OffersManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/shop/store/TransactionManager.h"
#include "game/ui/input/BackButtonManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

constexpr int TARGET_FRAME_RATE = 30;
/// Where the settings' language selector keeps the player's choice.
constexpr std::string_view SETTINGS_LANGUAGE_KEY = "SETTINGS_LANGUAGE";
/// Seconds between two looks at the screen.
constexpr float DEVICE_NEXT_UPDATE = 0.5f;

bool IsUpright(DeviceOrientation orientation) {
    using enum DeviceOrientation;
    // A device lying flat says nothing about how the picture should be turned, so CheckDevice
    // ignores these readings and keeps the last orientation.
    return orientation != Unknown && orientation != FaceUp && orientation != FaceDown;
}

void StopWaitingForRewardedAd() {
    // Asking first keeps a mere pause from touching an ads instance that does not exist yet.
    if (!GameAds::isInstanceCreated()) return;
    GameAds& ads = *GameAds::instance();
    // A wait for an interstitial goes on; waits for the other ad types end here.
    if (ads.IsWaitingToPlayAnAd() && ads.GetAdType() != AdProvider::AdType::Interstitial) ads.StopWaitingToPlayAnAd();
}

}  // namespace

DESCRIBE(ApplicationManager)

ApplicationManager::Mode ApplicationManager::appMode() {
    return std::ranges::count(Engine::options().arguments, "-start_test") > 0 ? Mode::TEST : Mode::PLAY;
}

std::string ApplicationManager::StartLanguageSku() {
    std::string chosen = Preferences::GetString(SETTINGS_LANGUAGE_KEY);
    if (!chosen.empty()) return chosen;
    const std::vector<std::string>& arguments = Engine::options().arguments;
    const auto isEnglish = [](const std::string& option, const std::string& value) {
        return option == "--language" && value.starts_with("en");
    };
    // The predicate sees neighbouring arguments as option and value, so "--language" followed by
    // "en-GB" gives English. A single "--language=en" does not match and leaves Chinese.
    return std::ranges::adjacent_find(arguments, isEnglish) != arguments.end() ? "lang_english" : "lang_chinese";
}

bool ApplicationManager::UseMock() {
    return FeatureSettingsManager::IsDebugEnabled();
}

void ApplicationManager::Init() {
    // Handled before the once-only check, since a restart calls for the reset on an Init that
    // otherwise returns at the next line.
    if (std::exchange(m_restarting, false)) FlowManager::Reset();
    // Past this point a second run would register every listener again.
    if (std::exchange(m_isInited, true)) return;

    CacheServerManager::SharedInstance()->Init(KestioSettings::LoadOrDefault()->GetClientBuildVersion());
    Time::setTargetRate(TARGET_FRAME_RATE);
    s_isAlive = true;
    PersistenceFacade::CreateInstance();
    if (FeatureSettingsManager::IsDebugEnabled()) DebugSettings::Init();
    NativeBinding::Instance()->DontBackupDirectory(Files::UserFolder().string());

    Messenger::AddListener<MessengerEvents::GAME_COUNTDOWN_STARTED>({this, &ApplicationManager::OnCountdownStarted});
    Messenger::AddListener<MessengerEvents::FEATURE_SETTINGS_UPDATED>(
        {this, &ApplicationManager::OnFeatureSettingsUpdated});
    Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    m_exceptionListener = std::make_shared<GVExceptionListener>();
    // The delegate goes over as a raw pointer; m_exceptionListener is what owns the object and
    // keeps it alive.
    ExceptionManager::SharedInstance()->AddCrashDelegate(m_exceptionListener.get());
}

void ApplicationManager::Reset() {
    // m_isInited is left set, so a later Init does not repeat the registrations.
    m_needsToRestartFlow = m_restarting = m_isInGame = m_isPaused = false;
    m_language.Reset();
    // Forgetting the processed issues lets the upgrade popup open once more after a reset.
    m_issuesProcessed.clear();
}

void ApplicationManager::ClearStorage() {
    // Only stored data goes; the flags in memory are left to Reset.
    PersistenceFacade::instance()->ClearStorage();
    CacheServerManager::SharedInstance()->ClearStorage();
    Prefs::DeleteAll();
}

void ApplicationManager::OnStart() {
    GameSettings::Init();
    // A session that ended while paused never got the resume that cancels its reminders, so a
    // fresh start cancels them too.
    Reminders::CancelLocalNotifications();
    StartRoutine(WatchDevice());
    // A window resized by hand is told at once, so that the first frame at its new size is laid out for it; the
    // watch finds nothing new at its next pass.
    Screen::onSizeChanged().Add({this, [this] {
                                     // Once quitting has cleared the flag, a late resize is no
                                     // longer broadcast.
                                     if (IsAlive()) CheckDevice();
                                 }});
}

void ApplicationManager::OnFrame() {
    // The server's answer can hold for many frames; the set of processed issues keeps the popup to
    // one. During a run the check waits until the run is over.
    if (!m_isInGame && CacheServerManager::SharedInstance()->GameNeedsUpdate()) Issues_ProcessUpgradeClientVersion();
    // Done before UpdateServices, which ticks the tracking manager in this same frame.
    if (std::exchange(m_featureSettingsHasChanged, false)) GVTrackingManager::CreateInstance();
    m_language.Update();
    UpdateServices();
    UpdateMetagame();
    Debug_UpdateBossCameraEffect();
    // Comes after the manager updates, so a restart requested by one of them happens in this
    // frame. The flag is cleared before the call, so a request raised during the restart itself
    // survives to the next frame.
    if (std::exchange(m_needsToRestartFlow, false)) FlowManager::Restart();
    KPXManager::instance()->OnUpdate();
}

void ApplicationManager::UpdateServices() {
    PersistenceFacade::instance()->Update();
    GVTrackingManager::Instance()->Update();
    if (!m_isInGame) GVCustomizerManager::instance()->Update();
    GameServerManager::SharedInstance()->Update();
    GVAddressablesManager::Instance()->Update();
    GameStoreManager::SharedInstance()->Update();
}

void ApplicationManager::UpdateMetagame() {
    // Chests, offers, eggs and referrals stand still during a run, while rewards tick only in one.
    // m_isPaused is not consulted: a paused run still counts as in game.
    if (!m_isInGame) ChestManager::instance()->Update();
    if (!m_isInGame) OffersManager::instance()->Update();
    TransactionManager::instance()->Update();
    BackButtonManager::instance()->Update();
    MissionManager::instance()->Update();
    if (m_isInGame) RewardManager::instance()->Update();
    GameSceneManager::instance()->Update();
    if (!m_isInGame) EggManager::instance()->Update();
    ClusteringManager::instance()->Update();
    if (!m_isInGame) ReferralManager::instance()->Update();
}

void ApplicationManager::OnAppPause(bool paused) {
    // Switched before the notifications below, so the tracking manager already has the new setting
    // when it hears of the pause or the resume.
    GVTrackingManager::Instance()->setSaveOfflineUnsentEventsEnabled(!paused);
    GameSettings::OnPauseChanged(paused);
    if (paused) {
        StopWaitingForRewardedAd();
        GVTrackingManager::Instance()->Notify_ApplicationPaused();
        Reminders::ScheduleLocalNotifications();
        PersistenceFacade::instance()->Save_Request(true);
    } else {
        GVTrackingManager::Instance()->Notify_ApplicationResumed();
        Reminders::CancelLocalNotifications();
    }
    // Runs in both directions, on leaving and on coming back.
    CNEventManager::SharedInstance()->SaveEventProgress();
}

void ApplicationManager::OnAppQuit() {
    // The tracking manager hears of the end while persistence still exists; the next line destroys
    // it.
    GVTrackingManager::Instance()->Notify_ApplicationEnd();
    PersistenceFacade::instance()->Destroy();
    GVAddressablesManager::Instance()->Reset();
    // Cleared before the broadcast, so listeners of APPLICATION_QUIT that ask IsAlive already get
    // false and can skip their clean-up.
    s_isAlive = false;
    Messenger::Broadcast<MessengerEvents::APPLICATION_QUIT>();
    CNEventManager::SharedInstance()->SaveEventProgress();
    CNTutorialManager::SharedInstance().SaveTutorialStep();
    SingletonComponent::OnAppQuit();
}

void ApplicationManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    // Also covers destruction without a quit. WatchDevice sees the flag when its current wait is
    // over and ends.
    s_isAlive = false;
    GameServerManager::SharedInstance()->Destroy();
}

void ApplicationManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
    // The particles hidden for the developer went with the level; the next level shows its own.
    const bool levelChanged =
        eventType == BroadcastEventType::GAME_LEVEL_LOADED || eventType == BroadcastEventType::GAME_ENDED;
    if (levelChanged && FeatureSettingsManager::IsDebugEnabled()) {
        m_debugParticles.clear();
        m_debugParticlesVisibility = true;
    }
    // OnCountdownStarted raises m_isInGame and GAME_ENDED drops it. GAME_LEVEL_LOADED falls
    // through to the default, as it matters only to the debug reset above.
    switch (eventType) {
        case BroadcastEventType::LANGUAGE_CHANGED: m_language.OnLanguageChanged(); break;
        case BroadcastEventType::GAME_ENDED: m_isInGame = false; break;
        case BroadcastEventType::GAME_PAUSED:
            m_isPaused = Broadcaster::Payload<BroadcastEventType::GAME_PAUSED>(info).value;
            break;
        default: break;
    }
}

void ApplicationManager::OnFeatureSettingsUpdated() {
    // Unsubscribing makes this a one-time signal: later settings updates do not raise the flag
    // again. The tracking instance itself is created in OnFrame.
    Messenger::RemoveListener<MessengerEvents::FEATURE_SETTINGS_UPDATED>(
        {this, &ApplicationManager::OnFeatureSettingsUpdated});
    m_featureSettingsHasChanged = true;
}

Routine ApplicationManager::WatchDevice() {
    // Taking the current values first means that the first pass reports no change. The orientation
    // is taken unfiltered, so a device that starts lying flat reports its first upright reading.
    m_resolution = Screen::Size();
    m_orientation = Screen::Orientation();
    while (IsAlive()) {
        CheckDevice();
        // A window can be resized while the game is paused.
        co_await RealSeconds(DEVICE_NEXT_UPDATE);
    }
}

void ApplicationManager::CheckDevice() {
    if (Screen::Size() != m_resolution) {
        // Stored before the broadcast, so a listener that asks Device_Resolution gets the new
        // size, and another check in the meantime finds no difference.
        m_resolution = Screen::Size();
        Messenger::Broadcast<MessengerEvents::DEVICE_RESOLUTION_CHANGED>(m_resolution);
    }
    // Going from landscape to lying flat and back to landscape broadcasts nothing, because
    // m_orientation stayed at landscape throughout.
    if (IsUpright(Screen::Orientation()) && Screen::Orientation() != m_orientation) {
        m_orientation = Screen::Orientation();
        Messenger::Broadcast<MessengerEvents::DEVICE_ORIENTATION_CHANGED>(m_orientation);
    }
}

void ApplicationManager::Issues_ProcessUpgradeClientVersion() {
    // The insertion is both test and mark: it succeeds for the first call only, and later ones
    // return before opening a popup.
    if (!m_issuesProcessed.insert(EIssue::UpgradeClientVersion).second) return;
    PopupManager::OpenPopupInstant("UI/Popups/Message/PF_PopupUpgrade");
}

std::string ApplicationManager::Apps_GetAppIdInStore(EApp app) {
    return app == EApp::Gorvland ? KestioSettings::LoadOrDefault()->GetBundleID() : "com.zekt.Ploskfin";
}

void ApplicationManager::Apps_OpenAppInStore(EApp app) {
    // An empty id, which the settings may give for Gorvland, opens nothing.
    if (const std::string id = Apps_GetAppIdInStore(app); !id.empty()) MiscUtils::OpenAppInStore(id);
}

void ApplicationManager::GameCenter_Init() {
    // Kept in a member so that the listener outlives this call once it is connected.
    m_gameCenterListener = std::make_shared<GameCenterListener>();
    m_gameCenterListener->Connect();
}

bool ApplicationManager::GameCenter_LoginOnStart() {
    return GameCenterListener::LoginOnStart();
}

void ApplicationManager::GameCenter_Login() {
    GameCenterManager::SharedInstance()->AuthenticateLocalPlayer();
}

void ApplicationManager::GameCenter_LogOut() {
    GameCenterManager::SharedInstance()->UnauthenticateLocalPlayer();
}

bool ApplicationManager::GameCenter_IsAuthenticated() {
    return GameCenterManager::SharedInstance()->CheckIfAuthenticated();
}

void ApplicationManager::GameCenter_ShowAchievements() {
    GameCenterManager::SharedInstance()->ShowAchievements();
}

void ApplicationManager::GameCenter_ResetAchievements() {
    GameCenterManager::SharedInstance()->ResetAchievements();
}

}  // namespace game
