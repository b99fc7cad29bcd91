/*
 * Runs the dragon hall's state: daily and weekly missions, three packages, and two exp ladders,
 * the hall and the palace. InitConfig must come first, since the saved state is laid over the
 * configured lists; only then does OnUpdate begin to turn days and weeks. Mission reports raise
 * progress, claims turn it into exp, and exp decides which ladder rewards can be listed and marked
 * as claimed. The palace and the weekly missions advance only while IsWeeklyPalaceActive holds,
 * apart from AddDragonHallExp, which feeds both ladders at any time.
 */
#include "game/china/features/hall/KPXDragonHallManager.h"

#include "game/china/features/hall/HallPurchases.h"

#include "game/china/features/ChinaClock.h"
#include "game/china/features/FeatureData.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/profile/PersistenceFacade.h"

namespace game {

namespace {

// The list points into the given vector, so that vector must not grow, shrink or be reassigned
// while the list is in use. Sorting the list leaves the vector's own order alone.
KPXDragonHallManager::Missions Listed(std::vector<HallMissionData>& missions) {
    KPXDragonHallManager::Missions list;
    for (HallMissionData& mission : missions) list.push_back(&mission);
    return list;
}

// The id is not written, so a saved entry is tied to its mission by its place in the list alone.
Json SaveMission(const HallMissionData& mission) {
    return Json::Object({{"currentCount", mission.currentCount}, {"hasClaimed", mission.hasClaimed}});
}

void LoadMission(HallMissionData& mission, const Json& saved) {
    mission.currentCount = saved["currentCount"].AsInt();
    mission.hasClaimed = saved["hasClaimed"].AsBool();
}

Json SaveLevel(const HallLevelUpData& level) {
    return Json::Object({{"hasBaseClaimed", level.hasBaseClaimed}, {"hasExtraClaimed", level.hasExtraClaimed}});
}

void LoadLevel(HallLevelUpData& level, const Json& saved) {
    level.hasBaseClaimed = saved["hasBaseClaimed"].AsBool();
    level.hasExtraClaimed = saved["hasExtraClaimed"].AsBool();
}

void SaveNow() {
    PersistenceFacade::instance()->Save_Request(true);
}

}  // namespace

// Each entry's exp is the step from the level before, so the steps are summed. With steps of 100
// and 200, 250 exp passes 100 but not 300 and gives the first entry's level. Below the first step
// the result is 0. Entries must stand in ascending order of level.
int KPXDragonHallManager::Ladder::Level() const {
    int reached = 0;
    int needed = 0;
    for (const HallLevelUpData& entry : levels) {
        needed += entry.exp;
        if (exp < needed) break;
        reached = entry.level;
    }
    return reached;
}

// Leaves lastRefreshTime alone; the caller sets it.
void KPXDragonHallManager::Ladder::Reset() {
    exp = 0;
    extraUnlocked = false;
    for (HallLevelUpData& entry : levels) entry.Reset();
}

void KPXDragonHallManager::InitConfig() {
    m_config = LoadFeatureConfig<DragonHallConfig>(CONFIG_PATH);
    m_DailyMissionList = Listed(m_config.dailyMission);
    m_WeeklyMissionList = Listed(m_config.weeklyMission);
    // The ladders take the level lists over, so from here on levels are read from m_hall and
    // m_palace, not from m_config.
    m_hall.levels = std::move(m_config.hallLevelList);
    m_palace.levels = std::move(m_config.palaceLevelList);
}

void KPXDragonHallManager::OnUpdate() {
    // Before the save is loaded the refresh times are not the player's, and without a known clock
    // there is nothing to compare them with.
    if (!m_HasLoadSaveData || !ChinaClock::IsKnown()) return;
    bool refreshed = false;
    if (ChinaClock::IsNewDay(m_lastDailyRefreshTime, refreshTime())) {
        for (HallMissionData& mission : m_config.dailyMission) mission.Reset();
        m_lastDailyRefreshTime = ChinaClock::Now();
        refreshed = true;
    }
    // Hall and palace keep separate refresh times, so one can turn its week without the other.
    for (const bool isDragonHall : {true, false}) {
        int64_t& last = ladder(isDragonHall).lastRefreshTime;
        if (!KPXTool::CheckNeedRefreshByTime(CNConnectionManager::GetDT(last), ChinaClock::LocalNow(),
                                             DayOfWeek::Monday, refreshTime()))
            continue;
        ResetWeek(isDragonHall);
        last = ChinaClock::Now();
        refreshed = true;
    }
    if (refreshed) SaveNow();
}

// The packages start over with either ladder, the weekly missions only with the palace.
void KPXDragonHallManager::ResetWeek(bool isDragonHall) {
    ladder(isDragonHall).Reset();
    for (const auto& [key, package] : packages()) package->Reset();
    if (isDragonHall) return;
    for (HallMissionData& mission : m_config.weeklyMission) mission.Reset();
}

bool KPXDragonHallManager::IsWeeklyPalaceActive() const {
    const DateTime now = ChinaClock::LocalNow();
    // The hours of Monday before the refresh still belong to the old week. With a refresh at 5,
    // Monday 04:59 passes this test and 05:00 does not.
    return ChinaClock::IsLongWeekend() || (now.dayOfWeek() == DayOfWeek::Monday && now.hour() < refreshTime());
}

int64_t KPXDragonHallManager::weeklyPalaceLeftRefreshTime() const {
    // Shifting the clock back by the refresh hour lets the week end at midnight. With a refresh at
    // 5, Monday 04:00 becomes Sunday 23:00; Sunday is six days after Monday, so the end is one day
    // on from Sunday's date, and 3600 seconds are left.
    const DateTime now = ChinaClock::LocalNow().AddHours(-refreshTime());
    const int daysSinceMonday = (static_cast<int>(now.dayOfWeek()) + 6) % 7;
    return static_cast<int64_t>((now.date().AddDays(7 - daysSinceMonday) - now).totalSeconds());
}

void KPXDragonHallManager::UpdateDragonHallMission(HallMissionType type, int count) {
    const auto report = [&](const Missions& missions) {
        for (HallMissionData* mission : missions) {
            if (mission->type == type) mission->Report(count);
        }
    };
    report(m_DailyMissionList);
    if (!IsWeeklyPalaceActive()) return;
    report(m_WeeklyMissionList);
    SaveNow();
}

// Neither checks CanClaim nor hands out the mission's reward; it only marks the claim and adds the
// exp, so the caller must do both.
void KPXDragonHallManager::ClaimDragonHallMission(HallMissionData& mission) {
    mission.hasClaimed = true;
    EarnExp(mission.rewardExp);
    SaveNow();
}

// A claimable mission comes first, then one that is open and not yet claimed, with daily ones
// before weekly ones in each search. The result points at the live mission, or is null when
// neither search finds one.
HallMissionData* KPXDragonHallManager::HasUnClaimedHallMission() const {
    Missions missions = m_DailyMissionList;
    if (IsWeeklyPalaceActive()) missions.insert(missions.end(), m_WeeklyMissionList.begin(), m_WeeklyMissionList.end());
    auto found = std::ranges::find_if(missions, &HallMissionData::CanClaim);
    if (found == missions.end()) {
        found = std::ranges::find_if(missions, [](auto* mission) { return !mission->hasClaimed && mission->IsOpen(); });
    }
    return found == missions.end() ? nullptr : *found;
}

bool KPXDragonHallManager::HasUnClaimedDailyMission() const {
    return std::ranges::any_of(m_DailyMissionList, &HallMissionData::CanClaim);
}

bool KPXDragonHallManager::HasUnClaimedWeeklyMission() const {
    return IsWeeklyPalaceActive() && std::ranges::any_of(m_WeeklyMissionList, &HallMissionData::CanClaim);
}

// The exp needed from zero to reach the level, with that level's own step included.
int KPXDragonHallManager::GetTotalHallExpWithLevel(int level, bool isDragonHall) const {
    int total = 0;
    for (const HallLevelUpData& entry : ladder(isDragonHall).levels) {
        if (entry.level <= level) total += entry.exp;
    }
    return total;
}

const HallLevelUpData& KPXDragonHallManager::HallLastLevelUpData(bool isDragonHall) const {
    const auto& levels = ladder(isDragonHall).levels;
    // On an empty ladder the index wraps round and at() throws.
    return levels.at(levels.size() - 1);
}

void KPXDragonHallManager::AddDragonHallExp(int exp) {
    m_hall.exp += exp;
    m_palace.exp += exp;
}

// Exp from missions and packages reaches the palace only while it is active, unlike in
// AddDragonHallExp.
void KPXDragonHallManager::EarnExp(int exp) {
    m_hall.exp += exp;
    if (IsWeeklyPalaceActive()) m_palace.exp += exp;
}

auto KPXDragonHallManager::UnClaimedBaseRewardList(bool isDragonHall) const -> Rewards {
    Rewards rewards;
    const int reached = ladder(isDragonHall).Level();
    for (const HallLevelUpData& entry : ladder(isDragonHall).levels) {
        if (!entry.hasBaseClaimed && entry.level <= reached) rewards.push_back(entry.baseReward);
    }
    return MergeSameRewardTypeData(rewards);
}

// Does not look at extraUnlocked, so the list also shows what an unlock would give;
// HasUnClaimedReward adds that condition.
auto KPXDragonHallManager::UnClaimedExtraRewardList(bool isDragonHall) const -> Rewards {
    Rewards rewards;
    const int reached = ladder(isDragonHall).Level();
    for (const HallLevelUpData& entry : ladder(isDragonHall).levels) {
        if (entry.hasExtraClaimed || entry.level > reached) continue;
        std::ranges::copy(entry.extraRewardList, std::back_inserter(rewards));
    }
    return MergeSameRewardTypeData(rewards);
}

// Covers the whole ladder, whatever level is reached or claimed.
auto KPXDragonHallManager::GetTotalExtraRewardList(bool isDragonHall) const -> Rewards {
    Rewards rewards;
    for (const HallLevelUpData& entry : ladder(isDragonHall).levels) {
        std::ranges::copy(entry.extraRewardList, std::back_inserter(rewards));
    }
    return MergeSameRewardTypeData(rewards);
}

// Eggs merge only when their icons match, because the icon tells which egg it is; other types
// merge by type and keep the first icon. Coins 100, Eggs 1, Coins 50 becomes Coins 150, Eggs 1.
// The sums are made on copies, so the configured rewards stay as they are.
auto KPXDragonHallManager::MergeSameRewardTypeData(const Rewards& rewards) -> Rewards {
    Rewards merged;
    for (const HallRewardData& reward : rewards) {
        const auto same = std::ranges::find_if(merged, [&](const HallRewardData& other) {
            return other.type == reward.type && (reward.type != "Eggs" || other.icon == reward.icon);
        });
        if (same == merged.end()) {
            merged.push_back(reward);
        } else {
            same->amount += reward.amount;
        }
    }
    return merged;
}

// Marks only. The rewards must be listed before this call, since afterwards the unclaimed list for
// the same track is empty.
void KPXDragonHallManager::ClaimDragonLevelUpRewards(bool isDragonHall, bool claimExtra) {
    const int reached = ladder(isDragonHall).Level();
    for (HallLevelUpData& entry : ladder(isDragonHall).levels) {
        if (entry.level <= reached) (claimExtra ? entry.hasExtraClaimed : entry.hasBaseClaimed) = true;
    }
    SaveNow();
}

bool KPXDragonHallManager::HasUnClaimedReward(bool isDragonHall) const {
    return !UnClaimedBaseRewardList(isDragonHall).empty() ||
           (ladder(isDragonHall).extraUnlocked && !UnClaimedExtraRewardList(isDragonHall).empty());
}

// These keys are also the names in the save, so a changed key loses that package's stored state.
std::array<std::pair<std::string_view, HallIAPPackage*>, 3> KPXDragonHallManager::packages() {
    return {{{"freePackage", &freeIapPackage()},
             {"smallPackage", &smallIapPackage()},
             {"normalPackage", &normalIapPackage()}}};
}

// The reset also clears hasClaimed, so a package bought again can be claimed again.
void KPXDragonHallManager::BuyDragonHallIAPPackage(HallIAPPackage& package) {
    package.Reset();
    package.hasBuy = true;
}

void KPXDragonHallManager::ClaimDragonHallIAPPackage(HallIAPPackage& package, int exp) {
    package.isBuying = false;
    package.hasClaimed = true;
    EarnExp(exp);
}

// The small package wins when both are being bought.
HallIAPPackage* KPXDragonHallManager::GetHallIapPackageForReplacement() {
    if (smallIapPackage().isBuying) return &smallIapPackage();
    return normalIapPackage().isBuying ? &normalIapPackage() : nullptr;
}

void KPXDragonHallManager::OnBuyHallProduct(bool success, const std::string& sku) {
    HallPurchases::OnBuyCNOffer(success, sku);
}

bool KPXDragonHallManager::HasUnClaimedPackageReward() const {
    const auto waits = [](const HallIAPPackage& package) { return package.hasBuy && !package.hasClaimed; };
    // The free package needs no purchase, so it counts as waiting until it is claimed.
    return !m_config.FreeHallPackage.hasClaimed || waits(m_config.SmallHallPackage) ||
           waits(m_config.NormalHallPackage);
}

void KPXDragonHallManager::ProcessDragonHallSavedData(std::string_view json) {
    const Json saved = Json::Parse(json);
    m_FirstEnter = saved["firstEnter"].AsBool();
    m_hall.exp = saved["hallExp"].AsInt();
    m_palace.exp = saved["palaceExp"].AsInt();
    m_hall.extraUnlocked = saved["extraHallUnlocked"].AsBool();
    m_palace.extraUnlocked = saved["extraPalaceUnlocked"].AsBool();
    m_lastDailyRefreshTime = saved["lastDailyRefreshTime"].AsLong();
    m_hall.lastRefreshTime = saved["lastHallRefreshTime"].AsLong();
    m_palace.lastRefreshTime = saved["lastWeeklyPalaceRefreshTime"].AsLong();
    for (const auto& [key, package] : packages()) {
        package->hasBuy = saved[key]["hasBuy"].AsBool();
        package->hasClaimed = saved[key]["hasClaimed"].AsBool();
        package->isBuying = saved[key]["isBuying"].AsBool();
    }
    // The lists must already be filled by InitConfig, as the save holds only progress and flags.
    LoadByPosition(m_config.dailyMission, saved["dailyList"], LoadMission);
    LoadByPosition(m_config.weeklyMission, saved["weeklyList"], LoadMission);
    LoadByPosition(m_hall.levels, saved["hallList"], LoadLevel);
    LoadByPosition(m_palace.levels, saved["palaceList"], LoadLevel);
    // Set last, as it lets OnUpdate start refreshing.
    m_HasLoadSaveData = true;
}

std::string KPXDragonHallManager::dragonHallDataToJson() {
    for (int64_t* time : {&m_lastDailyRefreshTime, &m_hall.lastRefreshTime, &m_palace.lastRefreshTime}) {
        // A time never set starts from now, so writing the save can change the state.
        if (*time < 1) *time = ChinaClock::Now();
    }
    std::ranges::sort(m_DailyMissionList, {}, &HallMissionData::id);
    std::ranges::sort(m_WeeklyMissionList, {}, &HallMissionData::id);

    Json saved = Json::Object({
        {"firstEnter", m_FirstEnter},
        {"hallExp", m_hall.exp},
        {"palaceExp", m_palace.exp},
        {"extraHallUnlocked", m_hall.extraUnlocked},
        {"extraPalaceUnlocked", m_palace.extraUnlocked},
        {"lastDailyRefreshTime", m_lastDailyRefreshTime},
        {"lastHallRefreshTime", m_hall.lastRefreshTime},
        {"lastWeeklyPalaceRefreshTime", m_palace.lastRefreshTime},
    });
    for (const auto& [key, package] : packages()) {
        saved.Set(key, Json::Object({{"hasBuy", package->hasBuy},
                                     {"hasClaimed", package->hasClaimed},
                                     {"isBuying", package->isBuying}}));
    }
    // Written from the configured vectors, not from the lists sorted above, so the positions match
    // on loading.
    saved.Set("dailyList", SaveByPosition(m_config.dailyMission, SaveMission));
    saved.Set("weeklyList", SaveByPosition(m_config.weeklyMission, SaveMission));
    saved.Set("hallList", SaveByPosition(m_hall.levels, SaveLevel));
    saved.Set("palaceList", SaveByPosition(m_palace.levels, SaveLevel));
    return saved.ToString();
}

// Zeroed times are filled in again at the next save. The second ResetWeek call is the one that
// also clears the weekly missions.
void KPXDragonHallManager::Reset() {
    m_FirstEnter = false;
    m_lastDailyRefreshTime = m_hall.lastRefreshTime = m_palace.lastRefreshTime = 0;
    for (HallMissionData& mission : m_config.dailyMission) mission.Reset();
    ResetWeek(true);
    ResetWeek(false);
}

}  // namespace game
