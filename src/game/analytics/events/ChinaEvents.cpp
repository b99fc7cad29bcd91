// The China edition's own events, and the reports to its channel's analytics.

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/GameSettings.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/KPXUmengManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/net/ServerManager.h"
#include "game/shop/store/GameStoreManager.h"
#include "game/shop/store/StoreManager.h"

namespace game {
namespace {

using Event = GVTrackingManagerImp::GVTrackingEvent;
using Imp = GVTrackingManagerImp;

// The reports in these events call SendData straight on the result, so the channel manager has to
// be available by the time such an event fires. It is looked up again for each report and no
// pointer is kept between calls.
Ptr<PlatformChannelSDKManager> Channel() {
    return PlatformChannelSDKManager::ShareInstance();
}

// Gives empty text while there is no KPXManager, so an event queued early still carries its openid
// key.
std::string OpenId() {
    return GVTrackingManagerImp::ChinaOpenId();
}

std::string UserId() {
    return GVTrackingManagerImp::ChinaUserId();
}

// The current channel can be absent, and then the name is empty text rather than a missing key.
// The adapter is held in a local so that the test and the call use the same object.
std::string ChannelApp() {
    const Ptr<IPlatformChannelBase> adapter = Channel()->currentPlatformChannel();
    return adapter ? adapter->ProtocolChannelName() : std::string();
}

// Puts the server's revision behind the client's own version, with a dot between. If the two print
// as 1.2 and 45, the text is 1.2.45. Both are read at the moment of the call, so a revision that
// changes during a session shows in later events.
std::string VersionText() {
    return fmt::format("{}.{}", GameSettings::internalVersion().ToString(),
                       ServerManager::SharedInstance()->GetRevisionVersion());
}

/// The diagnostic line of an operation: its name, " :: " and the arguments. Flags are written True or False.
template <class... Args>
void LogCall(std::string_view operation, const Args&... arguments) {
    // The type of each argument picks its conversion at compile time. The bool branch has to stay
    // first: bool is an arithmetic type too, and std::to_string would print it as 1 or 0.
    const auto text = []<class T>(const T& value) -> std::string {
        if constexpr (std::same_as<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_arithmetic_v<T>) {
            return std::to_string(value);
        } else {
            // The explicit construction takes std::string_view as well as std::string and
            // literals. An argument of a type that cannot be turned into a string stops the build
            // here.
            return std::string(value);
        }
    };
    // Braces evaluate the pack from left to right, so the pieces stand in the order of the call.
    // Commas inside an argument are not escaped. LogCall("Notify_CNVideoChest", "gold", 3) gives
    // "Notify_CNVideoChest :: gold,3".
    const std::vector<std::string> pieces{text(arguments)...};
    engine::Log::Info("{} :: {}", operation, Strings::Join(pieces, ","));
}

// Takes the manager as well as the event because the session and round counts come from its
// persistence, while the player progress is a static adder that reads the current profile. Without
// a persistence or a profile the matching keys are still added, with 0.
void AddCounters(Imp& imp, Event& e) {
    imp.Track_AddParamSessionsCount(e);
    imp.Track_AddParamGameRoundCount(e);
    Imp::Track_AddParamPlayerProgress(e);
}

}  // namespace

// The same day goes out in two forms: for theday = 3 the queued event holds "day3" and the channel
// receives plain "3". The number is not range checked here.
void GVTrackingManagerImp::LoginEvent7Day(int theday) {
    GVTrackingEvent& e = Queue("custom.game.cnlogin");
    Track_AddParamString(e, "days", fmt::format("day{}", theday));
    Track_AddParamString(e, "openid", OpenId());
    Channel()->SendData("day7_login_event", "day", std::to_string(theday), "", "", "");
}

void GVTrackingManagerImp::Notify_TutorialStep(Word stepname) {
    int duration = 0;
    // Steps are recognised by a part of their name, and "start" is tested first: a name that holds
    // both "start" and "stop" restarts the timer and reports 0. A name with none of the words
    // leaves the timer alone and also reports 0.
    if (Strings::Contains(stepname, "start")) {
        // One timer serves all the steps, so a second start before the stop replaces the first,
        // and the stop then measures from the later one.
        m_tutorialTimer = Time::Real();
    } else if (Strings::Contains(stepname, "stop") || Strings::Contains(stepname, "touristmoderealname")) {
        // Turns seconds into whole milliseconds and drops the fraction: a start at 12.0 and a stop
        // at 14.5 give 2500. The timer is not cleared, so a further stop measures from the same
        // start again.
        duration = static_cast<int>((Time::Real() - m_tutorialTimer) * 1000);
    }
    GVTrackingEvent& e = Queue("custom.cn.tutorial");
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamString(e, "stepName", stepname);
    Track_AddParamInt(e, "stepDuration", duration);
    Track_AddParamString(e, "app_version", VersionText());
    // Uses the duration computed above rather than reading the clock again, so the channel and the
    // queued event agree on the step's length.
    Channel()->SendData("cn.tutorial", "stepName", stepname, "stepDuration", std::to_string(duration), "");
}

// The prize, its amount and the open id travel on the queued event only; the channel's report is a
// single pair without them.
void GVTrackingManagerImp::Notify_CNEventReward(Word eventid, Word eventName, Word rewardName, int rewardAmount) {
    GVTrackingEvent& e = Queue("custom.game.cnevent");
    Track_AddParamString(e, "event", eventid);
    Track_AddParamString(e, "eventName", eventName);
    Track_AddParamString(e, "prize", rewardName);
    Track_AddParamInt(e, "amount", rewardAmount);
    Track_AddParamString(e, "openid", OpenId());
    Channel()->SendData("cn.event", "eventName", eventid, "", "", "");
}

// Shares its event name with NotifyDailyFreeCollectReward. What sets the two apart is the keys
// RewardTier, VirtualGood and dragonProgression, which only this one adds, so they should stay
// even when their values are empty or 0.
void GVTrackingManagerImp::NotifyRechargeCollectReward(Word currency, int amount, int rewardTier, Word virtualGood,
                                                       int dragonProgress, Word messageId, Word liveEventId) {
    GVTrackingEvent& e = Queue("custom.Gameplay_Event.PrizeCollected");
    Track_AddParamString(e, "currency", currency);
    Track_AddParamInt(e, "amount", amount);
    Track_AddParamString(e, "Messageid", messageId);
    Track_AddParamString(e, "LiveEventID", liveEventId);
    Track_AddParamInt(e, "RewardTier", rewardTier);
    Track_AddParamString(e, "VirtualGood", virtualGood);
    Track_AddParamSessionsCount(e);
    Track_AddParamInt(e, "dragonProgression", dragonProgress);
    Track_AddParamGameRoundCount(e);
    Track_AddParamString(e, "versionRevision", VersionText());
    Channel()->SendData("cn.recharge", "itemName", virtualGood, "", "", "");
}

void GVTrackingManagerImp::Notify_ChannelIAPVerification(Word channel_app, Word channel_sdk, Word cpOrderId,
                                                         Word transNo, int orderAmount, Word itemID) {
    // The store product and the pack definition are both looked up by the same item id, and either
    // may be missing. The event is queued all the same, with fallback values for what was not
    // found, so that an order for an unknown item is still recorded.
    const Ptr<const StoreProduct> product = GameStoreManager::SharedInstance()->GetStoreProduct(itemID);
    const Definition pack =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SHOP_PACKS, itemID);
    GVTrackingEvent& e = Queue("custom.player.iapverification");
    Track_AddParamString(e, "channel_app", channel_app);
    Track_AddParamString(e, "channel_sdk", channel_sdk);
    Track_AddParamString(e, "orderid", cpOrderId);
    Track_AddParamString(e, "itemID", itemID);
    Track_AddParamString(e, "transno", transNo);
    Track_AddParamPlayerProgress(e);
    Track_AddParamInt(e, "orderamount", orderAmount);
    // Without a store product the currency is empty and the price below is 0. orderamount comes
    // from the caller and moneyIAP from the store, two sources that are not compared here.
    Track_AddParamString(e, "moneyCurrency", product ? product->m_strCurrencyCode : "");
    // NO_ROUNDING keeps the store's price as it is, apart from the upper limit that
    // Track_AddParamFloat puts on every float.
    Track_AddParamFloat(e, "moneyIAP", product ? product->m_fLocalisedPriceValue : 0.f, NO_ROUNDING);
    Track_AddParamHappyHour(e);
    Track_AddParamString(e, "uuid", UserId());
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamTotalPurchases(e);
    // With no persistence the key is left out instead of being sent as 0, as
    // Track_AddParamTotalPurchases does with its own key. A missing key therefore means unknown,
    // and 0 means no visits.
    if (m_persistence) Track_AddParamInt(e, "totalStoreVisits", m_persistence->TotalStoreVisits());
    // The pack is tested before its type is read, so an item without a definition counts as not
    // triggered.
    Track_AddParamBool(e, "triggered", pack && pack->GetAsString("type") == "offer");
    // This report goes directly to Umeng and not through Channel(), and it carries the amount as
    // text.
    KPXUmengManager::instance()->Event("iapverification", std::to_string(orderAmount));
}

void GVTrackingManagerImp::Notify_ChannelAntiaddiction(Word channel_app, Word channel_sdk, bool, int age) {
    GVTrackingEvent& e = Queue("custom.player.antiaddiction");
    Track_AddParamString(e, "channel_app", channel_app);
    Track_AddParamString(e, "channel_sdk", channel_sdk);
    Track_AddParamInt(e, "age", age);
}

// isMissClick is text and not a flag despite its name, and it goes out under the key "type". The
// log line shows isWatchVideo as True or False, while the event receives it as a bool.
void GVTrackingManagerImp::Notify_CNWeelyLoginReward(Word day, Word rewardName, int rewardAmount, bool isWatchVideo,
                                                     Word isMissClick) {
    LogCall("Notify_CNWeelyLoginReward", day, rewardName, rewardAmount, isWatchVideo, isMissClick);
    GVTrackingEvent& e = Queue("custom.game.weeklyloginprize");
    Track_AddParamString(e, "days", day);
    Track_AddParamString(e, "prize", rewardName);
    Track_AddParamInt(e, "amount", rewardAmount);
    Track_AddParamBool(e, "adviewed", isWatchVideo);
    Track_AddParamString(e, "type", isMissClick);
}

// Goes out as a territory exploration event, which is the name to look for on the receiving side.
// The duration is passed on in the caller's unit; nothing here converts it, unlike the tutorial
// step, which computes milliseconds itself.
void GVTrackingManagerImp::Notify_CNDragonRevivalReward(Word status, Word territory, Word dragon, Word dragonSize,
                                                        Word dragonSkin, bool isSpecialSkin, int duration, Word prize,
                                                        bool adviewed) {
    LogCall("Notify_CNDragonRevivalReward", status, territory, dragon, dragonSize, dragonSkin, isSpecialSkin, duration,
            prize, adviewed);
    GVTrackingEvent& e = Queue("custom.gameplay.territoryexplore");
    Track_AddParamString(e, "status", status);
    Track_AddParamString(e, "territory", territory);
    Track_AddParamString(e, "dragon", dragon);
    Track_AddParamString(e, "dragonSize", dragonSize);
    Track_AddParamString(e, "dragonSkin", dragonSkin);
    Track_AddParamBool(e, "isSpecialSkin", isSpecialSkin);
    Track_AddParamInt(e, "duration", duration);
    Track_AddParamString(e, "prize", prize);
    Track_AddParamBool(e, "adviewed", adviewed);
}

// Queues the same event name as NotifyRechargeCollectReward but without its tier, virtual good and
// dragon progression, and sends nothing to the channel. A change to the keys they share, such as
// versionRevision, should be made in both.
void GVTrackingManagerImp::NotifyDailyFreeCollectReward(Word currency, int amount, Word messageId, Word liveEventId) {
    LogCall("Notify_DailyFreeCollectReward", currency, amount, messageId, liveEventId);
    GVTrackingEvent& e = Queue("custom.Gameplay_Event.PrizeCollected");
    Track_AddParamString(e, "currency", currency);
    Track_AddParamInt(e, "amount", amount);
    Track_AddParamString(e, "Messageid", messageId);
    Track_AddParamString(e, "LiveEventID", liveEventId);
    Track_AddParamSessionsCount(e);
    Track_AddParamGameRoundCount(e);
    Track_AddParamString(e, "versionRevision", VersionText());
}

// The price goes out under "orderamount", the key that Notify_ChannelIAPVerification uses for its
// order amount, so the callers of both should give it in the same unit.
void GVTrackingManagerImp::NotifyChannelOfficialIAPIntercept(Word productId, Word intercept, int price,
                                                             Word channel_app, Word channel_sdk) {
    LogCall("NotifyChannelOfficialIAPIntercept", productId, intercept, price, channel_app, channel_sdk);
    GVTrackingEvent& e = Queue("custom.player.antiaddicted.iapintercept");
    Track_AddParamString(e, "itemID", productId);
    Track_AddParamString(e, "intercept", intercept);
    Track_AddParamInt(e, "orderamount", price);
    Track_AddParamString(e, "channel_app", channel_app);
    Track_AddParamString(e, "channel_sdk", channel_sdk);
}

void GVTrackingManagerImp::Notify_CNMainMission(Word missionTarget, Word action) {
    LogCall("Notify_CNMainMission", missionTarget, action);
    GVTrackingEvent& e = Queue("custom.player.missions");
    // The mission type is fixed here, so callers supply only the target and the action.
    Track_AddParamString(e, "missionType", "MAIN_MISSION");
    Track_AddParamString(e, "missionTarget", missionTarget);
    Track_AddParamString(e, "action", action);
    AddCommonCounters(e);
}

// The change and the new balance both come from the caller. Neither is worked out from the other,
// so the caller has to read the balance after it has applied the change if the two are to match.
void GVTrackingManagerImp::Notify_CNResource(Word itemID, int type, Word ecoGroup, int amountDelta, int amountBalance) {
    LogCall("Notify_CNResource", itemID, type, ecoGroup, amountDelta, amountBalance);
    GVTrackingEvent& e = Queue("custom.cn.resource");
    Track_AddParamString(e, "itemID", itemID);
    // Sent as text although it is an int: the other events here that have a "type" key give it a
    // string, and this keeps the key to one type.
    Track_AddParamString(e, "type", std::to_string(type));
    Track_AddParamString(e, "ecoGroup", ecoGroup);
    Track_AddParamInt(e, "amountDelta", amountDelta);
    Track_AddParamInt(e, "amountBalance", amountBalance);
    AddCounters(*this, e);
}

// The pet name is sent as the caller gives it; it does not pass through
// Translate_PetSkuToTrackingName, so a sku handed in here stays a sku.
void GVTrackingManagerImp::Notify_CNPetSkill(Word petName, Word petSkillId, Word petSkillInfo) {
    LogCall("Notify_CNPetSkill", petName, petSkillId, petSkillInfo);
    GVTrackingEvent& e = Queue("custom.cn.petSkill");
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamString(e, "petName", petName);
    Track_AddParamString(e, "petSkillId", petSkillId);
    Track_AddParamString(e, "petSkillInfo", petSkillInfo);
    AddCounters(*this, e);
}

void GVTrackingManagerImp::Notify_CNVideoChest(Word type, int amount) {
    LogCall("Notify_CNVideoChest", type, amount);
    GVTrackingEvent& e = Queue("custom.cn.game.videoChest");
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamString(e, "type", type);
    Track_AddParamInt(e, "amount", amount);
    AddCounters(*this, e);
}

// An ignored chest has an event name of its own instead of a flag on the video chest event, and it
// carries neither an amount nor an open id.
void GVTrackingManagerImp::Notify_CNIgnoreVideoChest(Word type) {
    LogCall("Notify_CNIgnoreVideoChest", type);
    GVTrackingEvent& e = Queue("custom.cn.game.ignoreVideoChest");
    Track_AddParamString(e, "type", type);
    AddCounters(*this, e);
}

void GVTrackingManagerImp::Notify_CNGameExit() {
    // Logged directly because there are no arguments: LogCall would end the line with an empty "
    // :: ".
    engine::Log::Info("Notify_CNGameExit");
    // The event needs no keys of its own here, so the reference from Queue goes straight to
    // AddCounters, and the session count, round count and progress are all this method adds.
    AddCounters(*this, Queue("custom.game.cnexit"));
}

void GVTrackingManagerImp::Notify_CNInteractionGamestart(Word type) {
    LogCall("Notify_CNInteractionGamestart", type);
    GVTrackingEvent& e = Queue("custom.cn.interaction.gamestart");
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamString(e, "uuid", UserId());
    // Read from the current channel adapter, whereas the purchase and anti-addiction events
    // receive their channel_app from the caller. It is empty when no channel is current.
    Track_AddParamString(e, "channel_app", ChannelApp());
    Track_AddParamString(e, "type", type);
    AddCounters(*this, e);
}

// Carries the same three keys as Notify_CNCloudSaveCaveat, so that the two can be matched by
// account and type. Neither adds the session and round counters.
void GVTrackingManagerImp::Notify_CNCloudSaveStart(Word type) {
    LogCall("Notify_CNCloudSaveStart", type);
    GVTrackingEvent& e = Queue("custom.cn.clouding.saving.start");
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamString(e, "uuid", UserId());
    Track_AddParamString(e, "type", type);
}

void GVTrackingManagerImp::Notify_CNCloudSaveCaveat(Word type) {
    LogCall("Notify_CNCloudSaveCaveat", type);
    GVTrackingEvent& e = Queue("custom.cn.clouding.saving.caveat");
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamString(e, "uuid", UserId());
    Track_AddParamString(e, "type", type);
}

// The channel SDK's name is the caller's, while both account ids are read here at the time of the
// call.
void GVTrackingManagerImp::Notify_CNRandomPackage(Word channel_sdk, Word currency, Word type, int amount) {
    LogCall("Notify_CNRandomPackage", channel_sdk, currency, type, amount);
    GVTrackingEvent& e = Queue("custom.cn.random.package");
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamString(e, "uuid", UserId());
    Track_AddParamString(e, "channel_sdk", channel_sdk);
    Track_AddParamString(e, "type", type);
    Track_AddParamInt(e, "amount", amount);
    Track_AddParamString(e, "currency", currency);
}

// Amount and level are passed on without range checks, and an empty dragon, task or prize is sent
// as empty text rather than left out.
void GVTrackingManagerImp::Notify_CNBattlePass(Word dragon, Word taskId, Word prize, int amount, int level) {
    LogCall("Notify_CNBattlePass", dragon, taskId, prize, amount, level);
    GVTrackingEvent& e = Queue("custom.cn.battlepass");
    Track_AddParamString(e, "openid", OpenId());
    Track_AddParamString(e, "uuid", UserId());
    Track_AddParamString(e, "channel_sdk", ChannelApp());
    Track_AddParamString(e, "dragon", dragon);
    Track_AddParamString(e, "taskId", taskId);
    Track_AddParamString(e, "prize", prize);
    Track_AddParamInt(e, "amount", amount);
    Track_AddParamInt(e, "level", level);
}

}  // namespace game
