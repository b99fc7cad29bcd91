/*
 * Holds what the kinds of reward share: the conversions between skus and enums, the bonus
 * arithmetic, the saved form and the steps of being collected. `Collect` is the fixed frame around
 * a subclass's `DoCollect`: leave the stack, grant, request a save. What `ToJson` writes is read
 * back by `CreateFromJson`, so the keys of both must agree.
 */
#include "game/meta/rewards/Reward.h"

#include "engine/base/Strings.h"
#include "game/meta/roster/DragonTier.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UsersManager.h"

namespace game::Metagame {

namespace {

// In the order of `Rarity`, since the position is the value: "epic" is at 2, which is EPIC.
constexpr std::array<std::string_view, 4> RARITY_SKUS = {"common", "rare", "epic", "baby"};

}  // namespace

Reward::Reward(std::string_view type, std::string_view source)
    : m_type(type), m_source(source), m_currency(Currency::NONE) {}

Rarity Reward::SkuToRarity(std::string_view sku) {
    const auto found = std::ranges::find(RARITY_SKUS, sku);
    return found == RARITY_SKUS.end() ? Rarity::UNKNOWN : static_cast<Rarity>(found - RARITY_SKUS.begin());
}

std::string Reward::RarityToSku(Rarity rarity) {
    // UNKNOWN, being -1, wraps to a huge index, so the one bound check catches it as well as
    // COUNT, and both give an empty string.
    const auto index = static_cast<size_t>(rarity);
    return index < RARITY_SKUS.size() ? std::string(RARITY_SKUS[index]) : std::string();
}

DragonTier Reward::SkuToDragonTier(std::string_view sku) {
    for (int tier = 0; tier <= static_cast<int>(DragonTier::TIER_6); ++tier) {
        if (Strings::EqualsIgnoringCase(sku, DragonTierToSku(DragonTier{tier}))) return DragonTier{tier};
    }
    return DragonTier::TIER_0;
}

std::string Reward::DragonTierToSku(DragonTier tier) {
    if (tier < DragonTier::TIER_0 || tier > DragonTier::TIER_6) return {};
    return fmt::format("tier_{}", static_cast<int>(tier));
}

// The bonus is rounded down: 15 with 10 percent has a bonus of 1.5, which counts as 1 and gives
// 16.
int64_t Reward::amount() const {
    return m_amount + Math::ToLong(std::floor(m_bonusPercentage * static_cast<float>(m_amount) / 100.f));
}

void Reward::Collect() {
    const RewardPtr self = shared_from_this();  // the stack may be its only owner
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Only the top of the stack is popped, so a reward inside a bundle, or one never pushed, is
    // granted without disturbing what waits there.
    if (!user->rewardStack().empty() && user->rewardStack().back() == self) user->PopReward();

    if (m_replacement) {
        // Goes through the whole of `Collect`, so a replacement may itself have been replaced.
        m_replacement->Collect();
    } else {
        DoCollect();
    }
    // Comes after both the pop and the grant, so that the request covers the two together.
    PersistenceFacade::instance()->Save_Request(true);
}

std::string Reward::NameTID(std::string_view generic, bool plural) const {
    return (m_def ? m_def->Get("tidName") : std::string(generic)) + (plural ? "_PLURAL" : "");
}

std::string Reward::ToString() const {
    return fmt::format("[{}{}{}: {}]", m_type, m_sku.empty() ? "" : " ", m_sku, m_amount);
}

// The amount is saved with the bonus already in it, and the percentage is not: 100 with 20 percent
// is written as "120" and loads as a plain 120.
Json Reward::ToJson() const {
    Json json = Json::Object({{"type", m_type}});
    if (!m_sku.empty()) json.Set("sku", m_sku);
    return json.Set("amount", std::to_string(amount())).Set("source", m_source);
}

}  // namespace game::Metagame
