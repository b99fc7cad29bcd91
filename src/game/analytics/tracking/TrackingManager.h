#pragma once

#include "game/analytics/tracking/TrackingEvent.h"
#include "game/analytics/tracking/TrackingLogWriter.h"
#include "game/core/framework/GameContext.h"
#include "game/core/time/DeltaTimer.h"
#include "game/net/NetworkManager.h"
#include "game/platform/consent/GDPRManager.h"

namespace game {

class KestioSettings;
enum class EMergeType;

/// The tracking pipeline. It knows the events that exist from their definitions, hands out fresh copies to fill,
/// sends what comes back to its services one a second, and writes each event to the session log's folder. Events for
/// services that need consent wait until consent is known, and are dropped once it is refused. At the end of a log
/// session its events become one log file, and the logs of each folder are later merged and uploaded.
///
/// Logs live under "trackingLogs/DAY/PLATFORM/TRACKING_ID/SESSION" in the player's folder, where the tracking id, as
/// every identifier of the player in them, is kept only as its pseudonym.
class TrackingManager : public Component {
    CLASS(TrackingManager, Component)

public:
    static constexpr std::string_view COLLECT_TRACKING = "/api/sessionTracking/collect";
    static constexpr std::string_view c_strAutoFilledParameterPrefix = "TRACK_";
    static constexpr std::string_view c_strTrackingLogsFolder = "trackingLogs";
    static constexpr std::string_view c_strVXAStartEvent = "game.start";
    static constexpr std::string_view CN_DEFINITIONS = "Config/CNTrackingEvents";
    static constexpr int c_iPendingTrackEventsFlushInterval = 1000;  // milliseconds
    static constexpr int c_iClientSessionMaxBackgroundIntervalSec = 300;
    static constexpr int MAX_EVENTS_PER_FILE_SUPPORTED = 5000;
    static constexpr int MAX_LOG_FILE_CHARACTERS = 1000000;
    static constexpr float CONSENT_DELAY = 2000.f;  // milliseconds
    static constexpr std::string_view FORMAT_LOG = ".json";
    static constexpr std::string_view FORMAT_EVENT = ".txt";

    static Ptr<TrackingManager> SharedInstance() { return GameContext::MainComponent<TrackingManager>(); }

    /// Takes the configuration when it is valid, and the definitions once. Refuses a tracking id that is not one plain
    /// folder name, since the logs are filed under it.
    void Initialise(TrackingConfig config, bool avoidToSendLogsToServer, bool checkMaxFileSize);
    /// Names of definitions for the service that contain every filter; none when no definition matches.
    std::optional<std::vector<std::string>> GetEventIDsByAPI(ETrackAPIs api,
                                                             std::span<const std::string> filters = {}) const;
    /// None before initialisation and for a name that is not defined.
    std::optional<TrackingEvent> GetNewTrackingEvent(std::string_view name, bool fillAutomaticParameters) const;
    void SendEvent(TrackingEvent event);

    /// The next session log records the merge that has just happened.
    void StorePreviousMergeInfo(EMergeType type);
    void DiscardAllCurrentTrackingLogs();
    void SetCanUseGDPRDependantAPIs(bool canUse);

    const TrackingConfig& GetTrackingConfig() const { return m_kTrackingManagerConfig; }
    bool CheckIfInitialised() const { return m_bInitialised; }
    static std::string GetPlatformFromSettings() { return "Android"; }
    bool ShouldStoreOfflineVxaEvents() const;
    static void CreateDirectoryInPath(std::string_view path);

    // For tests and the developer console.
    bool canUseGDPRDependantAPIs() const { return m_bCanUseGDPRDependantAPIs; }
    size_t pendingCount() const { return m_kCurrentPendingTrackingEvents.GetCount(); }
    size_t heldBackCount() const { return m_kCurrentPendingGDPRTrackingEvents.GetCount(); }
    /// The running log session's folder, relative to the device storage.
    std::string CurrentSessionFolder() const;
    bool IsUploadInFlight() const { return m_kCurrentZipAndTrackRequest.has_value(); }
    /// Returns once the event files and logs handed to the writer are on disk.
    void WaitForLogWrites() { m_writer.Finish(); }

private:
    /// What the consent manager last said about the services that need it.
    enum class Consent { Unknown, Allowed, Refused };

    class GDPRListener : public GDPRListenerBase {
    public:
        void onGDPRReceivedInfo() override;
    };
    class ReplyListener : public NetworkResponseListenerBase {
    public:
        void OnResponseReceived(const Packet& request, int responseCode, bool rerouted) override;
    };

    void OnCreate() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroy() override;
    void OnUploadRerouted();

    bool LoadDefinitions();
    void MergeChinaDefinitions(Json& document) const;
    void StartLogSession();
    void EndLogSession();
    void FlushPendingEvents(bool all);
    bool SendEventInternal(TrackingEvent& event, ETrackResult& result);
    void LogPendingTrackedEvent(TrackingEvent& event);

    // Session logs and their upload.
    std::vector<std::string> SubFolders() const;
    /// The player's identifiers that a log may hold in a text of its own.
    std::vector<std::string> KnownIdentifiers() const;
    Json Pseudonymised(const Json& document) const;
    /// Logs written while the identifiers were kept in the clear get their pseudonyms, folder names included.
    void PseudonymiseOldLogs() const;
    void WriteEventToDisk(const TrackingEvent& event);
    bool IsSetToUnifyLog();
    void CreateLogFile();
    std::string HeaderParams();
    Json GetMergeEvent() const;
    void CheckSendLogsToServer();
    void ZipAndTrackLogsToServer();
    void ZipAndTrackLogsToServer_Internal(const std::string& folder, const std::string& day,
                                          const std::string& trackingId);
    void UploadRequestStep();
    bool OnGZipUploaded(const std::string& body, const std::string& url, int status);
    void CheckAndRemoveParentFolders();

    std::vector<TrackingEvent> m_kTrackingEvents;
    std::deque<ZipAndTrackRequest> m_kZipAndTrackRequests;
    std::recursive_mutex m_kZipAndTrackRequestsMutex;
    std::optional<ZipAndTrackRequest> m_kCurrentZipAndTrackRequest;
    TrackingConfig m_kTrackingManagerConfig;
    TrackingEventsPending m_kCurrentPendingTrackingEvents;
    TrackingEventsPending m_kCurrentPendingGDPRTrackingEvents;
    std::map<std::string, std::string> m_kTrackEventParamsTemp;
    Json m_kTrackEventParamsWithTypeTemp;
    GDPRListener m_pGDPRListener;
    ReplyListener m_replyListener;
    DeltaTimer m_kPendingTrackEventsFlushTimer;
    std::optional<DeltaTimer> m_kCanUseGDPRDependantAPIsTimer;
    std::shared_ptr<KestioSettings> m_kSettingsInstance;

    double m_iStartingEventTime = 0;  // milliseconds since 1970
    std::string m_strCurrentLogDay;   // "MM-dd-yyyy", UTC
    std::string m_strTrackingPlatform;
    std::string m_strCurrentLogFileNamePath;

    bool m_bInitialised = false;
    bool m_bNeedToZipAndSendLogFiles = false;
    bool m_bCanLogFileEvents = true;
    bool m_bListeningToReplies = false;
    bool m_bNeedToAddMergeEvent = false;
    EMergeType m_eMergeType{};
    std::string m_strPreviousMergeTrackingPlatform;
    std::string m_strPreviousMergeTrackingUserID;
    bool m_bAvoidToSendLogsToServer = false;
    bool m_bCheckFileSize = false;
    double m_fTimeWhenGoBackground = 0;  // real seconds
    bool m_bWentToBackground = false;
    bool m_bProcessingZipAndTrackLogsToServer = false;
    int m_iLogEventIdx = 0;
    bool m_bCanUseGDPRDependantAPIs = false;
    Consent m_consent = Consent::Unknown;
    std::optional<uint64_t> m_uploadAfterWrites;  // the writes that the due upload pass waits for
    /// Declared last: it is gone, with everything handed to it written, before any field it could need.
    TrackingLogWriter m_writer;
};

}  // namespace game
