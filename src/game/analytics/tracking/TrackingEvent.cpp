/*
 * Turns event definitions into events ready to send, and holds those that wait. An event built
 * from a definition starts with unfilled parameters; automatic ones are filled from the device and
 * the session, the rest through SetParameterValue, which checks the value's kind against the
 * declared type. VerifyTrackEvent then tells whether every parameter was filled, and the output
 * methods give the event as a map or as JSON. Values are stored as text whatever their type and
 * are parsed again only for typed output. A definition and its copies share one list of services.
 */
#include "game/analytics/tracking/TrackingEvent.h"

#include "engine/base/DateTime.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "game/app/quality/SystemInfo.h"
#include "game/core/files/FileUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/native/DeviceUtilsManager.h"

namespace game {
namespace {

constexpr std::pair<std::string_view, ETrackAPIs> API_NAMES[]{
    {"flurry", ETrackAPIs::E_TRACK_API_FLURRY},
    {"facebook", ETrackAPIs::E_TRACK_API_FACEBOOK},
    {"appsflyer", ETrackAPIs::E_TRACK_API_APPSFLYER},
    {"vxa", ETrackAPIs::E_TRACK_API_VXA},
    {"etl", ETrackAPIs::E_TRACK_API_ETL},
};

constexpr std::string_view AUTOMATIC_PREFIX = "TRACK_";

/// Any sign, decimal point or exponent; none when it is no number.
std::optional<double> ParseAnyNumber(std::string_view text) {
    return Numbers::ParseDouble(Strings::Trim(text));
}

// The search starts from the front again after each cut, so a piece that forms when the ends close
// up goes too: taking "fb_" out of "ffb_b_" leaves nothing. The piece must not be empty, as an
// empty one is found every time and the loop would not end.
std::string RemoveAll(std::string text, std::string_view piece) {
    for (size_t at; (at = text.find(piece)) != std::string::npos;) text.erase(at, piece.size());
    return text;
}

std::string ServiceKey(const std::string& name) {
    return RemoveAll(RemoveAll(name, "tune_"), "fb_");
}

}  // namespace

std::string_view TrackAPIName(ETrackAPIs api) {
    for (const auto& [name, value] : API_NAMES) {
        if (value == api) return name;
    }
    return {};
}

// The default tracking id "0" passes, as does the offline platform, and the optional user id is
// not asked for. CreateLogFile and CheckSendLogsToServer do nothing until this holds.
bool TrackingConfig::IsValid() const {
    return m_eTrackPlatform != ETrackPlatform::E_TRACK_PLATFORM_UNKNOWN && !m_strJSONConfigFilePath.empty() &&
           !m_strStartSessionEventName.empty() && !m_strEndSessionEventName.empty() &&
           !m_strMergeAccountEventName.empty() && !m_strClientVersion.empty() && !m_strTrackingID.empty() &&
           m_iSessionNumber != -1 && m_iMaxCachedLoggedDays != -1;
}

// Parameters

TrackingEventParameter::TrackingEventParameter(std::string name, std::string_view declaredType)
    : m_strName(std::move(name)) {
    if (Strings::Contains(declaredType, "STRING")) {
        m_strType = "STRING";
        // "STRING:64" gives a limit of 64; a further colon ends the number, so "STRING:64:x" gives
        // the same. Without a number the limit stays -1, which cuts nothing.
        if (const size_t colon = declaredType.find(':'); colon != declaredType.npos) {
            const std::string_view rest = declaredType.substr(colon + 1);
            const std::optional<double> limit = ParseAnyNumber(rest.substr(0, rest.find(':')));
            // The range is checked first because casting a double outside the range of int is
            // undefined behaviour.
            if (limit && *limit >= INT_MIN && *limit <= INT_MAX) m_iMaxValueSize = static_cast<int>(*limit);
        }
    } else if (Strings::Contains(declaredType, "LONG")) {
        m_strType = "LONG";
    } else if (Strings::Contains(declaredType, "INT")) {
        m_strType = "INT";
    } else {
        m_strType = declaredType;
    }
}

// Keeps the type, the limit and the nullability. The value becomes an empty text and not a null,
// so typed output of an unfilled INT is 0.
TrackingEventParameter TrackingEventParameter::FreshCopy() const {
    TrackingEventParameter copy = *this;
    copy.m_strFilledValue = std::string();
    copy.m_bIsFilled = false;
    return copy;
}

// None stands for two cases that isProtected tells apart: an automatic type, which callers may not
// set, and an unknown type. The flag is also true for the one automatic type that takes an int.
// Plain types match in any letter case, automatic ones only exactly.
TrackingEventParameter::Kind TrackingEventParameter::GetTypeForParameter(std::string_view type, bool& isProtected) {
    isProtected = Strings::Contains(type, AUTOMATIC_PREFIX);
    if (isProtected) return type == "TRACK_VXA_PUSH_NOTIF" ? Kind::Int : Kind::None;
    constexpr std::pair<std::string_view, Kind> KINDS[]{
        {"STRING", Kind::Text}, {"INT", Kind::Int}, {"LONG", Kind::Long}, {"FLOAT", Kind::Float}, {"BOOL", Kind::Bool}};
    for (const auto& [name, kind] : KINDS) {
        if (Strings::EqualsIgnoringCase(type, name)) return kind;
    }
    return Kind::None;
}

void TrackingEventParameter::SetParamValue(std::optional<std::string> text) {
    // The limit counts characters, not bytes: with a limit of 3, "abcd" is stored as "abc". A
    // limit of 0 or less cuts nothing.
    if (text && m_iMaxValueSize > 0 && Strings::CountCharacters(*text) > static_cast<size_t>(m_iMaxValueSize))
        text = Strings::FirstCharacters(*text, m_iMaxValueSize);
    m_strFilledValue = std::move(text);
    // A null counts as filled too, so VerifyTrackEvent accepts it.
    m_bIsFilled = true;
}

Json TrackingEventParameter::GetFilledValueWithType() const {
    // A null is settled before the type: it goes out as JSON null where allowed and otherwise as
    // an empty text, even for a number.
    if (!m_strFilledValue) return m_bCanBeNull ? Json::Null() : Json(std::string());
    const std::string& text = *m_strFilledValue;
    bool isProtected = false;
    switch (GetTypeForParameter(m_strType, isProtected)) {
        // Text that is no number becomes 0 instead of failing.
        case Kind::Int: return Json(static_cast<int>(ParseAnyNumber(text).value_or(0)));
        case Kind::Float: return Json(static_cast<float>(ParseAnyNumber(text).value_or(0)));
        // Only "false" and the empty text are false; "0" is true.
        case Kind::Bool: return Json(text == "true" || (text != "false" && !text.empty()));
        // Longs go out as text, together with the strings and the automatic types other than the
        // one that takes an int.
        default: return Json(text);
    }
}

// The type name picks the branch. A type with no branch leaves the parameter unfilled, so
// VerifyTrackEvent reports the event as not fulfilled.
void TrackingEventParameter::FillAutomaticParameter(const std::string& trackingId, int sessionNumber) {
    const Ptr<DeviceUtilsManager> device = DeviceUtilsManager::SharedInstance();
    const auto openedBy = [&] { return device->CheckAppOpenedBy(); };
    if (m_strType == "TRACK_CONNECTION") {
        if (trackingId == "0") {
            SetParamValue("Offline");
        } else if (device->internetReachability() == InternetReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK) {
            SetParamValue("WiFi");
        } else {
            SetParamValue(device->GetCurrentInternetTechnology());
        }
    } else if (m_strType == "TRACK_OS") {
        SetParamValue(SystemInfo::Get().operatingSystem);
    } else if (m_strType == "TRACK_COUNTRY_CODE") {
        SetParamValue(device->GetDeviceCountryCode());
    } else if (m_strType == "TRACK_LOCAL_TIME") {
        SetParamValue(DateTime::Now().ToString("yyyy-MM-dd HH:mm:ss"));
    } else if (m_strType == "TRACK_APP_PUSH") {
        switch (openedBy()) {
            case EAppOpenedBy::E_OPENED_BY_ICON: SetParamValue("appicon"); break;
            case EAppOpenedBy::E_OPENED_BY_LOCAL_NOTIFICATION: SetParamValue("local"); break;
            case EAppOpenedBy::E_OPENED_BY_PUSH_NOTIFICATION: SetParamValue("push"); break;
        }
    } else if (m_strType == "TRACK_SESSION_NUMBER") {
        SetParamValue(std::to_string(sessionNumber));
    } else if (m_strType == "TRACK_VXA_HARDWARE") {
        SetParamValue(SystemInfo::Get().deviceModel);
    } else if (m_strType == "TRACK_VXA_PUSH_NOTIF") {
        SetParamValue(openedBy() == EAppOpenedBy::E_OPENED_BY_ICON ? "0" : "1");
    } else if (m_strType == "TRACK_VXA_PROVIDER_AUTH") {
        SetParamValue("SilentLogin");
    } else if (m_strType == "TRACK_VXA_PLAYER_ID") {
        SetParamValue("NOT_DEFINED");
    } else if (m_strType == "TRACK_VXA_INSTALL_DATE") {
        SetParamValue(std::to_string(device->GetInstallDate()));
    } else if (m_strType == "TRACK_VXA_MARKETING_ID") {
        // Under the age restriction the marketing id is not even requested; a constant fills the
        // parameter, and the event can still pass VerifyTrackEvent.
        if (GDPRManager::SharedInstance()->IsAgeRestrictionEnabled()) {
            SetParamValue("0000000000");
        } else {
            const std::string id = GameSessionManager::SharedInstance()->GetDeviceMarketingID();
            SetParamValue(id.empty() ? "NotAvailable" : id);
        }
    }
}

// Compares just the key of the object's first member; its value and further members play no part,
// and an object without members equals nothing.
bool TrackingEventParameter::IsEqualTo(const Json& object) const {
    return !object.members().empty() && object.members().front().first == m_strName;
}

// Events

TrackingEvent::TrackingEvent(std::string name) : m_strName(std::move(name)) {}

// The services are shared through the pointer, so AddAPI on the copy changes the definition and
// its other copies as well. The time stamp and the logged flag start at their defaults.
TrackingEvent::TrackingEvent(const TrackingEvent& definition, bool fillAutomaticParameters,
                             const std::string& trackingId, int sessionNumber)
    : m_strName(definition.m_strName), m_kTrackingEventAPIs(definition.m_kTrackingEventAPIs) {
    for (const TrackingEventParameter& parameter : definition.m_kParameters) {
        m_kParameters.push_back(parameter.FreshCopy());
        if (fillAutomaticParameters && Strings::Contains(parameter.type(), AUTOMATIC_PREFIX))
            m_kParameters.back().FillAutomaticParameter(trackingId, sessionNumber);
    }
}

// Trimmed and lowered first, so " Flurry " finds "flurry". A service is listed once however often
// it is added, and so is E_TRACK_API_NONE for unknown names.
void TrackingEvent::AddAPI(std::string_view name) {
    const std::string key = Strings::ToLower(Strings::Trim(name));
    ETrackAPIs api = ETrackAPIs::E_TRACK_API_NONE;
    for (const auto& [apiName, value] : API_NAMES) {
        if (apiName == key) api = value;
    }
    if (std::ranges::find(*m_kTrackingEventAPIs, api) == m_kTrackingEventAPIs->end())
        m_kTrackingEventAPIs->push_back(api);
}

void TrackingEvent::AddAPIList(std::span<const std::string> names) {
    for (const std::string& name : names) AddAPI(name);
}

bool TrackingEvent::ListsAPI(ETrackAPIs api) const {
    return std::ranges::find(*m_kTrackingEventAPIs, api) != m_kTrackingEventAPIs->end();
}

// The first parameter of that name wins. The pointer leads into the vector and can dangle once
// AddParameter makes it grow.
TrackingEventParameter* TrackingEvent::GetParameter(std::string_view name) {
    const auto found = std::ranges::find(m_kParameters, name, &TrackingEventParameter::name);
    return found == m_kParameters.end() ? nullptr : &*found;
}

ETrackResult TrackingEvent::VerifyTrackEvent() const {
    return std::ranges::all_of(m_kParameters, &TrackingEventParameter::IsFilled)
               ? ETrackResult::E_TRACK_OK
               : ETrackResult::E_TRACK_PARAMS_NOT_FULFILLED;
}

// The checks run in a fixed order: the name, then whether the type takes values, then a null, then
// the value's kind. A null for a protected parameter is therefore refused, while one for an INT is
// taken.
TrackingEvent::EParameterResult TrackingEvent::SetParameterValue(std::string_view name, const TrackingValue& value) {
    using Kind = TrackingEventParameter::Kind;
    TrackingEventParameter* parameter = GetParameter(name);
    if (!parameter) return EParameterResult::E_PARAM_NOT_EXISTS;
    bool isProtected = false;
    const Kind kind = TrackingEventParameter::GetTypeForParameter(parameter->type(), isProtected);
    if (kind == Kind::None)
        return isProtected ? EParameterResult::E_PARAM_PROTECTED : EParameterResult::E_PARAM_WRONG_TYPE;
    if (std::holds_alternative<std::monostate>(value)) {
        parameter->SetParamValue(std::nullopt);
        return EParameterResult::E_PARAM_OK;
    }
    const Kind given = std::visit(
        []<class T>(const T&) {
            if constexpr (std::same_as<T, int>) return Kind::Int;
            if constexpr (std::same_as<T, int64_t>) return Kind::Long;
            if constexpr (std::same_as<T, float>) return Kind::Float;
            if constexpr (std::same_as<T, bool>) return Kind::Bool;
            if constexpr (std::same_as<T, std::string>) return Kind::Text;
            return Kind::None;
        },
        value);
    if (given != kind) return EParameterResult::E_PARAM_WRONG_TYPE;
    parameter->SetParamValue(std::visit(
        []<class T>(const T& v) -> std::string {
            if constexpr (std::same_as<T, std::string>) return v;
            if constexpr (std::same_as<T, bool>) return v ? "true" : "false";
            if constexpr (std::same_as<T, float>) return Numbers::ToString(v);
            if constexpr (std::same_as<T, int> || std::same_as<T, int64_t>) return std::to_string(v);
            return {};
        },
        value));
    return EParameterResult::E_PARAM_OK;
}

void TrackingEvent::FillWithParams(std::map<std::string, std::string>& map) const {
    map.clear();
    for (const TrackingEventParameter& parameter : m_kParameters)
        map[ServiceKey(parameter.name())] = parameter.GetFilledValue().value_or("");
}

void TrackingEvent::FillWithParamsWithType(Json& map) const {
    map = Json::Object();
    for (const TrackingEventParameter& parameter : m_kParameters)
        map.Set(ServiceKey(parameter.name()), parameter.GetFilledValueWithType());
}

Json TrackingEvent::GetTrackedAPIs() const {
    Json names;
    for (const ETrackAPIs api : *m_kTrackingEventAPIs) {
        if (api != ETrackAPIs::E_TRACK_API_NONE) names.Add(std::string(TrackAPIName(api)));
    }
    return names;
}

Json TrackingEvent::SerializeAsJSON() const {
    Json object = Json::Object();
    for (const TrackingEventParameter& parameter : m_kParameters)
        object.Set(parameter.name(), parameter.GetFilledValue().value_or(""));
    return object;
}

// The numbers 3 and 7 add "_3_7" behind the time stamp, which is 0 until the event is given one.
std::string TrackingEvent::getUniqueIdentifier(std::span<const int> numbers) const {
    std::string identifier = Numbers::ToString(m_iTimeStamp);
    for (const int number : numbers) identifier += fmt::format("_{}", number);
    return identifier;
}

// Pending events

TrackingEvent* TrackingEventsPending::GetPendingEventAt(size_t index) {
    return index < m_kPendingTrackingEvents.size() ? &m_kPendingTrackingEvents[index] : nullptr;
}

// Later events move up by one, so a loop that removes the event at an index must look at the same
// index again. An index past the end is ignored.
void TrackingEventsPending::RemovePendingEventAt(size_t index) {
    if (index < m_kPendingTrackingEvents.size())
        m_kPendingTrackingEvents.erase(m_kPendingTrackingEvents.begin() + static_cast<ptrdiff_t>(index));
}

// The other queue must not be this one, since the loop would append to what it walks.
void TrackingEventsPending::TakeAll(TrackingEventsPending& other) {
    for (TrackingEvent& event : other.m_kPendingTrackingEvents) m_kPendingTrackingEvents.push_back(std::move(event));
    other.CleanPendingEvents();
}

void TrackingEventsPending::SavePendingEvents(std::string_view path) const {
    Json file = Json::Object();
    for (const TrackingEvent& event : m_kPendingTrackingEvents) file.Set(event.name(), event.SerializeAsJSON());
    FileUtils::WriteFileInDeviceStorage(path, file.ToString());
}

// Replaces what was queued. makeEvent supplies each event by name, and a name for which it gives
// none is skipped.
void TrackingEventsPending::LoadPendingEvents(
    std::string_view path, const std::function<std::optional<TrackingEvent>(const std::string&)>& makeEvent) {
    CleanPendingEvents();
    const Json file = Json::Parse(FileUtils::OpenTextFileInDeviceStorage(path).value_or(""));
    for (const auto& [name, parameters] : file.members()) {
        std::optional<TrackingEvent> event = makeEvent(name);
        if (!event) continue;
        for (const auto& [key, value] : parameters.members()) {
            if (value.isObject()) event->SetParameterValue(key, value["value"].AsString());
        }
        AddPendingTrackEvent(std::move(*event));
    }
}

}  // namespace game
