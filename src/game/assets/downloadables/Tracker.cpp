/*
 * Remembers one download at a time and sends its start and end events together once it ends, so
 * that the limit on errors can hold back both.
 */
#include "game/assets/downloadables/Tracker.h"

namespace game::Downloadables {

void Tracker::NotifyDownloadStart(const std::string& downloadableId, Moment start, int64_t totalSize, bool isUpdate) {
    m_currentDownload = {isUpdate ? EAction::Update : EAction::Download, downloadableId, totalSize, start};
}

void Tracker::NotifyDownloadEnd(const std::string& downloadableId, Moment end, Error::EType error) {
    if (!m_currentDownload || m_currentDownload->downloadableId != downloadableId) return;
    Report report = *std::exchange(m_currentDownload, std::nullopt);
    report.end = end;
    report.error = error;
    if (error != Error::EType::None) {
        const int limit = m_config.GetMaxTimesPerSessionPerErrorType(error, m_config.maxTrackingEventsPerErrorType);
        const int count = ++m_errorCounts[{downloadableId, error}];
        // With a limit of 3, the third failure of a file with the same error goes out marked
        // maxAttemptsReached, and the fourth is dropped.
        if (count > limit) return;
        report.maxAttemptsReached = count == limit;
    }
    TrackActionStart(report);
    TrackActionEnd(report);
}

}  // namespace game::Downloadables
