/*
 * Acts out progress from the clock alone. Update replays the actions that have come due, and
 * AdvanceTo counts the time between them as downloading time unless an error holds, so progress
 * stops during an error and resumes where it stood.
 */
#include "game/assets/downloadables/MockHandle.h"

#include "engine/base/Time.h"

namespace game::Downloadables {

MockHandle::MockHandle(int64_t downloadedBytesAtStart, int64_t totalBytes, double timeToDownload)
    : m_downloadedBytesAtStart(downloadedBytesAtStart),
      m_totalBytes(totalBytes),
      m_timeToDownload(timeToDownload),
      m_timeAtStart(Time::Real()) {}

void MockHandle::AddAction(double time, EError error) {
    m_actions.emplace(time, error);
    Update();
}

int64_t MockHandle::GetDownloadedBytes() const {
    // Also keeps a zero m_timeToDownload out of the division below. With 20 of 100 bytes at the
    // start and 10 seconds to go, 5 seconds give 60.
    if (m_downloadingTime >= m_timeToDownload) return m_totalBytes;
    const auto missing = static_cast<double>(m_totalBytes - m_downloadedBytesAtStart);
    return m_downloadedBytesAtStart + static_cast<int64_t>(missing * m_downloadingTime / m_timeToDownload);
}

void MockHandle::Update() {
    if (IsAvailable()) return;
    const int64_t bytesBefore = GetDownloadedBytes();
    const double timeBefore = m_downloadingTime;
    const double now = Time::Real() - m_timeAtStart;
    for (auto due = m_actions.begin(); due != m_actions.end() && due->first <= now; due = m_actions.erase(due)) {
        // The time before an action still belongs to the old error. With NO_WIFI at 2 and NONE at
        // 5, an update at 6 counts 2 + 1 = 3 seconds.
        AdvanceTo(due->first);
        m_error = due->second;
    }
    AdvanceTo(now);
    const double gained = m_downloadingTime - timeBefore;
    m_downloadSpeed =
        gained > 0 ? static_cast<float>(static_cast<double>(GetDownloadedBytes() - bytesBefore) / gained) : 0.f;
}

void MockHandle::AdvanceTo(double time) {
    if (time <= m_lastUpdateTime) return;
    if (m_error == EError::NONE) m_downloadingTime += time - m_lastUpdateTime;
    m_lastUpdateTime = time;
}

}  // namespace game::Downloadables
