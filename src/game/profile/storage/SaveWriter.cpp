#include "game/profile/storage/SaveWriter.h"

#include "game/profile/storage/JSONNestedKeyValueStore.h"

namespace game {

SaveWriter::SaveWriter() : m_thread(&SaveWriter::Run, this) {}

SaveWriter::~SaveWriter() {
    {
        const std::scoped_lock lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SaveWriter::Start(Job job) {
    {
        const std::scoped_lock lock(m_mutex);
        m_job = std::move(job);
        m_outcome.reset();
    }
    m_busy = true;
    m_wake.notify_one();
}

bool SaveWriter::Done() const {
    const std::scoped_lock lock(m_mutex);
    return m_outcome.has_value();
}

void SaveWriter::Wait() const {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return !m_busy || m_outcome.has_value(); });
}

SaveWriter::Outcome SaveWriter::Take() {
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_outcome.has_value(); });
    m_busy = false;
    return *std::exchange(m_outcome, std::nullopt);
}

void SaveWriter::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || m_job; });
        // Leaving waits for the save handed over: it is written whole, or not begun.
        if (!m_job) return;
        const Job job = std::move(*std::exchange(m_job, std::nullopt));
        lock.unlock();
        Outcome outcome = WriteSlots(job);
        lock.lock();
        m_outcome = std::move(outcome);
        m_done.notify_all();
    }
}

SaveWriter::Outcome SaveWriter::WriteSlots(const Job& job) {
    Outcome outcome{.encoded = SaveUtilities::Encode(job.json, job.key)};
    const std::string file = SaveUtilities::Pad(outcome.encoded);
    const auto write = [&](int slot) {
        outcome.writes.push_back({.slot = slot, .status = Files::Write(job.slots[slot], file)});
        return outcome.state = StateOf(outcome.writes.back().status);
    };

    if (write(0) == ESaveState::OK) {
        if (!ReadsBack(job.slots[0], job.key)) {
            outcome.state = ESaveState::Corrupted;
            return outcome;
        }
        outcome.latest = 0;
        write(1);
        return outcome;
    }
    // With the first slot out of reach the second takes the progress, which would otherwise be lost: writing goes
    // through a whole new file, so what it held until now stays there should this fail as well.
    const ESaveState firstFailure = outcome.state;
    if (write(1) != ESaveState::OK) {
        outcome.state = firstFailure;
    } else if (!ReadsBack(job.slots[1], job.key)) {
        outcome.state = ESaveState::Corrupted;
    } else {
        outcome.latest = 1;
    }
    return outcome;
}

bool SaveWriter::ReadsBack(const Files::Path& path, const SaveUtilities::CryptoKey& key) {
    const std::optional<std::string> file = Files::Read(path);
    if (!file) return false;
    const std::optional<std::string> text = SaveUtilities::Decode(SaveUtilities::GetUnpaddedSaveData(*file), key);
    return text && JSONNestedKeyValueStore().FromJSON(*text);
}

ESaveState SaveWriter::StateOf(const FileStatus& status) {
    switch (status.error) {
        case FileError::None: return ESaveState::OK;
        case FileError::Denied: return ESaveState::PermissionError;
        case FileError::NoSpace: return ESaveState::DiskSpace;
        // Not for lack of room, which the player would be told to make.
        default: return ESaveState::Corrupted;
    }
}

}  // namespace game
