// The bridges to the marketing SDKs of the device: analytics and interstitials of one, video ads of two others. Only
// the tracking pipeline calls them; their ads stand ready for a configuration that this edition does not give.
#pragma once

#include "game/analytics/tracking/TrackingEvent.h"
#include "game/core/framework/GameContext.h"

namespace game {

// The meeting point of the bridges: it holds the one listener they report to and the one flag that
// keeps their waiting ads from overlapping.
class MarketingManager : public Component {
    CLASS(MarketingManager, Component)

public:
    enum class EMarketingLib {
        E_MARKETING_LIB_ADCOLONY,
        E_MARKETING_LIB_APPLOVIN,
        E_MARKETING_LIB_CHARTBOOST,
        E_MARKETING_LIB_FLURRY
    };
    // The order fixes the numbers that listeners receive as `adType`: interstitial is 0 and
    // rewarded video is 3. The Chartboost bridge relies on 0, 1 and 3 when it picks its slots.
    enum class EMarketingAdType {
        E_AD_TYPE_INTERSTITIAL,
        E_AD_TYPE_MORE_APPS,
        E_AD_TYPE_REGULAR_VIDEO,
        E_AD_TYPE_REWARDED_VIDEO,
        E_AD_TYPE_UNKNOWN
    };

    /// Each takes the library, the ad type (or the reward's amount) and the placement (or the reward's name).
    class MarketingListenerBase : public Trackable {
    public:
        // The ad is ready but not on screen yet. The bridges call this after releasing their
        // mutex, so it may ask for the ad to be shown.
        virtual void onDidCache(EMarketingLib lib, int adType, const std::string& placement) = 0;
        // Also called when a Flurry video finishes.
        virtual void onDidClose(EMarketingLib lib, int adType, const std::string& placement) = 0;
        virtual void onDidClick(EMarketingLib lib, int adType, const std::string& placement) = 0;
        // The bridges clear the showing flag before this call.
        virtual void onDidCompleteRewardedVideo(EMarketingLib lib, int amount, const std::string& reward) = 0;
        virtual void onDidDismiss(EMarketingLib lib, int adType, const std::string& placement) = 0;
        virtual void onDidDisplay(EMarketingLib lib, int adType, const std::string& placement) = 0;
        virtual void onDidFail(EMarketingLib lib, int adType, const std::string& placement) = 0;
    };

    struct MarketingLibConfig {
        EMarketingLib m_eMarketingLibType{};
        EMarketingLib GetMarketingLibType() const { return m_eMarketingLibType; }
    };

    static Ptr<MarketingManager> SharedInstance() { return GameContext::MainComponent<MarketingManager>(); }
    void Initialise(std::span<const MarketingLibConfig> configs) {}
    bool CheckIfInitialised() const { return m_bInitialised; }
    void SetMarketingListener(MarketingListenerBase* listener) { m_pMarketingListener = listener; }
    MarketingListenerBase* GetMarketingListener() const { return m_pMarketingListener.get(); }
    // Set by a bridge just before it asks its SDK to show an ad, and cleared by the messages that
    // end it. While it is true, `OnFrame` in all three bridges starts nothing; a direct show call
    // for a cached ad does not look at it.
    void SetShowingAd(bool showing) { m_bIsShowingAd = showing; }
    bool IsShowingAd() const { return m_bIsShowingAd; }

    /// Calls the listener, if there is one.
    void Notify(void (MarketingListenerBase::*call)(EMarketingLib, int, const std::string&), EMarketingLib lib,
                int value, const std::string& text);

private:
    Ref<MarketingListenerBase> m_pMarketingListener;
    bool m_bInitialised = false;
    bool m_bIsShowingAd = false;
};

// Sends analytics events and interstitial requests to Flurry. Sessions open asynchronously:
// `StartSession` only asks, and the SDK's message settles the result.
class FlurryManager : public Component {
    CLASS(FlurryManager, Component)

public:
    // The native side returns these as plain integers, so the order is part of the protocol. A new
    // last value also needs a higher upper limit in `LogEvent`'s clamp.
    enum class FlurryEventRecordStatus {
        FlurryEventFailed,
        FlurryEventRecorded,
        FlurryEventUniqueCountExceeded,
        FlurryEventParamsCountExceeded,
        FlurryEventLogCountExceeded,
        FlurryEventLoggingDelayed,
        FlurryEventAnalyticsDisabled
    };
    struct FlurryConfig : MarketingManager::MarketingLibConfig {
        std::string m_strUserID, m_strAppVersion, m_strAppAPIKey_IOS, m_strAppAPIKey_GPLAY, m_strAppAPIKey_AMAZON;
    };
    // The two flags are set independently, and `OnFrame` shows the ad when both are true. Showing
    // it clears both.
    struct FlurryAdSpace {
        std::string m_strAdSpace;
        bool m_bIsCached = false;
        bool m_bForceToShowAdWhenCached = false;
    };

    static Ptr<FlurryManager> SharedInstance() { return GameContext::MainComponent<FlurryManager>(); }
    static ETrackResult ToTrackResult(FlurryEventRecordStatus status);

    void Initialise(std::string_view apiKey, std::string_view appVersion, std::string_view userId);
    bool CheckIfInitialised() const { return m_bInitialised; }
    void StartSession(std::string_view userId);
    void EndSession();
    /// Without a session the id goes back to "UNKNOWN".
    bool CheckFlurrySessionOpened();
    // May still hold the id of an ended session until `CheckFlurrySessionOpened` is called.
    const std::string& GetFlurrySessionID() const { return m_strFlurrySessionID; }

    FlurryEventRecordStatus LogEvent(std::string_view name, bool timed = false);
    /// Failed when there is no map.
    FlurryEventRecordStatus LogEvent(std::string_view name, const std::map<std::string, std::string>* parameters,
                                     bool timed = false);
    // A null map is sent as "{}", unlike in `LogEvent`, where it is a failure.
    void EndTimedEvent(std::string_view name, const std::map<std::string, std::string>* parameters = nullptr);

    void CacheInterstitial(std::string_view adSpace);
    // Shows a cached ad at once; otherwise it requests the ad and leaves the showing to `OnFrame`.
    void ShowInterstitial(std::string_view adSpace);
    /// A message of the SDK, with its "EVENT_NAME" and "EVENT_PARAMS".
    void onNativeEventFlurry(const std::string& json);

private:
    void OnFrame() override;
    // Takes no lock, so the caller must hold `m_mutex` while it searches and while it uses the
    // result. Null when the space is not registered.
    FlurryAdSpace* Find(std::string_view adSpace);

    std::mutex m_mutex;
    std::vector<FlurryAdSpace> m_kAdSpaces;
    std::string m_strFlurryUserID;
    std::string m_strFlurrySessionID = "UNKNOWN";
    // At most one of these two is true: opening turns into opened on success, and both drop on
    // failure.
    bool m_bFlurrySessionOpened = false;
    bool m_bFlurrySessionOpening = false;
    bool m_bInitialised = false;
};

class AdColonyManager : public Component {
    CLASS(AdColonyManager, Component)

public:
    // One ad placement, named by the caller at initialisation. An ad must be reported available
    // before it can be requested, and cached before it can be shown.
    struct AdColonyZone {
        std::string m_strZoneID;
        // Chooses between the rewarded and the plain native call, both for caching and for
        // showing.
        bool m_bRewardedZone = false;
        bool m_bIsAdAvailable = false;
        bool m_bIsCached = false;
        bool m_bForceToShowWhenCached = false;
    };
    struct AdColonyConfig : MarketingManager::MarketingLibConfig {
        std::string m_strAppID_IOS, m_strAppID_GPLAY, m_strAppID_AMAZON;
        std::vector<std::string> m_strZoneIDs_IOS, m_strZoneIDs_GPLAY, m_strZoneIDs_AMAZON;
    };

    static Ptr<AdColonyManager> SharedInstance() { return GameContext::MainComponent<AdColonyManager>(); }
    void Initialise(std::string_view appId, std::vector<AdColonyZone> zones);
    bool CheckIfInitialised() const { return m_bInitialised; }
    void CacheVideoAd(std::string_view zone);
    void ShowVideoAd(std::string_view zone);
    // Null for an unknown zone. The pointer leads into the vector and no lock is taken here, so
    // the bridge's own methods hold `m_mutex` around its use.
    AdColonyZone* GetZoneByID(std::string_view zone);
    void onNativeEventAdColony(const std::string& json);

private:
    void OnFrame() override;

    std::mutex m_mutex;
    std::vector<AdColonyZone> m_kZoneIDs;
    bool m_bInitialised = false;
};

// Handles three kinds of ads for each named location. Locations are not given at initialisation;
// the first caching request adds them.
class ChartBoostManager : public Component {
    CLASS(ChartBoostManager, Component)

public:
    /// Interstitial, more apps and rewarded video, in this order everywhere.
    static constexpr int KINDS = 3;
    struct ChartBoostLocation {
        std::string m_strLocation;
        // Indexed by kind, not by the SDK's ad type: slot 2 belongs to the rewarded video, whose
        // ad type is 3.
        std::array<bool, KINDS> m_bIsCached{};
        std::array<bool, KINDS> m_bForceToShowWhenCached{};
    };
    struct ChartBoostConfig : MarketingManager::MarketingLibConfig {
        std::string m_strAppID_IOS, m_strAppSignature_IOS, m_strAppID_GPLAY, m_strAppSignature_GPLAY, m_strAppID_AMAZON,
            m_strAppSignature_AMAZON;
    };

    static Ptr<ChartBoostManager> SharedInstance() { return GameContext::MainComponent<ChartBoostManager>(); }
    void Initialise(std::string_view appId, std::string_view signature);
    bool CheckIfInitialised() const { return m_bInitialised; }
    // The number is the kind, an index into the flag arrays and the tables of native call names,
    // and the show methods use the same numbers.
    void CacheInterstitial(std::string_view location) { Cache(0, location); }
    void CacheMoreApps(std::string_view location) { Cache(1, location); }
    void CacheRewardedVideo(std::string_view location) { Cache(2, location); }
    // Ignored for a location that was never cached, since showing does not add it.
    void ShowInterstitial(std::string_view location) { Show(0, location); }
    void ShowMoreApps(std::string_view location) { Show(1, location); }
    void ShowRewardedVideo(std::string_view location) { Show(2, location); }
    // With `create` false an unknown name gives null; with true it is added with all flags off.
    // The pointer holds only until the list next grows.
    ChartBoostLocation* GetLocationByName(std::string_view location, bool create);
    void onNativeEventChartBoost(const std::string& json);

private:
    void OnFrame() override;
    void Cache(int kind, std::string_view location);
    void Show(int kind, std::string_view location);
    // Does not lock: `Show` and `OnFrame` call it with `m_mutex` already held, and locking again
    // would block.
    void ShowNow(int kind, ChartBoostLocation& location);

    std::mutex m_mutex;
    std::vector<ChartBoostLocation> m_kLocations;
    bool m_bInitialised = false;
};

}  // namespace game
