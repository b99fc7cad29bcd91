/*
 * Turns download reports into analytics events. Each start is passed on, and so is each end,
 * except for a Load whose id is already in m_idsLoadTracked; that set grows until
 * ResetIdsLoadTracked empties it.
 */
#include "game/assets/GVDownloadablesTracker.h"

#include "game/analytics/GVTrackingManager.h"

namespace game {
namespace {

std::string_view ReachabilityToString(Reachability reachability) {
    // The names follow the numeric order of Reachability, so a change to the enum needs one here.
    // A value beyond the last name makes at() throw.
    static constexpr std::array NAMES{"None", "Mobile", "WIFI"};
    return NAMES.at(static_cast<size_t>(reachability));
}

}  // namespace

void GVDownloadablesTracker::TrackActionStart(const Report& report) {
    GVTrackingManager::Instance()->Notify_DownloadablesStart(report.action, report.downloadableId,
                                                             report.start.existingSize, report.totalSize);
}

void GVDownloadablesTracker::TrackActionEnd(const Report& report) {
    // The insert both tests and records the id. Other actions never touch the set.
    if (report.action == EAction::Load && !m_idsLoadTracked.insert(report.downloadableId).second) return;
    GVTrackingManager::Instance()->Notify_DownloadablesEnd(
        report.action, report.downloadableId, report.start.existingSize, report.end.existingSize, report.totalSize,
        static_cast<int>(report.end.time - report.start.time), ReachabilityToString(report.start.reachability),
        ReachabilityToString(report.end.reachability),
        report.error == Downloadables::Error::EType::None ? "Success" : EnumName(report.error),
        report.maxAttemptsReached);
}

}  // namespace game
