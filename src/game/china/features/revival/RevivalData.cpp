/*
 * Holds the rules for two kinds of progress: chapters, which step through main missions one at a
 * time, and discoveries, which run against a clock and pay drawn rewards. A mission report is
 * matched by `Accepts` and added up by `Count`. A discovery stores its draws as indexes, with -1
 * for not drawn, and the getters turn them into rewards or a skin. The two kinds meet in
 * `buffAmount`, which reads the last completed chapter from the manager.
 */
#include "game/china/features/revival/RevivalData.h"

#include "engine/base/Math.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/FeatureData.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"

namespace game::KPX {

// Progress such as `currentCount`, `mainMissionId` and `startDiscoverTime` is not listed in these
// descriptions.
DESCRIBE(RewardData, type, amount, icon, rate)
DESCRIBE(MainMissionData, id, title, desc, icon, hint, type, dragonCondition, extraCondition, targetCount, reward)
DESCRIBE(ChapterData, id, title, icon, completeTitle, completeDesc, completeIcon, discoverybuff, missionList)
DESCRIBE(MissionData, id, dailyMax, unlockConditions, baseRewardConditions, title, desc, hint, time,
         specialRewardConditions, baseReward, specialReward)
DESCRIBE(DiscoveryMissonData, refreshTime, maxDiscovery, maxAdsDiscovery, missionList)
DESCRIBE(DragonRevivalData, enable, minConditionDragon, chapterList, discoveryMissons)

namespace {

/// The 2 of "league_2".
std::optional<int> LeagueNumber(std::string_view sku) {
    const std::vector<std::string> pieces = Strings::Split(sku, '_');
    return pieces.size() > 1 ? Numbers::ParseInt(pieces[1]) : std::nullopt;
}

/// When the rates leave the roll uncovered, the previous choice stays, or failing that the first reward is taken.
int Draw(const std::vector<RewardData>& rewards, int highestRoll, int previous) {
    // Rates add up as percentages: 0.5 and 0.25 give rolls 1 to 50 to the first reward, 51 to 75
    // to the second, and leave 80 uncovered.
    const auto roll = static_cast<float>(Random::Range(1, highestRoll + 1));
    float covered = 0.f;
    for (int i = 0; i < std::ssize(rewards); ++i) {
        covered += rewards[i].rate * 100.f;
        if (roll <= covered) return i;
    }
    // An empty list also gives 0, so an index of 0 does not prove that there is a reward.
    return ElementAt(rewards, previous) ? previous : 0;
}

}  // namespace

int RewardData::buffAmount() const {
    const ChapterData* completed = KPXDragonRevivalManager::instance()->previousCompletedChapterData();
    if (!completed || type == "Eggs") return amount;
    // The bonus rounds up: 10 with a buff of 0.25 pays 13.
    return amount + Math::ToInt(std::ceil(completed->discoverybuff * static_cast<float>(amount)));
}

bool MainMissionData::Accepts(std::string_view extra, std::string_view extraNumber) const {
    if (extraCondition.empty()) return true;
    if (type == MainMissionType::LEGEND_LEAGUE) {
        const std::optional<int> league = LeagueNumber(extra);
        const std::optional<int> wanted = LeagueNumber(extraCondition.front());
        // A higher league passes whatever its number; the same league needs a number no greater
        // than the one asked. With "league_2" and "3", "league_3" passes, and "league_2" passes at
        // 3 but not at 4.
        return league > wanted ||
               (league == wanted && Numbers::ParseInt(extraNumber) <= Numbers::ParseInt(extraCondition.back()));
    }
    if (type == MainMissionType::DISCOVER) {
        // A single condition is compared with the number alone, a pair with both values.
        if (extraCondition.size() == 1) return extraNumber == extraCondition[0];
        return extra == extraCondition[0] && extraNumber == extraCondition[1];
    }
    return std::ranges::count(extraCondition, extra) > 0;
}

void MainMissionData::Count(int progress) {
    // These two report a total, which replaces the count instead of adding to it.
    if (type == MainMissionType::DRAGON_LEVELUP || type == MainMissionType::COLLECT_PET) {
        // A single game's score below the target adds nothing, so several weak games cannot add up
        // to it.
        currentCount = progress;
    } else if (type != MainMissionType::SINGLE_GAME_SCORE || progress >= targetCount) {
        // The sum is made in 64 bits and capped, so it cannot overflow.
        currentCount = static_cast<int>(std::min<int64_t>(int64_t{currentCount} + progress, INT_MAX));
    }
}

MainMissionData* ChapterData::currentMainMissionData() {
    // Looks up by id, not position. `Reset` and `IsLastMission` rely on ids that run from 0
    // without gaps.
    const auto found = std::ranges::find(missionList, mainMissionId, &MainMissionData::id);
    return found == missionList.end() ? nullptr : &*found;
}

MainMissionData* ChapterData::NextMissionData() {
    // The id moves on even past the last mission, and the lookup then gives null until `Reset`.
    ++mainMissionId;
    return currentMainMissionData();
}

void ChapterData::Reset() {
    mainMissionId = 0;
    for (MainMissionData& mission : missionList) mission.currentCount = 0;
}

const RewardData* MissionData::currentBaseRewardData() const {
    return ElementAt(baseReward, baseRewardIndex);
}

const RewardData* MissionData::currentSpecialRewardData() const {
    return ElementAt(specialReward, specialRewardIndex);
}

std::string MissionData::specialRewardCondition() const {
    const std::string* skin = ElementAt(specialRewardConditions, specialConditionIndex);
    return skin ? *skin : "";
}

void MissionData::GenerateBaseRewardData() {
    baseRewardIndex = Draw(baseReward, 99, baseRewardIndex);
}

void MissionData::GenerateSpecialRewardData() {
    specialRewardIndex = Draw(specialReward, 100, specialRewardIndex);
}

void MissionData::RandomSpecialRewardCondition() {
    if (specialConditionIndex == -1 && !specialRewardConditions.empty())
        specialConditionIndex = Random::Index(specialRewardConditions);
}

bool MissionData::CheckHasDiscoverComplete() const {
    // Without the first test an idle discovery, whose start is 0, would count as long finished.
    return startDiscoverTime >= 1 && ChinaClock::Now() - startDiscoverTime >= time;
}

void MissionData::DailyRefresh() {
    // A running discovery keeps its skin over the turn of the day; an idle one can draw a new one.
    if (startDiscoverTime < 1) specialConditionIndex = -1;
    currentDiscoverCount = 0;
}

void MissionData::Reset() {
    startDiscoverTime = 0;
    specialConditionComplete = false;
    currentDiscoverCount = 0;
    discoveringDragon.clear();
    specialConditionIndex = baseRewardIndex = specialRewardIndex = -1;
}

}  // namespace game::KPX
