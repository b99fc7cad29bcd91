#pragma once

#include "engine/base/Delegate.h"
#include "game/profile/storage/PersistenceData.h"

namespace game {

class TrackingPersistenceSystem;
class UserProfile;

/// Keeps the save on the device, in two slot files that hold the same, so that losing either loses nothing. Whatever
/// goes wrong opens a popup, and `onDone` then waits for the player's answer.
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
    /// Writes nothing unless the save was loaded cleanly.
    void Save(Action onDone);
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

private:
    void MigrateSingleFileSave();
    /// Moves a folder, a pipe or anything else that is no file out of a slot's place, where it would stop every save.
    void SetAsideWhatIsNoFile(int slot) const;
    /// When the slot was saved, by its own record; none if it cannot be read.
    std::optional<int> SavedTime(int slot) const;
    bool ReadsBack(const Files::Path& path);

    PersistenceData m_data;
    /// Has no sections; it only checks what was written.
    PersistenceData m_verification;
    Ref<UserProfile> m_userProfile;
    Ref<TrackingPersistenceSystem> m_tracking;
    bool m_loadedOlderSlot = false;
};

}  // namespace game
