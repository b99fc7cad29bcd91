#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace game {

/// Writes the tracking pipeline's files on a thread of its own, so that no frame waits for the disk. It owns every
/// write into the session log folders: the pipeline hands it finished texts, and it writes them in the order they
/// came, so an event file is always on disk before the session log that takes it in is put together. Nothing handed
/// over is written twice or dropped, except by `Discard`; leaving writes everything still queued first.
class TrackingLogWriter {
public:
    /// One event's file: its path in device storage and its whole text.
    struct EventFile {
        std::string path;
        std::string text;
    };
    /// The end of a log session: its folder's event files become one log, and are then deleted.
    struct SessionLog {
        std::string folder;
        std::string path;    // of the log to write, unless a file of that name is there already
        std::string header;  // the header object without its closing brace
        /// An account merge to note after the first entry. When the folder holds no event, it waits for the next log.
        std::optional<std::string> merge;
        bool checkSize = false;
        size_t maxEvents = 0;
    };

    TrackingLogWriter();
    ~TrackingLogWriter();
    TrackingLogWriter(const TrackingLogWriter&) = delete;
    TrackingLogWriter& operator=(const TrackingLogWriter&) = delete;

    void Write(EventFile file);
    void Write(SessionLog log);
    /// A folder's files that end with the extension. Event files come in the order they were written: by their number
    /// in the log session, then their time stamp.
    static std::vector<std::string> FilesIn(std::string_view folder, std::string_view extension);

    /// How many writes were handed over so far; `Done` tells whether the first so many are on disk.
    uint64_t HandedOver() const;
    bool Done(uint64_t count) const;
    /// Returns once everything handed over is on disk.
    void Finish();
    /// Forgets what is not yet written, and returns once the write under way is done.
    void Discard();

private:
    using Job = std::variant<EventFile, SessionLog>;

    void Run();
    void Push(Job job);
    void Do(EventFile& file);
    void Do(SessionLog& log);

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::deque<Job> m_jobs;
    uint64_t m_handedOver = 0;
    uint64_t m_finished = 0;  // written, or discarded
    bool m_working = false;
    bool m_stopping = false;
    std::optional<std::string> m_waitingMerge;  // only the worker touches it
    std::thread m_thread;
};

}  // namespace game
