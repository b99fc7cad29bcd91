/*
 * Each override bumps its own counter, applies the switches set on the driver, and answers at
 * once, through the state of `Data()` or through the callback. A string member stands for the
 * stored save, so the next load sees what the last successful save or upload wrote.
 */
#include "game/profile/debug/PersistenceDriversDebug.h"

namespace game {

void PersistenceLocalDriverDebug::ExtendedLoad() {
    if (++LoadTimes == 2) IsPermissionErrorEnabled = false;
    if (IsPermissionErrorEnabled) return Data().setLoadState(ELoadState::PermissionError);
    if (PersistenceAsString.empty()) return Data().setLoadState(ELoadState::NotFound);
    Data().LoadFromString(PersistenceAsString);
}

void PersistenceLocalDriverDebug::ExtendedSave() {
    // The count comes before the checks: with either error on from the start, saves one to three
    // fail and the fourth writes.
    if (++SaveTimes == 4) IsPermissionErrorEnabled = isFullDiskErrorEnabled = false;
    if (IsPermissionErrorEnabled) return Data().setSaveState(ESaveState::PermissionError);
    if (isFullDiskErrorEnabled) return Data().setSaveState(ESaveState::DiskSpace);
    Data().Systems_Save();
    PersistenceAsString = Data().ToString();
    Data().setSaveState(ESaveState::OK);
}

void PersistenceCloudDriverDebug::Syncer_ExtendedCheckConnection(Callback<bool> onDone) {
    if (NeedsToIgnoreSyncFromLaunch) IsConnectionEnabled = !order().isAppInit;
    // This follows the launch rule above, so the fourth check connects even during start-up.
    if (++ConnectionTimes == 4) IsConnectionEnabled = true;
    onDone(IsConnectionEnabled);
}

void PersistenceCloudDriverDebug::Syncer_ExtendedLogInSocial(LoginCallback onDone) {
    if (!IsLogInSocialEnabled) return onDone(ELoginResult::Error, {});
    // Reading the flag also clears it, so one login reports the merge and the next succeeds
    // plainly. A failed login returns earlier and leaves it set.
    if (!std::exchange(IsMergeEnabled, false)) return onDone(ELoginResult::Ok, {});
    onDone(ELoginResult::MergeLocalOrOnlineAccount, PersistenceAsString);
}

void PersistenceCloudDriverDebug::Syncer_ExtendedGetPersistence(Callback<bool> onDone) {
    if (IsGetPersistenceEnabled) Data().LoadFromString(PersistenceAsString);
    onDone(IsGetPersistenceEnabled);
}

void PersistenceCloudDriverDebug::Upload_Perform(std::string persistence, Callback<bool> onDone) {
    if (++UploadTimes == 2) IsUploadPersistenceEnabled = true;
    if (IsUploadPersistenceEnabled) {
        PersistenceAsString = std::move(persistence);
        // Loading the uploaded text keeps `Data()` in step with the cloud copy before the callback
        // runs.
        Data().LoadFromString(PersistenceAsString);
    }
    onDone(IsUploadPersistenceEnabled);
}

}  // namespace game
