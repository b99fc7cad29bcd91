/*
 * Queues analytics events and passes them on from the frame loop. SendEvent stamps an event and
 * puts it in the main queue or in the queue held for consent; FlushPendingEvents moves held events
 * across once consent is in force, then hands each event to SendEventInternal and to the disk log.
 * Initialise must succeed before events can be created or queued, since both paths test
 * m_bInitialised. The start and end session events also drive the log session, so they open and
 * close it as they pass through SendEvent. Flushes run under m_kZipAndTrackRequestsMutex.
 */
#include "game/analytics/tracking/TrackingManager.h"

#include "engine/base/DateTime.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "game/analytics/identity/PellservicesManager.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/analytics/tracking/MarketingManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/core/files/FileUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/net/ServerManager.h"
#include "game/net/services/OfflineSessionManager.h"
#include "game/platform/native/DeviceUtilsManager.h"

namespace game {
namespace {

// Gives nothing both for a missing asset and for a document whose root is not an object, such as a
// list, so callers can look up members without checking the root again.
std::optional<Json> ReadDefinitions(std::string_view path) {
    const auto asset = Resources::Load<TextAsset>(path);
    if (!asset) return std::nullopt;
    Json document = Json::Parse(asset->text());
    return document.isObject() ? std::optional(document) : std::nullopt;
}

double NowMilliseconds() {
    return static_cast<double>(DateTime::UtcNow().unixMilliseconds());
}

}  // namespace

DESCRIBE(TrackingManager)

void TrackingManager::OnCreate() {
    m_bInitialised = false;
    // These hooks belong to the other classes and are assigned, not added to a list, so the
    // TrackingManager created last is the one they call.
    GameSessionManager::onMergeStored = {this, &TrackingManager::StorePreviousMergeInfo};
    OfflineSessionManager::onDownloadRequired = {this, &TrackingManager::DiscardAllCurrentTrackingLogs};
}

void TrackingManager::Initialise(TrackingConfig config, bool avoidToSendLogsToServer, bool checkMaxFileSize) {
    // These four fields change even when the configuration is refused below; the configuration,
    // the platform and the upload mark then keep their earlier values.
    m_kSettingsInstance = KestioSettings::Load();
    m_strCurrentLogDay = DateTime::UtcNow().ToString("MM-dd-yyyy");
    m_bAvoidToSendLogsToServer = avoidToSendLogsToServer;
    m_bCheckFileSize = checkMaxFileSize;
    // The id names a folder that an upload may delete whole, so it must be one plain name.
    if (!config.IsValid() || !Files::IsPlainName(config.m_strTrackingID)) return;

    m_kTrackingManagerConfig = std::move(config);
    if (m_kTrackingManagerConfig.m_eTrackPlatform == ETrackPlatform::E_TRACK_PLATFORM_ONLINE) {
        const std::string platform = GameSessionManager::GetStoreCachedMergedSocialPlatform();
        // The platform becomes a folder name, so it must be a plain one. An online session whose
        // platform is called "offline" is filed as "anonymous", which keeps its logs apart from
        // those of offline sessions.
        m_strTrackingPlatform = Files::IsPlainName(platform) && platform != "offline" ? platform : "anonymous";
    } else {
        m_strTrackingPlatform = "offline";
    }

    if (!m_bInitialised) {
        GDPRManager::SharedInstance()->AddListener(&m_pGDPRListener);
        CreateDirectoryInPath(c_strTrackingLogsFolder);
        PseudonymiseOldLogs();
        m_kPendingTrackEventsFlushTimer.Start(c_iPendingTrackEventsFlushInterval);
        // When the definitions cannot be read, m_bInitialised stays false: GetNewTrackingEvent
        // returns nothing, SendEvent queues nothing, and a later Initialise tries the load again.
        if (!LoadDefinitions()) return;
        m_bCanLogFileEvents = true;
        m_kCurrentPendingTrackingEvents.CleanPendingEvents();
        m_kCurrentPendingGDPRTrackingEvents.CleanPendingEvents();
        NetworkManager::SharedInstance()->RegistryEndPoint(COLLECT_TRACKING,
                                                           EPacketEncryption::E_ENCRYPTION_GZIP_SIMPLE, {200, 406, 411},
                                                           {this, &TrackingManager::OnGZipUploaded});
        // This flag is separate from m_bInitialised, which OnCreate clears, so that initialising
        // the same object again does not add the reply listener twice.
        if (!std::exchange(m_bListeningToReplies, true))
            NetworkManager::SharedInstance()->AddNetWorkListener(&m_replyListener);
        m_bInitialised = true;
    }
    // Set on each accepted call, not just the first, so a repeated Initialise also asks for
    // another upload pass.
    m_bNeedToZipAndSendLogFiles = true;
}

// Works in a fixed order: the China definitions are merged first so that both sources are read
// alike, then the parameters are built, because the events look them up by name. The old events
// are cleared before reading, so a failed load leaves none.
bool TrackingManager::LoadDefinitions() {
    m_kTrackingEvents.clear();
    std::optional<Json> document = ReadDefinitions(m_kTrackingManagerConfig.m_strJSONConfigFilePath);
    if (!document) return false;
    MergeChinaDefinitions(*document);

    std::map<std::string, TrackingEventParameter, std::less<>> parameters;
    for (const auto& [name, declared] : (*document)["ParameterValues"].members()) {
        if (name.empty() || parameters.contains(name)) continue;
        TrackingEventParameter parameter(name, declared["Type"].text());
        for (const Json& value : declared["Values"].items()) parameter.possibleValues().push_back(value.AsString());
        parameter.setCanBeNull(declared["CanBeNull"].AsBool(false));
        parameters.emplace(name, std::move(parameter));
    }
    for (const auto& [name, declared] : (*document)["TrackingEvents"].members()) {
        TrackingEvent event(name);
        for (const Json& element : declared["Parameters"].items()) {
            if (element.members().empty()) continue;
            // The name of the parameter is the first key of the element; further keys are ignored.
            // A name that ParameterValues does not declare is skipped silently, and the event is
            // still added without it.
            const auto found = parameters.find(element.members().front().first);
            if (found != parameters.end()) event.AddParameter(found->second);
        }
        for (const Json& api : declared["APIs"].items()) event.AddAPI(api.text());
        m_kTrackingEvents.push_back(std::move(event));
    }
    return true;
}

// Extends the base document in place. For an event in both, the China parameters are appended and
// its other fields, such as APIs, stay as they were; an event only in the China document is cloned
// whole. Parameter definitions are set by name, even where the base has one.
void TrackingManager::MergeChinaDefinitions(Json& document) const {
    const std::optional<Json> china = ReadDefinitions(CN_DEFINITIONS);
    if (!china) return;
    Json events = document.EnsureObject("TrackingEvents");
    for (const auto& [name, event] : (*china)["TrackingEvents"].members()) {
        if (events.Has(name)) {
            // The merge depends on Json copies sharing their node: parameters added through these
            // local values must show up in document, which LoadDefinitions reads afterwards.
            Json existing = events[name];
            Json parameters = existing.EnsureArray("Parameters");
            for (const Json& parameter : event["Parameters"].items()) parameters.Add(parameter.Clone());
        } else {
            events.Set(name, event.Clone());
        }
    }
    if (!(*china).Has("ParameterValues")) return;
    Json values = document.EnsureObject("ParameterValues");
    for (const auto& [name, value] : (*china)["ParameterValues"].members()) values.Set(name, value.Clone());
}

std::optional<std::vector<std::string>> TrackingManager::GetEventIDsByAPI(ETrackAPIs api,
                                                                          std::span<const std::string> filters) const {
    std::vector<std::string> names;
    for (const TrackingEvent& event : m_kTrackingEvents) {
        // With no filters this is true for each event, so the service alone decides. With the
        // filters "shop" and "buy", "shop.buy" matches and "shop.open" does not.
        const bool matches = std::ranges::all_of(
            filters, [&](const std::string& filter) { return Strings::Contains(event.name(), filter); });
        if (event.ListsAPI(api) && matches) names.push_back(event.name());
    }
    return names.empty() ? std::nullopt : std::optional(std::move(names));
}

std::optional<TrackingEvent> TrackingManager::GetNewTrackingEvent(std::string_view name,
                                                                  bool fillAutomaticParameters) const {
    if (!m_bInitialised) return std::nullopt;
    const auto found = std::ranges::find(m_kTrackingEvents, name, &TrackingEvent::name);
    if (found == m_kTrackingEvents.end()) return std::nullopt;
    // The caller gets its own event built from the definition, so filling it in leaves
    // m_kTrackingEvents unchanged for the next request.
    return TrackingEvent(*found, fillAutomaticParameters, m_kTrackingManagerConfig.m_strTrackingID,
                         m_kTrackingManagerConfig.m_iSessionNumber);
}

// Sending

void TrackingManager::SendEvent(TrackingEvent event) {
    const TrackingConfig& config = m_kTrackingManagerConfig;
    // Copied because the event may be moved into a queue below, while the last line still has to
    // compare its name.
    const std::string name = event.name();
    if (name == config.m_strStartSessionEventName) {
        // Events left from before the start event are dropped, so they cannot be written into the
        // new session. This happens before the start event itself is queued.
        m_kCurrentPendingTrackingEvents.CleanPendingEvents();
        m_kCurrentPendingGDPRTrackingEvents.CleanPendingEvents();
        StartLogSession();
    }
    if (m_bInitialised) {
        // The time is taken here, not at the flush, so an event that waits for its turn or for
        // consent keeps the moment it was sent.
        event.m_iTimeStamp = NowMilliseconds();
        // One listed service that needs consent is enough to hold back the whole event, even if it
        // also lists services that do not.
        const bool needsConsent =
            event.ListsAPI(ETrackAPIs::E_TRACK_API_APPSFLYER) || event.ListsAPI(ETrackAPIs::E_TRACK_API_FACEBOOK);
        if (needsConsent && m_consent == Consent::Refused) {
            // Refused: such an event goes nowhere, now or later.
        } else if (needsConsent && !m_bCanUseGDPRDependantAPIs) {
            m_kCurrentPendingGDPRTrackingEvents.AddPendingTrackEvent(std::move(event));
        } else {
            // Events let through by consent go before the end of the log session, which is its last.
            if (name == config.m_strEndSessionEventName && m_bCanUseGDPRDependantAPIs)
                m_kCurrentPendingTrackingEvents.TakeAll(m_kCurrentPendingGDPRTrackingEvents);
            m_kCurrentPendingTrackingEvents.AddPendingTrackEvent(std::move(event));
        }
    }
    // Runs after the end event was queued, so the flush in EndLogSession still includes it.
    if (name == config.m_strEndSessionEventName) EndLogSession();
}

void TrackingManager::StartLogSession() {
    m_bWentToBackground = false;
    m_iLogEventIdx = 0;
    m_iStartingEventTime = NowMilliseconds();
    if (m_kSettingsInstance && m_kSettingsInstance->m_bTrackingFlurryEnabled)
        FlurryManager::SharedInstance()->StartSession(m_kTrackingManagerConfig.m_strTrackingID);
}

// The order matters: the flush writes the remaining events before CreateLogFile runs. The queues
// are emptied afterwards because events still waiting for consent survive the flush and would
// otherwise reach the next session. The mutex is recursive, so methods called here may lock it
// again.
void TrackingManager::EndLogSession() {
    const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
    FlushPendingEvents(true);
    m_kCurrentPendingTrackingEvents.CleanPendingEvents();
    m_kCurrentPendingGDPRTrackingEvents.CleanPendingEvents();
    if (m_kSettingsInstance && m_kSettingsInstance->m_bTrackingFlurryEnabled)
        FlurryManager::SharedInstance()->EndSession();
    CreateLogFile();
}

// With all set, empties the main queue, dropping events no service handled. Otherwise it deals
// with the first event only, and an unhandled one stays at the front for the next try. Held events
// join the queue first if consent is in force.
void TrackingManager::FlushPendingEvents(bool all) {
    if (!m_bInitialised) return;
    if (m_bCanUseGDPRDependantAPIs) m_kCurrentPendingTrackingEvents.TakeAll(m_kCurrentPendingGDPRTrackingEvents);
    while (TrackingEvent* event = m_kCurrentPendingTrackingEvents.GetPendingEventAt(0)) {
        // Offline, only events that list VXA still go to SendEventInternal; the others are just
        // written to the log and removed.
        if (DeviceUtilsManager::SharedInstance()->isOnline() || event->ListsAPI(ETrackAPIs::E_TRACK_API_VXA)) {
            ETrackResult result = ETrackResult::E_TRACK_OK;
            const bool handled = SendEventInternal(*event, result);
            LogPendingTrackedEvent(*event);
            if (!handled && !all) return;
        } else {
            LogPendingTrackedEvent(*event);
        }
        m_kCurrentPendingTrackingEvents.RemovePendingEventAt(0);
        if (!all) return;
    }
}

void TrackingManager::LogPendingTrackedEvent(TrackingEvent& event) {
    // An event that stays at the front passes here on each try; m_bLogged makes sure it is written
    // to disk once.
    if (event.m_bLogged || !m_bCanLogFileEvents) return;
    WriteEventToDisk(event);
    event.m_bLogged = true;
}

// Walks the listed services and stops at the first that is neither NONE nor FACEBOOK. For
// FACEBOOK, FLURRY, ETL it skips the first, uses Flurry and never reaches ETL. The return value
// says that a service was found, not that it accepted the event: a disabled Flurry still returns
// true, with the outcome in result. Without settings it returns false.
bool TrackingManager::SendEventInternal(TrackingEvent& event, ETrackResult& result) {
    if (!m_kSettingsInstance) return false;
    for (const ETrackAPIs api : event.GetAPIs()) {
        switch (api) {
            case ETrackAPIs::E_TRACK_API_NONE:
            case ETrackAPIs::E_TRACK_API_FACEBOOK: continue;
            case ETrackAPIs::E_TRACK_API_FLURRY: {
                const Ptr<FlurryManager> flurry = FlurryManager::SharedInstance();
                if (m_kSettingsInstance->m_bTrackingFlurryEnabled && flurry->CheckIfInitialised() &&
                    flurry->CheckFlurrySessionOpened()) {
                    event.FillWithParams(m_kTrackEventParamsTemp);
                    result = FlurryManager::ToTrackResult(flurry->LogEvent(event.name(), &m_kTrackEventParamsTemp));
                } else {
                    result = ETrackResult::E_TRACK_API_NOT_INITIALISED;
                }
                return true;
            }
            case ETrackAPIs::E_TRACK_API_VXA: {
                const Ptr<VXAManager> vxa = VXAManager::SharedInstance();
                if (!m_kSettingsInstance->m_bTrackingVXAEnabled) {
                    result = ETrackResult::E_TRACK_API_NOT_INITIALISED;
                } else if (event.name() == c_strVXAStartEvent && !vxa->CanInitialise()) {
                    result = ETrackResult::E_TRACK_OK;
                } else {
                    event.FillWithParamsWithType(m_kTrackEventParamsWithTypeTemp);
                    result = vxa->LogEvent(event.name(), m_kTrackEventParamsWithTypeTemp) ? ETrackResult::E_TRACK_FAILED
                                                                                          : ETrackResult::E_TRACK_OK;
                }
                return true;
            }
            case ETrackAPIs::E_TRACK_API_APPSFLYER:
            case ETrackAPIs::E_TRACK_API_ETL: result = ETrackResult::E_TRACK_OK; return true;
        }
    }
    return false;
}

// Consent

void TrackingManager::GDPRListener::onGDPRReceivedInfo() {
    // The manager reports a restriction, so the value is negated: restriction enabled means
    // consent refused.
    TrackingManager::SharedInstance()->SetCanUseGDPRDependantAPIs(
        !GDPRManager::SharedInstance()->IsConsentTrackingRestrictionEnabled());
}

// Consent takes effect late, refusal at once. Consent given at 0 ms only starts the timer; an
// event for AppsFlyer sent at 500 ms is still held, and the first frame that finds the 2000 ms
// over sets m_bCanUseGDPRDependantAPIs, which releases it.
void TrackingManager::SetCanUseGDPRDependantAPIs(bool canUse) {
    if (canUse) {
        m_consent = Consent::Allowed;
        m_kCanUseGDPRDependantAPIsTimer.emplace().Start(CONSENT_DELAY);
        return;
    }
    // A refusal also stops a delay that an earlier consent started, which would otherwise turn it into consent.
    m_consent = Consent::Refused;
    m_kCanUseGDPRDependantAPIsTimer.reset();
    // The main queue is emptied too, because an earlier flush may have moved consent events into
    // it. Events there that need no consent go with them.
    m_kCurrentPendingTrackingEvents.CleanPendingEvents();
    m_kCurrentPendingGDPRTrackingEvents.CleanPendingEvents();
    m_bCanUseGDPRDependantAPIs = false;
}

// Frames

void TrackingManager::OnFrame() {
    if (m_kCanUseGDPRDependantAPIsTimer && m_kCanUseGDPRDependantAPIsTimer->IsFinished()) {
        m_bCanUseGDPRDependantAPIs = true;
        m_kCanUseGDPRDependantAPIsTimer.reset();
    }
    // Counts held events as work once consent is in force; without it, a flush would never start
    // while the main queue is empty, and they would stay held.
    const bool released = m_bCanUseGDPRDependantAPIs && m_kCurrentPendingGDPRTrackingEvents.GetCount() > 0;
    if (m_bInitialised && (m_kCurrentPendingTrackingEvents.GetCount() > 0 || released) &&
        m_kPendingTrackEventsFlushTimer.IsFinished()) {
        const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
        // One event per interval: five waiting events take about five seconds. The timer restarts
        // only after a flush, so an event that arrives after a quiet spell goes out on the next
        // frame.
        FlushPendingEvents(false);
        m_kPendingTrackEventsFlushTimer.Start(c_iPendingTrackEventsFlushInterval);
    }
    // Both steps stand outside the condition above, so uploads move on in frames where no event is
    // due.
    CheckSendLogsToServer();
    UploadRequestStep();
}

void TrackingManager::OnAppPause(bool paused) {
    {
        const std::scoped_lock lock(m_kZipAndTrackRequestsMutex);
        FlushPendingEvents(false);
    }
    // Going to the background and coming back each flush one event; only going there records the
    // time and asks for an upload pass.
    if (!paused) return;
    m_fTimeWhenGoBackground = Time::Real();
    m_bWentToBackground = true;
    m_bNeedToZipAndSendLogFiles = true;
}

void TrackingManager::OnAppQuit() {
    // Waits until the event files and logs already handed to the writer are on disk, since the
    // process may end after this.
    m_writer.Finish();
}

void TrackingManager::OnDestroy() {
    m_writer.Finish();
}

// Odds and ends

bool TrackingManager::ShouldStoreOfflineVxaEvents() const {
    const Json& auth = ServerManager::SharedInstance()->GetServerAuthBConfig();
    // Without a server configuration the answer is yes; once there is one, its useVXACaching value
    // decides.
    return auth.isNone() || auth["config"]["useVXACaching"].AsBool();
}

void TrackingManager::CreateDirectoryInPath(std::string_view path) {
    // A folder that cannot be made shows itself when its files cannot be written, which is not an error either.
    [[maybe_unused]] const FileStatus status = Files::CreateFolder(FileUtils::GetDeviceStoragePath(path));
}

}  // namespace game
