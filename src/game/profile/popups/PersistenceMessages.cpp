/*
 * Builds each popup as a small chain: a `Message` takes the text ids and parameters, then its
 * buttons, and `Open` hands the finished config to the `PopupManager`. The functions keep no
 * state; the player's answer comes back only through the callbacks. Which callback sits on the
 * confirm button varies, and does not always follow the order of the parameters, so check the
 * chain before changing a caller.
 */
#include "game/profile/popups/PersistenceMessages.h"

#include "game/content/LocalizationManager.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using Config = IPopupMessage::Config;

constexpr std::string_view RETRY = "TID_GEN_RETRY";
constexpr std::string_view CONTINUE = "TID_GEN_CONTINUE";

/// A message that must be answered by one of its buttons.
class Message {
public:
    // Starts with a single confirm button and no close button; the calls that follow only loosen
    // or tighten this.
    Message(std::string_view titleTid, std::string_view messageTid, std::vector<std::string> parameters = {}) {
        m_config.TitleTid = titleTid;
        m_config.MessageTid = messageTid;
        m_config.MessageParams = std::move(parameters);
        m_config.ButtonMode = Config::EButtonsMode::Confirm;
        m_config.IsButtonCloseVisible = false;
    }

    // Leaves the button mode alone, so it can come before or after `Cancel` in a chain.
    Message& Confirm(Callback<> action, std::string_view tid = "TID_GEN_OK") {
        m_config.OnConfirm = std::move(action);
        m_config.ConfirmButtonTid = tid;
        return *this;
    }
    // The call itself adds the second button, even when the action is empty. Leave the call out
    // for a message with one answer.
    Message& Cancel(Callback<> action, std::string_view tid = "TID_GEN_CANCEL") {
        m_config.ButtonMode = Config::EButtonsMode::ConfirmAndCancel;
        m_config.OnCancel = std::move(action);
        m_config.CancelButtonTid = tid;
        return *this;
    }
    // Takes no callback, so a caller is told nothing through this class when the player uses the
    // close button.
    Message& Closable() {
        m_config.IsButtonCloseVisible = true;
        return *this;
    }
    // For messages whose answer must be a deliberate press, such as one that leads to a reset.
    Message& DeafToBackKey() {
        m_config.BackButtonStrategy = Config::EBackButtonStratety::None;
        return *this;
    }
    void Open() const { PopupManager::PopupMessage_Open(m_config); }

private:
    Config m_config;
};

// Names the platform that the caller passes, which need not be the current one.
std::string NameOf(ESocialPlatform platform) {
    return SocialPlatformManager::SharedInstance()->GetPlatformName(platform);
}

}  // namespace

void PersistenceMessages::Popups_OpenLoadLocalCorruptedError(Action onReset) {
    Message("TID_SAVE_ERROR_LOCAL_CORRUPTED_NAME", "TID_SAVE_ERROR_LOCAL_CORRUPTED_DESC")
        .Confirm(onReset)
        .DeafToBackKey()
        .Open();
}

// Retry takes the confirm button although `onReset` is the first parameter; the reset is on the
// second button, labelled as continuing.
void PersistenceMessages::Popups_OpenLoadLocalCorruptedNoAccessToCloudError(Action onReset, Action onRetry) {
    Message("TID_SAVE_ERROR_LOCAL_CORRUPTED_NAME", "TID_SAVE_ERROR_LOCAL_CORRUPTED_OFFLINE_DESC")
        .Confirm(onRetry, RETRY)
        .Cancel(onReset, CONTINUE)
        .DeafToBackKey()
        .Open();
}

// The back key keeps the config's default here, unlike in the two messages above.
void PersistenceMessages::Popups_OpenLoadLocalCorruptedButCloudOkError(Action onDone) {
    Message("TID_SAVE_ERROR_LOCAL_CORRUPTED_NAME", "TID_SAVE_ERROR_LOCAL_CORRUPTED_CLOUD_SAVE_DESC")
        .Confirm(onDone)
        .Open();
}

void PersistenceMessages::Popup_OpenLocalAndCloudCorrupted(Action onReset) {
    Message("TID_SAVE_ERROR_BOTH_SAVE_CORRUPTED_NAME", "TID_SAVE_ERROR_BOTH_SAVE_CORRUPTED_DESC")
        .Confirm(onReset)
        .Open();
}

void PersistenceMessages::Popups_OpenLoadLocalOlderSlotNotice() {
    // A notice only: the button has no action, and the caller gets no word of the answer.
    Message("TID_SAVE_WARN_LOCAL_OLDER_NAME", "TID_SAVE_WARN_LOCAL_OLDER_DESC").Confirm({}).Open();
}

void PersistenceMessages::Popups_OpenLocalLoadPermissionError(Action onRetry) {
    Message("TID_SAVE_ERROR_LOAD_FAILED_NAME", "TID_SAVE_ERROR_LOAD_FAILED_DESC").Confirm(onRetry, RETRY).Open();
}

void PersistenceMessages::Popups_OpenLocalSaveDiskOutOfSpaceError(Action onRetry) {
    Message("TID_SAVE_ERROR_FAILED_NAME", "TID_SAVE_ERROR_DISABLED_SPACE_DESC").Confirm(onRetry, RETRY).Open();
}

void PersistenceMessages::Popups_OpenLocalSavePermissionError(Action onRetry) {
    Message("TID_SAVE_ERROR_FAILED_NAME", "TID_SAVE_ERROR_DISABLED_ACCESS_DESC").Confirm(onRetry, RETRY).Open();
}

void PersistenceMessages::Popups_OpenLocalSaveCorruptedError(Action onRetry, Action onContinue) {
    const std::string userId = GameSessionManager::SharedInstance()->GetUID();
    // The text always gets a value for its parameter: a player without an id is shown as "-1".
    Message("TID_SAVE_ERROR_FAILED_NAME", "TID_SAVE_ERROR_CORRUPTED", {userId.empty() ? "-1" : userId})
        .Confirm(onRetry, RETRY)
        .Cancel(onContinue, CONTINUE)
        .Open();
}

void PersistenceMessages::Popups_OpenLoginComplete(int rewardAmount, Action onConfirm) {
    Message("TID_SOCIAL_LOGIN_COMPLETE_NAME", "TID_SOCIAL_LOGIN_COMPLETE_DESC", {std::to_string(rewardAmount)})
        .Confirm(onConfirm)
        .Open();
}

// The flag chooses the text alone; the buttons and their actions are the same in both cases. The
// platform named is the current one, as no id is passed in.
void PersistenceMessages::Popups_OpenLogoutWarning(bool cloudSaveEnabled, Action onConfirm, Action onCancel) {
    const std::string platform = SocialPlatformManager::SharedInstance()->CurrentPlatform_GetName();
    Message message = cloudSaveEnabled
                          ? Message("TID_SAVE_WARN_CLOUD_LOGOUT_NAME", "TID_SAVE_WARN_CLOUD_LOGOUT_DESC", {platform})
                          : Message("TID_SOCIAL_WARNING_LOGOUT_TITLE", "TID_SOCIAL_WARNING_LOGOUT_DESC", {platform});
    message.Confirm(onConfirm).Cancel(onCancel).Open();
}

void PersistenceMessages::Popups_OpenStoreErrorConnection(Action onConfirm) {
    // The one message here that also shows a close button.
    Message("TID_ERROR_STORE_CONNECTION_NAME", "TID_ERROR_STORE_CONNECTION_DESC").Confirm(onConfirm).Closable().Open();
}

void PersistenceMessages::Popups_OpenErrorConnection(ESocialPlatform platformId, Action onConfirm) {
    Message("TID_SOCIAL_ERROR_CONNECTION_NAME", "TID_SOCIAL_ERROR_CONNECTION_DESC", {NameOf(platformId)})
        .Confirm(onConfirm)
        .Open();
}

void PersistenceMessages::Popup_OpenMergeWithADifferentAccount(ESocialPlatform platformId, Action onConfirm,
                                                               Action onCancel) {
    Message("TID_SAVE_PROFILE_CONFLICT_MERGE_CHOOSE_TITLE", "TID_SAVE_WARN_CLOUD_SWITCH_DESC", {NameOf(platformId)})
        .Confirm(onConfirm)
        .Cancel(onCancel)
        .Open();
}

// Confirm takes the cloud copy and cancel the local one, the reverse of the parameter order.
// Swapping them would make the player lose the copy they meant to keep.
void PersistenceMessages::Popup_OpenMergeConflict(ESocialPlatform platformId, Action onLocal, Action onCloud) {
    const std::string platform = NameOf(platformId);
    // The platform's name is passed twice because the text takes two parameters.
    Message("TID_SAVE_PROFILE_CONFLICT_MERGE_CHOOSE_TITLE", "TID_SAVE_PROFILE_CONFLICT_MERGE_CHOOSE_DESC",
            {platform, platform})
        .Confirm(onCloud)
        .Cancel(onLocal)
        .Open();
}

// The empty cancel action still gives the player a way out. Nothing reports the refusal, so the
// caller must stay valid if `onConfirm` never runs.
void PersistenceMessages::Popups_OpenSyncConfirmation(Action onConfirm) {
    Message("TID_SAVE_WARN_CLOUD_WRONG_CHOICE_NAME", "TID_SAVE_WARN_CLOUD_WRONG_CHOICE_DESC")
        .Confirm(onConfirm)
        .Cancel({})
        .Open();
}

void PersistenceMessages::Popups_OpenCloudSync(Action onConfirm, Action onCancel) {
    // In Unix milliseconds, whereas the save's own `lastModified` is in seconds.
    const int64_t syncedAt = PersistenceFacade::instance()->Sync_LatestSyncTime();
    const Culture& culture = LocalizationManager::SharedInstance()->Culture();
    const std::string when =
        DateTime::FromUnixMilliseconds(syncedAt).ToLocal().ToString(culture.FullPattern(), culture);
    // A time below 1 counts as no sync yet and gets the text without a date; the `when` worked out
    // above is then unused.
    Message message = syncedAt < 1 ? Message("TID_SAVE_CLOUD_ACTIVE_NAME", "TID_SAVE_CLOUD_SAVE_ACTIVE_DESC")
                                   : Message("TID_SAVE_CLOUD_ACTIVE_NAME", "TID_SAVE_CLOUD_ACTIVE_DESC", {when});
    message.Confirm(onConfirm, "TID_SAVE_CLOUD_SAVE_SYNC_NOW").Cancel(onCancel, CONTINUE).Open();
}

void PersistenceMessages::Popup_OpenErrorWhenSyncing(Action onContinue, Action onRetry) {
    Message message("TID_SAVE_ERROR_CLOUD_INACCESSIBLE_NAME", "TID_SAVE_ERROR_CLOUD_INACCESSIBLE_DESC");
    // Without a retry, continuing moves to the confirm button, so that the message still has
    // exactly one answer. With one, retry is the confirm button and continuing the cancel button.
    if (onRetry) {
        message.Confirm(onRetry, RETRY).Cancel(onContinue, CONTINUE).Open();
    } else {
        message.Confirm(onContinue, CONTINUE).Open();
    }
}

void PersistenceMessages::Popup_OpenSyncGenericError(ESocialPlatform platformId, SyncErrorCode errorCode,
                                                     Action onConfirm) {
    constexpr std::string_view TITLE = "TID_SAVE_ERROR_SYNC_FAILED_NAME";
    // A sync already under way has its own text with the platform's name. Any other code is shown
    // as its number, so `SYNC_GENERIC_ERROR_CODE_SYNC_UNEXPECTED_FLOW` reads "6"; reordering the
    // enum changes what players see.
    Message message = errorCode == SYNC_GENERIC_ERROR_CODE_SYNC_ALREADY_PERFORMING
                          ? Message(TITLE, "TID_SOCIAL_LOGIN_ERROR", {NameOf(platformId)})
                          : Message(TITLE, "TID_SAVE_ERROR_SYNC_FAILED_DESC", {std::to_string(errorCode)});
    message.Confirm(onConfirm).Open();
}

}  // namespace game
