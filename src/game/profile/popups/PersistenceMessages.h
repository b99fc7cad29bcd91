#pragma once

#include "engine/base/Delegate.h"

namespace game {

enum class ESocialPlatform;

/// The message popups of loading, saving and syncing; part of the `PersistenceFacade`. Any callback may be empty.
class PersistenceMessages {
public:
    using Action = Callback<>;

    /// The numbers that the general sync error shows.
    enum SyncErrorCode {
        SYNC_GENERIC_ERROR_CODE_MERGE_CLOUD_SAVE_CORRUPTED = 1,
        SYNC_GENERIC_ERROR_CODE_MERGE_LOCAL_SAVE_CORRUPTED,
        SYNC_GENERIC_ERROR_CODE_MERGE_BOTH_SAVES_CORRUPTED,
        SYNC_GENERIC_ERROR_CODE_SYNC_CLOUD_SAVE_CORRUPTED,
        SYNC_GENERIC_ERROR_CODE_SYNC_ALREADY_PERFORMING,
        SYNC_GENERIC_ERROR_CODE_SYNC_UNEXPECTED_FLOW
    };

    // Loading
    static void Popups_OpenLoadLocalCorruptedError(Action onReset);
    static void Popups_OpenLoadLocalCorruptedNoAccessToCloudError(Action onReset, Action onRetry);
    static void Popups_OpenLoadLocalCorruptedButCloudOkError(Action onDone);
    static void Popup_OpenLocalAndCloudCorrupted(Action onReset);
    static void Popups_OpenLocalLoadPermissionError(Action onRetry);
    /// The newest slot was damaged and the one saved before it was loaded.
    static void Popups_OpenLoadLocalOlderSlotNotice();

    // Saving
    static void Popups_OpenLocalSaveDiskOutOfSpaceError(Action onRetry);
    static void Popups_OpenLocalSavePermissionError(Action onRetry);
    static void Popups_OpenLocalSaveCorruptedError(Action onRetry, Action onContinue);

    // Accounts
    static void Popups_OpenLoginComplete(int rewardAmount, Action onConfirm);
    static void Popups_OpenLogoutWarning(bool cloudSaveEnabled, Action onConfirm, Action onCancel);
    static void Popups_OpenStoreErrorConnection(Action onConfirm);
    static void Popups_OpenErrorConnection(ESocialPlatform platformId, Action onConfirm);
    static void Popup_OpenMergeWithADifferentAccount(ESocialPlatform platformId, Action onConfirm, Action onCancel);
    static void Popup_OpenMergeConflict(ESocialPlatform platformId, Action onLocal, Action onCloud);

    // Syncing
    static void Popups_OpenSyncConfirmation(Action onConfirm);
    static void Popups_OpenCloudSync(Action onConfirm, Action onCancel);
    /// Offers a retry only if there is one.
    static void Popup_OpenErrorWhenSyncing(Action onContinue, Action onRetry);
    static void Popup_OpenSyncGenericError(ESocialPlatform platformId, SyncErrorCode errorCode, Action onConfirm);
};

}  // namespace game
