#include "game/profile/PersistenceFacade.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/ControlPanel.h"
#include "game/net/GameServerManager.h"
#include "game/profile/PersistenceFacadeConfig.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

constexpr std::string_view LOG_CHANNEL = "[Persistence] ";

Ref<PopupController> s_loadingPopup;

}  // namespace

Ptr<PersistenceFacade> PersistenceFacade::instance() {
    // Left alone at exit, when the managers that its drivers would reach are gone.
    static PersistenceFacade* facade = nullptr;
    if (!facade) {
        facade = new PersistenceFacade();
        facade->Init();
    }
    return facade;
}

void PersistenceFacade::Init() {
    m_config = std::make_shared<PersistenceFacadeConfig>();
    GameServerManager::SharedInstance()->Configure();
    GameServerManager::SharedInstance()->Auth({});
}

void PersistenceFacade::Reset() {
    LocalDriver()->Reset();
    LocalDriver()->Attach(UsersManager::currentUser(),
                          GVTrackingManager::Instance()->trackingPersistenceSystem().get());
    m_isSyncing = m_isSaving = false;
    m_autoImplicitLoginAt.reset();
}

void PersistenceFacade::Destroy() {
    m_popupRequest.reset();
}

void PersistenceFacade::ClearStorage() {
    LocalDriver()->ClearStorage();
}

void PersistenceFacade::Update() {
    PersistencePrefs::Update();
}

Ptr<PersistenceLocalDriver> PersistenceFacade::LocalDriver() const {
    return m_config->LocalDriver.get();
}

Ptr<PersistenceData> PersistenceFacade::LocalData() const {
    return &LocalDriver()->Data();
}

void PersistenceFacade::Save_Request(bool) {
    if (!LocalDriver()->IsLoadedInGame || m_isSaving) return;
    m_isSaving = true;
    LocalDriver()->Save({this, [this] { m_isSaving = false; }});
    if (FeatureSettingsManager::IsTrackingStoreUnsentOnSaveGameEnabled()) {
        GVTrackingManager::Instance()->SaveOfflineUnsentEvents();
    }
}

// SYNC-BEGIN
void PersistenceFacade::Sync_FromLaunchApplication(Action onDone) {
    LocalDriver()->Load({this, [this, onDone] {
                             LocalDriver()->IsLoadedInGame = true;
                             onDone();
                         }});
}

int64_t PersistenceFacade::Sync_LatestSyncTime() const {
    return 0;  // TODO(profile): PersistenceCloudDriver, and with it the rest of the sync
}
// SYNC-END

void PersistenceFacade::setIsCloudSaveEnabled(bool enabled) {
    PersistencePrefs::IsCloudSaveEnabled.Set(enabled);
}

int PersistenceFacade::Rules_GetPCAmountToIncentivizeSocial() {
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    return settings ? settings->GetAsInt("incentivizeFBGem") : 0;
}

void PersistenceFacade::Texts_LocalizeIncentivizedSocial(Localizer& text) {
    text.Localize("TID_SOCIAL_LOGIN_MAINMENU_INCENTIVIZED", {std::to_string(Rules_GetPCAmountToIncentivizeSocial())});
}

void PersistenceFacade::Popup_SetRequest(std::shared_ptr<PopupRequest> request) {
    instance()->m_popupRequest = std::move(request);
}

void PersistenceFacade::Popups_OpenLoadingPopup() {
    if (!Popups_IsLoadingPopupOpen()) s_loadingPopup = PopupManager::PopupLoading_Open();
}

void PersistenceFacade::Popups_CloseLoadingPopup() {
    if (Popups_IsLoadingPopupOpen()) s_loadingPopup->Close(true);
}

bool PersistenceFacade::Popups_IsLoadingPopupOpen() {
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
