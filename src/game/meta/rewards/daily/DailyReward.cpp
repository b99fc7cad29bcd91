/*
 * Makes one day's reward from its definition rows, pays it out and saves it. InitFromDefs picks
 * the main row and keeps the rest as replacements, which Collect tries if the player can't use the
 * main reward. LoadData restores the reward from the record itself, and looks up the rows only for
 * replacements, tracking and change checks.
 */
#include "game/meta/rewards/daily/DailyReward.h"

#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/RewardCurrency.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UsersManager.h"

namespace game {

using PersistenceUtils::SafeParse;
using PersistenceUtils::SafeToString;

RewardPtr DailyReward::CreateRewardFromDef(const Definition& def) {
    Metagame::Reward::Data data{def->Get("type"), def->Get("rewardSku"), def->GetAsLong("amount")};
    // Only soft currency is scaled, and this happens when the reward is made, so a dragon gained
    // later in the week doesn't raise a reward already built.
    if (data.typeCode == Metagame::RewardSoftCurrency::TYPE_CODE) data.amount = ScaleByMaxDragonOwned(data.amount);
    return Metagame::Reward::CreateFromData(data, ECONOMY_GROUP);
}

int64_t DailyReward::ScaleByMaxDragonOwned(int64_t amount) {
    return Metagame::RewardSoftCurrency::ScaleByMaxDragonOwned(amount, DefinitionsCategory::DAILY_REWARD_MODIFIERS,
                                                               "dailyRewardsSCRewardMultiplier");
}

void DailyReward::InitFromDefs(std::vector<Definition> defs) {
    Reset();
    // With no rows the day stays without a reward, which DailyRewardsSequence::ValidateRewards
    // reports as invalid.
    if (defs.empty()) return;

    // With priorities 2, 0 and 1, the row of 0 gives the reward, and those of 1 and 2 stand by in
    // that order. Ties keep the order in which the rows came.
    std::ranges::stable_sort(defs, {}, [](const Definition& def) { return def->GetAsFloat("priority"); });
    sourceDef = defs.front();
    replacementDefs.assign(defs.begin() + 1, defs.end());
    customizationID = GenerateCustomizationID();
    reward = CreateRewardFromDef(sourceDef);
}

bool DailyReward::canBeDoubled() const {
    // The cast gives null for other kinds of reward and also for a day with none, so both answer
    // false.
    return dynamic_cast<const Metagame::RewardCurrency*>(reward.get());
}

void DailyReward::Collect(float multiplier) {
    if (!reward) return;
    if (multiplier > 1.f && !multiplied) {
        // The bonus is what comes on top of the plain amount: a multiplier of 2 gives 100 percent
        // and 1.5 gives 50. The multiplied flag keeps it from being set twice.
        reward->setBonusPercentage((multiplier - 1.f) * 100.f);
        multiplied = true;
    }

    if (reward->CheckReplacement()) {
        for (const Definition& def : replacementDefs) {
            const RewardPtr other = CreateRewardFromDef(def);
            // Passes over stand-bys that would themselves need replacing. If none is left, the
            // reward is pushed without one of these rows.
            if (!other || other->CheckReplacement()) continue;
            reward->SetReplacement(other);
            break;
        }
    }
    UsersManager::currentUser()->PushReward(reward);
    collected = true;
}

std::string DailyReward::GenerateCustomizationID() const {
    std::string id = sourceDef ? std::to_string(sourceDef->customizationCode()) : "";
    // The codes are joined in row order, the main row first, so codes 4, 0 and 7 give "407". A
    // change in the order of the rows can therefore change the result too.
    for (const Definition& def : replacementDefs) id += std::to_string(def->customizationCode());
    return id;
}

void DailyReward::LoadData(const Json& record, std::string_view category) {
    const auto rules = DefinitionsManager::SharedInstance();
    Reset();
    sourceDef = rules->GetDefinition(category, record["sourceSku"].AsString());
    reward = Metagame::Reward::CreateFromJson(record, ECONOMY_GROUP, {});
    for (const Json& sku : record["replacements"].items()) {
        // Replacements whose row has left the rules are dropped.
        if (Definition def = rules->GetDefinition(category, sku.AsString())) replacementDefs.push_back(std::move(def));
    }
    // A record without the ID takes the one of the current rows, so it doesn't count as changed at
    // the next rules update.
    customizationID = record["customizationID"].AsString(GenerateCustomizationID());
    collected = SafeParse<bool>(record["collected"]);
    multiplied = SafeParse<bool>(record["doubled"]);
}

Json DailyReward::SaveData() const {
    Json record = reward ? reward->ToJson() : Json::Object();
    if (sourceDef) record.Set("sourceSku", sourceDef->sku());
    for (const Definition& def : replacementDefs) record.EnsureArray("replacements").Add(def->sku());
    return record.Set("customizationID", customizationID.empty() ? GenerateCustomizationID() : customizationID)
        .Set("collected", SafeToString(collected))
        .Set("doubled", SafeToString(multiplied));
}

}  // namespace game
