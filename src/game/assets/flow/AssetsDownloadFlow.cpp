/*
 * Ties a download handle to the widget's look and to its popup. While the widget is enabled, a
 * repeating call runs RefreshAll, which updates the handle, then settles visibility, and fills in
 * the parts only if the widget is to be seen. The popup it opened stays in m_queuedPopup until it
 * closes or is cleared, and may hide the widget while open. Without a handle the widget is hidden.
 */
#include "game/assets/flow/AssetsDownloadFlow.h"

#include "engine/reflect/Describe.h"
#include "game/assets/flow/AssetsDownloadFlowProgressBar.h"
#include "game/assets/flow/AssetsDownloadFlowSettings.h"
#include "game/content/LocalizationManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

using EError = Downloadables::Handle::EError;

// The repeating call is cancelled by this name, so OnEnable and OnDisable must share it.
constexpr std::string_view PERIODIC_UPDATE = "PeriodicUpdate";

std::string_view TitleOf(EError error) {
    switch (error) {
        case EError::NO_WIFI: return "TID_OTA_ERROR_01_TITLE";
        case EError::NO_CONNECTION: return "TID_OTA_ERROR_02_TITLE";
        case EError::STORAGE: return "TID_OTA_ERROR_03_TITLE";
        case EError::STORAGE_PERMISSION: return "TID_OTA_ERROR_04_TITLE";
        default: return "TID_OTA_ERROR_GENERIC_TITLE";
    }
}

}  // namespace

DESCRIBE(AssetsDownloadFlowSettings, m_updateInterval, m_autoTriggerAfterDragon, m_progressBarErrorColor,
         m_progressBarDownloadingColor, m_progressBarFinishedColor, m_iconErrorColor, m_iconDownloadingColor,
         m_iconFinishedColor, m_filesizeTextHighlightColor)
DESCRIBE(AssetsDownloadFlow, m_root, m_progressBar, m_downloadingGroup, m_downloadCompletedGroup, m_errorGroup,
         m_errorText, m_hideOnPopup, m_popupCurtainAlpha, m_popupShowTeasingInfo, OnInfoButton)

void AssetsDownloadFlow::OnEnable() {
    CallAfter(PERIODIC_UPDATE, 0.f, {this, [this] { RefreshAll(true); }}, AssetsDownloadFlowSettings::updateInterval());
}

void AssetsDownloadFlow::OnDisable() {
    CancelCall(PERIODIC_UPDATE);
    ClearPopup();
}

void AssetsDownloadFlow::InitWithHandle(Shared<Downloadables::Handle> handle) {
    // Compared before the move below replaces m_handle. Only a different handle restarts the
    // animation.
    m_restartAnim |= handle != m_handle;
    m_handle = std::move(handle);
    RefreshAll(true);
}

void AssetsDownloadFlow::Toggle(bool enabled) {
    m_toggledOn = enabled;
    if (enabled) RefreshAll(true);
}

void AssetsDownloadFlow::RefreshAll(bool updateState) {
    // Updated before visibility is settled, so a download that becomes available in this call
    // hides the widget at once.
    if (updateState && m_handle && !m_handle->IsAvailable()) m_handle->Update();
    if (RefreshVisibility()) RefreshData();
}

bool AssetsDownloadFlow::RefreshVisibility() {
    const bool covered = m_hideOnPopup && m_queuedPopup && m_queuedPopup->isOpen();
    const bool visible =
        m_toggledOn && !covered && m_handle && !m_handle->NeedsToRequestPermission() && !m_handle->IsAvailable();
    // The flag is used up even if the widget stays hidden, so a handle that arrives then does not
    // restart the animation later.
    if (std::exchange(m_restartAnim, false) && visible) {
        m_root->RestartSet(true);
    } else {
        m_root->Set(visible);
    }
    return visible;
}

// Uses m_handle unchecked, so it may run only after RefreshVisibility has returned true.
void AssetsDownloadFlow::RefreshData() {
    if (m_progressBar) {
        m_progressBar->Refresh(m_handle.get());
        if (m_downloadCompletedGroup) m_downloadCompletedGroup->SetActive(m_handle->Progress() >= 1.f);
    }
    const EError error = m_handle->GetError();
    if (m_downloadingGroup) m_downloadingGroup->SetActive(error == EError::NONE);
    if (m_errorGroup) m_errorGroup->SetActive(error != EError::NONE);
    if (error == EError::NONE || !m_errorText) return;
    m_errorText->Localize("TID_OTA_PROGRESS_BAR_DOWNLOADING_PAUSED",
                          {LocalizationManager::SharedInstance()->Localize(TitleOf(error))});
}

Ptr<PopupAssetsDownloadFlow> AssetsDownloadFlow::OpenPopupIfNeeded(Context context) {
    return OpenPopupByState(PopupType::MANDATORY, context);
}

Ptr<PopupAssetsDownloadFlow> AssetsDownloadFlow::OpenPopupByState(AssetsDownloadPopupTypes typeFilterMask,
                                                                  Context context, bool forcePopup) {
    if (!m_toggledOn) return nullptr;
    // The former popup is let go first, even if the state then calls for no new one.
    ClearPopup();
    const auto popup = PopupAssetsDownloadFlow::OpenPopupByState(m_handle, typeFilterMask, context, forcePopup);
    if (!popup) return nullptr;
    m_queuedPopup = popup->GetComponent<PopupController>();
    m_queuedPopup->OnClose.Add({this, &AssetsDownloadFlow::OnPopupClosed});
    popup->setCurtainAlpha(m_popupCurtainAlpha);
    popup->setShowTeasingInfo(m_popupShowTeasingInfo);
    return popup;
}

void AssetsDownloadFlow::ClearPopup() {
    // Emptied before the removal, so that OnPopupClosed finds nothing to match should it be called
    // from there.
    PopupController* popup = std::exchange(m_queuedPopup, {});
    // OnDisable leads here too, so the manager is used only if it exists.
    if (popup && PopupManager::isInstanceCreated()) PopupManager::RemoveFromQueue(popup, !popup->isOpen());
}

void AssetsDownloadFlow::OnPopupClosed(PopupController* popup) {
    // A popup that was let go while open may close later, and must not clear the reference to its
    // successor.
    if (m_queuedPopup.get() == popup) m_queuedPopup = nullptr;
    RefreshAll(false);
}

}  // namespace game
