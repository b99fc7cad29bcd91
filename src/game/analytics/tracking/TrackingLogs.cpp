// The session logs of the tracking pipeline: one small file per event, one log per log session, and the merged upload
// of each folder's logs.

#include "engine/base/DateTime.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Enum.h"
#include "game/analytics/tracking/TrackingLogWriter.h"
#include "game/analytics/tracking/TrackingManager.h"
#include "game/analytics/tracking/TrackingPseudonyms.h"
#include "game/app/quality/SystemInfo.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/files/FileUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/net/ServerManager.h"

namespace game {
namespace {

// Must hold no underscore: FilesIn splits names there and takes part 1 as the time stamp and part
// 2 as the index.
constexpr std::string_view EVENT_FILE_NAME = "sEvent";
constexpr std::string_view LOG_FILE_NAME = "TrackingLog";
constexpr std::string_view OFFLINE_PLATFORM = "offline";

std::string Join(std::string_view folder, std::string_view name) {
    return fmt::format("{}/{}", folder, name);
}

std::vector<std::string> NamesIn(std::string_view folder, bool folders) {
    std::vector<std::string> names;
    for (const Files::Path& path :
         folders ? FileUtils::GetDirectoriesInDeviceStorage(folder) : FileUtils::GetFilesInDeviceStorage(folder))
        names.push_back(path.filename().string());
    return names;
}

std::vector<std::string> GetCurrentSessionEventFiles(std::string_view folder, std::string_view extension) {
    return TrackingLogWriter::FilesIn(folder, extension);
}

bool HasFiles(std::string_view folder, std::string_view extension) {
    return !GetCurrentSessionEventFiles(folder, extension).empty();
}

// Local time, while the stamp in a log's file name is UTC.
std::string LocalClockOf(int64_t unixMilliseconds) {
    return DateTime::FromUnixMilliseconds(unixMilliseconds).ToLocal().ToString("HH-mm-ss");
}

}  // namespace

// No identifier of the player is kept on disk: the logs, and the folder named after the tracking id, hold pseudonyms
// of them, which the uploads carry as they are.

std::vector<std::string> TrackingManager::SubFolders() const {
    // The order of the levels is a contract: day, platform, tracking id, session. The upload pass,
    // the clean-up and PseudonymiseOldLogs walk the same levels, so a change here has to be made
    // there too. The day must read as "MM-dd-yyyy", or the clean-up deletes its folder.
    return {std::string(c_strTrackingLogsFolder), m_strCurrentLogDay, m_strTrackingPlatform,
            TrackingPseudonyms::Of(m_kTrackingManagerConfig.m_strTrackingID),
            std::to_string(m_kTrackingManagerConfig.m_iSessionNumber)};
}

// The user id from before an account merge is among them because merge entries carry it.
std::vector<std::string> TrackingManager::KnownIdentifiers() const {
    return {m_kTrackingManagerConfig.m_strTrackingID, m_kTrackingManagerConfig.m_strUserIDOptional,
            GameSessionManager::SharedInstance()->GetUID(), m_strPreviousMergeTrackingUserID};
}

Json TrackingManager::Pseudonymised(const Json& document) const {
    return TrackingPseudonyms::Scrub(document, KnownIdentifiers());
}

namespace {

/// Every file below the folder gets pseudonyms for the identifiers it holds; one that cannot be read, and so cannot be
/// told free of them, goes.
void ScrubFilesBelow(const std::string& folder, std::span<const std::string> known) {
    for (const std::string& name : NamesIn(folder, true)) ScrubFilesBelow(Join(folder, name), known);
    for (const std::string& name : NamesIn(folder, false)) {
        const std::string file = Join(folder, name);
        const Json document = Json::Parse(FileUtils::OpenTextFileInDeviceStorage(file).value_or(""));
        // The rewrite comes last in the condition, so it is tried only on an object. A file whose
        // rewrite fails is deleted too, since it may still hold identifiers.
        if (!document.isObject() ||
            !FileUtils::WriteFileInDeviceStorage(file, TrackingPseudonyms::Scrub(document, known).ToString()))
            FileUtils::TryRemoveFileInDeviceStorage(file);
    }
}

/// Moves what is in one folder into another, under another name where the name is taken.
void MoveInto(const std::string& from, const std::string& to) {
    // Enough where the whole folder can be renamed; otherwise the contents move one by one.
    if (FileUtils::RenameFileInDeviceStorage(from, to)) return;
    for (const bool folders : {true, false}) {
        for (const std::string& name : NamesIn(from, folders)) {
            const Files::Path path(name);
            // Tries "a.json", then "a_1.json" up to "a_9.json". An event file such as
            // "sEvent_1700_3_88.txt" becomes "sEvent_1700_3_88_1.txt", where the parts that
            // FilesIn sorts by keep their places.
            for (int copy = 0; copy < 10; ++copy) {
                const std::string target =
                    copy == 0 ? name : fmt::format("{}_{}{}", path.stem().string(), copy, path.extension().string());
                if (FileUtils::RenameFileInDeviceStorage(Join(from, name), Join(to, target))) break;
            }
        }
    }
    FileUtils::TryRemoveDirectoryInDeviceStorage(from);
}

}  // namespace

void TrackingManager::PseudonymiseOldLogs() const {
    const std::string root(c_strTrackingLogsFolder);
    for (const std::string& day : NamesIn(root, true)) {
        for (const std::string& platform : NamesIn(Join(root, day), true)) {
            const std::string platformFolder = Join(Join(root, day), platform);
            for (const std::string& trackingId : NamesIn(platformFolder, true)) {
                // Folders already named by a pseudonym are passed over, so a second run leaves
                // them alone.
                if (TrackingPseudonyms::Is(trackingId)) continue;
                std::vector<std::string> known = KnownIdentifiers();
                // The folder may belong to an earlier tracking id that KnownIdentifiers does not
                // list, so its own name is added.
                known.push_back(trackingId);
                const std::string folder = Join(platformFolder, trackingId);
                // Files are scrubbed before the folder moves. If the run is cut short in between,
                // the folder keeps its raw name and the next run takes it up again.
                ScrubFilesBelow(folder, known);
                MoveInto(folder, Join(platformFolder, TrackingPseudonyms::Of(trackingId)));
            }
        }
    }
}

std::string TrackingManager::CurrentSessionFolder() const {
    return Strings::Join(SubFolders(), "/");
}

// Event files

void TrackingManager::WriteEventToDisk(const TrackingEvent& event) {
    Json entry = Json::Object({{"e", event.name()}});
    if (const Json apis = event.GetTrackedAPIs(); !apis.isNone()) entry.Set("a", apis);
    // An event before the first log session began (the start is then 0) counts from its own moment.
    const double offset = m_iStartingEventTime > 0 ? event.m_iTimeStamp - m_iStartingEventTime : 0;
    // Clamped first because casting a double outside the range of int is undefined; an int holds
    // about 24 days of milliseconds.
    entry.Set("o", static_cast<int>(std::clamp<double>(offset, INT_MIN, INT_MAX)));
    entry.Set("p", event.SerializeAsJSON());
    // Scrubbed before it is measured, so that the length in the file name is that of the text
    // handed to the writer.
    const std::string text = Pseudonymised(entry).ToString();

    // Gives names such as "sEvent_1700000000000_3_88.txt". FORMAT_EVENT has to match the ".txt"
    // that the writer gathers, or the events would never reach a log.
    const std::string name = fmt::format("{}_{}_{}_{}{}", EVENT_FILE_NAME, static_cast<int64_t>(event.m_iTimeStamp),
                                         m_iLogEventIdx, Strings::CountCharacters(text), FORMAT_EVENT);
    // Counted as it is handed over, so that the next event's file sorts after it even before this one is written.
    ++m_iLogEventIdx;
    m_writer.Write(TrackingLogWriter::EventFile{.path = Join(CurrentSessionFolder(), name), .text = text});
}

// Session logs

bool TrackingManager::IsSetToUnifyLog() {
    // Reading the flag clears it, so one trip to the background marks at most one log.
    if (!std::exchange(m_bWentToBackground, false)) return false;
    // With the default of 300 seconds a pause of 299 still joins the logs and one of 300 does not.
    return Time::Real() - m_fTimeWhenGoBackground < m_kTrackingManagerConfig.m_iClientSessionMaxBackgroundIntervalSec;
}

std::string TrackingManager::HeaderParams() {
    const TrackingConfig& config = m_kTrackingManagerConfig;
    Json header = Json::Object({{"v", config.m_strClientVersion},
                                {"dv", SystemInfo::Get().deviceModel},
                                {"pwl", config.m_bPaymentsWhiteListed ? "t" : "f"}});
    // This uses up the background flag, so the header must be built once per log.
    if (IsSetToUnifyLog()) header.Set("unify", "t");
    // The upload sorts a folder's logs by this start and shifts their entries by it.
    header.Set("t", static_cast<int64_t>(m_iStartingEventTime));
    header.Set("p", GetPlatformFromSettings());
    header.Set("s", m_strTrackingPlatform);
    header.Set("trackingID", config.m_strTrackingID);
    if (!config.m_strUserIDOptional.empty()) header.Set("uidOpt", config.m_strUserIDOptional);
    return Pseudonymised(header).ToString();
}

Json TrackingManager::GetMergeEvent() const {
    // The entry is shaped like an event's, so the upload can shift its offset like the others. The
    // "from" side was kept by StorePreviousMergeInfo; the "to" side is read when the log is
    // created.
    const std::string& userId = GameSessionManager::SharedInstance()->GetUID();
    return Json::Object({{"e", m_kTrackingManagerConfig.m_strMergeAccountEventName},
                         {"o", 0},
                         {"p", Json::Object({{"mergeType", std::string(EnumName(m_eMergeType))},
                                             {"fromPlatform", m_strPreviousMergeTrackingPlatform},
                                             {"fromUserID", m_strPreviousMergeTrackingUserID},
                                             {"toPlatform", m_strTrackingPlatform},
                                             {"toUserID", userId}})}});
}

void TrackingManager::CreateLogFile() {
    // Leaves before the background and merge flags are used up, so both wait for a valid
    // configuration.
    if (!m_kTrackingManagerConfig.IsValid()) return;
    const std::string folder = CurrentSessionFolder();
    // UploadRequestStep compares against this folder to spare events still being written there.
    m_strCurrentLogFileNamePath = folder;

    std::string header = HeaderParams();
    header.pop_back();  // its closing brace: the entries follow
    std::optional<std::string> merge;
    // The flag is cleared at hand-over; from then on the writer keeps the merge until a log has
    // taken it in.
    if (std::exchange(m_bNeedToAddMergeEvent, false)) merge = Pseudonymised(GetMergeEvent()).ToString();
    const std::string stamp = DateTime::UtcNow().ToString("HH-mm-ss");
    // The writer takes in the event files handed to it before this, and keeps a merge for the next log with events.
    m_writer.Write(TrackingLogWriter::SessionLog{.folder = folder,
                                                 .path = Join(folder, fmt::format("{}_{}", LOG_FILE_NAME, stamp)),
                                                 .header = std::move(header),
                                                 .merge = std::move(merge),
                                                 .checkSize = m_bCheckFileSize,
                                                 .maxEvents = MAX_EVENTS_PER_FILE_SUPPORTED});
}

// Call it before the platform and the user change to the new account, as it copies the current
// ones. A second call before the next log replaces the first.
void TrackingManager::StorePreviousMergeInfo(EMergeType type) {
    m_eMergeType = type;
    m_strPreviousMergeTrackingPlatform = m_strTrackingPlatform;
    m_strPreviousMergeTrackingUserID = GameSessionManager::SharedInstance()->GetUID();
    m_bNeedToAddMergeEvent = true;
}

// Uploads

void TrackingManager::CheckSendLogsToServer() {
    // The flag stays set while the steps below return early, so a later call tries again.
    if (!m_kTrackingManagerConfig.IsValid() || !m_bNeedToZipAndSendLogFiles) return;
    // ZipAndTrackLogsToServer and its helper lock this mutex again on the same thread, so it has
    // to be a recursive one.
    const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
    // Uploads of the last pass still have their files on disk, and a new pass would queue them
    // twice.
    if (!m_kZipAndTrackRequests.empty()) return;
    // The pass takes in every log handed to the writer by the time it could first run, once that is on disk: the pass
    // waits for the writer, not the frame for the disk.
    if (!m_uploadAfterWrites) m_uploadAfterWrites = m_writer.HandedOver();
    // The count was fixed on the first try: if 12 jobs were handed over by then, a 13th does not
    // put the pass off further.
    if (!m_writer.Done(*m_uploadAfterWrites)) return;
    m_uploadAfterWrites.reset();
    ZipAndTrackLogsToServer();
    m_bNeedToZipAndSendLogFiles = false;
}

void TrackingManager::ZipAndTrackLogsToServer() {
    // Clears the flag as well, or CheckSendLogsToServer would start the pass again on later calls.
    if (m_bAvoidToSendLogsToServer) {
        m_bNeedToZipAndSendLogFiles = false;
        return;
    }
    {
        const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
        const std::string root(c_strTrackingLogsFolder);
        for (const std::string& day : NamesIn(root, true)) {
            const std::string dayFolder = Join(root, day);
            for (const std::string& platform : NamesIn(dayFolder, true)) {
                const std::string platformFolder = Join(dayFolder, platform);
                for (const std::string& trackingId : NamesIn(platformFolder, true)) {
                    const std::string idFolder = Join(platformFolder, trackingId);
                    // Under the offline platform the id folder itself is read for logs, without
                    // going down into sessions.
                    if (platform == OFFLINE_PLATFORM) {
                        ZipAndTrackLogsToServer_Internal(idFolder, day, trackingId);
                        continue;
                    }
                    for (const std::string& session : NamesIn(idFolder, true))
                        ZipAndTrackLogsToServer_Internal(Join(idFolder, session), day, trackingId);
                }
            }
        }
    }
    CheckAndRemoveParentFolders();
    m_bNeedToZipAndSendLogFiles = false;
}

void TrackingManager::ZipAndTrackLogsToServer_Internal(const std::string& folder, const std::string& day,
                                                       const std::string& trackingId) {
    const std::vector<std::string> logFiles = GetCurrentSessionEventFiles(folder, FORMAT_LOG);
    if (logFiles.empty()) {
        // A folder that still holds events, or folders of sessions, is not done with.
        if (!HasFiles(folder, FORMAT_EVENT) && NamesIn(folder, true).empty())
            FileUtils::TryRemoveDirectoryInDeviceStorage(folder);
        return;
    }

    std::vector<std::pair<std::string, Json>> logs;
    std::vector<std::string> unreadable;
    for (const std::string& name : logFiles) {
        const std::string text = FileUtils::OpenTextFileInDeviceStorage(Join(folder, name)).value_or("");
        // With the size check on, an oversized log is treated like one that cannot be parsed and
        // is deleted below.
        Json log =
            text.empty() || (m_bCheckFileSize && text.size() > MAX_LOG_FILE_CHARACTERS) ? Json() : Json::Parse(text);
        if (log.isObject()) {
            logs.emplace_back(name, log);
        } else {
            unreadable.push_back(name);
        }
    }
    // The logs of a folder are sent in the order they began.
    std::ranges::stable_sort(logs, {}, [](const auto& log) { return log.second["t"].AsLong(); });

    if (!logs.empty()) {
        // The earliest log lends its header to the whole upload; the later logs give only their
        // entries.
        Json primary = logs.front().second;
        const std::string& userId = m_kTrackingManagerConfig.m_strUserIDOptional;
        if (!userId.empty()) primary.Set("uidOpt", TrackingPseudonyms::Of(userId));
        const int64_t start = primary["t"].AsLong();
        Json merged = Json::Array();
        // Logs written before the identifiers were kept as pseudonyms get them on their way out.
        const std::string pseudonym =
            TrackingPseudonyms::Is(trackingId) ? trackingId : TrackingPseudonyms::Of(trackingId);
        ZipAndTrackRequest request{.m_strCachedDay = day,
                                   .m_strCachedTime = LocalClockOf(start),
                                   .m_strTrackingID = pseudonym,
                                   .m_strZipLogsDirectory = folder};
        for (const auto& [name, log] : logs) {
            // Offsets are moved onto the first log's start. With starts at 1000 and 5000, an entry
            // at 200 in the second log comes out at 4000 + 200 = 4200.
            const int64_t shift = log["t"].AsLong() - start;
            for (const Json& entry : log["l"].items()) {
                Json copy = entry.Clone();
                copy.Set("o", shift + entry["o"].AsLong());
                merged.Add(copy);
            }
            request.m_kLogFileNames.push_back(name);
        }
        primary.Set("l", merged);
        std::vector<std::string> known = KnownIdentifiers();
        known.push_back(trackingId);
        request.m_strJSONToSend = TrackingPseudonyms::Scrub(primary, known).ToString();
        const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
        m_kZipAndTrackRequests.push_back(std::move(request));
    }
    // Only the unreadable logs go now. Those in the request stay on disk until the server has
    // answered.
    for (const std::string& name : unreadable) FileUtils::TryRemoveFileInDeviceStorage(Join(folder, name));
}

// Sends one request at a time over several calls: the first call sends the front of the queue,
// later ones return until an answer is flagged, then one cleans up, and the call after that sends
// the next.
void TrackingManager::UploadRequestStep() {
    const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
    if (!m_kCurrentZipAndTrackRequest) {
        if (m_kZipAndTrackRequests.empty()) return;
        m_bProcessingZipAndTrackLogsToServer = true;
        // A copy is sent while the original stays at the front, so CheckSendLogsToServer finds the
        // queue in use and starts no new pass.
        const ZipAndTrackRequest& request = m_kCurrentZipAndTrackRequest.emplace(m_kZipAndTrackRequests.front());
        UrlParams parameters;
        parameters["trackingID"] = request.m_strTrackingID;
        if (const std::string& userId = m_kTrackingManagerConfig.m_strUserIDOptional; !userId.empty())
            parameters["userIDOptional"] = TrackingPseudonyms::Of(userId);
        parameters["date"] = request.m_strCachedDay;
        parameters["time"] = request.m_strCachedTime;
        if (GDPRManager::SharedInstance()->IsConsentTrackingRestrictionEnabled()) parameters["restricted"] = "True";
        ServerManager::SharedInstance()->SendCommand(COLLECT_TRACKING, parameters, request.m_strJSONToSend);
        return;
    }
    if (!m_kCurrentZipAndTrackRequest->m_bZipResponseReceived) return;

    const ZipAndTrackRequest request = *std::exchange(m_kCurrentZipAndTrackRequest, std::nullopt);
    const bool keepLogs = m_kSettingsInstance && m_kSettingsInstance->m_bDontDeleteTrackingLogs;
    // After a failure the files stay, and a later pass builds the upload again.
    if (request.m_bZipSucceeded && !keepLogs) {
        if (request.m_strZipLogsDirectory != m_strCurrentLogFileNamePath) {
            FileUtils::TryRemoveDirectoryInDeviceStorage(request.m_strZipLogsDirectory);
        } else {
            // The running log session's events are still being written there.
            for (const std::string& name : request.m_kLogFileNames)
                FileUtils::TryRemoveFileInDeviceStorage(Join(request.m_strZipLogsDirectory, name));
        }
    }
    // Removed after a failure too, so a failed upload does not hold up those behind it.
    if (!m_kZipAndTrackRequests.empty()) m_kZipAndTrackRequests.pop_front();
    if (m_kZipAndTrackRequests.empty()) {
        CheckAndRemoveParentFolders();
        m_bProcessingZipAndTrackLogsToServer = false;
    }
}

bool TrackingManager::OnGZipUploaded(const std::string&, const std::string&, int status) {
    const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
    if (m_kCurrentZipAndTrackRequest) {
        // Every status but HTTP_GIVEN_UP counts as success and lets the logs be deleted; errors
        // that are rerouted come in through OnUploadRerouted instead.
        m_kCurrentZipAndTrackRequest->m_bZipSucceeded = status != HTTP_GIVEN_UP;
        m_kCurrentZipAndTrackRequest->m_bZipResponseReceived = true;
    }
    return false;
}

void TrackingManager::ReplyListener::OnResponseReceived(const Packet& request, int, bool rerouted) {
    // A status that the queue hands to its common error entry never reaches the upload's own handler; without this the
    // upload would wait for its answer for ever.
    if (rerouted && request.endPoint == COLLECT_TRACKING) TrackingManager::SharedInstance()->OnUploadRerouted();
}

// Success stays false, so the next step moves on and the logs are kept.
void TrackingManager::OnUploadRerouted() {
    const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
    if (m_kCurrentZipAndTrackRequest) m_kCurrentZipAndTrackRequest->m_bZipResponseReceived = true;
}

// Works down from the day and removes folders that are empty when it looks. A parent emptied by
// this run goes in a later one: an id folder first, then its platform, then the day.
void TrackingManager::CheckAndRemoveParentFolders() {
    const std::string root(c_strTrackingLogsFolder);
    const DateTime now = DateTime::UtcNow();
    for (const std::string& day : NamesIn(root, true)) {
        const std::string dayFolder = Join(root, day);
        const std::optional<DateTime> date = DateTime::ParseExact(day, "MM-dd-yyyy");
        // Names that are no date go as well. With a limit of 7, a folder ten days old goes and one
        // three days old stays. The unset limit of -1 would take today's folder too, so the
        // configuration must be valid.
        if (!date || (now - date->ToUtc()).totalDays() > m_kTrackingManagerConfig.m_iMaxCachedLoggedDays) {
            FileUtils::TryRemoveDirectoryInDeviceStorage(dayFolder);
            continue;
        }
        const std::vector<std::string> platforms = NamesIn(dayFolder, true);
        if (platforms.empty()) {
            FileUtils::TryRemoveDirectoryInDeviceStorage(dayFolder);
            continue;
        }
        for (const std::string& platform : platforms) {
            const std::string platformFolder = Join(dayFolder, platform);
            const std::vector<std::string> ids = NamesIn(platformFolder, true);
            if (ids.empty()) {
                FileUtils::TryRemoveDirectoryInDeviceStorage(platformFolder);
                continue;
            }
            if (platform == OFFLINE_PLATFORM) continue;
            for (const std::string& id : ids) {
                if (NamesIn(Join(platformFolder, id), true).empty())
                    FileUtils::TryRemoveDirectoryInDeviceStorage(Join(platformFolder, id));
            }
        }
    }
}

void TrackingManager::DiscardAllCurrentTrackingLogs() {
    // Empties the writer's queue first, so that no event file queued before lands in the folder
    // after it was deleted.
    m_writer.Discard();
    FileUtils::TryRemoveDirectoryInDeviceStorage(c_strTrackingLogsFolder);
    CreateDirectoryInPath(c_strTrackingLogsFolder);
}

}  // namespace game
