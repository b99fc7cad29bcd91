/*
 * Fetches the current time-limited activity from the server and answers questions about its
 * period. OnUpdate waits for a network and a user id, then sends one request; the reply replaces
 * the list, which therefore holds one activity at most. The queries read that list against
 * ChinaClock, so their answers change with time and without a new request. Hired dragons are kept
 * in a separate list, searched by sku.
 */
#include "game/china/features/offers/CNLimitedActivitiesManager.h"

#include "engine/base/Json.h"
#include "engine/base/Numbers.h"
#include "engine/device/Device.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/HttpTool.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

int64_t LimitedDragonData::leftTime() const {
    // Exactly at expiredTime this is 0, which HasExpired does not yet count as expired.
    return expiredTime - ChinaClock::Now();
}

Ptr<CNLimitedActivitiesManager> CNLimitedActivitiesManager::SharedInstance() {
    static auto* instance = new CNLimitedActivitiesManager;
    return instance;
}

void CNLimitedActivitiesManager::OnUpdate() {
    // Init clears the flag, but that alone brings no new request while the list still holds an
    // activity.
    if (_hasGetLimitedActivitiesData || !_limitedActivitiesList.empty()) return;
    if (Device::reachability() == Reachability::None || !KPXManager::instance()->HasUserId(false)) return;
    RequestLimitedActivities();
    _hasGetLimitedActivitiesData = true;
}

void CNLimitedActivitiesManager::RequestLimitedActivities() {
    HttpTool::GetDisplayExchange({this, &CNLimitedActivitiesManager::OnActivitiesReply});
}

void CNLimitedActivitiesManager::OnActivitiesReply(const std::string& text) {
    const Json reply = Json::Parse(text);
    // A reply that parses to none leaves the former list in place.
    if (reply.isNone()) return;
    _hasGetLimitedActivitiesData = true;
    _limitedActivitiesList.clear();

    const auto read = [&](std::string_view key) { return Numbers::ParseLong(reply["swhichDatas"][key].AsString()); };
    const auto kind = read("GV_activity_kind");
    const auto start = read("GV_activity_startTime");
    const auto end = read("GV_activity_endTime");
    const auto deadline = read("GV_activity_deadline");
    // The test is whether a number was read, not whether it differs from zero, so kind 0,
    // FLAMESOFFER, is accepted. One value missing drops the whole activity and the list stays
    // empty.
    if (kind && start && end && deadline)
        _limitedActivitiesList.push_back({static_cast<LimitedActivities>(*kind), *start, *end, *deadline});
}

bool CNLimitedActivitiesManager::IsActive(LimitedActivities activity) const {
    const LimitedActivitiesData* data = GetLimitedActivity(activity);
    if (!data || activity == LimitedActivities::DARKDRAGON) return false;
    // Both ends count: with a start of 100 and an end of 200, the activity runs at 100 and at 200
    // but not at 201.
    return data->startTime <= ChinaClock::Now() && ChinaClock::Now() <= data->endTime;
}

const LimitedActivitiesData* CNLimitedActivitiesManager::GetLimitedActivity(LimitedActivities activity) const {
    const auto found = std::ranges::find(_limitedActivitiesList, activity, &LimitedActivitiesData::activity_kind);
    // The pointer leads into the list and is good only until the next reply clears it, so callers
    // should not keep it.
    return found == _limitedActivitiesList.end() ? nullptr : &*found;
}

int64_t CNLimitedActivitiesManager::activityLeftTime(LimitedActivities activity) const {
    const LimitedActivitiesData* data = GetLimitedActivity(activity);
    if (!data) return 0;
    // A RECHARGE is counted to its deadline, so it can have time left when IsActive is already
    // false: with an end of 200 and a deadline of 300, at 250 there are 50 seconds left.
    return (activity == LimitedActivities::RECHARGE ? data->deadline : data->endTime) - ChinaClock::Now();
}

void CNLimitedActivitiesManager::SetLimitedDragonPreuse(const std::string& dragonSku) {
    const std::string hireSkin = "dragon_dark_5";
    const auto dragon = DragonManager::GetDragonData(dragonSku);
    if (dragon) dragon->Acquire(true);
    UserProfile& user = *UsersManager::currentUser();
    user.CurrentDragon = dragonSku;
    // The skin is marked as owned before it is put on the dragon.
    user.wardrobe()->SetSkinState(hireSkin, Wardrobe::SkinState::OWNED);
    user.EquipDisguise(dragonSku, hireSkin, true);
    if (dragon) dragon->SetDragonPreUse();
}

void CNLimitedActivitiesManager::RequestBuyLimitedDragon(const std::string& dragonSku, const std::string& orderId) {
    if (!KPXManager::instance()->HasUserId(true)) return;
    const auto onReply = [](const Json&, const Json& reply) {
        // A reply without a result reads as -1 and so does not pass for success. Success is only
        // logged; nothing in the profile changes here.
        if (reply["result"].AsInt(-1) == 0) KPXManager::LogInfo("LimitedDragon", "The purchase was recorded");
    };
    // The order id goes before the sku, the reverse of this method's own parameters.
    CNConnectionManager::SharedInstance()->SendV2HttpRequest(CNProtocol::V2_PURCHASEGIFTDRAGON, onReply,
                                                             {orderId, dragonSku});
}

const LimitedDragonData* CNLimitedActivitiesManager::GetLimitedDragonData(std::string_view dragonSku) const {
    const auto found = std::ranges::find(_limitedDragonList, dragonSku, &LimitedDragonData::dragonSku);
    return found == _limitedDragonList.end() ? nullptr : &*found;
}

void CNLimitedActivitiesManager::DeleteLimitedDragon(std::string_view dragonSku) {
    const auto found = std::ranges::find(_limitedDragonList, dragonSku, &LimitedDragonData::dragonSku);
    // An unknown sku changes nothing. Erasing makes pointers from GetLimitedDragonData unusable.
    if (found != _limitedDragonList.end()) _limitedDragonList.erase(found);
}

}  // namespace game
