// The records of the tracking pipeline: its configuration, a typed event and its parameters, and a queued upload.
#pragma once

#include "engine/base/Json.h"

namespace game {

/// The services an event can go to. Their names in the definitions and the logs are "flurry", "facebook",
/// "appsflyer", "vxa" and "etl"; ETL is the server's session log alone.
enum class ETrackAPIs {
    E_TRACK_API_NONE,
    E_TRACK_API_FLURRY,
    E_TRACK_API_FACEBOOK,
    E_TRACK_API_APPSFLYER,
    E_TRACK_API_VXA,
    E_TRACK_API_ETL
};
enum class ETrackPlatform { E_TRACK_PLATFORM_OFFLINE, E_TRACK_PLATFORM_ONLINE, E_TRACK_PLATFORM_UNKNOWN };
enum class ETrackResult {
    E_TRACK_OK,
    E_TRACK_PARAMS_NOT_FULFILLED,
    E_TRACK_API_NOT_INITIALISED,
    E_TRACK_NOT_REACHABLE,
    E_TRACK_FAILED,
    E_TRACK_ANALYTICS_DISABLED,
    E_TRACK_LOG_COUNT_EXCEEDED,
    E_TRACK_LOGGING_DELAYED,
    E_TRACK_PARAMS_COUNT_EXCEEDED,
    E_TRACK_UNIQUE_COUNT_EXCEEDED
};

std::string_view TrackAPIName(ETrackAPIs api);

/// What the caller configures; the pipeline keeps its own copy.
struct TrackingConfig {
    ETrackPlatform m_eTrackPlatform = ETrackPlatform::E_TRACK_PLATFORM_UNKNOWN;
    std::string m_strJSONConfigFilePath;
    std::string m_strStartSessionEventName;
    std::string m_strEndSessionEventName;
    std::string m_strMergeAccountEventName;
    std::string m_strClientVersion;
    /// Also the name of a folder of the logs.
    std::string m_strTrackingID = "0";
    std::string m_strUserIDOptional;
    /// Also the name of a folder of the logs.
    int m_iSessionNumber = -1;
    int m_iMaxCachedLoggedDays = -1;
    bool m_bPaymentsWhiteListed = false;
    /// The longest pause after which a session's log still counts as one with the log before.
    int m_iClientSessionMaxBackgroundIntervalSec = 300;

    bool IsValid() const;
};

/// A value as callers give it. None is a null value.
using TrackingValue = std::variant<std::monostate, int, int64_t, float, bool, std::string>;

class TrackingEventParameter {
public:
    /// "STRING:64" declares a text of at most 64 characters.
    TrackingEventParameter(std::string name, std::string_view declaredType);

    const std::string& name() const { return m_strName; }
    const std::string& type() const { return m_strType; }
    int maxValueSize() const { return m_iMaxValueSize; }
    std::vector<std::string>& possibleValues() { return m_kPossibleValues; }
    void setCanBeNull(bool canBeNull) { m_bCanBeNull = canBeNull; }

    enum class Kind { None, Text, Int, Long, Float, Bool };
    /// What a value of the type must be. Automatic types ("TRACK_...") are protected and take none, except the one
    /// that takes an int.
    static Kind GetTypeForParameter(std::string_view type, bool& isProtected);

    /// Cut to the size limit. None stores a null value.
    void SetParamValue(std::optional<std::string> text);
    const std::optional<std::string>& GetFilledValue() const { return m_strFilledValue; }
    bool IsFilled() const { return m_bIsFilled; }
    /// The value as its type: parsed for ints, floats and bools, the text for the rest.
    Json GetFilledValueWithType() const;
    /// Fills an automatic parameter from the device and the session; others stay as they are.
    void FillAutomaticParameter(const std::string& trackingId, int sessionNumber);
    bool IsEqualTo(const Json& object) const;

    /// A copy starts unfilled.
    TrackingEventParameter FreshCopy() const;

private:
    std::string m_strName;
    std::string m_strType;
    std::vector<std::string> m_kPossibleValues;
    std::optional<std::string> m_strFilledValue = std::string();
    bool m_bIsFilled = false;
    int m_iMaxValueSize = -1;
    bool m_bCanBeNull = false;
};

class TrackingEvent {
public:
    enum class EParameterResult { E_PARAM_OK, E_PARAM_WRONG_TYPE, E_PARAM_PROTECTED, E_PARAM_NOT_EXISTS };
    using APIs = std::vector<ETrackAPIs>;

    explicit TrackingEvent(std::string name);
    /// A fresh copy of a definition. Its services are the definition's own list.
    TrackingEvent(const TrackingEvent& definition, bool fillAutomaticParameters, const std::string& trackingId = "0",
                  int sessionNumber = -1);

    const std::string& name() const { return m_strName; }
    void AddParameter(TrackingEventParameter parameter) { m_kParameters.push_back(std::move(parameter)); }
    /// Unknown names add nothing useful: they become E_TRACK_API_NONE.
    void AddAPI(std::string_view name);
    void AddAPIList(std::span<const std::string> names);
    const APIs& GetAPIs() const { return *m_kTrackingEventAPIs; }
    bool ListsAPI(ETrackAPIs api) const;

    TrackingEventParameter* GetParameter(std::string_view name);
    const std::vector<TrackingEventParameter>& parameters() const { return m_kParameters; }
    ETrackResult VerifyTrackEvent() const;

    /// No widening: an int for a "LONG" is refused.
    EParameterResult SetParameterValue(std::string_view name, const TrackingValue& value);

    /// Names lose every "tune_" and "fb_"; later parameters win where names then clash.
    void FillWithParams(std::map<std::string, std::string>& map) const;
    void FillWithParamsWithType(Json& map) const;
    /// None when it lists no service.
    Json GetTrackedAPIs() const;
    Json SerializeAsJSON() const;
    std::string getUniqueIdentifier(std::span<const int> numbers) const;

    /// Milliseconds since 1970, set when it is sent.
    double m_iTimeStamp = 0;
    /// Already written to the session log's folder.
    bool m_bLogged = false;

private:
    std::string m_strName;
    std::vector<TrackingEventParameter> m_kParameters;
    std::shared_ptr<APIs> m_kTrackingEventAPIs = std::make_shared<APIs>();
};

class TrackingEventsPending {
public:
    void AddPendingTrackEvent(TrackingEvent event) { m_kPendingTrackingEvents.push_back(std::move(event)); }
    void CleanPendingEvents() { m_kPendingTrackingEvents.clear(); }
    TrackingEvent* GetPendingEventAt(size_t index);
    void RemovePendingEventAt(size_t index);
    size_t GetCount() const { return m_kPendingTrackingEvents.size(); }
    /// Moves every event of `other` behind these.
    void TakeAll(TrackingEventsPending& other);

    /// An event of a name already written replaces it.
    void SavePendingEvents(std::string_view path) const;
    void LoadPendingEvents(std::string_view path,
                           const std::function<std::optional<TrackingEvent>(const std::string&)>& makeEvent);

private:
    std::deque<TrackingEvent> m_kPendingTrackingEvents;
};

/// One session-log upload waiting its turn.
struct ZipAndTrackRequest {
    std::string m_strCachedDay;   ///< "MM-dd-yyyy"
    std::string m_strCachedTime;  ///< "HH-mm-ss", local
    std::string m_strTrackingID;
    std::string m_strJSONToSend;
    /// Relative to the device storage.
    std::string m_strZipLogsDirectory;
    bool m_bZipResponseReceived = false;
    bool m_bZipSucceeded = false;
    std::vector<std::string> m_kLogFileNames;
};

/// The base of the facade's funnels.
class TrackingEventData {
public:
    explicit TrackingEventData(std::string name = {}) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

}  // namespace game
