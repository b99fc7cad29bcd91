#include "game/app/ApplicationManager.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/GameSettings.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/events/AppEvents.h"
#include "game/core/framework/MiscUtils.h"
#include "game/core/values/Prefs.h"
#include "game/devtools/DebugSettings.h"

namespace game {
namespace {

constexpr int TARGET_FRAME_RATE = 30;
/// Seconds between two looks at the screen.
constexpr float DEVICE_NEXT_UPDATE = 0.5f;

bool IsUpright(DeviceOrientation orientation) {
    using enum DeviceOrientation;
    return orientation != Unknown && orientation != FaceUp && orientation != FaceDown;
}

}  // namespace

DESCRIBE(ApplicationManager)

ApplicationManager::Mode ApplicationManager::appMode() {
    return std::ranges::count(Engine::options().arguments, "-start_test") > 0 ? Mode::TEST : Mode::PLAY;
}

bool ApplicationManager::UseMock() {
    return FeatureSettingsManager::IsDebugEnabled();
}

void ApplicationManager::Init() {
    if (std::exchange(m_restarting, false)) FlowManager::Reset();
    if (std::exchange(m_isInited, true)) return;

    // TODO(profile): CacheServerManager::Init with the client build version
    Time::setTargetRate(TARGET_FRAME_RATE);
    s_isAlive = true;
    // TODO(profile): PersistenceFacade::CreateInstance
    if (FeatureSettingsManager::IsDebugEnabled()) DebugSettings::Init();
    // TODO(platform): NativeBinding::DontBackupDirectory of the user folder

    Messenger::AddListener<MessengerEvents::GAME_COUNTDOWN_STARTED>({this, &ApplicationManager::OnCountdownStarted});
    Messenger::AddListener<MessengerEvents::FEATURE_SETTINGS_UPDATED>(
        {this, &ApplicationManager::OnFeatureSettingsUpdated});
    Broadcaster::AddListener(BroadcastEventType::GAME_PAUSED, this);
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
    Broadcaster::AddListener(BroadcastEventType::LANGUAGE_CHANGED, this);
    // TODO(net): ExceptionManager::AddCrashDelegate
}

void ApplicationManager::Reset() {
    m_needsToRestartFlow = m_restarting = m_isInGame = m_isPaused = false;
    m_language.Reset();
    m_issuesProcessed.clear();
}

void ApplicationManager::ClearStorage() {
    // TODO(profile): clear the PersistenceFacade's local storage and the CacheServerManager's versions
    Prefs::DeleteAll();
}

void ApplicationManager::OnStart() {
    GameSettings::Init();
    // TODO(platform): cancel the local notifications
    StartRoutine(WatchDevice());
}

void ApplicationManager::OnFrame() {
    // TODO(profile): out of a run, Issues_ProcessUpgradeClientVersion when CacheServerManager::GameNeedsUpdate
    if (std::exchange(m_featureSettingsHasChanged, false)) GVTrackingManager::CreateInstance();
    m_language.Update();
    UpdateServices();
    UpdateMetagame();
    if (std::exchange(m_needsToRestartFlow, false)) FlowManager::Restart();
    // TODO(china/platform): KPXManager::OnUpdate
}

void ApplicationManager::UpdateServices() {
    // TODO(profile): PersistenceFacade::Update
    GVTrackingManager::Instance()->Update();
    // TODO(live): out of a run, GVCustomizerManager::Update
    // TODO(net): GameServerManager::Update
    // TODO(assets): GVAddressablesManager::Update
    // TODO(shop): GameStoreManager::Update
}

void ApplicationManager::UpdateMetagame() {
    // TODO(meta/rewards): out of a run, ChestManager::Update
    // TODO(shop): out of a run, OffersManager::Update
    // TODO(shop): TransactionManager::Update
    // TODO(menus): BackButtonManager::Update
    // TODO(meta/rewards): MissionManager::Update
    // TODO(hud): in a run, RewardManager::Update
    GameSceneManager::instance()->Update();
    // TODO(meta/rewards): out of a run, EggManager::Update
    // TODO(shop): ClusteringManager::Update
    // TODO(shop): out of a run, ReferralManager::Update
}

void ApplicationManager::OnAppPause(bool paused) {
    GVTrackingManager::Instance()->setSaveOfflineUnsentEventsEnabled(!paused);
    GameSettings::OnPauseChanged(paused);
    if (paused) {
        // TODO(analytics): GameAds::StopWaitingToPlayAnAd, if it waits for one that is no interstitial
        GVTrackingManager::Instance()->Notify_ApplicationPaused();
        // TODO(platform): schedule the local notifications
        // TODO(profile): PersistenceFacade::Save_Request(true), unless it is syncing
    } else {
        GVTrackingManager::Instance()->Notify_ApplicationResumed();
        // TODO(platform): cancel the local notifications; an initialised GameCenterManager checks the login again
    }
    // TODO(china/features): CNEventManager::SaveEventProgress
}

void ApplicationManager::OnAppQuit() {
    GVTrackingManager::Instance()->Notify_ApplicationEnd();
    // TODO(profile): PersistenceFacade::Destroy
    // TODO(assets): GVAddressablesManager::Reset
    s_isAlive = false;
    Messenger::Broadcast<MessengerEvents::APPLICATION_QUIT>();
    // TODO(china/features): save the events' progress and the tutorial's step
    SingletonComponent::OnAppQuit();
}

void ApplicationManager::OnDestroy() {
    SingletonComponent::OnDestroy();
    s_isAlive = false;
    // TODO(net): GameServerManager::Destroy
}

void ApplicationManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) {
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
    Messenger::RemoveListener<MessengerEvents::FEATURE_SETTINGS_UPDATED>(
        {this, &ApplicationManager::OnFeatureSettingsUpdated});
    m_featureSettingsHasChanged = true;
}

Routine ApplicationManager::WatchDevice() {
    m_resolution = Screen::Size();
    m_orientation = Screen::Orientation();
    while (IsAlive()) {
        if (Screen::Size() != m_resolution) {
            m_resolution = Screen::Size();
            Messenger::Broadcast<MessengerEvents::DEVICE_RESOLUTION_CHANGED>(m_resolution);
        }
        if (IsUpright(Screen::Orientation()) && Screen::Orientation() != m_orientation) {
            m_orientation = Screen::Orientation();
            Messenger::Broadcast<MessengerEvents::DEVICE_ORIENTATION_CHANGED>(m_orientation);
        }
        // A window can be resized while the game is paused.
        co_await RealSeconds(DEVICE_NEXT_UPDATE);
    }
}

void ApplicationManager::Issues_ProcessUpgradeClientVersion() {
    if (!m_issuesProcessed.insert(EIssue::UpgradeClientVersion).second) return;
    // TODO(ui): PopupManager::OpenPopupInstant("UI/Popups/Message/PF_PopupUpgrade")
}

std::string ApplicationManager::Apps_GetAppIdInStore(EApp app) {
    return app == EApp::Gorvland ? KestioSettings::LoadOrDefault()->GetBundleID() : "com.zekt.Ploskfin";
}

void ApplicationManager::Apps_OpenAppInStore(EApp app) {
    if (const std::string id = Apps_GetAppIdInStore(app); !id.empty()) MiscUtils::OpenAppInStore(id);
}

}  // namespace game
