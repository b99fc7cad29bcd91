#pragma once

#include "engine/base/Delegate.h"
#include "game/platform/social/ESocialPlatform.h"
#include "game/profile/cloud/PersistenceComparator.h"
#include "game/profile/storage/PersistenceData.h"

namespace game {

class PersistenceLocalDriver;

/// Keeps the save in step with its copy on the game server. A sync checks the connection, logs in to the server and to
/// the social platform, settles any merge of accounts, fetches the copy and reconciles the two. After one that has
/// settled which copy counts, new saves are uploaded on a timer.
class PersistenceCloudDriver : public Trackable {
public:
    enum class EState { NotLoggedIn, Syncing, LoggedIn, NeedsToUpgradeClientVersion };
    enum class ESyncStep {
        None,
        CheckingConnection,
        LoggingInServer,
        LoggingInSocial,
        MergingAccounts,
        GettingPersistence,
        SyncingPersistences
    };
    /// Whether failures are shown, and merges offered. Conflicts and damaged copies are shown in every mode.
    enum class EErrorMode { Verbose, OnlyMergeConflict, Silent };
    using ESyncMode = game::ESyncMode;
    using EMergeState = game::EMergeState;
    using SyncCallback = Callback<ESyncResult, ESyncResultDetail>;

    struct SyncOrder {
        ESocialPlatform platformId = ESocialPlatform::None;
        ESyncMode mode = ESyncMode::Full;
        EErrorMode errorMode = EErrorMode::Verbose;
        bool isAppInit = false;
        bool forceMerge = false;
    };

    /// In seconds.
    static constexpr float UPLOAD_TIME_BETWEEN_PERFORMS = 30.f;

    /// Told, with the document, once the cloud's copy has been written over this device's progress and before the game
    /// reloads it: what the device keeps of the player outside the progress can follow it.
    static inline Callback<const Json&> onProgressRestored;

    explicit PersistenceCloudDriver(Ref<PersistenceLocalDriver> localDriver);
    void Reset();
    /// Once a frame.
    void Update();

    /// The cloud's copy, as last fetched.
    PersistenceData& Data() { return m_data; }
    EState State() const { return m_state; }
    bool IsLoggedIn() const { return m_state == EState::LoggedIn; }
    bool IsInSync() const { return m_isInSync; }
    /// When it last came to be in sync, in Unix milliseconds; 0 for never.
    int64_t LatestSyncTime() const { return m_latestSyncTime; }
    ESyncStep Syncer_Step() const { return m_step; }

    /// Takes over from a sync that is running. With `pushRequest` that one waits for `Sync_PopRequest` instead.
    void Sync(const SyncOrder& order, SyncCallback onDone, bool pushRequest = false);
    void Sync_PopRequest();
    void Syncer_Discard();
    void Logout();

    /// Does nothing while an upload is running.
    void Upload(Callback<bool> onDone = {});
    bool Upload_IsRunning() const { return m_uploadIsRunning; }
    bool Upload_IsAllowed() const { return m_uploadIsAllowed; }

protected:
    using LoginCallback = Callback<ELoginResult, const std::string& /*otherAccountsSave*/>;

    const SyncOrder& order() const { return m_requests.back().order; }

    // All that is asked of the outside world.
    virtual void Syncer_ExtendedCheckConnection(Callback<bool> onDone);
    virtual void Syncer_ExtendedLogInServer(Callback<bool> onDone);
    virtual void Syncer_ExtendedLogInSocial(LoginCallback onDone);
    /// Loads what it gets into `Data`.
    virtual void Syncer_ExtendedGetPersistence(Callback<bool> onDone);
    virtual void Upload_Perform(std::string persistence, Callback<bool> onDone);

private:
    struct PersistenceSyncerRequest {
        SyncOrder order;
        SyncCallback onSyncDone;
        ELoginResult logInSocialResult = ELoginResult::Error;
        /// Seconds left for the social login.
        float timer = 0.f;
        /// Whether it is known that uploading would overwrite nothing of worth.
        bool localCopyCounts = false;
    };

    PersistenceSyncerRequest& request() { return m_requests.back(); }
    void EnterStep(ESyncStep step);
    /// An answer to the current step, which goes unheard if the sync has ended meanwhile.
    Callback<bool> ThenStep(ESyncStep next, void (PersistenceCloudDriver::*onFailure)());
    /// Answers for popups.
    Callback<> Then(void (PersistenceCloudDriver::*action)()) { return {this, action}; }
    Callback<> ThenEnd(ESyncResult result, ESyncResultDetail detail = ESyncResultDetail::None);
    void OnNoConnection();
    void OnFetchFailed();
    void Syncer_OnLogInSocialDone(ELoginResult result, const std::string& otherAccountsSave);

    void Syncer_MergingAccounts();
    void Syncer_ProcessMerge();
    void Syncer_OnMergeConflictUseLocal();
    void Syncer_OnMergeConflictUseCloud();
    void OnImplicitMergeKept(bool success);

    void Syncer_SyncPersistences();
    void Syncer_ResolveConflict(EConflictResult result);
    void Syncer_UploadLocalToCloud();
    void ReplaceLocalByCloud();
    void OnCloudCorrupted();

    void Syncer_PerformDone(ESyncResult result, ESyncResultDetail detail = ESyncResultDetail::None);
    void RecordSocialLogin(const Callback<>& onDone);
    void setIsInSync(bool inSync);
    void Upload_Internal(Callback<bool> onDone);

    Ref<PersistenceLocalDriver> m_localDriver;
    PersistenceData m_data;
    EState m_state = EState::NotLoggedIn;
    bool m_isInSync = false;
    int64_t m_latestSyncTime = 0;
    /// Never empty; the last is the current one.
    std::vector<PersistenceSyncerRequest> m_requests{1};
    ESyncStep m_step = ESyncStep::None;
    bool m_uploadIsRunning = false;
    bool m_uploadIsAllowed = false;
    float m_uploadTimeLeft = 0.f;
};

}  // namespace game
