/*
 * Shows ads for a given purpose, reports their start and end to analytics, and decides when a
 * player may get an interstitial. Show passes the request to the provider and wraps the caller's
 * callback, so tracking and counters are updated before the caller learns the result.
 * Interstitials depend on games played, recent purchases and a countdown of runs kept in
 * Preferences. Init has to precede Show, since only Init hands the consent flags to the provider.
 */
#include "game/analytics/ads/GameAds.h"

#include "engine/audio/AudioListener.h"
#include "engine/base/Preferences.h"
#include "engine/reflect/Describe.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/content/DefinitionsManager.h"
#include "game/devtools/DebugSettings.h"
#include "game/net/GameServerManager.h"
#include "game/platform/consent/GDPRManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

void StoreRunsToInterstitial(int runs) {
    Preferences::SetInt(GameAds::INTERSTITIAL_RUNS_KEY, runs);
    Preferences::Flush();
}

}  // namespace

bool GameAds::adsAvailable() {
    return DeviceUtilsManager::SharedInstance()->isOnline() && DebugSettings::areAdsEnabled();
}

// Several purposes can share a placement, as the three daily bonuses do with 6, so the number
// cannot be turned back into a purpose. A purpose without a case gives -1.
int GameAds::PlacementOf(EAdPurpose purpose) {
    switch (purpose) {
        using enum game::EAdPurpose;
        case REMOVE_MISSION:
        case SKIP_MISSION_COOLDOWN: return 0;
        case UPGRADE_MAP: return 1;
        case REVIVE: return 2;
        case STORE_FREE_GEMS: return 3;
        case INCUBATOR_COOLDOWN: return 4;
        case WEEKLY_DOUBLE_BONUS: return 5;
        case DAILY_BONUS_RANDOM:
        case DAILY_BONUS_GEMS:
        case DAILY_BONUS_COINS: return 6;
        case DRAGON_REVIVAL: return 7;
        case INTERSTITIAL: return 8;
        case GAME_VIDEO_CHEST: return 9;
        case INTERSTITIAL_GAMEPAUSE: return 10;
        case RANDOM_PACKAGE: return 11;
        default: return -1;
    }
}

std::string GameAds::Track_EAdPurposeToAdType(EAdPurpose purpose) {
    return std::string(EnumName(purpose));
}

std::string GameAds::Track_EAdPurposeToRewardType(EAdPurpose purpose) {
    return purpose == EAdPurpose::INTERSTITIAL ? "" : Track_EAdPurposeToAdType(purpose);
}

void GameAds::Init() {
    if (std::exchange(m_isInited, true)) return;
    m_currentAdPurpose = EAdPurpose::NONE;
    const Ptr<GDPRManager> consent = GDPRManager::SharedInstance();
    const bool underAge = consent->IsAgeRestrictionEnabled();
    // An age restriction sets both flags, whatever the two consent answers are.
    GetAdProvider().Init(underAge || consent->IsConsentRestrictionEnabled(),
                         underAge || consent->IsConsentMarketingRestrictionEnabled());
}

AdProvider& GameAds::GetAdProvider() {
    if (!m_adProvider) {
        m_adProvider = std::make_unique<AdProviderY2>();
        // Attached where the provider is created, so they are in place before any ad can start,
        // even if GetAdProvider is reached without Init.
        m_adProvider->onVideoAdOpen = [] { AudioListener::setVolume(0.f); };
        m_adProvider->onVideoAdClosed = [] { AudioListener::setVolume(1.f); };
    }
    return *m_adProvider;
}

void GameAds::Show(bool rewarded, EAdPurpose purpose, OnPlayVideoCallback callback) {
    // Offline or with ads disabled, the caller is answered inside this call and analytics gets
    // neither a start nor a finish.
    if (!adsAvailable()) return callback(false);

    AdProvider& provider = GetAdProvider();
    // A request that is about to be refused leaves the purpose to the ad under way.
    const bool accepted = !provider.IsProcessingAnAd();
    if (accepted) m_currentAdPurpose = purpose;
    const std::string adType = Track_EAdPurposeToAdType(purpose);
    // Also sent for a request the provider is about to refuse; `finish` then reports it with no
    // reward and 0 seconds, so starts and finishes stay paired.
    GVTrackingManager::Instance()->Notify_AdStarted(rewarded, adType, Track_EAdPurposeToRewardType(purpose), true,
                                                    provider.GetId());

    const auto finish = [=, this](bool giveReward, int seconds, std::string_view) {
        GVTrackingManager::Instance()->Notify_AdFinished(rewarded, adType, giveReward, false, seconds,
                                                         m_adProvider->GetId());
        // A refused request must not clear the purpose of the ad still running. After an
        // interstitial the purpose stays until another accepted request replaces it.
        if (accepted && rewarded) m_currentAdPurpose = EAdPurpose::NONE;
        // Applies to both kinds of ad, since `giveReward` is simply whether the video was played.
        if (giveReward) Preferences::SetInt(RUNS_WITHOUT_ADS_KEY, 0);
        callback(giveReward);
    };
    if (rewarded) {
        provider.ShowRewarded({this, finish});
    } else {
        provider.ShowInterstitial({this, finish});
    }
}

bool GameAds::IsValidUserForInterstitials() {
    if (UsersManager::currentUser()->gamesPlayed() < interstitialSettings().GetAsInt("runsToStart")) return false;
    // The countdown allows an interstitial at 0 or below, so a counter that has gone negative
    // still qualifies.
    if (!HasPaidLately()) return Preferences::GetInt(INTERSTITIAL_RUNS_KEY) < 1;
    // A recent payer gets no interstitial, and the countdown is emptied. Unless it is reset
    // meanwhile, the first check after the paying period ends finds 0 and returns true. This makes
    // the query write to Preferences.
    StoreRunsToInterstitial(0);
    return false;
}

bool GameAds::HasPaidLately() {
    const std::shared_ptr<TrackingPersistenceSystem>& history =
        GVTrackingManager::Instance()->trackingPersistenceSystem();
    if (!history || history->TotalPurchases() < 1) return false;
    // LastPurchaseTimestamp is in Unix seconds and is compared with the estimated server time.
    // `daysNoPaying` may be fractional: 0.5 covers purchases up to and including 12 hours old.
    const TimeSpan sincePurchase =
        GameServerManager::GetEstimatedServerTime() - DateTime::FromUnixSeconds(history->LastPurchaseTimestamp());
    return sincePurchase <= TimeSpan::FromDays(interstitialSettings().GetAsDouble("daysNoPaying"));
}

const DefinitionNode& GameAds::interstitialSettings() {
    // Loaded on first use and then kept, so a later change of cluster has no effect until
    // LoadSettingsForCluster is called again.
    if (!m_interstitialSettings) LoadSettingsForCluster(UsersManager::currentUser()->GetClusterId());
    return *m_interstitialSettings;
}

void GameAds::LoadSettingsForCluster(std::string_view clusterId) {
    const Ptr<DefinitionsManager> definitions = DefinitionsManager::SharedInstance();
    // The default row is set first and stays if no row lists the cluster. Otherwise the first
    // match wins: if one row lists a and b and a later one lists b, cluster b gets the earlier
    // row.
    m_interstitialSettings = definitions->GetDefinition(DefinitionsCategory::INTERSTITIALS_SETUP, DEFAULT_SETTINGS_SKU);
    for (const Definition& row : definitions->GetDefinitionsList(DefinitionsCategory::INTERSTITIALS_SETUP)) {
        const std::vector<std::string> clusters = row->GetAsList<std::string>("clusterIds");
        if (std::ranges::find(clusters, clusterId) == clusters.end()) continue;
        m_interstitialSettings = row;
        return;
    }
}

void GameAds::ResetIntersitialCounter() {
    // With `interstitialRuns` at 3, the counter needs three calls of ReduceRunsToInterstitial to
    // reach 0, where IsValidUserForInterstitials lets an ad through.
    StoreRunsToInterstitial(interstitialSettings().GetAsInt("interstitialRuns"));
}

void GameAds::ReduceRunsToInterstitial() {
    StoreRunsToInterstitial(Preferences::GetInt(INTERSTITIAL_RUNS_KEY) - 1);
}

}  // namespace game
