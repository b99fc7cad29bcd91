#pragma once

#include "game/content/deltas/ContentDeltaManager.h"

namespace game {

/// Lets a launch use the server table of an earlier one, so that it never waits for the server. Two slot files take
/// turns: a new table is pending until the rules have been reloaded with it, and the confirmed one is the fallback.
class CachedServerDeltaDataManager : public Trackable {
public:
    static constexpr std::string_view KEY_PENDING_TO_CONFIRM_SLOT_INDEX =
        "Content.CachedServerDeltaData.PendingToConfirmSlotIndex";
    static constexpr std::string_view KEY_CONFIRMED_SLOT_INDEX = "Content.CachedServerDeltaData.ConfirmedSlotIndex";

    explicit CachedServerDeltaDataManager(ContentDeltaManager& manager) : m_kManager(manager) {}

    /// Makes the content ready with the stored table, if any, and then asks the server.
    void RequestAssetsLUT();
    void ContentIsReadyForServerRevision(bool success);
    /// Downloads the archives of a newer table, and stores it for the next launch.
    void OnRequestAssetsLUTResponseFromServer(bool success, const std::string& text);
    /// For developers: takes the packaged "<built-in table>_fakeServer" as the server's answer, or a failure without
    /// it.
    void FakeAssetsLUTServerResponse();

private:
    struct Slot {
        static constexpr int NONE = -1;

        /// The number of its file, as the preferences hold it: 0, 1 or NONE.
        int index() const;
        void setIndex(int index) const;
        /// The file stays.
        void Clear();

        std::string_view key;
        Shared<const ContentDeltaData> table;
        std::string text;
    };

    /// Drops a slot that cannot be read, or that is no newer than the built-in table.
    void Load(Slot& slot);
    /// `source` may be none.
    void ResponseWithAssetsLUT(Slot* source, bool notify);
    void OnStoredTableChecked(ContentDeltaManager::Outcome outcome);
    void CacheData(const ContentDeltaData& table, std::string_view text);

    ContentDeltaManager& m_kManager;
    Slot m_pending{KEY_PENDING_TO_CONFIRM_SLOT_INDEX};
    Slot m_confirmed{KEY_CONFIRMED_SLOT_INDEX};
    Slot* m_source = nullptr;  // where the table in use came from
};

}  // namespace game
