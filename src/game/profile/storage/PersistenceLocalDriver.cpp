/*
 * Keeps the player's progress in two save slots and decides at load which of them to go on from.
 * `Load` tries the newer slot and falls back on the other; `Save` composes the document at once
 * and hands it to `m_writer`, with at most one further save queued behind it. `Update` takes in a
 * finished write, and its result reaches the callbacks or an error popup through `OnSaved`.
 * `Load`, `Override` and the calls that clear or corrupt the slots run `FinishWriting` first, so
 * that no write in progress crosses them.
 */
#include "game/profile/storage/PersistenceLocalDriver.h"

#include "engine/base/FrameCosts.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "game/analytics/TrackingEnums.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"

namespace game {
namespace {

int LatestSlot() {
    // Any stored index but 1 means slot 0, so a stray value still gives a slot that exists.
    return PersistencePrefs::SavePathsLatestIndex() == 1 ? 1 : 0;
}

void SetLatestSlot(int slot) {
    if (slot != PersistencePrefs::SavePathsLatestIndex()) PersistencePrefs::SavePathsLatestIndex.Set(slot);
}

int OtherSlot(int slot) {
    return 1 - slot;
}

}  // namespace

PersistenceLocalDriver::PersistenceLocalDriver() : m_data(PersistenceUtils::DEFAULT_PROFILE) {}

void PersistenceLocalDriver::Reset() {
    // The writes end first because their callbacks run through `OnSaved`, which can raise
    // `UpdatesAheadOfCloud`; it is zeroed after that.
    FinishWriting();
    IsLoadedInGame = false;
    UpdatesAheadOfCloud = 0;
    m_data.Reset();
}

void PersistenceLocalDriver::Attach(Ref<UserProfile> user, Ref<TrackingPersistenceSystem> tracking) {
    m_userProfile = user;
    m_tracking = tracking;
    m_data.Systems_RegisterSystem(user);
    if (tracking) m_data.Systems_RegisterSystem(tracking);
}

void PersistenceLocalDriver::ClearStorage() {
    FinishWriting();
    for (int slot = 0; slot < SAVE_PATHS_COUNT; ++slot) {
        if (const FileStatus status = Files::Delete(GetSlotPath(slot)); !status) Log::Warning("{}", status.message);
    }
}

Files::Path PersistenceLocalDriver::GetSlotPath(int slot) const {
    return SaveUtilities::GetSavePath(fmt::format("{}_{}", m_data.Key(), slot));
}

Files::Path PersistenceLocalDriver::SavePaths_GetLatestPath() const {
    return GetSlotPath(LatestSlot());
}

void PersistenceLocalDriver::Load(Action onDone) {
    FinishWriting();
    ExtendedLoad();
    switch (m_data.LoadState()) {
        case ELoadState::OK: return ProcessUserProfileSocialState(onDone);
        case ELoadState::NotFound: return OverrideWithDefault(onDone);
        // Nothing is repaired or replaced here: the caller has to look at the load state, and
        // `Save` writes nothing until it is `OK` again.
        case ELoadState::Corrupted: return onDone();
        case ELoadState::PermissionError:
            return PersistenceFacade::Popups_OpenLocalLoadPermissionError({this, [this, onDone] { Load(onDone); }});
    }
}

void PersistenceLocalDriver::ExtendedLoad() {
    MigrateSingleFileSave();
    m_loadedOlderSlot = false;
    // What was no file counts as a damaged slot: the progress it was meant to hold is gone all the same.
    std::array<bool, SAVE_PATHS_COUNT> noFile{};
    for (int slot = 0; slot < SAVE_PATHS_COUNT; ++slot) noFile[slot] = SetAsideWhatIsNoFile(slot);

    // The index in the preferences may be older than the slots: each slot's own record decides, the index breaks ties.
    int newest = LatestSlot();
    const auto newestOrder = SavedOrder(newest);
    const auto otherOrder = SavedOrder(OtherSlot(newest));
    // Time is compared first, then the count: (1000, 8) beats (1000, 7). If either slot has no
    // readable record the index stands; a damaged slot that it names is then tried first, fails,
    // and is reported as damaged.
    if (otherOrder && newestOrder && *otherOrder > *newestOrder) newest = OtherSlot(newest);

    bool anyCorrupted = false;
    for (const int slot : {newest, OtherSlot(newest)}) {
        const ELoadState state = noFile[slot] ? ELoadState::Corrupted : m_data.Load(GetSlotPath(slot));
        // A file that may not be read ends the search as well, so that the player is asked to
        // retry instead of going on from older progress.
        if (state == ELoadState::OK || state == ELoadState::PermissionError) {
            if (anyCorrupted) {
                m_loadedOlderSlot = true;
                Log::Warning("{} is damaged; the progress goes on from {}, which was saved before it",
                             GetSlotPath(newest).filename().string(), GetSlotPath(slot).filename().string());
            }
            return SetLatestSlot(slot);
        }
        anyCorrupted |= state == ELoadState::Corrupted;
    }
    // With the first slot damaged and the other missing, the last state would be `NotFound`, and
    // `Load` would write a default profile as if for a new player.
    if (anyCorrupted) m_data.setLoadState(ELoadState::Corrupted);
}

bool PersistenceLocalDriver::SetAsideWhatIsNoFile(int slot) const {
    const Files::Path path = GetSlotPath(slot);
    if (!Files::Exists(path) || Files::IsFile(path)) return false;
    SetAside(slot, "was no file");
    return true;
}

void PersistenceLocalDriver::SetAside(int slot, std::string_view why) const {
    const Files::Path path = GetSlotPath(slot);
    Files::Path aside = path;
    aside += ".damaged";
    // Each try starts again from the path, giving .damaged, .damaged.2, .damaged.3 and so on up to
    // .damaged.99, to find a name not yet taken.
    for (int copy = 2; Files::Exists(aside) && copy < 100; ++copy) (aside = path) += fmt::format(".damaged.{}", copy);
    if (const FileStatus moved = Files::Move(path, aside)) {
        Log::Warning("{} {} and is now {}", path.string(), why, aside.string());
    } else {
        Log::Warning("{} {} and cannot be moved aside: {}", path.string(), why, moved.message);
    }
}

std::optional<std::pair<int, int64_t>> PersistenceLocalDriver::SavedOrder(int slot) const {
    const std::optional<std::string> file = Files::Read(GetSlotPath(slot));
    if (!file) return std::nullopt;
    const std::optional<std::string> text = SaveUtilities::Decode(SaveUtilities::GetUnpaddedSaveData(*file),
                                                                  SaveUtilities::CryptoKey::ForProfile(m_data.Key()));
    const Json document = text ? Json::Parse(*text) : Json();
    if (!document[PersistenceData::ModifiedTimeKey].isNumber()) return std::nullopt;
    // Saves made before the count was kept have none, and order by their time alone.
    return std::pair{document[PersistenceData::ModifiedTimeKey].AsInt(),
                     document[PersistenceData::SaveCountKey].AsLong(0)};
}

void PersistenceLocalDriver::MigrateSingleFileSave() {
    const Files::Path single = SaveUtilities::GetSavePath(PersistenceUtils::DEFAULT_PROFILE);
    const Files::Path slot = GetSlotPath(0);
    // A slot 0 that exists wins, so an old file that could not be deleted is not taken in a second
    // time.
    if (!Files::Exists(single) || Files::Exists(slot)) return;
    // The old file is deleted only after it has loaded, been saved into slot 0 and been read back
    // from there; a failure at any step leaves it in place.
    if (m_data.Load(single) != ELoadState::OK || m_data.Save(slot) != ESaveState::OK || !ReadsBack(slot)) return;
    if (const FileStatus status = Files::Delete(single); !status) Log::Warning("{}", status.message);
}

void PersistenceLocalDriver::Save(Action onDone, bool awaited) {
    // Progress that did not load must not be written over by systems that were reset, yet the
    // caller still gets its answer.
    if (m_data.LoadState() != ELoadState::OK) return onDone();
    m_nextWait = awaited ? 0 : SIMULATED_WRITE_SECONDS;
    ExtendedSave();
    // Set when `ExtendedSave` composed a document. The callback joins the queued save if there is
    // one, else the one being written; without a document `OnSaved` reports the failure now.
    if (std::exchange(m_handedOver, false)) {
        (m_queued ? m_queuedCallbacks : m_writingCallbacks).push_back(std::move(onDone));
        return;
    }
    OnSaved(onDone);
}

void PersistenceLocalDriver::OnSaved(const Action& onDone) {
    const Action retry = {this, [this, onDone] { Save(onDone); }};
    switch (m_data.SaveState()) {
        case ESaveState::OK:
            if (IsLoadedInGame) ++UpdatesAheadOfCloud;
            return onDone();
        case ESaveState::PermissionError: return PersistenceFacade::Popups_OpenLocalSavePermissionError(retry);
        case ESaveState::DiskSpace: return PersistenceFacade::Popups_OpenLocalSaveDiskOutOfSpaceError(retry);
        case ESaveState::Corrupted: return PersistenceFacade::Popups_OpenLocalSaveCorruptedError(retry, onDone);
    }
}

void PersistenceLocalDriver::ExtendedSave() {
    for (int slot = 0; slot < SAVE_PATHS_COUNT; ++slot) SetAsideWhatIsNoFile(slot);
    // The document is made now, of the game as it is; the writer encodes and writes it.
    if (!m_data.Compose()) return;
    SaveWriter::Job job{
        .json = m_data.ToString(), .key = m_data.cryptoKey(), .slots = {GetSlotPath(0), GetSlotPath(1)}};
    m_handedOver = true;
    // A save made while another is written follows it; a newer one takes its place before it begins.
    if (!m_writer.Busy()) return StartWriting(std::move(job), m_nextWait);
    // One that is awaited waits for neither.
    m_queuedWait = m_queued ? std::min(m_queuedWait, m_nextWait) : m_nextWait;
    if (m_queuedWait == 0) m_writeDueAt = std::min(m_writeDueAt, Time::Real());
    // The newer document replaces one still queued, but the callbacks gathered for that one stay
    // in `m_queuedCallbacks` and are answered with this one's.
    m_queued = std::move(job);
}

void PersistenceLocalDriver::StartWriting(SaveWriter::Job job, double wait) {
    m_writeDueAt = Time::Real() + wait;
    m_writer.Start(std::move(job));
}

void PersistenceLocalDriver::Update() {
    if (!m_writer.Busy()) return;
    // On a simulated clock what came of a save is taken in at a moment that the clock alone sets, however long the disk
    // took, so that popups, callbacks and the save that follows come at the same frame in every run.
    const bool due = Time::simulated() ? Time::Real() >= m_writeDueAt : m_writer.Done();
    if (due) TakeWrittenSave();
}

void PersistenceLocalDriver::WaitForFiles() const {
    // Only waits; the result is still taken in by `Update` or `FinishWriting`.
    m_writer.Wait();
}

// One round may not be enough: taking a result can start the queued save, and a callback may ask
// for another.
void PersistenceLocalDriver::FinishWriting() {
    while (m_writer.Busy()) TakeWrittenSave();
}

void PersistenceLocalDriver::TakeWrittenSave() {
    const SaveWriter::Outcome outcome = [this] {
        const FrameCosts::Scope cost("waiting for the disk");
        return m_writer.Take();
    }();
    // The callback lists and the queue are moved on before `OnSaved` runs, since a callback may
    // call `Save` and needs to find them in their new state.
    const std::vector<Action> callbacks = std::exchange(m_writingCallbacks, {});
    if (m_queued) {
        StartWriting(std::move(*std::exchange(m_queued, std::nullopt)), m_queuedWait);
        m_writingCallbacks = std::exchange(m_queuedCallbacks, {});
    }

    if (outcome.latest) SetLatestSlot(*outcome.latest);
    for (const SaveWriter::Write& write : outcome.writes) m_data.NoteWritten(write.status, outcome.encoded);
    // `NoteWritten` set a state for each single write; the outcome's own state, for the job as a
    // whole, has the last word.
    m_data.setSaveState(outcome.state);
    if (outcome.latest == 1) {
        Log::Warning("{} could not be written; the progress is kept in {} alone", GetSlotPath(0).filename().string(),
                     GetSlotPath(1).filename().string());
    }
    // Those whose saves were one: one answer, and at most one popup, for all of them.
    OnSaved({this, [callbacks] {
                 for (const Action& onDone : callbacks) onDone();
             }});
}

void PersistenceLocalDriver::SetAsideDamagedSlots() {
    for (int slot = 0; slot < SAVE_PATHS_COUNT; ++slot) {
        if (Files::Exists(GetSlotPath(slot))) SetAside(slot, "would not load");
    }
}

void PersistenceLocalDriver::WriteSlot(int slot) {
    // This writes directly and not through `m_writer`, so no write may be in progress. Each call
    // composes anew and raises the count, so slots 0 and 1 may get 8 and 9.
    m_data.Save(GetSlotPath(slot));
}

bool PersistenceLocalDriver::ReadsBack(const Files::Path& path) const {
    return SaveWriter::ReadsBack(path, m_data.cryptoKey());
}

bool PersistenceLocalDriver::Override(std::string_view persistence, Action onDone, bool overrideAllSlots) {
    FinishWriting();
    const ELoadState stateBefore = m_data.LoadState();
    const bool hadProgress = stateBefore == ELoadState::OK && IsLoadedInGame;
    // The document holds what was last composed or loaded; this brings in what was played since,
    // so that a refused override can put it back.
    if (hadProgress) m_data.Systems_Save();
    const std::string progress = m_data.ToString();

    if (m_data.LoadFromString(persistence) != ELoadState::OK) {
        // Loading the refused text may have reset the systems, so the kept text is loaded again.
        // `onDone` is not called when this returns false.
        m_data.setLoadState(stateBefore);
        if (hadProgress) m_data.LoadFromString(progress);
        return false;
    }
    // Slots that would not load are kept beside the new progress, so that what they held is not written over.
    if (stateBefore == ELoadState::Corrupted) SetAsideDamagedSlots();
    for (int slot = 0; slot < SAVE_PATHS_COUNT; ++slot) {
        if (overrideAllSlots || slot == LatestSlot()) WriteSlot(slot);
    }
    // The results of the writes above are not looked at; this save is the one that can open an
    // error popup and that calls `onDone`.
    Save(onDone);
    return true;
}

void PersistenceLocalDriver::OverrideWithDefault(Action onDone, bool overrideAllSlots) {
    if (!Override(PersistenceUtils::GetDefaultDataFromProfile().ToString(), onDone, overrideAllSlots)) {
        Log::Error("the rules make no profile for a new player");
    }
}

void PersistenceLocalDriver::OverrideWithCorruptProgress(Action onDone) {
    FinishWriting();
    // Both slots are spoiled, for `Load` would otherwise go on from the one left whole.
    m_data.Corrupt(GetSlotPath(OtherSlot(LatestSlot())));
    m_data.Corrupt(GetSlotPath(LatestSlot()));
    onDone();
}

void PersistenceLocalDriver::NotifyUserHasLoggedIn(const std::string& socialPlatformKey, const std::string& socialId,
                                                   Action onDone) {
    PersistencePrefs::Social_PlatformKey.Set(socialPlatformKey);
    setPrefs_SocialId(socialId);
    PersistencePrefs::Social_WasLoggedInWhenQuit.Set(true);
    if (m_tracking) m_tracking->SetSocialParams(socialPlatformKey, socialId);
    // Only a first login changes the state and needs a save; a later one leaves it, so that a
    // reward already given is not due again.
    if (m_userProfile->SocialState != ESocialState::NeverLoggedIn) return onDone();
    m_userProfile->SocialState = ESocialState::LoggedIn;
    Save(onDone);
}

void PersistenceLocalDriver::ProcessUserProfileSocialState(Action onDone) {
    if (!m_userProfile || m_userProfile->SocialState != ESocialState::LoggedIn) return onDone();
    const int gems = FeatureSettingsManager::IsIncentivisedLoginEnabled()
                         ? PersistenceFacade::Rules_GetPCAmountToIncentivizeSocial()
                         : 0;
    const auto grant = [this, gems, onDone] {
        m_userProfile->EarnCurrency(Currency::HARD, gems, false, EEconomyGroup::INCENTIVISE_SOCIAL_LOGIN);
        // The new state goes into the same save as the gems, so the next load finds it and does
        // not grant them twice.
        m_userProfile->SocialState = ESocialState::LoggedInAndIncentivised;
        Save(onDone);
    };
    // With the incentive off there is no popup and `gems` is 0, but the state still moves on, so
    // turning it on later brings this player nothing.
    if (!FeatureSettingsManager::IsIncentivisedLoginEnabled()) return grant();
    PersistenceFacade::Popups_OpenLoginComplete(gems, {this, grant});
}

bool PersistenceLocalDriver::HasEverExplicitlyLoggedIn() const {
    const Ptr<SocialPlatformManager> social = SocialPlatformManager::SharedInstance();
    const ESocialPlatform platform = SocialUtils::KeyToEPlatform(PersistencePrefs::Social_PlatformKey());
    // An implicit platform does not count, nor does a stored key that names no supported one.
    return social->IsPlatformIdSupported(platform) && !social->IsImplicit(platform);
}

std::string PersistenceLocalDriver::Prefs_SocialId() const {
    return PersistencePrefs::Social_Id();
}

void PersistenceLocalDriver::setPrefs_SocialId(const std::string& id) {
    PersistencePrefs::Social_Id.Set(id);
}

}  // namespace game
