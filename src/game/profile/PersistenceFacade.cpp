/*
 * Steers the local driver, which loads and writes the save, and the cloud driver, which syncs it.
 * The launch loads first; only a good load, or a recovery through the cloud, sets IsLoadedInGame,
 * and until then neither save requests nor reconnecting syncs are let through. Each way into a
 * sync raises m_isSyncing, and Sync_OnDone lowers it, then either asks for a restart or calls the
 * caller back. Update drives both drivers, the delayed automatic login and the waiting popup
 * request.
 */
#include "game/profile/PersistenceFacade.h"

#include "engine/base/FrameCosts.h"
#include "engine/base/Time.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/startup/LoadingSceneController.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/ControlPanel.h"
#include "game/net/GameServerManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistenceFacadeConfig.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/UsersManager.h"
#include "game/profile/popups/PopupRequest.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

using EErrorMode = PersistenceCloudDriver::EErrorMode;

constexpr std::string_view LOG_CHANNEL = "[Persistence] ";
constexpr double AUTO_IMPLICIT_LOGIN_DELAY = 10;  // seconds

Ref<PopupController> s_loadingPopup;
// Left alone at exit, when the managers that its drivers would reach are gone.
PersistenceFacade* s_facade = nullptr;

Ptr<SocialPlatformManager> Social() {
    return SocialPlatformManager::SharedInstance();
}

}  // namespace

Ptr<PersistenceFacade> PersistenceFacade::instance() {
    if (!s_facade) {
        // The pointer is set before Init runs, so that anything Init reaches can ask for the
        // instance without making a second one.
        s_facade = new PersistenceFacade();
        s_facade->Init();
    }
    return s_facade;
}

// Asks without creating the facade, which would also start the login to the server.
bool PersistenceFacade::isInstanceCreated() {
    return s_facade != nullptr;
}

void PersistenceFacade::Init() {
    // Both drivers come from the config, so it must exist before anything asks for one.
    m_config = std::make_shared<PersistenceFacadeConfig>();
    GameServerManager::SharedInstance()->Configure();
    GameServerManager::SharedInstance()->Auth({});
}

void PersistenceFacade::Reset() {
    LocalDriver()->Reset();
    LocalDriver()->Attach(UsersManager::currentUser(),
                          GVTrackingManager::Instance()->trackingPersistenceSystem().get());
    CloudData()->Reset();
    // A flag left over from a sync that the restart cut short would make later syncs from the
    // settings or after reconnecting be refused.
    m_isSyncing = false;
    m_autoImplicitLoginAt.reset();
}

void PersistenceFacade::Destroy() {
    m_popupRequest.reset();
    // The game is quitting: the last save is on the disk before it goes.
    LocalDriver()->FinishWriting();
}

void PersistenceFacade::ClearStorage() {
    LocalDriver()->ClearStorage();
}

void PersistenceFacade::Update() {
    PersistencePrefs::Update();
    LocalDriver()->Update();
    CloudDriver()->Update();
    UpdateAutoImplicitLogin();
    // The request is not cleared here, so Open is called again each frame until Popup_SetRequest
    // replaces or clears it.
    if (m_popupRequest && GameSceneManager::currentScene() != LoadingSceneController::NAME) m_popupRequest->Open();
}

Ptr<PersistenceLocalDriver> PersistenceFacade::LocalDriver() const {
    return m_config->LocalDriver();
}

Ptr<PersistenceCloudDriver> PersistenceFacade::CloudDriver() const {
    return m_config->CloudDriver();
}

Ptr<PersistenceData> PersistenceFacade::CloudData() const {
    // The data belongs to the driver, so ask for it again after setConfig instead of keeping the
    // pointer.
    return &CloudDriver()->Data();
}

Ptr<PersistenceData> PersistenceFacade::LocalData() const {
    return &LocalDriver()->Data();
}

void PersistenceFacade::Save_Request(bool) {
    if (!LocalDriver()->IsLoadedInGame) return;
    // While an earlier save is written the request is kept, and written right after it. One that waits for the player
    // to answer its error takes what changes meanwhile with its retry.
    if (Save_IsSaving() && !LocalDriver()->IsWriting()) return;
    const FrameCosts::Scope cost("save");
    // An error popup holds the callback, and so the token. Should a change of scene sweep it away, saving goes on.
    const auto token = std::make_shared<std::monostate>();
    // Only a weak pointer is kept here: a save counts as under way for as long as some callback
    // still holds its token.
    m_saveUnderWay = token;
    LocalDriver()->Save({this,
                         [this, token] {
                             // A later request may have put its own token here by now. Then this
                             // save, though done, must not clear the mark of the newer one.
                             if (m_saveUnderWay.lock() == token) m_saveUnderWay.reset();
                         }},
                        false);
    if (FeatureSettingsManager::IsTrackingStoreUnsentOnSaveGameEnabled()) {
        GVTrackingManager::Instance()->SaveOfflineUnsentEvents();
    }
}

void PersistenceFacade::Sync_FromLaunchApplication(Action onDone) {
    // Stays raised through the load and the sync after it, which holds back reconnecting syncs and
    // the automatic login meanwhile.
    m_isSyncing = true;
    LocalDriver()->Load({this, [this, onDone] { OnLocalLoaded(onDone); }});
}

void PersistenceFacade::OnLocalLoaded(const Action& onDone) {
    // onDone is not called on this path; the recovery calls it once there is a save to go on with.
    if (LocalData()->LoadState() == ELoadState::Corrupted) return RecoverCorruptedSave(onDone);

    // Must precede onDone, since a save requested from within it would otherwise be dropped.
    LocalDriver()->IsLoadedInGame = true;
    if (LocalDriver()->LoadedOlderSlot()) Popups_OpenLoadLocalOlderSlotNotice();
    GVTrackingManager::Instance()->Notify_Vantrix_Funnel_Load(VantrixFunnelStep::start);
    Sync_ScheduleAutoImplicitLogin();
    // The game goes on before the sync starts, so the calls of Sync_OnDone below are given no
    // callback; passing onDone there would call it twice.
    onDone();

    const ESocialPlatform platform = Social()->CurrentPlatform_GetId();
    const ESyncMode mode = Sync_GetMode(platform);
    // Goes through Sync_OnDone although nothing was synced, because m_isSyncing must be lowered.
    if (mode == ESyncMode::None) return Sync_OnDone(ESyncResult::ErrorLogging);
    CloudDriver()->Sync({platform, mode, EErrorMode::OnlyMergeConflict, true},
                        {this, [this](ESyncResult result, ESyncResultDetail) { Sync_OnDone(result); }});
}

void PersistenceFacade::RecoverCorruptedSave(const Action& onDone) {
    // Goes back to the start of the launch, so the newly loaded save is checked for damage again.
    const Action loadAgain = {this, [this, onDone] { Sync_FromLaunchApplication(onDone); }};
    const Action startAfresh = {this, [this, loadAgain] { LocalDriver()->OverrideWithDefault(loadAgain); }};

    const ESocialPlatform platform = Social()->CurrentPlatform_GetId();
    // An implicit platform needs no earlier login; any other counts only if a social id is stored.
    const bool hasAccount = Social()->IsImplicit(platform) || !LocalDriver()->Prefs_SocialId().empty();
    // With no account to fetch a cloud copy from, starting afresh is the only choice offered.
    if (!Social()->IsPlatformIdSupported(platform) || !hasAccount)
        return Popups_OpenLoadLocalCorruptedError(startAfresh);

    const auto onSynced = [this, onDone, loadAgain, startAfresh](ESyncResult result, ESyncResultDetail) {
        // With a save that is still damaged, the game would go on and never save again.
        if (LocalData()->LoadState() != ELoadState::OK) {
            return Popups_OpenLoadLocalCorruptedNoAccessToCloudError(startAfresh, loadAgain);
        }
        LocalDriver()->IsLoadedInGame = true;
        Sync_ScheduleAutoImplicitLogin();
        // Here onDone is passed along, as the game has not gone on yet. If the result is
        // NeedsToReload it is not called, and the restart takes over.
        Sync_OnDone(result, onDone);
    };
    CloudDriver()->Sync({platform, ESyncMode::Lite, EErrorMode::OnlyMergeConflict, true}, {this, onSynced});
}

void PersistenceFacade::Sync_FromSettings(ESocialPlatform platformId, ESyncMode mode, Action onDone) {
    // Raises the flag and learns its old value in one step. If a sync was already running, the
    // flag stays up for that sync to lower.
    if (std::exchange(m_isSyncing, true)) {
        return Popup_OpenSyncGenericError(platformId, SYNC_GENERIC_ERROR_CODE_SYNC_ALREADY_PERFORMING, onDone);
    }
    const SyncCallback onSynced = {
        this, [this, onDone](ESyncResult result, ESyncResultDetail) { Sync_OnDone(result, onDone); }};
    // The sync starts only from the callback of the save, so it works on the progress as it is now
    // and not as last written.
    LocalDriver()->Save({this, [=, this] { CloudDriver()->Sync({platformId, mode, EErrorMode::Verbose}, onSynced); }});
}

void PersistenceFacade::Sync_FromReconnecting(SyncCallback onDone) {
    // Before the launch has loaded the save, there is only an empty profile, which must not be written over it.
    if (m_isSyncing || !LocalDriver()->IsLoadedInGame)
        return onDone(ESyncResult::ErrorLogging, ESyncResultDetail::Cancelled);
    m_isSyncing = true;
    LocalDriver()->Save({this, [this, onDone] { SyncAfterReconnecting(onDone); }});
}

void PersistenceFacade::SyncAfterReconnecting(const SyncCallback& onDone) {
    const auto onSynced = [this, onDone](ESyncResult result, ESyncResultDetail detail) {
        // The flag is lowered before the caller hears of the result, so the caller may start
        // another sync at once. Unlike with Sync_OnDone's own callback, the caller is told even
        // when a restart is due.
        Sync_OnDone(result);
        onDone(result, detail);
    };
    const ESocialPlatform platform = Social()->CurrentPlatform_GetId();
    const ESyncMode mode = Sync_GetMode(platform);
    // Answers through the same path as a real sync, so the flag is lowered and the caller is not
    // left waiting.
    if (mode == ESyncMode::None) return onSynced(ESyncResult::ErrorLogging, ESyncResultDetail::NoLogInSocial);
    // Only a full sync on an implicit platform may ask the player about a merge conflict; the
    // others stay silent.
    const bool mayMerge = mode == ESyncMode::Full && Social()->IsImplicit(platform);
    CloudDriver()->Sync({platform, mode, mayMerge ? EErrorMode::OnlyMergeConflict : EErrorMode::Silent},
                        {this, onSynced});
}

ESyncMode PersistenceFacade::Sync_GetMode(ESocialPlatform platform) const {
    // The first case that fits decides, so the order matters. With implicit cloud save off, even
    // an unsupported platform gets Full. With it on, an implicit platform that has not merged gets
    // Full, and once the merge state is Ok it gets Lite, unless the player was logged in when
    // quitting, which gives Full again.
    if (!FeatureSettingsManager::IsImplicitCloudSaveEnabled()) return ESyncMode::Full;
    if (!Social()->IsPlatformIdSupported(platform)) return ESyncMode::None;
    const EMergeState merge = PersistencePrefs::Social_ImplicitMergeState();
    if (PersistencePrefs::Social_WasLoggedInWhenQuit()) return ESyncMode::Full;
    if (Social()->IsImplicit(platform) && merge == EMergeState::None) return ESyncMode::Full;
    return LocalDriver()->HasEverExplicitlyLoggedIn() || merge == EMergeState::Ok ? ESyncMode::Lite : ESyncMode::None;
}

void PersistenceFacade::Sync_OnDone(ESyncResult result, const Action& onDone) {
    m_isSyncing = false;
    // A restart replaces the callback: onDone is not called, as the game is about to load anew.
    if (result == ESyncResult::NeedsToReload) return ApplicationManager::instance()->setNeedsToRestartFlow(true);
    onDone();
}

bool PersistenceFacade::Sync_NeedsToAutoImplicitLogin() const {
    return FeatureSettingsManager::IsImplicitCloudSaveEnabled() &&
           PersistencePrefs::Social_ImplicitMergeState() == EMergeState::None &&
           LocalDriver()->HasEverExplicitlyLoggedIn();
}

void PersistenceFacade::Sync_ScheduleAutoImplicitLogin() {
    // Cleared first, so that an earlier appointment does not survive when the login is no longer
    // needed. Scheduled at 4 seconds, it falls due at 14.
    m_autoImplicitLoginAt.reset();
    if (Sync_NeedsToAutoImplicitLogin()) m_autoImplicitLoginAt = Time::SinceLevelLoad() + AUTO_IMPLICIT_LOGIN_DELAY;
}

void PersistenceFacade::UpdateAutoImplicitLogin() {
    // A login that falls due during another sync is not lost: it runs on the first update after
    // that sync has ended.
    if (m_isSyncing || !m_autoImplicitLoginAt || Time::SinceLevelLoad() < *m_autoImplicitLoginAt) return;
    m_autoImplicitLoginAt.reset();
    // Asked again because the merge state may have changed during the delay.
    if (!Sync_NeedsToAutoImplicitLogin()) return;
    m_isSyncing = true;
    const auto onSynced = [this](ESyncResult result, ESyncResultDetail) {
        // If the merge state is still None after this attempt, another one follows after the same
        // delay.
        Sync_ScheduleAutoImplicitLogin();
        Sync_OnDone(result);
    };
    CloudDriver()->Sync({ESocialPlatform::VXA, ESyncMode::Full, EErrorMode::OnlyMergeConflict}, {this, onSynced});
}

bool PersistenceFacade::Sync_IsSynced() const {
    return CloudDriver()->IsInSync();
}

int64_t PersistenceFacade::Sync_LatestSyncTime() const {
    return CloudDriver()->LatestSyncTime();
}

bool PersistenceFacade::IsCloudSaveAllowed() const {
    return CloudDriver()->Upload_IsAllowed();
}

void PersistenceFacade::setIsCloudSaveEnabled(bool enabled) {
    PersistencePrefs::IsCloudSaveEnabled.Set(enabled);
}

int PersistenceFacade::Rules_GetPCAmountToIncentivizeSocial() {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    // Without the settings definition the reward is 0, and the text below then names 0 too.
    return settings ? settings->GetAsInt("incentivizeFBGem") : 0;
}

void PersistenceFacade::Texts_LocalizeIncentivizedSocial(Localizer& text) {
    text.Localize("TID_SOCIAL_LOGIN_MAINMENU_INCENTIVIZED", {std::to_string(Rules_GetPCAmountToIncentivizeSocial())});
}

void PersistenceFacade::Popup_SetRequest(std::shared_ptr<PopupRequest> request) {
    // The old request may be the one whose Open is running in Update and led here, so it is kept
    // alive until the end of the frame instead of being destroyed under its own code.
    ReleaseAtEndOfFrame(std::exchange(instance()->m_popupRequest, std::move(request)));
}

void PersistenceFacade::Popups_OpenLoadingPopup() {
    if (!Popups_IsLoadingPopupOpen()) s_loadingPopup = PopupManager::PopupLoading_Open();
}

void PersistenceFacade::Popups_CloseLoadingPopup() {
    if (Popups_IsLoadingPopupOpen()) s_loadingPopup->Close(true);
}

bool PersistenceFacade::Popups_IsLoadingPopupOpen() {
    // The reference can outlast the popup being open, so holding one is not enough; a closed popup
    // counts as none, and the next opening makes a new one.
    return s_loadingPopup && s_loadingPopup->isOpen();
}

void PersistenceFacade::Log(std::string_view message) {
    ControlPanel::Log(std::string(LOG_CHANNEL).append(message));
}

void PersistenceFacade::LogWarning(std::string_view message) {
    ControlPanel::LogWarning(std::string(LOG_CHANNEL).append(message));
}

void PersistenceFacade::LogError(std::string_view message) {
    ControlPanel::LogError(std::string(LOG_CHANNEL).append(message));
}

}  // namespace game
