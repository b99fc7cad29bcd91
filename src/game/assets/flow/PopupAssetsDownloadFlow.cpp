/*
 * Chooses, fills and closes the popup that fits the state of a download handle. OpenPopupByState
 * turns the handle into a popup path, tests it against the caller's mask, loads the popup, hands
 * it the handle through Init and only then queues it. The path is kept from then on and decides
 * which texts Refresh shows, even if the handle's state changes. Answer and OnGoToStorageSettings
 * both end in CloseWith, which reports the action and closes the popup.
 */
#include "game/assets/flow/PopupAssetsDownloadFlow.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/assets/flow/AssetsDownloadFlowProgressBar.h"
#include "game/assets/flow/AssetsDownloadFlowSettings.h"
#include "game/core/text/StringUtils.h"
#include "game/core/values/Prefs.h"
#include "game/platform/native/PermissionsManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

using Downloadables::Handle;
using Popup = PopupAssetsDownloadFlow;
using Settings = AssetsDownloadFlowSettings;

std::string_view PathFor(const Handle& handle) {
    // The question goes before any error: until the player has been asked, a handle that also has
    // an error still gets the permission popup.
    if (handle.NeedsToRequestPermission()) return Popup::PATH_PERMISSION;
    switch (handle.GetError()) {
        case Handle::EError::NONE: return Popup::PATH_PROGRESS;
        case Handle::EError::NO_WIFI: return Popup::PATH_ERROR_NO_WIFI;
        case Handle::EError::NO_CONNECTION: return Popup::PATH_ERROR_NO_CONNECTION;
        case Handle::EError::STORAGE: return Popup::PATH_ERROR_STORAGE;
        case Handle::EError::STORAGE_PERMISSION: return Popup::PATH_ERROR_STORAGE_PERMISSION;
        default: return Popup::PATH_ERROR_GENERIC;
    }
}

// Gives only the stem, to which ShowTexts adds TITLE or BODY: the one for pets becomes
// TID_OTA_PERMISSION_POPUP_PETS_TITLE. Contexts without texts of their own, such as
// PLAYER_CLICKS_ON_COUNCIL, share the general ones.
std::string_view PermissionTextsFor(Popup::Context context) {
    using enum AssetsDownloadContext;
    switch (context) {
        case PLAYER_BUYS_TRIGGER_DRAGON: return "TID_OTA_PERMISSION_POPUP_SMALL_DRAGONS_";
        case PLAYER_BUYS_NOT_DOWNLOADED_DRAGON: return "TID_OTA_PERMISSION_POPUP_BIG_DRAGONS_";
        case PLAYER_CLICKS_ON_PET: return "TID_OTA_PERMISSION_POPUP_PETS_";
        case PLAYER_CLICKS_ON_TOURNAMENT: return "TID_OTA_PERMISSION_POPUP_TOURNAMENTS_";
        case LOADING_SCREEN: return "TID_OTA_PERMISSION_POPUP_MAIN_LOADING_";
        case PLAYER_CLICKS_ON_SKINS: return "TID_OTA_PERMISSION_POPUP_SKINS_";
        case PLAYER_CLICKS_ANIMOJIS: return "TID_OTA_PERMISSION_POPUP_ANIMOJIS_";
        case PLAYER_CLICKS_AR: return "TID_OTA_PERMISSION_POPUP_AR_";
        case PLAYER_BUYS_SPECIAL_DRAGON: return "TID_OTA_PERMISSION_POPUP_SPECIAL_DRAGONS_";
        case PLAYER_CLICKS_ON_UPGRADE_SPECIAL: return "TID_OTA_PERMISSION_POPUP_UPGRADE_SPECIAL_";
        default: return "TID_OTA_PERMISSION_POPUP_";
    }
}

}  // namespace

DESCRIBE(PopupAssetsDownloadFlow, m_update, m_titleText, m_messageText, m_progressBar, m_downloadInProgressGroup,
         m_downloadCompletedGroup, m_curtain, m_teaseInfoGroup, OnDismiss, OnDenyDataPermission, OnAllowDataPermission,
         OnGoToStorageSettings)
DESCRIBE(PopupAssetsDownloadFlowErrorGeneric, m_errorCodeText)

Ptr<Popup> PopupAssetsDownloadFlow::OpenPopupByState(const Shared<Handle>& handle,
                                                     AssetsDownloadPopupTypes typeFilterMask, Context context,
                                                     bool forcePopup) {
    // An available handle gets a popup only when forced, and even then not if its downloaded bytes
    // are 0.
    if (!handle || (handle->IsAvailable() && !(forcePopup && handle->GetDownloadedBytes() > 0))) return nullptr;
    const Path path = PathFor(*handle);
    // Tested before loading, so a popup that the mask rules out is never loaded.
    if (!CheckPopupType(path, typeFilterMask)) return nullptr;
    const Ptr<PopupController> controller = PopupManager::LoadPopup(path);
    const Ptr<Popup> popup = controller->GetComponent<Popup>();
    // Must come before queueing, so that the popup has its handle and texts by the time it can
    // open.
    popup->Init(handle, path, context);
    PopupManager::EnqueuePopup(controller.get());
    return popup;
}

bool PopupAssetsDownloadFlow::CheckPopupType(Path popupPath, AssetsDownloadPopupTypes typeMask) {
    // Either flag will do. OpenPopupIfNeeded passes MANDATORY alone, which lets the question
    // through but neither errors nor progress, while ANY is -1, with every bit set.
    if (popupPath == PATH_PERMISSION) return typeMask.Has({PopupType::MANDATORY, PopupType::PERMISSION});
    return typeMask.Has(popupPath == PATH_PROGRESS ? PopupType::PROGRESS : PopupType::ERROR);
}

void PopupAssetsDownloadFlow::Init(Shared<Handle> handle, Path path, Context context) {
    m_handle = std::move(handle);
    m_path = path;
    m_context = context;
    Refresh();
}

void PopupAssetsDownloadFlow::OnStart() {
    // Without m_update the popup starts no repeating call, and the handle is not moved on from
    // here.
    if (!m_update) return;
    const auto update = [this] {
        if (m_handle) m_handle->Update();
        Refresh();
    };
    CallAfter("Refresh", 0.f, {this, update}, Settings::updateInterval());
}

void PopupAssetsDownloadFlow::Refresh() {
    if (!m_handle) return;
    if (m_path == PATH_PERMISSION) ShowTexts(PermissionTextsFor(m_context));
    if (m_path == PATH_PROGRESS) RefreshProgress();
    if (m_progressBar) m_progressBar->Refresh(m_handle.get());
}

void PopupAssetsDownloadFlow::RefreshProgress() {
    // A full bar is not enough: the file may yet fail its check.
    const bool completed = m_progressBar && m_progressBar->state() == AssetsDownloadFlowProgressBar::State::COMPLETED &&
                           m_handle->IsAvailable();
    // Until completion this popup borrows the general permission texts, whatever context it was
    // opened for.
    ShowTexts(completed ? "TID_OTA_COMPLETED_" : PermissionTextsFor(Context::NOT_SPECIFIED));
    if (m_downloadInProgressGroup) m_downloadInProgressGroup->SetActive(!completed);
    if (m_downloadCompletedGroup) m_downloadCompletedGroup->SetActive(completed);
    // The player is being told now, so the preference that Answer set is cleared.
    if (completed) Prefs::SetBoolPlayer(Settings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP, false);
}

void PopupAssetsDownloadFlow::ShowTexts(std::string_view stem) {
    // Both texts must be there, or neither is set. The handle is read unchecked below, since
    // Refresh has already returned if there is none.
    if (!m_titleText || !m_messageText) return;
    const std::string size = StringUtils::FormatFileSize(static_cast<double>(m_handle->GetTotalBytes()), 2);
    m_titleText->Localize(fmt::format("{}TITLE", stem));
    m_messageText->Localize(fmt::format("{}BODY", stem), {Colors::Tag(Settings::filesizeTextHighlightColor(), size)});
}

void PopupAssetsDownloadFlow::setCurtainAlpha(float alpha) {
    // Only the opacity changes; the curtain keeps its own colour.
    if (m_curtain) m_curtain->setColor(m_curtain->color().WithAlpha(alpha));
}

void PopupAssetsDownloadFlow::setShowTeasingInfo(bool show) {
    if (m_teaseInfoGroup) m_teaseInfoGroup->SetActive(show);
}

void PopupAssetsDownloadFlow::Answer(bool mobileDataToo) {
    // Set before the line below, which marks the question as answered, so that the handle never
    // counts as answered with an old choice. A false here is an answer too: it means Wi-Fi only.
    m_handle->SetIsPermissionGranted(mobileDataToo);
    m_handle->SetIsPermissionRequested(true);
    // Remembers that the player is yet to hear of the completion, until RefreshProgress clears it.
    Prefs::SetBoolPlayer(Settings::OTA_SHOW_DOWNLOAD_COMPLETE_POPUP, true);
    CloseWith(mobileDataToo ? Downloadables::PopupAction::Wifi_Mobile : Downloadables::PopupAction::Wifi_Only);
}

void PopupAssetsDownloadFlow::OnGoToStorageSettings() {
    PermissionsManager::SharedInstance()->OpenPermissionSettings();
    CloseWith(Downloadables::PopupAction::View_Storage_Options);
}

void PopupAssetsDownloadFlow::CloseWith(Downloadables::PopupAction action) {
    // Reported before closing, while the popup whose name is read is sure to exist.
    GVTrackingManager::Instance()->Notify_PopupOTA(name(), action);
    GetComponent<PopupController>()->Close(true);
}

void PopupAssetsDownloadFlowErrorGeneric::Refresh() {
    PopupAssetsDownloadFlow::Refresh();
    // The base method returns early without a handle, but only from itself, so the handle is
    // tested again here and a dash stands in for the code.
    if (m_errorCodeText) m_errorCodeText->setText(m_handle ? std::to_string(m_handle->GetErrorCode()) : "-");
}

}  // namespace game
