/*
 * Passes calls to the native classes of three marketing SDKs and turns the messages they send back
 * into flags and listener calls. A show request for an ad that is not cached yet leaves a wish on
 * its placement; a later message marks the ad as cached, and the bridge's `OnFrame` shows it once
 * no other ad is up. The three bridges share the showing flag and the listener of
 * `MarketingManager`, while each keeps its own placements and mutex. The mutex is not recursive,
 * so methods release it before they call another method that locks.
 */
#include "game/analytics/tracking/MarketingManager.h"

#include "engine/reflect/Describe.h"
#include "game/platform/native/NativeClass.h"
#include "game/platform/native/NativeEventsManager.h"

namespace game {
namespace {

constexpr NativeClass FLURRY{"Flurry"};
constexpr NativeClass ADCOLONY{"AdColony"};
constexpr NativeClass CHARTBOOST{"ChartBoost"};

using Lib = MarketingManager::EMarketingLib;
using Listener = MarketingManager::MarketingListenerBase;
using ListenerCall = void (Listener::*)(Lib, int, const std::string&);

// Callers use the result without a check, so the `MarketingManager` component has to exist before
// an initialised bridge runs a frame or receives a message.
Ptr<MarketingManager> Hub() {
    return MarketingManager::SharedInstance();
}

Json ToJson(const std::map<std::string, std::string>& map) {
    Json object = Json::Object();
    for (const auto& [key, value] : map) object.Set(key, value);
    return object;
}

/// The listener call of a message that every bridge knows, and whether it takes the ad off the screen.
struct CommonMessage {
    // Joined to the library's prefix to form the full event name: "AdColony" and "OnDidClick"
    // match "AdColonyOnDidClick".
    std::string_view suffix;
    ListenerCall call;
    // True for click, close and dismiss. Clearing the shared flag lets the bridges' `OnFrame` show
    // waiting ads again.
    bool clearsShowing;
};

constexpr CommonMessage COMMON_MESSAGES[]{
    {"OnDidClick", &Listener::onDidClick, true},     {"OnDidClose", &Listener::onDidClose, true},
    {"OnDidDismiss", &Listener::onDidDismiss, true}, {"OnDidDisplay", &Listener::onDidDisplay, false},
    {"OnDidFail", &Listener::onDidFail, false},
};

/// Handles one of the messages above for the library's prefix, such as "AdColony"; false for any other.
bool HandleCommon(std::string_view prefix, Lib lib, const NativeEvent& event, std::string_view placementKey) {
    // The flag is cleared before the listener runs, so a listener that asks `IsShowingAd` already
    // sees the new state. The placement key differs by SDK: "adSpace", "zoneID" or "location".
    for (const CommonMessage& message : COMMON_MESSAGES) {
        if (event.name != fmt::format("{}{}", prefix, message.suffix)) continue;
        if (message.clearsShowing) Hub()->SetShowingAd(false);
        Hub()->Notify(message.call, lib, event.parameters["adType"].AsInt(), event.parameters[placementKey].AsString());
        return true;
    }
    return false;
}

}  // namespace

DESCRIBE(MarketingManager)
DESCRIBE(FlurryManager)
DESCRIBE(AdColonyManager)
DESCRIBE(ChartBoostManager)

void MarketingManager::Notify(ListenerCall call, EMarketingLib lib, int value, const std::string& text) {
    if (m_pMarketingListener) (m_pMarketingListener.get()->*call)(lib, value, text);
}

// Flurry

ETrackResult FlurryManager::ToTrackResult(FlurryEventRecordStatus status) {
    using enum FlurryEventRecordStatus;
    // `FlurryEventFailed` has no case of its own and ends in the default, together with values
    // outside the enum.
    switch (status) {
        case FlurryEventRecorded: return ETrackResult::E_TRACK_OK;
        case FlurryEventUniqueCountExceeded: return ETrackResult::E_TRACK_UNIQUE_COUNT_EXCEEDED;
        case FlurryEventParamsCountExceeded: return ETrackResult::E_TRACK_PARAMS_COUNT_EXCEEDED;
        case FlurryEventLogCountExceeded: return ETrackResult::E_TRACK_LOG_COUNT_EXCEEDED;
        case FlurryEventLoggingDelayed: return ETrackResult::E_TRACK_LOGGING_DELAYED;
        case FlurryEventAnalyticsDisabled: return ETrackResult::E_TRACK_ANALYTICS_DISABLED;
        default: return ETrackResult::E_TRACK_FAILED;
    }
}

void FlurryManager::Initialise(std::string_view apiKey, std::string_view appVersion, std::string_view userId) {
    // Later calls are ignored along with their arguments; a new user id has to go through
    // `StartSession`.
    if (m_bInitialised) return;
    m_strFlurryUserID = userId;
    m_strFlurrySessionID = "UNKNOWN";
    FLURRY.Call("Flurry_Initialise", {apiKey, appVersion, userId});
    m_bInitialised = true;
}

void FlurryManager::StartSession(std::string_view userId) {
    if (!m_bInitialised) return;
    // The opening flag stays set until the SDK reports success or failure, so repeated calls in
    // between do not request a second session.
    if (!m_bFlurrySessionOpened && !m_bFlurrySessionOpening) {
        m_bFlurrySessionOpening = true;
        FLURRY.Call("Flurry_StartSession");
    }
    // An empty id keeps the user set before. A given id is sent even when the session is already
    // open or opening.
    if (userId.empty()) return;
    m_strFlurryUserID = userId;
    FLURRY.Call("Flurry_SetUserID", {userId});
}

void FlurryManager::EndSession() {
    // A session that is still opening is not ended here, because the opened flag is set only by
    // the SDK's message.
    if (!m_bInitialised || !m_bFlurrySessionOpened) return;
    FLURRY.Call("Flurry_EndSession");
    m_bFlurrySessionOpened = false;
}

bool FlurryManager::CheckFlurrySessionOpened() {
    // `EndSession` leaves the old id in place, so this check is what resets it after a normal end.
    if (!m_bFlurrySessionOpened) m_strFlurrySessionID = "UNKNOWN";
    return m_bFlurrySessionOpened;
}

FlurryManager::FlurryEventRecordStatus FlurryManager::LogEvent(std::string_view name, bool timed) {
    // An empty map rather than a null pointer, since the other overload takes null as a failure.
    // The local map lives until that call returns.
    const std::map<std::string, std::string> none;
    return LogEvent(name, &none, timed);
}

FlurryManager::FlurryEventRecordStatus FlurryManager::LogEvent(std::string_view name,
                                                               const std::map<std::string, std::string>* parameters,
                                                               bool timed) {
    if (!parameters) return FlurryEventRecordStatus::FlurryEventFailed;
    const int status = FLURRY.Call("Flurry_LogEvent", {name, ToJson(*parameters).ToString(), timed}).AsInt();
    // Clamping keeps the cast inside the enum's seven values: -1 becomes 0, `FlurryEventFailed`,
    // and 9 becomes 6, `FlurryEventAnalyticsDisabled`.
    return static_cast<FlurryEventRecordStatus>(std::clamp(status, 0, 6));
}

void FlurryManager::EndTimedEvent(std::string_view name, const std::map<std::string, std::string>* parameters) {
    FLURRY.Call("Flurry_EndTimedEvent", {name, parameters ? ToJson(*parameters).ToString() : "{}"});
}

FlurryManager::FlurryAdSpace* FlurryManager::Find(std::string_view adSpace) {
    const auto found = std::ranges::find(m_kAdSpaces, adSpace, &FlurryAdSpace::m_strAdSpace);
    return found == m_kAdSpaces.end() ? nullptr : &*found;
}

void FlurryManager::CacheInterstitial(std::string_view adSpace) {
    const std::scoped_lock lock(m_mutex);
    // The space is registered before the SDK is asked, because the caching message marks only
    // spaces it can find. A repeated request reuses the entry but still reaches the SDK.
    if (!Find(adSpace)) m_kAdSpaces.push_back({std::string(adSpace)});
    FLURRY.Call("Flurry_CacheInterstitial", {adSpace});
}

void FlurryManager::ShowInterstitial(std::string_view adSpace) {
    std::unique_lock lock(m_mutex);
    FlurryAdSpace* space = Find(adSpace);
    // Only `CacheInterstitial` adds spaces, so showing one that was never cached does nothing.
    if (!space) return;
    if (space->m_bIsCached) {
        // Both flags drop before the SDK is called, so `OnFrame` does not show the same ad twice;
        // the next show needs a new caching message.
        space->m_bIsCached = space->m_bForceToShowAdWhenCached = false;
        Hub()->SetShowingAd(true);
        FLURRY.Call("Flurry_ShowInterstitial", {adSpace});
        return;
    }
    space->m_bForceToShowAdWhenCached = true;
    // `CacheInterstitial` locks the same mutex and would block forever if it were still held here.
    lock.unlock();
    CacheInterstitial(adSpace);
}

void FlurryManager::OnFrame() {
    if (!m_bInitialised || Hub()->IsShowingAd()) return;
    // The frame never waits for the mutex; if another thread holds it, the check is made again in
    // the next frame.
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock) return;
    const auto ready = std::ranges::find_if(
        m_kAdSpaces, [](const FlurryAdSpace& space) { return space.m_bIsCached && space.m_bForceToShowAdWhenCached; });
    if (ready == m_kAdSpaces.end()) return;
    // The name is copied because the entry may move once the lock is gone and the vector grows.
    // `ShowInterstitial` then looks the space up and tests its flags afresh.
    const std::string adSpace = ready->m_strAdSpace;
    lock.unlock();
    ShowInterstitial(adSpace);
}

void FlurryManager::onNativeEventFlurry(const std::string& json) {
    const NativeEvent event(json);
    const Json& data = event.parameters;
    if (event.name == "FlurryOnSessionOpened") {
        m_strFlurrySessionID = data["sessionID"].AsString();
        m_bFlurrySessionOpened = true;
        m_bFlurrySessionOpening = false;
    } else if (event.name == "FlurryOnSessionFailed") {
        m_bFlurrySessionOpened = m_bFlurrySessionOpening = false;
        m_strFlurrySessionID = "UNKNOWN";
    } else if (event.name == "FlurryOnDidCache") {
        const std::string adSpace = data["adSpace"].AsString();
        {
            // The lock ends before `Notify`, so a listener may call `ShowInterstitial` from
            // `onDidCache` without blocking on this mutex.
            const std::scoped_lock lock(m_mutex);
            if (FlurryAdSpace* space = Find(adSpace)) space->m_bIsCached = true;
        }
        Hub()->Notify(&Listener::onDidCache, Lib::E_MARKETING_LIB_FLURRY,
                      static_cast<int>(MarketingManager::EMarketingAdType::E_AD_TYPE_INTERSTITIAL), adSpace);
    } else if (event.name == "FlurryOnVideoFinished") {
        // The end of a video is reported to the listener as a close, with the ad type and space
        // from the message.
        Hub()->SetShowingAd(false);
        Hub()->Notify(&Listener::onDidClose, Lib::E_MARKETING_LIB_FLURRY, data["adType"].AsInt(),
                      data["adSpace"].AsString());
    } else {
        HandleCommon("Flurry", Lib::E_MARKETING_LIB_FLURRY, event, "adSpace");
    }
}

// AdColony

void AdColonyManager::Initialise(std::string_view appId, std::vector<AdColonyZone> zones) {
    // The new list replaces the old one together with its flags, so pointers from `GetZoneByID` do
    // not survive this call.
    m_kZoneIDs = std::move(zones);
    Json ids = Json::Array();
    for (const AdColonyZone& zone : m_kZoneIDs) ids.Add(zone.m_strZoneID);
    ADCOLONY.Call("AdColony_Initialise", {appId, ids, static_cast<int>(m_kZoneIDs.size())});
    m_bInitialised = true;
}

AdColonyManager::AdColonyZone* AdColonyManager::GetZoneByID(std::string_view zone) {
    const auto found = std::ranges::find(m_kZoneIDs, zone, &AdColonyZone::m_strZoneID);
    return found == m_kZoneIDs.end() ? nullptr : &*found;
}

void AdColonyManager::CacheVideoAd(std::string_view zone) {
    const std::scoped_lock lock(m_mutex);
    const AdColonyZone* found = GetZoneByID(zone);
    // Nothing is requested for an unknown zone, one without an available ad, or one whose ad is
    // already cached.
    if (!found || !found->m_bIsAdAvailable || found->m_bIsCached) return;
    ADCOLONY.Call(found->m_bRewardedZone ? "AdColony_CacheRewardedVideoAd" : "AdColony_CacheVideoAd", {zone});
}

void AdColonyManager::ShowVideoAd(std::string_view zone) {
    std::unique_lock lock(m_mutex);
    AdColonyZone* found = GetZoneByID(zone);
    if (!found) return;
    if (found->m_bIsCached) {
        found->m_bIsCached = found->m_bForceToShowWhenCached = false;
        Hub()->SetShowingAd(true);
        ADCOLONY.Call(found->m_bRewardedZone ? "AdColony_ShowRewardedVideoAd" : "AdColony_ShowVideoAd", {zone});
        return;
    }
    // The wish is kept even when no ad is available. In that case no request goes out now, and the
    // ad shows only after a later caching message.
    found->m_bForceToShowWhenCached = true;
    // Read under the lock, because `found` must not be used after the release.
    const bool available = found->m_bIsAdAvailable;
    lock.unlock();
    if (available) CacheVideoAd(zone);
}

void AdColonyManager::OnFrame() {
    if (!m_bInitialised || Hub()->IsShowingAd()) return;
    std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock) return;
    const auto ready = std::ranges::find_if(
        m_kZoneIDs, [](const AdColonyZone& zone) { return zone.m_bIsCached && zone.m_bForceToShowWhenCached; });
    if (ready == m_kZoneIDs.end()) return;
    // A copy, since `ShowVideoAd` takes the mutex itself and the entry is not protected in
    // between.
    const std::string zone = ready->m_strZoneID;
    lock.unlock();
    ShowVideoAd(zone);
}

void AdColonyManager::onNativeEventAdColony(const std::string& json) {
    const NativeEvent event(json);
    const Json& data = event.parameters;
    const std::string zone = data["zoneID"].AsString();
    if (event.name == "AdColonyOnDidCache") {
        {
            const std::scoped_lock lock(m_mutex);
            if (AdColonyZone* found = GetZoneByID(zone)) found->m_bIsCached = true;
        }
        Hub()->Notify(&Listener::onDidCache, Lib::E_MARKETING_LIB_ADCOLONY, data["adType"].AsInt(), zone);
    } else if (event.name == "AdColonyOnDidCompleteRewardedVideo") {
        Hub()->SetShowingAd(false);
        // For this message the listener gets the reward's amount and name in place of the ad type
        // and the zone.
        Hub()->Notify(&Listener::onDidCompleteRewardedVideo, Lib::E_MARKETING_LIB_ADCOLONY,
                      data["rewardAmount"].AsInt(), data["rewardName"].AsString());
    } else if (event.name == "AdColonyOnDidAvailable") {
        const std::scoped_lock lock(m_mutex);
        // Only records the state; caching starts with the next `CacheVideoAd` or `ShowVideoAd` for
        // the zone.
        if (AdColonyZone* found = GetZoneByID(zone)) found->m_bIsAdAvailable = data["available"].AsBool();
    } else {
        HandleCommon("AdColony", Lib::E_MARKETING_LIB_ADCOLONY, event, "zoneID");
    }
}

// Chartboost

namespace {

// Both tables are indexed by kind without a range check, so their order must match `KINDS` and the
// kind must be 0, 1 or 2.
constexpr std::string_view CHARTBOOST_CACHE[]{"ChartBoost_CacheInterstitial", "ChartBoost_CacheMoreApps",
                                              "ChartBoost_CacheRewardedVideo"};
constexpr std::string_view CHARTBOOST_SHOW[]{"ChartBoost_ShowInterstitial", "ChartBoost_ShowMoreApps",
                                             "ChartBoost_ShowRewardedVideo"};

/// The kind of the SDK's ad type: 0 interstitial, 1 more apps, 3 rewarded video.
std::optional<int> KindOfAdType(int adType) {
    if (adType == 0 || adType == 1) return adType;
    // The SDK's number and the kind part here: ad type 3 uses slot 2, while ad type 2 has no slot
    // and gives no kind.
    if (adType == 3) return 2;
    return std::nullopt;
}

}  // namespace

void ChartBoostManager::Initialise(std::string_view appId, std::string_view signature) {
    CHARTBOOST.Call("ChartBoost_Initialise", {appId, signature});
    m_bInitialised = true;
}

ChartBoostManager::ChartBoostLocation* ChartBoostManager::GetLocationByName(std::string_view location, bool create) {
    const auto found = std::ranges::find(m_kLocations, location, &ChartBoostLocation::m_strLocation);
    if (found != m_kLocations.end()) return &*found;
    if (!create) return nullptr;
    // Adding may reallocate the vector, so pointers and references taken earlier must not be used
    // afterwards.
    return &m_kLocations.emplace_back(ChartBoostLocation{std::string(location)});
}

void ChartBoostManager::Cache(int kind, std::string_view location) {
    const std::scoped_lock lock(m_mutex);
    // Creates the location if needed, because the caching message looks it up without creating it
    // and would otherwise mark nothing.
    GetLocationByName(location, true);
    CHARTBOOST.Call(CHARTBOOST_CACHE[kind], {location});
}

void ChartBoostManager::ShowNow(int kind, ChartBoostLocation& location) {
    // The caller holds the mutex. Clearing the flags of this kind alone leaves the location's
    // other two kinds ready or waiting.
    location.m_bIsCached[kind] = location.m_bForceToShowWhenCached[kind] = false;
    Hub()->SetShowingAd(true);
    CHARTBOOST.Call(CHARTBOOST_SHOW[kind], {location.m_strLocation});
}

void ChartBoostManager::Show(int kind, std::string_view location) {
    std::unique_lock lock(m_mutex);
    ChartBoostLocation* found = GetLocationByName(location, false);
    if (!found) return;
    if (found->m_bIsCached[kind]) {
        ShowNow(kind, *found);
        return;
    }
    found->m_bForceToShowWhenCached[kind] = true;
    // `Cache` locks again and may add entries, so the lock is released and `found` is not used
    // past this point.
    lock.unlock();
    Cache(kind, location);
}

void ChartBoostManager::OnFrame() {
    if (!m_bInitialised || Hub()->IsShowingAd()) return;
    const std::unique_lock lock(m_mutex, std::try_to_lock);
    if (!lock) return;
    // Locations go in the order they were added, then by kind, and at most one ad starts per
    // frame. If the first location has a rewarded video ready and the second an interstitial, the
    // rewarded video goes first.
    for (ChartBoostLocation& location : m_kLocations) {
        for (int kind = 0; kind < KINDS; ++kind) {
            if (!location.m_bIsCached[kind] || !location.m_bForceToShowWhenCached[kind]) continue;
            ShowNow(kind, location);
            return;
        }
    }
}

void ChartBoostManager::onNativeEventChartBoost(const std::string& json) {
    const NativeEvent event(json);
    const Json& data = event.parameters;
    const std::string location = data["location"].AsString();
    if (event.name == "ChartBoostOnDidCache") {
        const int adType = data["adType"].AsInt();
        {
            const std::scoped_lock lock(m_mutex);
            ChartBoostLocation* found = GetLocationByName(location, false);
            // An unknown location or ad type changes no flag, yet the listener is still told, with
            // the SDK's own number instead of the kind.
            if (const std::optional<int> kind = KindOfAdType(adType); found && kind) found->m_bIsCached[*kind] = true;
        }
        Hub()->Notify(&Listener::onDidCache, Lib::E_MARKETING_LIB_CHARTBOOST, adType, location);
    } else if (event.name == "ChartBoostOnDidCompleteRewardedVideo") {
        Hub()->SetShowingAd(false);
        Hub()->Notify(&Listener::onDidCompleteRewardedVideo, Lib::E_MARKETING_LIB_CHARTBOOST, data["reward"].AsInt(),
                      location);
    } else {
        HandleCommon("ChartBoost", Lib::E_MARKETING_LIB_CHARTBOOST, event, "location");
    }
}

}  // namespace game
