/*
 * Runs a daily lottery: a draw copies a wheel slot from the config into a list, where it waits to
 * be bought, claimed or swept away when the day turns. The drawn offer and the bought flag live in
 * these copies, which callers share by pointer, so the config's slots stay as loaded. The number
 * of draws made today picks the price of the next one. InitConfig must run before the save is
 * read, since saved packages are looked up in the config by their id.
 */
#include "game/china/features/offers/KPXRandomPackageManager.h"

#include "engine/reflect/Describe.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/FeatureData.h"
#include "game/china/platform/KPXManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(CanyonCostData, type, price, oldPrice, discount)
DESCRIBE(CanyonConditionData, packageName, dragon, icon, desc, price, oldPrice, discount, rate)
DESCRIBE(CanyonPackageData, id, type, amount, icon, title, rate, conditions)
DESCRIBE(RandomPackConfig, refreshTime, costs, packages)

const CanyonConditionData* CanyonPackageData::currentCondition() const {
    // An index of -1, as in a fresh or reset package, gives none.
    return ElementAt(conditions, conditionIndex);
}

void CanyonPackageData::Reset() {
    conditionIndex = -1;
    hasBuy = false;
}

void KPXRandomPackageManager::InitConfig() {
    m_config = LoadFeatureConfig<RandomPackConfig>(CONFIG_PATH);
    m_CurrentPackageList.clear();
    isFirstLottery = true;
    needReopenUI = false;
}

void KPXRandomPackageManager::OnUpdate() {
    // A refresh time below 1 means that no day is running yet; reading the save starts one.
    if (m_lastRefreshTime < 1 || !ChinaClock::IsKnown() || !ChinaClock::IsNewDay(m_lastRefreshTime, refreshTime()))
        return;
    Reset();
    // Must follow Reset, which sets the time to 0. Left at 0, it would make the check above return
    // on every later update.
    m_lastRefreshTime = ChinaClock::Now();
    PersistenceFacade::instance()->Save_Request();
}

bool KPXRandomPackageManager::IsActive() const {
    return ChinaClock::IsKnown() && ChinaClock::IsLongWeekend() &&
           UsersManager::currentUser()->gamesPlayed() >= ENABLE_GAMEROUND;
}

int64_t KPXRandomPackageManager::leftRefreshTime() const {
    const DateTime now = ChinaClock::LocalNow();
    // Counts from now to tomorrow's midnight plus the refresh hour: with hour 5, at 22:00 that is
    // 7 hours, or 25200 seconds.
    return static_cast<int64_t>((now.date().AddDays(1).AddHours(refreshTime()) - now).totalSeconds());
}

const CanyonPackageData* KPXRandomPackageManager::GetRandomPackageData(int id) const {
    const auto found = std::ranges::find(m_config.packages, id, &CanyonPackageData::id);
    return found == m_config.packages.end() ? nullptr : &*found;
}

int KPXRandomPackageManager::totalFreeCount() const {
    // The free draws are those priced 0. freeCount subtracts every draw made from this number, so
    // the zero prices have to stand first in the list.
    return static_cast<int>(std::ranges::count(m_config.costs, 0, &CanyonCostData::price));
}

const CanyonCostData* KPXRandomPackageManager::currentCostData() const {
    // The count of draws made is also the index of the next one: after two draws, the third entry
    // applies.
    return ElementAt(m_config.costs, m_CurLotteryCount);
}

auto KPXRandomPackageManager::AddRandomPackage(const CanyonPackageData& data, int condition) -> Package {
    const Package drawn = std::make_shared<CanyonPackageData>(data);
    drawn->conditionIndex = condition;
    // A package without offers has nothing to buy, so it counts as bought from the start. One with
    // offers waits for HasBuyRandomPackage.
    drawn->hasBuy = drawn->CanFreeClaim();
    m_CurrentPackageList.insert(m_CurrentPackageList.begin(), drawn);
    ++m_CurLotteryCount;
    const CanyonConditionData* offer = drawn->currentCondition();
    KPXManager::LogInfo("AddRandomPackage", offer ? fmt::format("{} {}", condition, offer->dragon) : drawn->type);
    return drawn;
}

bool KPXRandomPackageManager::HasUnClaimedPackageReward() const {
    return std::ranges::any_of(m_CurrentPackageList,
                               [](const Package& package) { return package->hasBuy || package->CanFreeClaim(); });
}

void KPXRandomPackageManager::HasBuyRandomPackage(Package data) {
    data->hasBuy = true;
    // The bought flag is set before this sweep, which would otherwise remove the very package just
    // paid for. Other unbought offers of the same dragon go.
    if (const CanyonConditionData* offer = data->currentCondition()) RemovePackageIfDragonUnlock(offer->dragon);
}

void KPXRandomPackageManager::RemovePackageIfDragonUnlock(std::string_view dragon) {
    std::erase_if(m_CurrentPackageList, [&](const Package& package) {
        // Plain currency packages have no current offer and so stay in the list.
        return !package->hasBuy && package->currentCondition() && package->currentCondition()->dragon == dragon;
    });
}

auto KPXRandomPackageManager::GetRandomPackageForReplacement(std::string_view packageName) const -> Package {
    // New draws go in at the head, so the latest one wins when two packages offer the same
    // product.
    for (const Package& package : m_CurrentPackageList) {
        if (package->currentCondition() && package->currentCondition()->packageName == packageName) return package;
    }
    return nullptr;
}

void KPXRandomPackageManager::ClaimRandomPackageReward(Package data) {
    data->Reset();
    // The pointer is taken by value, so the package outlives its removal even if the caller passed
    // the list's own element.
    std::erase(m_CurrentPackageList, data);
}

void KPXRandomPackageManager::ProcessRandomPackageSavedData(std::string_view json) {
    const Json saved = Json::Parse(json);
    m_CurLotteryCount = saved["curLotteryCount"].AsInt();
    m_lastRefreshTime = saved["lastRefreshTime"].AsLong();
    if (m_lastRefreshTime < 1) m_lastRefreshTime = ChinaClock::Now();
    isFirstLottery = saved["isFirstLottery"].AsBool();

    m_CurrentPackageList.clear();
    for (size_t i = 0; i < saved["packageList"].size(); ++i) {
        const Json entry = saved["packageList"][std::to_string(i)];
        // The save holds just the id, the offer and the flag; amounts and offers come from the
        // config. A package whose id is gone from the config is dropped.
        const CanyonPackageData* slot = GetRandomPackageData(entry["id"].AsInt(-1));
        if (!slot) continue;
        const Package& package = m_CurrentPackageList.emplace_back(std::make_shared<CanyonPackageData>(*slot));
        package->conditionIndex = entry["conditionIndex"].AsInt(-1);
        package->hasBuy = entry["hasBuy"].AsBool();
    }
}

std::string KPXRandomPackageManager::randomPackageDataToJson() const {
    const auto save = [](const Package& package) {
        return Json::Object(
            {{"id", package->id}, {"conditionIndex", package->conditionIndex}, {"hasBuy", package->hasBuy}});
    };
    const Json saved = Json::Object({
        {"isFirstLottery", isFirstLottery},
        {"curLotteryCount", m_CurLotteryCount},
        {"lastRefreshTime", m_lastRefreshTime},
        {"packageList", SaveByPosition(m_CurrentPackageList, save)},
    });
    return saved.ToString();
}

void KPXRandomPackageManager::Reset() {
    m_CurLotteryCount = 0;
    m_lastRefreshTime = 0;
    isFirstLottery = true;
    // Callers may still hold these packages, so they are reset before the list lets go of them.
    for (const Package& package : m_CurrentPackageList) package->Reset();
    m_CurrentPackageList.clear();
}

}  // namespace game
