/*
 * Runs one worker thread over a queue of write jobs. Write puts a job at the back and wakes the
 * worker, which takes jobs from the front one at a time and does the disk work without holding the
 * lock. Two counters, of jobs handed over and jobs finished, let a caller poll with Done, while
 * Finish and Discard block. The merge that waits for a log belongs to the worker alone and needs
 * no lock.
 */
#include "game/analytics/tracking/TrackingLogWriter.h"

#include "engine/base/Json.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "game/core/files/FileUtils.h"

namespace game {

std::vector<std::string> TrackingLogWriter::FilesIn(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    for (const Files::Path& path : FileUtils::GetFilesInDeviceStorage(folder)) {
        std::string name = path.filename().string();
        if (name.ends_with(extension)) names.push_back(std::move(name));
    }
    // Sorts by number and not by text, so that event 10 follows event 9: in "sEvent_1700_3_88.txt"
    // part 2 is the index 3 and part 1 the time stamp 1700. A missing or non-numeric part counts
    // as 0, and then the name decides.
    const auto order = [](const std::string& name) {
        const std::vector<std::string> parts = Strings::Split(name, '_');
        const auto number = [&](size_t index) {
            return index < parts.size() ? Numbers::ParseLong(parts[index]).value_or(0) : 0;
        };
        return std::tuple(number(2), number(1), name);
    };
    std::ranges::sort(names, {}, order);
    return names;
}

// m_thread is the last member, so the mutex and the queue exist before Run starts.
TrackingLogWriter::TrackingLogWriter() : m_thread(&TrackingLogWriter::Run, this) {}

TrackingLogWriter::~TrackingLogWriter() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void TrackingLogWriter::Write(EventFile file) {
    Push(std::move(file));
}

void TrackingLogWriter::Write(SessionLog log) {
    Push(std::move(log));
}

void TrackingLogWriter::Push(Job job) {
    {
        const std::scoped_lock lock(m_mutex);
        m_jobs.push_back(std::move(job));
        ++m_handedOver;
    }
    m_wake.notify_one();
}

uint64_t TrackingLogWriter::HandedOver() const {
    const std::scoped_lock lock(m_mutex);
    return m_handedOver;
}

// Discarded jobs and failed writes count as finished too.
bool TrackingLogWriter::Done(uint64_t count) const {
    const std::scoped_lock lock(m_mutex);
    return m_finished >= count;
}

void TrackingLogWriter::Finish() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the last job may still be under way.
    m_done.wait(lock, [&] { return !m_working && m_jobs.empty(); });
}

void TrackingLogWriter::Discard() {
    std::unique_lock lock(m_mutex);
    m_finished += m_jobs.size();
    m_jobs.clear();
    m_done.wait(lock, [&] { return !m_working; });
}

void TrackingLogWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
        // Leaving waits for the queue to run dry: what was handed over is written.
        if (m_jobs.empty()) return;
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // Set under the same lock as the removal, so that Finish never sees an empty queue while
        // the job is still to do.
        m_working = true;
        lock.unlock();
        std::visit([&](auto& each) { Do(each); }, job);
        lock.lock();
        m_working = false;
        ++m_finished;
        if (m_jobs.empty()) m_done.notify_all();
    }
}

void TrackingLogWriter::Do(EventFile& file) {
    // A failure to write is not tried again: the event is not written twice.
    [[maybe_unused]] const bool written = FileUtils::WriteFileInDeviceStorage(file.path, file.text);
}

void TrackingLogWriter::Do(SessionLog& log) {
    // A merge of this log session replaces one still waiting for a log with events.
    if (log.merge) m_waitingMerge = std::move(log.merge);
    [[maybe_unused]] const FileStatus folder = Files::CreateFolder(FileUtils::GetDeviceStoragePath(log.folder));
    const std::vector<std::string> eventFiles = FilesIn(log.folder, ".txt");
    if (eventFiles.empty()) return;
    const auto pathOf = [&](const std::string& name) { return fmt::format("{}/{}", log.folder, name); };
    // A folder over the limit is deleted without a log: with a limit of 100, 101 events all go.
    // The waiting merge stays.
    if (log.checkSize && eventFiles.size() > log.maxEvents) {
        for (const std::string& name : eventFiles) FileUtils::TryRemoveFileInDeviceStorage(pathOf(name));
        return;
    }

    std::string text = log.header + ",\"l\":[";
    std::vector<std::string> written;
    bool merged = false;
    for (const std::string& name : eventFiles) {
        const std::optional<std::string> content = FileUtils::OpenTextFileInDeviceStorage(pathOf(name));
        // A file cut short by a crash would spoil the whole log.
        if (!content || Json::Parse(*content).isNone()) continue;
        if (!written.empty()) text += ',';
        text += *content;
        if (written.empty() && m_waitingMerge) {
            text += "," + *m_waitingMerge;
            merged = true;
        }
        written.push_back(name);
    }
    text += "]}";

    // Two logs can end within one second; the second must not take the first one's place.
    std::string path = log.path + ".json";
    for (int copy = 2; FileUtils::FileExists(path); ++copy) path = fmt::format("{}_{}.json", log.path, copy);
    // On failure the event files and the merge stay for the next log.
    if (!FileUtils::WriteFileInDeviceStorage(path, text)) return;
    if (merged) m_waitingMerge.reset();
    for (const std::string& name : written) FileUtils::TryRemoveFileInDeviceStorage(pathOf(name));
}

}  // namespace game
