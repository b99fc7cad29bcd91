#pragma once

#include "engine/base/Delegate.h"
#include "game/profile/storage/PersistenceData.h"
#include "game/profile/storage/SaveWriter.h"

namespace game {

class TrackingPersistenceSystem;
class UserProfile;

/// Keeps the save on the device, in two slot files that hold the same, so that losing either loses nothing. The files
/// are written on a thread of their own, and `onDone` waits for them; whatever goes wrong opens a popup, and `onDone`
/// then waits for the player's answer as well. What reads or replaces the files first waits for the save under way.
class PersistenceLocalDriver : public Trackable {
public:
    using Action = Callback<>;
    static constexpr int SAVE_PATHS_COUNT = 2;

    PersistenceLocalDriver();

    PersistenceData& Data() { return m_data; }
    /// Empties the document and lets go of its sections; the files stay.
    void Reset();
    /// Makes these the sections of the save. `tracking` may be none.
    void Attach(Ref<UserProfile> user, Ref<TrackingPersistenceSystem> tracking);
    void ClearStorage();
    Files::Path GetSlotPath(int slot) const;
    Files::Path SavePaths_GetLatestPath() const;

    /// With no save it makes a new player's. A corrupted one is left as it is, for the caller to deal with.
    void Load(Action onDone);
    /// Writes nothing unless the save was loaded cleanly. The document is made at once; a save asked for while another
    /// is being written follows that one, so that none is lost and the files never go back to an older one. One that
    /// no caller `awaits`, as the game's own saves of its progress, may be taken in a while after it is written.
    void Save(Action onDone, bool awaited = true);
    /// Whether a save's files are being written.
    bool IsWriting() const { return m_writer.Busy(); }
    /// Returns once no save's files are being written, with what came of each taken in: a save that its callback asks
    /// for is written too.
    void FinishWriting();
    /// Waits until the files hold the save being written, and takes in nothing: what came of it comes as it would.
    void WaitForFiles() const;
    /// Once a frame: takes in a save written meanwhile.
    void Update();

    /// On a simulated clock, how long after a save that nobody awaits was handed over what came of it is taken in, in
    /// real seconds by that clock; an awaited one is taken in at the next frame. Should the disk take longer, the frame
    /// waits for it.
    static constexpr double SIMULATED_WRITE_SECONDS = 2;
    /// Replaces the progress by a save document. For one that does not load it changes nothing, does not call back and
    /// returns false.
    bool Override(std::string_view persistence, Action onDone, bool overrideAllSlots = false);
    void OverrideWithDefault(Action onDone, bool overrideAllSlots = false);
    /// For developers.
    void OverrideWithCorruptProgress(Action onDone);

    void NotifyUserHasLoggedIn(const std::string& socialPlatformKey, const std::string& socialId, Action onDone);
    /// Hands out the reward for the first login, if it is due.
    void ProcessUserProfileSocialState(Action onDone);
    bool HasEverExplicitlyLoggedIn() const;
    virtual std::string Prefs_SocialId() const;
    virtual void setPrefs_SocialId(const std::string& id);

    /// Whether the last load found the newest slot damaged and took the one before it, losing the latest progress.
    bool LoadedOlderSlot() const { return m_loadedOlderSlot; }

    /// Whether the game plays with this save yet.
    bool IsLoadedInGame = false;
    /// Saves that the cloud has not seen.
    int UpdatesAheadOfCloud = 0;

protected:
    /// Each leaves its outcome in the data's state.
    virtual void ExtendedLoad();
    virtual void ExtendedSave();
    virtual void WriteSlot(int slot);
    /// Before the progress starts over from another copy, when neither slot would load.
    virtual void SetAsideDamagedSlots();

private:
    void MigrateSingleFileSave();
    /// Moves a folder, a pipe or anything else that is no file out of a slot's place, where it would stop every save.
    /// True if there was one.
    bool SetAsideWhatIsNoFile(int slot) const;
    /// Moves whatever is in the slot's place to a name of its own beside it, where it is kept; `why` is for the log.
    void SetAside(int slot, std::string_view why) const;
    /// When the slot was saved and how many saves came before it, by its own record; none if it cannot be read. The
    /// later of two copies orders after the earlier.
    std::optional<std::pair<int, int64_t>> SavedOrder(int slot) const;
    bool ReadsBack(const Files::Path& path) const;
    /// Takes in the written save and then tells the player, or the caller, what came of it.
    void TakeWrittenSave();
    void StartWriting(SaveWriter::Job job, double wait);
    void OnSaved(const Action& onDone);

    PersistenceData m_data;
    Ref<UserProfile> m_userProfile;
    Ref<TrackingPersistenceSystem> m_tracking;
    bool m_loadedOlderSlot = false;
    /// The save that follows the one being written, and the callbacks of each.
    std::optional<SaveWriter::Job> m_queued;
    std::vector<Action> m_writingCallbacks;
    std::vector<Action> m_queuedCallbacks;
    bool m_handedOver = false;  // by the last `ExtendedSave`, to the writer
    /// On a simulated clock: when what came of the save being written is taken in, and how long after it begins the
    /// one that follows is, by the clock's real time.
    double m_writeDueAt = 0;
    double m_queuedWait = 0;
    double m_nextWait = 0;  // for the save that `ExtendedSave` hands over
    /// Declared last: it finishes the write under way before anything it was handed goes.
    SaveWriter m_writer;
};

}  // namespace game
