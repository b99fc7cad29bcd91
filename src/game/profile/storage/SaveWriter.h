#pragma once

#include "game/profile/PersistenceStates.h"
#include "game/profile/storage/SaveUtilities.h"

#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace game {

/// Writes the save's two slot files on a thread of its own, so that no frame waits for the disk. It takes one save at a
/// time, and does to the files only what a save does: the preferences, the document and whatever the player is told
/// stay with the main thread, which reads what came of the write once it is done.
class SaveWriter {
public:
    struct Job {
        std::string json;
        SaveUtilities::CryptoKey key;
        std::array<Files::Path, 2> slots;
    };
    struct Write {
        int slot = 0;
        FileStatus status;
    };
    struct Outcome {
        /// The document as the file holds it, for a copy in the preferences should a write fail.
        std::string encoded;
        /// Each slot file written, in order.
        std::vector<Write> writes;
        ESaveState state = ESaveState::OK;
        /// The slot that was read back, and so holds the save for certain; none if neither was.
        std::optional<int> latest;
    };

    SaveWriter();
    /// Finishes the write under way.
    ~SaveWriter();
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    /// Hands a save over; none may be under way.
    void Start(Job job);
    /// Whether a save was handed over whose outcome is not taken yet.
    bool Busy() const { return m_busy; }
    /// Whether its outcome is there to take, without waiting.
    bool Done() const;
    /// Waits until the save under way is on the disk, and leaves what came of it to take.
    void Wait() const;
    /// Waits for the save under way, and hands over what came of it.
    Outcome Take();

    /// The save itself: the second slot keeps the progress so far until the first is known to hold the new one.
    static Outcome WriteSlots(const Job& job);
    /// Whether the file holds a save that decodes under the key.
    static bool ReadsBack(const Files::Path& path, const SaveUtilities::CryptoKey& key);
    static ESaveState StateOf(const FileStatus& status);

private:
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    mutable std::condition_variable m_done;
    std::optional<Job> m_job;
    std::optional<Outcome> m_outcome;
    bool m_stopping = false;
    bool m_busy = false;  // only the main thread touches it
    std::thread m_thread;
};

}  // namespace game
