/*
 * Turns reward lines into rewards and keeps the last generated list in one static vector.
 * `GenerateRewards` refills it line by line, either as written or resolved against what the player
 * owns, and `PushRewards` then hands that list to the current user, so it has to be generated
 * first.
 */
#include "game/bosses/BossRewards.h"

#include "engine/base/Numbers.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/RewardItems.h"
#include "game/profile/UsersManager.h"

namespace game {

namespace {

constexpr std::string_view SOURCE = "boss";

std::string Value(const Definition& line, std::string_view property) {
    const std::string value = line->Get(property);
    // A dash marks an empty cell in these lines.
    return value == "-" ? "" : value;
}

Metagame::Reward::Data DataOf(const Definition& line) {
    return {.typeCode = Value(line, "type"),
            .sku = Value(line, "itemSku"),
            .amount = line->GetAsInt("quantity"),
            .rarity = Metagame::Reward::SkuToRarity(Value(line, "rarity")),
            .minTier = Metagame::Reward::SkuToDragonTier(Value(line, "minTier"))};
}

RewardPtr Create(const Metagame::Reward::Data& data) {
    return Metagame::Reward::CreateFromData(data, EEconomyGroup::REWARD_BOSS, SOURCE);
}

RewardPtr CreateNonDuplicated(const Definition& line, std::string_view source) {
    Metagame::Reward::Data data = DataOf(line);
    // The line's own sku is set aside: the reward is asked to pick something not owned, and the
    // sku it settled on goes into the final reward.
    data.sku = Metagame::Reward::NOT_OWNED;
    data.amount = 1;
    const RewardPtr choice = Metagame::Reward::CreateFromData(data, EEconomyGroup::REWARD_BOSS, source);
    const bool found = choice && choice->Unpack();
    if (choice) data.sku = choice->sku();
    if (found) return Create(data);

    // A count that cannot be parsed becomes 0 gems.
    const int64_t gems = Numbers::ParseLong(line->Get("alternativePC")).value_or(0);
    const bool showsOwnedPet =
        choice && choice->type() == Metagame::RewardPet::TYPE_CODE && data.sku != Metagame::Reward::NOT_OWNED;
    // Without a named pet, the gems stand alone. If a pet was named though unpacking failed, it is
    // still shown, with the gems as its replacement.
    if (!showsOwnedPet) return Metagame::Reward::CreateTypeHardCurrency(gems, EEconomyGroup::REWARD_BOSS, SOURCE);

    const RewardPtr pet = Create(data);
    pet->SetReplacement(
        Metagame::Reward::CreateTypeHardCurrency(gems, EEconomyGroup::PET_DUPLICATED, SOURCE, data.rarity));
    return pet;
}

}  // namespace

bool BossRewards::GenerateRewards(std::span<const std::string> rewards, std::string_view category,
                                  std::string_view source, bool isPreview) {
    m_rewards.clear();
    bool anyLine = false;
    for (const std::string& sku : rewards) {
        const Definition line = DefinitionsManager::SharedInstance()->GetDefinition(category, sku);
        if (!line) continue;
        // Set before creation, so a line that yields no reward still counts as found.
        anyLine = true;

        const bool asWritten = isPreview || Value(line, "alternativePC").empty();
        if (RewardPtr reward = asWritten ? CreateAsWritten(line) : CreateNonDuplicated(line, source))
            m_rewards.push_back(std::move(reward));
    }
    return anyLine;
}

void BossRewards::PushRewards() {
    UsersManager::currentUser()->PushRewards(m_rewards);
}

RewardPtr BossRewards::CreateAsWritten(const Definition& line) {
    return Create(DataOf(line));
}

}  // namespace game
