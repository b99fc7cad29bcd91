// The interface, downloadable content, referrals, the cross promotion and welcome back.

#include "engine/reflect/Enum.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/assets/downloadables/Tracker.h"
#include "game/assets/flow/DownloadFlowTypes.h"
#include "game/net/GameServerManager.h"
#include "game/platform/xpromo/XPromoManager.h"

namespace game {
namespace {

// Compared letter for letter with the result text in Notify_DownloadablesEnd, so the callers have
// to spell success in just this way.
constexpr std::string_view DOWNLOAD_SUCCESS = "Success";

// Used for both the start and the end of a download so that the two carry the same text: the id
// "maps" gives "SecondaryDownload_maps" in each.
std::string DownloadType(std::string_view downloadableId) {
    return fmt::format("SecondaryDownload_{}", downloadableId);
}

// Spelled out rather than taken from the enumerators because the texts contain spaces, which a C++
// name cannot. An action without a case gives empty text.
std::string_view PopupActionText(Downloadables::PopupAction action) {
    using enum Downloadables::PopupAction;
    switch (action) {
        case Dismiss: return "DISMISS";
        case Wifi_Only: return "WIFI ONLY";
        case Wifi_Mobile: return "WIFI AND MOBILE DATA";
        case View_Storage_Options: return "VIEW STORAGE OPTIONS";
        default: return {};
    }
}

// Start and end share this test, so a download that is reported as started is also one whose end
// is reported as completed or failed.
bool DownloadsContent(Downloadables::TrackerAction action) {
    return action == Downloadables::TrackerAction::Download || action == Downloadables::TrackerAction::Update;
}

}  // namespace

void GVTrackingManagerImp::Notify_MenuLoaded() {
    // Lets only the first menu load through. The flag is set before the events are sent, so a call
    // that comes back in while they are being built returns here too.
    if (std::exchange(m_sessionHasMenuEverLoaded, true)) return;
    Notify_Vantrix_Funnel_Load(VantrixFunnelStep::game_loaded);
    Notify_Kestio_Funnel_Load(LoadFunnelStep::game_loaded);
    Notify_DeviceStats();
}

void GVTrackingManagerImp::Notify_InfoPopup(Word popupName, Word action) {
    GVTrackingEvent& e = Queue("custom.player.infopopup");
    Track_AddParamString(e, "popupName", popupName);
    Track_AddParamString(e, "action", action);
}

void GVTrackingManagerImp::Notify_UIButton(Word buttonName) {
    GVTrackingEvent& e = Queue("custom.ui.button");
    Track_AddParamString(e, "buttonName", buttonName);
    Track_AddParamPlayerProgress(e);
}

// Both enums are sent as text keys rather than numbers, so reordering their values does not by
// itself change the meaning of the report.
void GVTrackingManagerImp::Notify_UnlockMap(ELocation location, EUnlockType unlockType) {
    GVTrackingEvent& e = Queue("custom.game.unlockmap");
    Track_AddParamString(e, "location", ELocationToKey(location));
    Track_AddParamString(e, "unlockType", EUnlockTypeToKey(unlockType));
}

// The network and the zone are free text from the caller, passed on without a check against a
// known list.
void GVTrackingManagerImp::Notify_SocialClick(Word net, Word zone) {
    GVTrackingEvent& e = Queue("custom.social.click");
    Track_AddParamString(e, "network", net);
    Track_AddParamString(e, "zone", zone);
    Track_AddParamPlayerProgress(e);
}

void GVTrackingManagerImp::Notify_ShareScreen(Word zone) {
    GVTrackingEvent& e = Queue("custom.game.sharescreen");
    Track_AddParamString(e, "zone", zone);
    Track_AddParamPlayerProgress(e);
}

// Downloadable content

void GVTrackingManagerImp::Notify_DownloadablesStart(Downloadables::TrackerAction action, Word downloadableId, int64_t,
                                                     int64_t totalSize) {
    // Returns before Queue, so that other actions do not leave an empty event behind. For those,
    // only the end is reported, by the OTA event.
    if (!DownloadsContent(action)) return;
    GVTrackingEvent& e = Queue("custom.player.contentDownload");
    Track_AddParamString(e, "status", "started");
    Track_AddParamString(e, "downloadType", DownloadType(downloadableId));
    // Nothing has elapsed yet; the key is there so that the started event has the same keys as the
    // completed or failed one.
    Track_AddParamInt(e, "duration", 0);
    // The full size in whole kilobytes, with the fraction cut off: 1234.9 becomes 1234. It is
    // already whole, so no further rounding is asked for.
    Track_AddParamFloat(e, "size", static_cast<float>(std::trunc(GetSizeInKb(totalSize))), NO_ROUNDING);
}

// Queues one or two events: the OTA event for every action, then a content download event for
// downloads and updates. Sizes are in megabytes with two decimals in the first and in whole
// kilobytes in the second.
void GVTrackingManagerImp::Notify_DownloadablesEnd(Downloadables::TrackerAction action, Word downloadableId,
                                                   int64_t existingSizeAtStart, int64_t existingSizeAtEnd,
                                                   int64_t totalSize, int timeSpent, Word reachabilityAtStart,
                                                   Word reachabilityAtEnd, Word result, bool maxAttemptsReached) {
    GVTrackingEvent& end = Queue("custom.game.otaend");
    Track_AddParamString(end, "type_buildversion", m_sessionBuildVersion);
    Track_AddParamString(end, "action", EnumName(action));
    Track_AddParamString(end, "assetBundle", downloadableId);
    Track_AddParamFloat(end, "mbAvailable_start", static_cast<float>(GetSizeInMb(existingSizeAtStart)), 2);
    Track_AddParamFloat(end, "mbAvailable_end", static_cast<float>(GetSizeInMb(existingSizeAtEnd)), 2);
    Track_AddParamFloat(end, "size", static_cast<float>(GetSizeInMb(totalSize)), 2);
    Track_AddParamInt(end, "timeSpent", timeSpent);
    Track_AddParamString(end, "network_type_start", reachabilityAtStart);
    Track_AddParamString(end, "network_type_end", reachabilityAtEnd);
    Track_AddParamString(end, "result", result);
    // Sent as an int and not as a bool, unlike the flags in the referral and cross promotion
    // events below.
    Track_AddParamBoolAsInt(end, "maxReached", maxAttemptsReached);
    // The OTA event is already queued and filled at this point, so this leaves out only the second
    // one.
    if (!DownloadsContent(action)) return;

    // The first event is complete before Queue is called again. Keep further keys for it above
    // this line, so that nothing relies on the earlier reference after a second event is queued.
    GVTrackingEvent& e = Queue("custom.player.contentDownload");
    // Any result other than the exact success text counts as failed, including an empty one.
    Track_AddParamString(e, "status", result == DOWNLOAD_SUCCESS ? "completed" : "failed");
    Track_AddParamString(e, "downloadType", DownloadType(downloadableId));
    Track_AddParamInt(e, "duration", timeSpent);
    // Takes the size present at the end, not the total, so a failed download shows how far it got.
    // The started event reports the total, and the two can be compared.
    Track_AddParamFloat(e, "size", static_cast<float>(std::trunc(GetSizeInKb(existingSizeAtEnd))), NO_ROUNDING);
}

void GVTrackingManagerImp::Notify_PopupOTA(Word popupName, Downloadables::PopupAction action) {
    GVTrackingEvent& e = Queue("custom.ota.popups");
    Track_AddParamString(e, "popupName", popupName);
    Track_AddParamString(e, "action", PopupActionText(action));
    Track_AddParamPlayerProgress(e);
}

// Referrals

void GVTrackingManagerImp::Notify_ReferralPopup(EReferralPopupName popupName, EReferralAction action) {
    // The reward added here is the one the player would get next under the active offer, not one
    // already given; it is empty when there is no such offer.
    GVTrackingEvent& e = Queue("custom.general.referral.popup");
    Track_AddParamString(e, "popupName", EnumName(popupName));
    Track_AddParamString(e, "action", EnumName(action));
    Track_AddParamReward(e);
    Track_AddParamReferredUsers(e);
    Track_AddParamInvitesSent(e);
}

// Has the same reward and invite keys as the popup event, and the player progress besides. The
// invite count is read from the profile as it stands, so whether it includes this invite depends
// on when the caller raised it.
void GVTrackingManagerImp::Notify_ReferralSendInvite(EReferralOrigin origin) {
    GVTrackingEvent& e = Queue("custom.general.referral.sendInvite");
    Track_AddParamString(e, "origin", EnumName(origin));
    Track_AddParamReward(e);
    Track_AddParamReferredUsers(e);
    Track_AddParamInvitesSent(e);
    Track_AddParamPlayerProgress(e);
}

// Installs that are not valid are queued too, with the flag telling them apart, so a count of real
// referrals has to filter on "valid".
void GVTrackingManagerImp::Notify_ReferralInstall(bool valid, Word referrerId) {
    GVTrackingEvent& e = Queue("custom.general.referral.install");
    Track_AddParamString(e, "referrerID", referrerId);
    Track_AddParamBool(e, "valid", valid);
    Track_AddParamPlayerProgress(e);
}

// The cross promotion

void GVTrackingManagerImp::Notify_XPromoRewardCollected(const XPromoRewardTrackingData& reward) {
    // Both sources are needed below, the reward for its day and destination and the cycle for the
    // test group. Leaving before Queue means an incomplete reward produces no event at all.
    if (!reward.sourceReward || !reward.sourceCycle) return;
    const LocalReward& source = *reward.sourceReward;
    // Only rewards bound for PLK have a short link looked up; for other destinations the deeplink
    // key is sent with empty text.
    const std::string deeplink = source.destination() == XPromoGame::PLK
                                     ? XPromoManager::instance()->GetShortLinkForReward(reward.sku)
                                     : std::string();
    GVTrackingEvent& e = Queue("custom.xpromo.dailyLoginCollect.origin");
    Track_AddParamInt(e, "day", source.day());
    // A separate count from "day" above: that one is the reward's own day, while this is the
    // number of days since the player's activation, or -1. They differ when a player collects
    // late.
    Track_AddParamXPromoCalendarDay(e);
    Track_AddParamInt(e, "amount", reward.amount);
    Track_AddParamString(e, "rewardSku", reward.sku);
    Track_AddParamBool(e, "altReward", reward.isAltReward);
    Track_AddParamString(e, "deeplink", deeplink);
    Track_AddParamBool(e, "plkInstalled", XPromoManager::IsPloskfinGameInstalled());
    Track_AddParamPlayerProgress(e);
    Track_AddParamString(e, "abTestGroup", XPromoCycle::ABGroupToString(reward.sourceCycle->abGroup()));
    Track_AddParamString(e, "abTestName", reward.sourceCycle->experimentName());
}

void GVTrackingManagerImp::Notify_XPromoRewardReceived(const XPromoRewardTrackingData& reward) {
    // Needs only the reward. The cycle is not read on this side, and the test group is taken from
    // the reward itself.
    if (!reward.sourceReward) return;
    GVTrackingEvent& e = Queue("custom.xpromo.dailyLoginCollect.destination");
    Track_AddParamInt(e, "day", reward.sourceReward->day());
    Track_AddParamInt(e, "amount", reward.amount);
    Track_AddParamString(e, "rewardSku", reward.sku);
    Track_AddParamBool(e, "altReward", reward.isAltReward);
    Track_AddParamString(e, "deeplink", "");
    // Tells whether this is the first session, which stands in for a recent install.
    Track_AddParamBool(e, "recentlyInstalled", m_sessionIsFirstTime);
    Track_AddParamString(e, "abTestGroup", XPromoCycle::ABGroupToString(reward.sourceReward->abGroup()));
}

void GVTrackingManagerImp::Notify_XPromoUIButton(Word buttonName) {
    XPromoCycle& cycle = XPromoManager::instance()->xPromoCycle();
    // -1 means that no cycle is active. An active cycle gives 0 or more, so the two cases stay
    // distinct in the report.
    int timer = -1;
    std::string group;
    std::string experiment;
    if (cycle.IsActive()) {
        // A calendar that ends decades away would not fit the key's type.
        const double left = (cycle.endDate() - GameServerManager::GetEstimatedServerTime()).totalSeconds();
        // Clamps before the cast, since converting a double outside the range of int is undefined.
        // 90.7 seconds left gives 90, and an end that passed 5 seconds ago gives 0 rather than a
        // negative number.
        timer = static_cast<int>(std::clamp(left, 0.0, static_cast<double>(std::numeric_limits<int>::max())));
        group = XPromoCycle::ABGroupToString(cycle.abGroup());
        experiment = cycle.experimentName();
    }
    GVTrackingEvent& e = Queue("custom.xpromo.dailyLoginCollect.uiButtons");
    Track_AddParamString(e, "buttonName", buttonName);
    Track_AddParamInt(e, "timerValue", timer);
    // Adds its own -1 when there is no active cycle, and also when the cycle is active but the
    // player has no activation date, so it can be -1 while the timer is not.
    Track_AddParamXPromoCalendarDay(e);
    Track_AddParamString(e, "abTestGroup", group);
    Track_AddParamString(e, "abTestName", experiment);
}

// Reports the status whether or not welcome back was triggered; the flag makes the difference, and
// the cluster, absence and benefits are sent as the caller gives them.
void GVTrackingManagerImp::Notify_WelcomeBackStatus(Word clusterId, int minAbsentDays, Word activeBenefits,
                                                    bool triggered, Word welcomeBackId) {
    GVTrackingEvent& e = Queue("custom.general.welcomeBackStatus");
    Track_AddParamString(e, "clusterId", clusterId);
    Track_AddParamInt(e, "minAbsentDays", minAbsentDays);
    Track_AddParamString(e, "activeBenefits", activeBenefits);
    Track_AddParamBool(e, "triggered", triggered);
    Track_AddParamString(e, "welcomeBackId", welcomeBackId);
}

}  // namespace game
