/*
 * Moves the China edition's part of the profile to and from the saved document. Some values are
 * plain members, some are JSON texts kept whole beside the fields parsed from them, and some
 * belong to managers that are called along the way. Loading also takes over login data from old
 * preferences, deleting them as it goes. The features in ChinaSaves are touched only when this
 * profile is the one in play.
 */
#include "game/profile/ChinaProfile.h"

#include "game/china/features/ChinaSaves.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/values/Prefs.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

using PersistenceUtils::ReadIfPresent;
using PersistenceUtils::SafeParse;
using PersistenceUtils::SafeToString;

constexpr std::string_view WEEKLY_REFRESH_TIME = "lastWeeklyRefreshTime";

// Earlier versions kept the login events in the preferences.
constexpr std::string_view OLD_LOGIN_DAY = "loginDay";
constexpr std::string_view OLD_CLAIM_TIME = "lastClaimTime";
constexpr std::string_view OLD_WEEKLY_CLAIM_TIME = "lastWeeklyClaimTime";

// Deletes the preference once it has given a time, so a later load cannot bring the old value back
// over a newer one.
int64_t TakeOldTime(std::string_view key) {
    const int64_t time = SafeParse<int64_t>(Prefs::GetStringPlayer(key));
    if (time > 0) Prefs::Delete(key);
    return time;
}

// Each of these names its values once, for both reading and writing.

void ForEachCounter(ChinaProfile& profile, auto visit) {
    // The texts are the keys of the saved document, so changing one loses the players' stored
    // value. The visitor gets a reference: loading assigns through it, saving only reads it.
    visit("cnMapGamesPlayed", profile.cnMapGamesPlayed);
    visit("cnMapPrice", profile.cnMapPrice);
    visit("cnEatPigCount", profile.cnEatPigCount);
    visit("cnBuyEgg", profile.cnBuyEgg);
    visit("cnEggRare", profile.cnEggRare);
    visit("cnEggEpic", profile.cnEggEpic);
}

void ForEachPurchaseValue(ChinaProfile& profile, auto visit) {
    visit("hasBuyMonthly", profile.hasBuyMonthly);
    visit("lastClaimedMonthlyTime", profile.lastClaimedMonthlyTime);
    visit("buyMonthlyTime", profile.buyMonthlyTime);
    visit("hasBuyWeekly", profile.hasBuyWeekly);
    visit("lastClaimedWeeklyTime", profile.lastClaimedWeeklyTime);
    visit("buyWeeklyTime", profile.buyWeeklyTime);
    // This key starts with a capital, unlike the member.
    visit("DovrelRecharge", profile.dovrelRecharge);
    visit("isFirstbuy", profile.isFirstbuy);
    visit("isSucceedRecharge", profile.isSucceedRecharge);
    visit("isSucceedCard", profile.isSucceedCard);
}

}  // namespace

// SaveChina writes only the text, so the fields and the text have to change together.
void ChinaProfile::Save7dayLoginInfo(int day, int64_t time) {
    m_cnLoginDay = day;
    m_cn7dayLastClaimTime = time;
    cn7dayLoginInfo = Json::Object({{"loginDay", day}, {"lastClaimTime", SafeToString(time)}}).ToString();
}

void ChinaProfile::SaveWeekRefreshTime(int64_t time) {
    m_cnLastWeekRefreshTime = time;
    // Makes sure there is a week to edit. The field is set beforehand because a newly made week
    // copies its time from there; an existing week keeps its claims and gets only the new time.
    EnsureWeeklyLoginInfo();
    cnWeeklyLoginInfo = Json::Parse(cnWeeklyLoginInfo).Set(WEEKLY_REFRESH_TIME, SafeToString(time)).ToString();
}

void ChinaProfile::EnsureWeeklyLoginInfo() {
    constexpr int DAYS = 7;
    if (!cnWeeklyLoginInfo.empty()) return;
    Json week = Json::Object({{std::string(WEEKLY_REFRESH_TIME), SafeToString(m_cnLastWeekRefreshTime)}});
    // Days are keyed "0" to "6", each starting unclaimed and not doubled.
    for (int day = 0; day < DAYS; ++day) {
        week.Set(SafeToString(day), Json::Object({{"weekNumber", day}, {"hasClaimed", false}, {"hasDoubled", false}}));
    }
    cnWeeklyLoginInfo = week.ToString();
}

bool ChinaProfile::HasClaimRecharge(std::string_view key) const {
    return Json::Parse(cnRechargeInfo)[key].AsBool();
}

void ChinaProfile::SaveRechargeInfo(std::string_view key, bool claimed) {
    Json claims = Json::Parse(cnRechargeInfo);
    // The first claim starts from both default entries, so saving "1_recharge0" as claimed also
    // stores "1_recharge1" as false.
    if (claims.empty()) claims = Json::Object({{"1_recharge0", false}, {"1_recharge1", false}});
    cnRechargeInfo = claims.Set(key, claimed).ToString();
}

// Compares addresses, so an equal copy of the current profile does not count. The instance is
// checked first because a profile can be loaded before the manager exists.
bool ChinaProfile::IsPlaying() const {
    return UsersManager::isInstanceCreated() && static_cast<UserProfile*>(UsersManager::currentUser()) == this;
}

void ChinaProfile::ResetChina() {
    *this = ChinaProfile();
    // The assignment above does not alter the answer, which depends on the object's address and
    // not its contents.
    if (IsPlaying()) ChinaSaves::Reset();
}

void ChinaProfile::LoadChina(const Json& members) {
    const auto read = [&members](std::string_view key, auto& value) { ReadIfPresent(members, key, value); };

    // Unlike the rest, these do not keep their values when the document lacks them.
    cnLabDragon = SafeParse<bool>(members["cnLabDragon"]);
    // The counters go back to their defaults before reading, so a document without "cnBuyEgg"
    // gives 20 and not what was there before.
    cnMapGamesPlayed = cnMapPrice = cnEggRare = cnEggEpic = 0;
    cnEatPigCount = cnBuyEgg = DAILY_ALLOWANCE;
    ForEachCounter(*this, read);

    LoadSevenDayLogin(members);
    if (members.Has("cnReplenishment"))
        PlatformChannelSDKManager::ShareInstance()->InitReplacementInfo(members["cnReplenishment"].AsString());
    LoadWeeklyLogin(members);
    LoadFeatures(members);
    ForEachPurchaseValue(*this, read);
}

// The document wins over the old preferences, which are consulted only if it has no login text.
void ChinaProfile::LoadSevenDayLogin(const Json& members) {
    if (ReadIfPresent(members, "cn7DayLogin", cn7dayLoginInfo)) {
        const Json login = Json::Parse(cn7dayLoginInfo);
        m_cnLoginDay = login["loginDay"].AsInt();
        m_cn7dayLastClaimTime = login["lastClaimTime"].AsLong();
        return;
    }
    // -1 stands for no stored day, so that a stored day 0 is still recognised and deleted.
    const int day = Prefs::GetIntPlayer(OLD_LOGIN_DAY, -1);
    if (day != -1) Prefs::Delete(OLD_LOGIN_DAY);
    // Builds the text at once, so the next save carries the values that have just left the
    // preferences.
    Save7dayLoginInfo(day == -1 ? 0 : day, TakeOldTime(OLD_CLAIM_TIME));
}

void ChinaProfile::LoadWeeklyLogin(const Json& members) {
    // The text must be read before the old time is applied, because SaveWeekRefreshTime edits the
    // week it finds. An old time, if there is one, replaces the document's.
    const bool present = ReadIfPresent(members, "cnWeeklyLogin", cnWeeklyLoginInfo);
    if (const int64_t time = TakeOldTime(OLD_WEEKLY_CLAIM_TIME); time > 0) {
        SaveWeekRefreshTime(time);
    } else if (present) {
        m_cnLastWeekRefreshTime = Json::Parse(cnWeeklyLoginInfo)[WEEKLY_REFRESH_TIME].AsLong();
    }
}

void ChinaProfile::LoadFeatures(const Json& members) {
    if (IsPlaying()) ChinaSaves::Load(members);
    // The orders are appended, so without this a second load would double them; a document without
    // the list leaves it empty.
    cnDeliveredOrders.clear();
    for (const Json& id : members["cnDeliveredOrders"].items()) cnDeliveredOrders.push_back(id.text());
    ReadIfPresent(members, "cnFirstBingDeviceId", cnFirstBingDeviceId);
    if (members.Has("cnTotalPlayedTime")) KPXManager::InitLastTotalPlayedTime(members["cnTotalPlayedTime"].AsInt());
    ReadIfPresent(members, "cnRechargeInfo", cnRechargeInfo);
    ReadIfPresent(members, "cnBindOpenId", cnBindOpenId);
    ReadIfPresent(members, "cnCrossPromotion", cnCrossPromotion);
}

// Not const, because a profile that has no weekly text yet gets one here before it is written.
void ChinaProfile::SaveChina(Json& members) {
    const auto write = [&members](std::string_view key, const auto& value) { members.Set(key, SafeToString(value)); };

    ForEachCounter(*this, write);
    members.Set("cn7DayLogin", cn7dayLoginInfo);
    write("cnLabDragon", cnLabDragon);
    if (const Ptr<PlatformChannelSDKManager> hub = PlatformChannelSDKManager::ShareInstance()) {
        const std::string& undelivered = hub->currentPlatformChannel()->replenishmentJsonString();
        // Left out when empty, and LoadChina then does not call InitReplacementInfo.
        if (!undelivered.empty()) members.Set("cnReplenishment", undelivered);
    }
    EnsureWeeklyLoginInfo();
    members.Set("cnWeeklyLogin", cnWeeklyLoginInfo);

    if (IsPlaying()) ChinaSaves::Save(members);
    // An empty list needs no entry, since loading clears the list anyway.
    if (!cnDeliveredOrders.empty()) members.Set("cnDeliveredOrders", PersistenceUtils::ToArray(cnDeliveredOrders));
    members.Set("cnFirstBingDeviceId", cnFirstBingDeviceId);
    members.Set("cnTotalPlayedTime", KPXManager::totalGameTime());
    members.Set("cnRechargeInfo", cnRechargeInfo);
    members.Set("cnBindOpenId", cnBindOpenId);
    members.Set("cnCrossPromotion", cnCrossPromotion);
    ForEachPurchaseValue(*this, write);
}

}  // namespace game
