/*
 * Keeps one record per challenge sku and converts the lot to and from JSON. Getters go through
 * Read, which returns a copy or a blank record and adds nothing, while changes go through
 * GetBonusLevelDataBySku, which creates what is missing. Load begins with Reset, so loaded data
 * replaces the old records instead of merging with them.
 */
#include "game/bosses/BonusLevelChallenges.h"

#include "game/profile/PersistenceUtils.h"

namespace game {

using PersistenceUtils::SafeToString;

BonusLevelData BonusLevelChallenges::Read(std::string_view challengeSku) const {
    const Shared<BonusLevelData> record = m_bonusLevelData.Get(challengeSku);
    return record ? *record : BonusLevelData();
}

// The member pointer picks the field to add up, so both totals share this loop.
int BonusLevelChallenges::Total(int BonusLevelData::* field) const {
    int total = 0;
    for (const auto& [sku, record] : m_bonusLevelData) total += (*record).*field;
    return total;
}

// The caller shares the stored record, so its changes show up here until Reset or Load drops that
// record from the map.
Shared<BonusLevelData> BonusLevelChallenges::GetBonusLevelDataBySku(std::string_view challengeSku) {
    Shared<BonusLevelData>& record = m_bonusLevelData[challengeSku];
    if (!record) record = std::make_shared<BonusLevelData>();
    return record;
}

void BonusLevelChallenges::AddBonusLevelEarnedStars(std::string_view challengeSku, int earnedStars) {
    // With 5 stars earned, a run of 3 leaves 5 and a run of 7 makes it 7.
    SetBonusLevelEarnedStars(challengeSku, std::max(earnedStars, GetBonusLevelEarnedStars(challengeSku)));
}

void BonusLevelChallenges::SetBonusLevelEarnedStars(std::string_view challengeSku, int earnedStars) {
    // This must be asked before the next line, which adds the record and would make the sku always
    // present.
    const bool isFirstResult = !m_bonusLevelData.contains(challengeSku);
    const Shared<BonusLevelData> record = GetBonusLevelDataBySku(challengeSku);
    record->earnedStars = earnedStars;
    if (isFirstResult) record->maxStarCollected = earnedStars;
}

void BonusLevelChallenges::IncreaseBonusLevelUnlockCounter(std::string_view challengeSku) {
    ++GetBonusLevelDataBySku(challengeSku)->unlockCounter;
}

void BonusLevelChallenges::Reset() {
    m_bonusLevelData.clear();
    trackingData = {};
}

void BonusLevelChallenges::Load(const Json& data) {
    Reset();
    // Entries without a sku are dropped, and of two with the same sku the later one wins.
    for (const Json& record : data["bonusChallenges"].items()) {
        const std::string sku = record["sku"].AsString();
        if (sku.empty()) continue;
        *GetBonusLevelDataBySku(sku) = {.earnedStars = record["earnedStars"].AsInt(),
                                        .maxStarCollected = record["maxStarCollected"].AsInt(),
                                        .unlockCounter = record["unlockCounter"].AsInt()};
    }
    const Json tracking = data["bonusLevelTracking"];
    trackingData = {tracking["rewardUnlockCounter"].AsInt(), tracking["lastChallengeSku"].AsString()};
}

Json BonusLevelChallenges::Save() const {
    Json data = Json::Object();
    for (const auto& [sku, record] : m_bonusLevelData) {
        // The array is made inside the loop, so a profile without records has no such key.
        data.EnsureArray("bonusChallenges")
            .Add(Json::Object({{"sku", sku},
                               {"earnedStars", SafeToString(record->earnedStars)},
                               {"unlockCounter", SafeToString(record->unlockCounter)},
                               {"maxStarCollected", SafeToString(record->maxStarCollected)}}));
    }
    Json tracking = Json::Object({{"rewardUnlockCounter", SafeToString(trackingData.rewardUnlockCounter)}});
    if (!trackingData.lastChallengeSku.empty()) tracking.Set("lastChallengeSku", trackingData.lastChallengeSku);
    return data.Set("bonusLevelTracking", tracking);
}

}  // namespace game
