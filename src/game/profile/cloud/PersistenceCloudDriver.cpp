/*
 * Runs a sync as a chain of asynchronous steps, each started by `EnterStep` and answered by a
 * callback that enters the next step or ends the sync. The order is connection, server login,
 * social login, a merge of accounts where the login calls for one, fetch, and comparison with the
 * local save. `Syncer_PerformDone` closes the sync, decides whether timed uploads may follow and
 * passes the result on. The steps share the last entry of `m_requests`, and `m_data`, which holds
 * the fetched copy or, during a merge, the other account's save. `Update` has to run for the login
 * timeout and the timed uploads to work.
 */
#include "game/profile/cloud/PersistenceCloudDriver.h"

#include "engine/base/Time.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/ApplicationManager.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/core/events/Messenger.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/CacheServerManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/ProfileShape.h"
#include "game/profile/popups/PopupRequest.h"
#include "game/profile/storage/PersistenceLocalDriver.h"

namespace game {
namespace {

using Self = PersistenceCloudDriver;

Ptr<SocialPlatformManager> Social() {
    return SocialPlatformManager::SharedInstance();
}

Ptr<GameServerManager> Server() {
    return GameServerManager::SharedInstance();
}

}  // namespace

PersistenceCloudDriver::PersistenceCloudDriver(Ref<PersistenceLocalDriver> localDriver)
    : m_localDriver(localDriver), m_data(PersistencePrefs::ActiveProfileName()) {
    Social()->SetOnSocialPlatformLogout([] { PersistencePrefs::Social_WasLoggedInWhenQuit.Set(false); });
}

// Drops a running sync without calling its callback: the current request is overwritten, and with
// the step at `None` a late answer made by `ThenStep` goes unheard.
void PersistenceCloudDriver::Reset() {
    // Broadcasts the change if the copies were in sync until now.
    setIsInSync(false);
    m_state = EState::NotLoggedIn;
    m_latestSyncTime = 0;
    request() = {};
    m_step = ESyncStep::None;
    m_uploadIsAllowed = m_uploadIsRunning = false;
    m_uploadTimeLeft = 0.f;
}

void PersistenceCloudDriver::Update() {
    // `EnterStep` has set the timer, which runs down only on platforms with the timeout enabled.
    // Running out counts as a failed login; that ends the sync and leaves the step, so a later
    // answer from the platform is ignored.
    if (m_step == ESyncStep::LoggingInSocial && Social()->IsLogInTimeoutEnabled(order().platformId)) {
        request().timer -= Time::Delta();
        if (request().timer <= 0.f) {
            Social()->OnLogInTimeout(order().platformId);
            Syncer_OnLogInSocialDone(ELoginResult::Error, {});
        }
    }

    // The time runs down only while a save is waiting to go up. After a timed upload it stands at
    // 30 seconds until the next save, which then waits the full interval however long the pause
    // was. After a `Reset` it is 0, so the first save goes up as soon as the disk is idle.
    if (!m_uploadIsAllowed || m_uploadIsRunning || m_localDriver->UpdatesAheadOfCloud < 1) return;
    m_uploadTimeLeft -= Time::Delta();
    // A save on its way to the disk, which the upload would wait for, is let through first.
    if (m_uploadTimeLeft > 0.f || m_localDriver->IsWriting()) return;
    // Restarted before the load state is checked, so a local save that is not OK is looked at
    // again after a full interval and not on the next frame.
    m_uploadTimeLeft = UPLOAD_TIME_BETWEEN_PERFORMS;
    if (m_localDriver->Data().LoadState() == ELoadState::OK) Upload();
}

void PersistenceCloudDriver::Sync(const SyncOrder& order, SyncCallback onDone, bool pushRequest) {
    if (m_state == EState::NeedsToUpgradeClientVersion) {
        return onDone(ESyncResult::NeedsToUpgradeClientVersion, ESyncResultDetail::NoLogInServer);
    }
    // Without the push, the current request is overwritten and the callback of the sync it
    // belonged to is not called.
    if (pushRequest) m_requests.emplace_back();
    request() = {order, std::move(onDone)};
    // Stops the timer from starting uploads until `Syncer_PerformDone` decides anew. An upload
    // that is already travelling goes on.
    m_uploadIsAllowed = false;
    m_state = EState::Syncing;
    EnterStep(ESyncStep::CheckingConnection);
}

void PersistenceCloudDriver::Sync_PopRequest() {
    // One request has to remain, because `request()` and `order()` read the last entry without
    // checking that there is one.
    if (m_requests.size() > 1) m_requests.pop_back();
}

void PersistenceCloudDriver::Syncer_Discard() {
    if (m_state != EState::Syncing) return;
    // The platform's login is still open in this step, so it is called off before the sync is
    // closed.
    if (m_step == ESyncStep::LoggingInSocial) Social()->Login_Discard();
    Syncer_PerformDone(ESyncResult::ErrorLogging, ESyncResultDetail::Cancelled);
}

void PersistenceCloudDriver::Logout() {
    Social()->Logout();
}

// Sets the step before anything is started, because `ThenStep` remembers `m_step` as the question
// being answered, and an answer may arrive before the call that asks for it returns.
void PersistenceCloudDriver::EnterStep(ESyncStep step) {
    m_step = step;
    // Checked on entering each step, so a need to update that becomes known halfway through a sync
    // stops it at the next step.
    if (CacheServerManager::SharedInstance()->GameNeedsUpdate()) {
        return Syncer_PerformDone(ESyncResult::NeedsToUpgradeClientVersion, ESyncResultDetail::NoLogInServer);
    }
    switch (step) {
        case ESyncStep::None: return;
        case ESyncStep::CheckingConnection:
            return Syncer_ExtendedCheckConnection(ThenStep(ESyncStep::LoggingInServer, &Self::OnNoConnection));
        case ESyncStep::LoggingInServer:
            return Syncer_ExtendedLogInServer(ThenStep(ESyncStep::LoggingInSocial, &Self::OnNoConnection));
        case ESyncStep::LoggingInSocial:
            // A `Lite` sync passes over the social login, and with it any merge of accounts.
            if (order().mode == ESyncMode::Lite) return EnterStep(ESyncStep::GettingPersistence);
            request().timer = FeatureSettingsManager::SocialPlatformLoginTimeout();
            return Syncer_ExtendedLogInSocial({this, &Self::Syncer_OnLogInSocialDone});
        case ESyncStep::MergingAccounts:
            // The wish to force the merge was already passed on to the login itself. If a conflict
            // comes back even so, the sync ends without asking the player.
            if (order().forceMerge)
                return Syncer_PerformDone(ESyncResult::ErrorSyncing, ESyncResultDetail::NoLogInSocial);
            return Syncer_MergingAccounts();
        case ESyncStep::GettingPersistence:
            // `UpToMerge` ends once the accounts are settled, before anything is fetched or
            // compared.
            if (order().mode == ESyncMode::UpToMerge) return Syncer_PerformDone(ESyncResult::Ok);
            return Syncer_ExtendedGetPersistence(ThenStep(ESyncStep::SyncingPersistences, &Self::OnFetchFailed));
        case ESyncStep::SyncingPersistences: return Syncer_SyncPersistences();
    }
}

// Ties the answer to the step that is current when the callback is made. If the connection check
// answers after `m_step` has moved to `LoggingInServer` or back to `None`, nothing happens, so one
// question cannot advance the sync twice.
Callback<bool> PersistenceCloudDriver::ThenStep(ESyncStep next, void (Self::*onFailure)()) {
    return {this, [this, asked = m_step, next, onFailure](bool success) {
                if (m_step != asked) return;
                success ? EnterStep(next) : (this->*onFailure)();
            }};
}

Callback<> PersistenceCloudDriver::ThenEnd(ESyncResult result, ESyncResultDetail detail) {
    return {this, [this, result, detail] { Syncer_PerformDone(result, detail); }};
}

void PersistenceCloudDriver::Syncer_ExtendedCheckConnection(Callback<bool> onDone) {
    Server()->CheckConnection([onDone](const ErrorPtr& error) { onDone(!error); });
}

void PersistenceCloudDriver::Syncer_ExtendedLogInServer(Callback<bool> onDone) {
    // Success is read from the server's login state, and the error in the answer is not looked at.
    Server()->Auth([onDone](const ErrorPtr&, const ServerResponse&) { onDone(Server()->IsLoggedIn()); });
}

void PersistenceCloudDriver::Syncer_ExtendedLogInSocial(LoginCallback onDone) {
    // `OnlyMergeConflict` logs in silently too; it differs from `Silent` later, when a merge is to
    // be offered.
    const bool silent = order().errorMode != EErrorMode::Verbose;
    Social()->Login(order().platformId, silent, order().isAppInit, onDone, order().forceMerge);
}

void PersistenceCloudDriver::Syncer_ExtendedGetPersistence(Callback<bool> onDone) {
    // The copy is loaded before the answer is passed on, because the next step reads it from
    // `m_data`. Success means that a reply came, not that its content is readable;
    // `Syncer_SyncPersistences` looks at that.
    Server()->GetPersistence({this, [this, onDone](const ErrorPtr& error, const ServerResponse& reply) {
                                  if (!error) m_data.LoadFromString(reply.response);
                                  onDone(!error);
                              }});
}

void PersistenceCloudDriver::Upload_Perform(std::string persistence, Callback<bool> onDone) {
    Server()->SetPersistence(std::move(persistence),
                             [onDone](const ErrorPtr& error, const ServerResponse&) { onDone(!error); });
}

// Serves a failed connection check and a failed server login alike. In `Verbose` mode the sync
// stays open until the popup is answered.
void PersistenceCloudDriver::OnNoConnection() {
    const Callback<> end = ThenEnd(ESyncResult::ErrorLogging, ESyncResultDetail::NoConnection);
    if (order().errorMode != EErrorMode::Verbose) return end();
    PersistenceFacade::Popups_OpenErrorConnection(order().platformId, end);
}

void PersistenceCloudDriver::OnFetchFailed() {
    const Callback<> end = ThenEnd(ESyncResult::ErrorSyncing);
    if (order().errorMode != EErrorMode::Verbose) return end();
    // Trying again enters the same step anew, which makes a fresh callback for the new answer, so
    // the connection check and the logins are not repeated.
    PersistenceFacade::Popup_OpenErrorWhenSyncing(end, {this, [this] { EnterStep(ESyncStep::GettingPersistence); }});
}

void PersistenceCloudDriver::Syncer_OnLogInSocialDone(ELoginResult result, const std::string& otherAccountsSave) {
    // The timeout in `Update` and the platform's own answer can both arrive; the first one leaves
    // the step and the second stops here.
    if (m_step != ESyncStep::LoggingInSocial) return;
    // Kept in the request, because the merge handlers need it after the player has answered a
    // popup.
    request().logInSocialResult = result;
    if (result == ELoginResult::Ok) return EnterStep(ESyncStep::GettingPersistence);

    if (result != ELoginResult::Error) {
        if (Social()->IsImplicit(order().platformId) && m_localDriver->HasEverExplicitlyLoggedIn()) {
            // The account that the player chose outranks the one that came with the device.
            PersistencePrefs::Social_ImplicitMergeState.Set(EMergeState::Failed);
        } else if (order().errorMode != EErrorMode::Silent) {
            // From here until the merge is settled, `m_data` is the save of the other account, and
            // "cloud" in the merge methods means that one.
            m_data.LoadFromString(otherAccountsSave);
            return EnterStep(ESyncStep::MergingAccounts);
        }
    }
    Syncer_PerformDone(ESyncResult::ErrorLogging, ESyncResultDetail::NoLogInSocial);
}

// Picks the question to ask. An implicit platform gets a chooser between the two copies, unless
// the other account has no progress. `MergeLocalOrOnlineAccount` on an explicit platform goes to
// the choice in `Syncer_ProcessMerge`. What remains is a switch to a different account, where
// declining also logs out of the social platform.
void PersistenceCloudDriver::Syncer_MergingAccounts() {
    const ELoginResult result = request().logInSocialResult;
    const ESocialPlatform platform = order().platformId;
    if (Social()->IsImplicit(platform) && result != ELoginResult::MergeDifferentAccountWithoutProgress) {
        GVPersistenceComparator comparator;
        const EConflictState state = comparator.Compare(m_localDriver->Data(), m_data);
        // The chooser needs two copies to show, and would not open while a damaged save holds up the loading scene.
        if (!comparator.GetLocalProgress() || !comparator.GetCloudProgress()) return Syncer_ProcessMerge();
        PersistenceFacade::Popup_SetRequest(std::make_shared<PopupImplicitMergeRequest>(
            platform, SaveConflict{state, *comparator.GetLocalProgress(), *comparator.GetCloudProgress()},
            Callback<bool>(this, &Self::OnImplicitMergeKept), Then(&Self::Syncer_OnMergeConflictUseCloud)));
    } else if (result == ELoginResult::MergeLocalOrOnlineAccount) {
        Syncer_ProcessMerge();
    } else {
        const auto cancel = [this] {
            Logout();
            Syncer_PerformDone(ESyncResult::ErrorLogging, ESyncResultDetail::Cancelled);
        };
        PersistenceFacade::Popup_OpenMergeWithADifferentAccount(platform, Then(&Self::Syncer_OnMergeConflictUseCloud),
                                                                {this, cancel});
    }
}

// Offers the other account's save only if both copies are usable; otherwise each path ends in
// keeping the local side. The cloud copy is held to a stricter test than the local one: it must
// load and its user data must be readable as well.
void PersistenceCloudDriver::Syncer_ProcessMerge() {
    const ELoadState local = m_localDriver->Data().LoadState();
    const bool cloudOk = PersistenceComparatorSystem::Read(m_data).has_value();
    const ESocialPlatform platform = order().platformId;
    const Callback<> useLocal = Then(&Self::Syncer_OnMergeConflictUseLocal);

    if (local == ELoadState::OK && cloudOk) {
        PersistenceFacade::Popup_OpenMergeConflict(platform, useLocal, Then(&Self::Syncer_OnMergeConflictUseCloud));
    } else if (local == ELoadState::OK) {
        PersistenceFacade::Popup_OpenSyncGenericError(
            platform, PersistenceFacade::SYNC_GENERIC_ERROR_CODE_MERGE_CLOUD_SAVE_CORRUPTED, useLocal);
    } else if (local == ELoadState::Corrupted) {
        const auto code = cloudOk ? PersistenceFacade::SYNC_GENERIC_ERROR_CODE_MERGE_LOCAL_SAVE_CORRUPTED
                                  : PersistenceFacade::SYNC_GENERIC_ERROR_CODE_MERGE_BOTH_SAVES_CORRUPTED;
        // The merge is turned down first, which closes the sync, and only then is the restart of
        // the flow requested.
        PersistenceFacade::Popup_OpenSyncGenericError(platform, code, [useLocal] {
            useLocal();
            ApplicationManager::instance()->setNeedsToRestartFlow(true);
        });
    } else {
        useLocal();
    }
}

// Tells the session that the merge was declined, then closes the sync as cancelled.
void PersistenceCloudDriver::Syncer_OnMergeConflictUseLocal() {
    GameSessionManager::SharedInstance()->MergeConfirmAfterPopup(false, true);
    Syncer_PerformDone(ESyncResult::ErrorLogging, ESyncResultDetail::Cancelled);
}

// Moves the device over to the other account: the session is switched, the server logged out, the
// preferences cleared and the local save overwritten. With an unreadable copy it goes back to
// `Syncer_ProcessMerge`, which then offers the local side alone, so the two cannot loop.
void PersistenceCloudDriver::Syncer_OnMergeConflictUseCloud() {
    // Nothing is given up for an account whose progress cannot be read.
    if (!PersistenceComparatorSystem::Read(m_data)) return Syncer_ProcessMerge();

    const Ptr<GameSessionManager> session = GameSessionManager::SharedInstance();
    // Both ids are read before the session is changed below, since the backup is meant to name the
    // account being left.
    const std::string userId = session->GetUID();
    const std::string anonymousUserId = session->GetAnonymousPlatformUserID();
    switch (request().logInSocialResult) {
        case ELoginResult::MergeDifferentAccountWithoutProgress: session->ResetAnonymousPlatformUserID(); break;
        case ELoginResult::MergeDifferentAccountWithProgress:
            session->SetAnonymousPlatformUserIDFromMergeOnlineAccount();
            break;
        case ELoginResult::MergeLocalOrOnlineAccount: session->MergeConfirmAfterPopup(true, true); break;
        default: break;
    }
    Server()->LogOut();
    // Has to come before the backup is stored, or it would wipe the values just written.
    PersistencePrefs::Clear();
    Social()->CurrentPlatform_InvalidateCachedSocialInfo();

    PersistencePrefs::BackupUserId.Set(userId);
    PersistencePrefs::BackupAnonymousUserId.Set(anonymousUserId);
    // The local progress is taken here because the next call overwrites it.
    PersistencePrefs::BackupProgress.Set(m_localDriver->Data().ToString());
    ReplaceLocalByCloud();
}

void PersistenceCloudDriver::OnImplicitMergeKept(bool success) {
    PersistencePrefs::Social_ImplicitMergeState.Set(success ? EMergeState::Ok : EMergeState::Failed);
    if (success) return Syncer_PerformDone(ESyncResult::Ok);
    Syncer_PerformDone(ESyncResult::ErrorLogging, ESyncResultDetail::NoLogInSocial);
}

// Deals with damaged copies first, the local one before the cloud's, so that the comparison below
// runs on two saves that have loaded.
void PersistenceCloudDriver::Syncer_SyncPersistences() {
    const bool cloudOk = m_data.LoadState() == ELoadState::OK;
    const ELoadState local = m_localDriver->Data().LoadState();
    if (local == ELoadState::Corrupted) {
        // A guest's account may hold no more than a new player's profile, which is no progress to restore.
        const std::optional<PersistenceComparatorSystem> progress =
            cloudOk ? PersistenceComparatorSystem::Read(m_data) : std::nullopt;
        // One dragon, no eggs, no time played and no purchase count as a new player's profile. A
        // second dragon or any time played is enough to make the copy worth restoring.
        const bool cloudHoldsProgress = progress && (progress->timePlayed > 0 || progress->dragonsOwned > 1 ||
                                                     progress->eggsCollected > 0 || progress->iapPurchaseMade);
        if (cloudHoldsProgress && !ProfileShape::Problem(m_data.document()))
            return PersistenceFacade::Popups_OpenLoadLocalCorruptedButCloudOkError(Then(&Self::ReplaceLocalByCloud));
        // The upload waits until the default profile has been written, and then replaces the
        // cloud's copy with it.
        const auto startAfresh = [this] { m_localDriver->OverrideWithDefault(Then(&Self::Syncer_UploadLocalToCloud)); };
        if (cloudOk && !cloudHoldsProgress)
            return PersistenceFacade::Popups_OpenLoadLocalCorruptedError({this, startAfresh});
        return PersistenceFacade::Popup_OpenLocalAndCloudCorrupted({this, startAfresh});
    }
    if (local != ELoadState::OK) return Syncer_PerformDone(ESyncResult::ErrorSyncing);
    if (!cloudOk) return OnCloudCorrupted();

    GVPersistenceComparator comparator;
    EConflictState state = comparator.Compare(m_localDriver->Data(), m_data);
    if (state == EConflictState::UseLocal) return Syncer_ResolveConflict(EConflictResult::Local);
    // `Judge` answers `Equal` only when neither copy could be read, so there is nothing to choose
    // between and the sync ends as an error.
    if (state == EConflictState::Equal) return Syncer_ResolveConflict(EConflictResult::Dismissed);
    if (state == EConflictState::UseCloud) {
        if (!m_localDriver->IsLoadedInGame) return Syncer_ResolveConflict(EConflictResult::Cloud);
        state = EConflictState::RecommendCloud;  // progress in play is never replaced unasked
    }
    // The cloud's progress is always present here: without it `Judge` answers `UseLocal` or
    // `Equal`, and both have returned above. The local one can be missing, when `UseCloud` was
    // turned into a recommendation, and is then shown as an empty summary.
    PersistenceFacade::Popup_SetRequest(std::make_shared<PopupSyncPersistencesRequest>(
        SaveConflict{state, comparator.GetLocalProgress().value_or(PersistenceComparatorSystem()),
                     *comparator.GetCloudProgress()},
        true, Callback<EConflictResult>(this, &Self::Syncer_ResolveConflict)));
}

void PersistenceCloudDriver::Syncer_ResolveConflict(EConflictResult result) {
    switch (result) {
        case EConflictResult::Local: return Syncer_UploadLocalToCloud();
        case EConflictResult::Cloud: return ReplaceLocalByCloud();
        case EConflictResult::Dismissed: return Syncer_PerformDone(ESyncResult::ErrorSyncing);
    }
}

// Goes past `Upload`, which would drop the request along with its callback while a timed upload is
// running.
void PersistenceCloudDriver::Syncer_UploadLocalToCloud() {
    // Set before the outcome is known, so that a failed upload in a `Lite` sync still leaves the
    // timer free to try again.
    request().localCopyCounts = true;
    Upload_Internal({this, [this](bool success) {
                         if (success) return Syncer_PerformDone(ESyncResult::Ok);
                         PersistenceFacade::Popup_OpenErrorWhenSyncing(ThenEnd(ESyncResult::ErrorSyncing),
                                                                       Then(&Self::Syncer_UploadLocalToCloud));
                     }});
}

// The listener gets the document before the sync reports `NeedsToReload`, so what it keeps is up
// to date when the game reloads. If the local driver refuses the copy, it is treated as damaged.
void PersistenceCloudDriver::ReplaceLocalByCloud() {
    const auto restored = [this] {
        onProgressRestored(m_data.document());
        Syncer_PerformDone(ESyncResult::NeedsToReload);
    };
    if (!m_localDriver->Override(m_data.ToString(), {this, restored})) OnCloudCorrupted();
}

void PersistenceCloudDriver::OnCloudCorrupted() {
    // An unreadable copy is nothing to protect, so after a `Lite` sync the timed uploads may
    // replace it.
    request().localCopyCounts = true;
    PersistenceFacade::Popup_OpenSyncGenericError(order().platformId,
                                                  PersistenceFacade::SYNC_GENERIC_ERROR_CODE_SYNC_CLOUD_SAVE_CORRUPTED,
                                                  ThenEnd(ESyncResult::ErrorSyncing));
}

void PersistenceCloudDriver::Syncer_PerformDone(ESyncResult result, ESyncResultDetail detail) {
    if (result == ESyncResult::NeedsToUpgradeClientVersion) {
        m_state = EState::NeedsToUpgradeClientVersion;
        return ApplicationManager::instance()->Issues_ProcessUpgradeClientVersion();
    }
    const bool inSync = result == ESyncResult::Ok || result == ESyncResult::NeedsToReload;
    const bool needsSocialLogin = order().mode == ESyncMode::Full || order().mode == ESyncMode::UpToMerge;
    // A sync that failed can still allow uploads. If a `Lite` sync chose the local copy and its
    // upload failed, the timer takes over; the same failure in a `Full` sync leaves uploads off
    // until a later sync succeeds.
    m_uploadIsAllowed = inSync || (!needsSocialLogin && request().localCopyCounts);
    m_state = m_uploadIsAllowed ? EState::LoggedIn : EState::NotLoggedIn;
    setIsInSync(inSync);
    if (inSync) m_localDriver->UpdatesAheadOfCloud = 0;

    // The request is emptied and the step cleared before the callback runs, because the callback
    // may start another sync, whose request would be wiped if this came afterwards.
    const Callback<> finish = {this, [this, result, detail] {
                                   const SyncCallback onDone = std::exchange(request(), {}).onSyncDone;
                                   m_step = ESyncStep::None;
                                   onDone(result, detail);
                               }};
    if (inSync && order().mode == ESyncMode::Full) return RecordSocialLogin(finish);
    finish();
}

// Delays the end of a successful `Full` sync until the login is noted on the device. For an
// implicit platform only the merge state is stored; for others the local driver runs two steps,
// the second started by the answer to the first.
void PersistenceCloudDriver::RecordSocialLogin(const Callback<>& onDone) {
    GVTrackingManager::Instance()->Notify_SocialAuthentication();
    const ESocialPlatform platform = order().platformId;
    if (Social()->IsImplicit(platform)) {
        PersistencePrefs::Social_ImplicitMergeState.Set(EMergeState::Ok);
        return onDone();
    }
    m_localDriver->NotifyUserHasLoggedIn(
        SocialUtils::EPlatformToKey(platform), Social()->GetUserID(platform),
        {this, [this, onDone] { m_localDriver->ProcessUserProfileSocialState(onDone); }});
}

// Acts on changes alone. The time is taken on coming into sync and kept on falling out of it, so
// repeated successes in a row do not move it.
void PersistenceCloudDriver::setIsInSync(bool inSync) {
    if (std::exchange(m_isInSync, inSync) == inSync) return;
    if (inSync) m_latestSyncTime = GameServerManager::GetEstimatedServerTimeAsLong();
    Messenger::Broadcast<MessengerEvents::PERSISTENCE_SYNC_CHANGED>(inSync);
}

void PersistenceCloudDriver::Upload(Callback<bool> onDone) {
    // A call turned away here does not get its callback called.
    if (!m_uploadIsRunning) Upload_Internal(std::move(onDone));
}

void PersistenceCloudDriver::Upload_Internal(Callback<bool> onDone) {
    m_uploadIsRunning = true;
    // The server gets no save before the device holds it. Were the device to go down in between, its next launch would
    // find the server's copy ahead of its own, and ask the player to choose between two copies of one progress.
    m_localDriver->FinishWriting();
    // The count is taken together with the data that is sent. With 3 saves ahead at the start and
    // 1 more made on the way, 4 - 3 leaves 1 and the copies are not yet in sync. The lower bound
    // covers a sync that set the count to 0 in the meantime.
    const auto onReply = [this, onDone, savesSent = m_localDriver->UpdatesAheadOfCloud](bool success) {
        m_uploadIsRunning = false;
        // Saves made while it travelled are still ahead, and the copies differ until they too are uploaded.
        if (success) m_localDriver->UpdatesAheadOfCloud = std::max(m_localDriver->UpdatesAheadOfCloud - savesSent, 0);
        setIsInSync(success && m_localDriver->UpdatesAheadOfCloud == 0);
        onDone(success);
    };
    Upload_Perform(m_localDriver->Data().ToString(), {this, onReply});
}

}  // namespace game
