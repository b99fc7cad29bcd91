/*
 * Opens the chooser between two copies of a save when a waiting request is opened, and takes the
 * request off the `PersistenceFacade` when it is done. The plain request hands everything to its
 * popup and ends at once. The implicit merge stays until the player restores, or keeps the local
 * progress through a forced sync whose result comes back to `OnForcedMergeDone`.
 */
#include "game/profile/popups/PopupRequest.h"

#include "game/devtools/DebugSettings.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/cloud/PersistenceCloudDriver.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

void PopupRequest::OnDone() {
    PersistenceFacade::Popup_SetRequest(nullptr);
}

void PopupSyncPersistencesRequest::ExtendedOpen() {
    PopupManager::OpenPopupInstant(PopupMerge::PATH)
        ->GetComponent<PopupMerge>()
        ->Setup(m_conflict, m_dismissable, m_onResolve);
    OnDone();
}

void PopupImplicitMergeRequest::ExtendedOpen() {
    m_chooser = PopupManager::LoadPopup(PopupMergeVXA::PATH);
    m_chooser->GetComponent<PopupMergeVXA>()->Setup(m_conflict, {this, &PopupImplicitMergeRequest::OnKeepButton},
                                                    {this, &PopupImplicitMergeRequest::OnRestore});
    m_chooser->Open();
}

void PopupImplicitMergeRequest::OnKeepButton() {
    if (DebugSettings::Persistence_IsForceErrorInMergePopupEnabled()) return OpenErrorWhenForcingLocalProgress();
    // The first press pushes a request and notes it in `m_needsToPopRequest`; a second press after
    // a lost connection finds the flag true and passes `push` as false. Two presses thus make one
    // push, which `Finish` pops once.
    const bool push = !std::exchange(m_needsToPopRequest, true);
    PersistenceFacade::instance()->CloudDriver()->Sync(
        {.platformId = m_platformId, .mode = ESyncMode::UpToMerge, .forceMerge = true},
        {this, &PopupImplicitMergeRequest::OnForcedMergeDone}, push);
}

void PopupImplicitMergeRequest::OnForcedMergeDone(ESyncResult result, ESyncResultDetail detail) {
    if (m_chooser) m_chooser->GetComponent<PopupMergeVXA>()->ToggleUILock(false);
    if (detail == ESyncResultDetail::NoConnection) return;  // the player has been told, and may try again
    if (detail == ESyncResultDetail::NoLogInSocial) return OpenErrorWhenForcingLocalProgress();
    // Any other failure shows its error and still goes on below, so the request ends and
    // `m_onKeep` is told false.
    if (result != ESyncResult::Ok) {
        PersistenceFacade::Popup_OpenSyncGenericError(
            m_platformId, PersistenceFacade::SYNC_GENERIC_ERROR_CODE_SYNC_UNEXPECTED_FLOW, {});
    }
    CloseChooser();
    OnKeepProgress(result == ESyncResult::Ok);
}

void PopupImplicitMergeRequest::OpenErrorWhenForcingLocalProgress() {
    using Config = IPopupMessage::Config;
    CloseChooser();
    Config config = IPopupMessage::GetConfig();
    config.TitleTid = "TID_VXA_MERGE_ERROR_TITLE";
    config.MessageTid = "TID_VXA_MERGE_ERROR_MESSAGE";
    config.ButtonMode = Config::EButtonsMode::ConfirmAndExtra;
    config.ConfirmButtonTid = "TID_VXA_MERGE_ERROR_BUTTON_1";
    config.OnConfirm = {this, &PopupImplicitMergeRequest::OnRestore};
    config.ExtraButtonTid = "TID_VXA_MERGE_ERROR_BUTTON_2";
    config.OnExtra = {this, [this] { OnKeepProgress(false); }};
    config.HighlightButton = Config::EHighlightButton::Confirm;
    config.IsButtonCloseVisible = false;
    config.BackButtonStrategy = Config::EBackButtonStratety::PerformExtra;
    PopupManager::PopupMessage_Open(config);
}

void PopupImplicitMergeRequest::OnKeepProgress(bool success) {
    // `Finish` comes before the callback, so that a request which the callback sets is not cleared
    // by `OnDone`.
    Finish();
    m_onKeep(success);
}

void PopupImplicitMergeRequest::OnRestore() {
    Finish();
    m_onRestore();
}

void PopupImplicitMergeRequest::Finish() {
    if (std::exchange(m_needsToPopRequest, false)) PersistenceFacade::instance()->CloudDriver()->Sync_PopRequest();
    OnDone();
}

void PopupImplicitMergeRequest::CloseChooser() {
    // The member is emptied before the close, so a second call does nothing.
    if (const Ref<PopupController> chooser = std::exchange(m_chooser, nullptr)) chooser->Close(true);
}

}  // namespace game
