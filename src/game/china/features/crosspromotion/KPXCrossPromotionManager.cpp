/*
 * Talks to the promotion server and the channel about the promoted games, and keeps the record of
 * claimed rewards in the user's profile. A query's reply sets the flag that says whether the
 * promotion runs; uploads and completion queries leave that flag alone. Claims are stored as a
 * JSON object in one profile string, with a member for each pair of channel and app. App checks
 * and openings pass straight to the current channel and do nothing without one.
 */
#include "game/china/features/crosspromotion/KPXCrossPromotionManager.h"

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/china/platform/channel/IPlatformChannelBase.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/china/platform/server/CNProtocol.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

#include <charconv>
#include <optional>

namespace game::KPX {
namespace {

/// The product's name on the China servers.
constexpr std::string_view PRODUCT = "gva";
// Success is -1 here, so a reply with errcode 0 counts as failed.
constexpr int ERRCODE_SUCCESS = -1;

Ptr<IPlatformChannelBase> Channel() {
    const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance();
    return hub ? hub->currentPlatformChannel() : nullptr;
}

// With a channel the path is the product, a slash and the channel's protocol name; without one it
// is just "gva".
std::string ChannelPath() {
    const Ptr<IPlatformChannelBase> channel = Channel();
    return channel ? fmt::format("{}/{}", PRODUCT, channel->ProtocolChannelName()) : std::string(PRODUCT);
}

/// A decimal text of whole seconds; none for anything else.
std::optional<int64_t> UnixSeconds(const Json& value) {
    if (!value.isText()) return std::nullopt;
    const std::string& text = value.text();
    int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text has to be used up: "120" gives 120, while "120s" stops at the s and is
    // refused. A leading space, an empty text or a number too large for 64 bits is refused too.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return seconds;
}

bool Succeeded(const Json& reply) {
    return reply.isObject() && reply["errcode"].isInteger() && reply["errcode"].AsInt() == ERRCODE_SUCCESS;
}

Json Claims() {
    const std::string& stored = UsersManager::currentUser()->cnCrossPromotion;
    if (stored.empty()) return Json::Object();
    // A stored text that does not parse to an object counts as no claims, and the next ClaimReward
    // writes a new object over it.
    const Json parsed = Json::Parse(stored);
    return parsed.isObject() ? parsed : Json::Object();
}

}  // namespace

void KPXCrossPromotionManager::QueryCrosspromotion() {
    CNConnectionManager::SharedInstance()->SendCPChannelHttpRequest(
        CNProtocol::CROSSPROMOTION, PRODUCT, {this, [this](const Json&, const Json& reply) { OnQueryReply(reply); }},
        {}, false, false);
}

void KPXCrossPromotionManager::OnQueryReply(const Json& reply) {
    // A failed or incomplete reply leaves m_CPEnable as it was, so an earlier answer stands.
    if (!Succeeded(reply) || !reply["data"].isObject() || !reply["data"].Has("starttime")) return;
    const std::optional<int64_t> start = UnixSeconds(reply["data"]["starttime"]);
    const std::optional<int64_t> end = UnixSeconds(reply["data"]["endtime"]);
    if (!start || !end) return;
    const int64_t now = CNConnectionManager::SharedInstance()->currentServerTime();
    // Both ends belong to the window: from 100 to 200, the times 100 and 200 are in and 201 is
    // out. The flag is worked out only when a reply comes, so it does not drop by itself when the
    // window ends.
    m_CPEnable = *start <= now && now <= *end;
}

void KPXCrossPromotionManager::UploadCrosspromotion() {
    CNConnectionManager::SharedInstance()->SendCPChannelHttpRequest(
        CNProtocol::CPUPLOAD, ChannelPath(),
        {this, [](const Json&, const Json& reply) {
             // The event is tracked once the server has accepted the upload, not when the request
             // is sent.
             if (Succeeded(reply) && reply.Has("data"))
                 GVTrackingManager::Instance()->Notify_CNInteractionGamestart("upload");
         }});
}

void KPXCrossPromotionManager::QueryCrosspromotionCompleted() {
    // The reply is ignored; the request itself is all this call does.
    CNConnectionManager::SharedInstance()->SendCPChannelHttpRequest(CNProtocol::QUERYCPCOMPLETION, ChannelPath(),
                                                                    {this, [](const Json&, const Json&) {}});
}

bool KPXCrossPromotionManager::IsAppInstall(std::string_view appId) {
    const Ptr<IPlatformChannelBase> channel = Channel();
    return channel && channel->IsAppInstall(appId);
}

void KPXCrossPromotionManager::OpenApp(std::string_view appId) {
    if (const Ptr<IPlatformChannelBase> channel = Channel()) channel->OpenApp(appId);
}

void KPXCrossPromotionManager::OpenMarketStore(std::string_view appId, std::string_view marketId) {
    if (const Ptr<IPlatformChannelBase> channel = Channel()) channel->OpenAppStore(appId, marketId);
}

std::string KPXCrossPromotionManager::ClaimKey(std::string_view appId) {
    const Ptr<IPlatformChannelBase> channel = Channel();
    // On a channel named "x", the app "a.b" gives "x_a-b"; with no channel it gives "_a-b". A
    // claim made on one channel is therefore not found on another.
    return fmt::format("{}_{}", channel ? channel->ProtocolChannelName() : "", Strings::Replace(appId, ".", "-"));
}

bool KPXCrossPromotionManager::HasClaimedReward(std::string_view appId) {
    if (UsersManager::currentUser()->cnCrossPromotion.empty()) return false;
    return Claims()[ClaimKey(appId)].AsBool();
}

// Nothing here looks for an earlier claim, so the caller must ask HasClaimedReward first or the
// gems are paid again.
void KPXCrossPromotionManager::ClaimReward(std::string_view appId) {
    UserProfile& profile = *UsersManager::currentUser();
    profile.EarnCurrency(Currency::HARD, REWARD_GEMS, false, EEconomyGroup::REWARD_RUN);
    // Starting from the stored claims keeps the other games' members when the string is written
    // back.
    Json claims = Claims();
    claims.Set(ClaimKey(appId), true);
    profile.cnCrossPromotion = claims.ToString();
    // The save is requested after both the gems and the claim are in the profile, so the two are
    // stored together.
    PersistenceFacade::instance()->Save_Request(true);
    GVTrackingManager::Instance()->Notify_CNInteractionGamestart("claim");
}

}  // namespace game::KPX
