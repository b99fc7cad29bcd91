/*
 * Turns amounts of currency into rewards that credit the current user when collected. The three
 * concrete classes only fix the type code and the currency, and the base class does the clamping,
 * saving and granting. Scaling by the biggest dragon is a separate static step: no constructor
 * applies it, so a producer that wants it must scale the amount before it makes the reward.
 */
#include "game/meta/rewards/RewardCurrency.h"

#include "game/analytics/GVTrackingManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/UsersManager.h"

namespace game::Metagame {

namespace {

// Amounts up to 2 are COMMON, 3 and 4 are RARE, and 5 or more are EPIC.
Rarity RarityOfFragments(int64_t amount) {
    constexpr int RARE_FROM = 3;
    constexpr int EPIC_FROM = 5;
    return amount >= EPIC_FROM ? Rarity::EPIC : amount >= RARE_FROM ? Rarity::RARE : Rarity::COMMON;
}

}  // namespace

RewardCurrency::RewardCurrency(std::string_view type, Currency currency, int64_t amount, Rarity rarity,
                               EEconomyGroup economyGroup, std::string_view source)
    : Reward(type, source), m_economyGroup(economyGroup) {
    m_currency = currency;
    // A negative amount becomes 0, so that collecting can't take currency away.
    m_amount = std::max<int64_t>(amount, 0);
    m_rarity = rarity;
}

Json RewardCurrency::ToJson() const {
    // `CreateFromJson` with one argument reads this key back to restore the group.
    return Reward::ToJson().Set("economyGroup", GVTrackingManager::EconomyGroupToString(m_economyGroup));
}

void RewardCurrency::DoCollect() {
    UsersManager::currentUser()->EarnCurrency(m_currency, amount(), false, m_economyGroup);
}

RewardSoftCurrency::RewardSoftCurrency(int64_t amount, Rarity rarity, EEconomyGroup economyGroup,
                                       std::string_view source)
    : RewardCurrency(TYPE_CODE, Currency::SOFT, amount, rarity, economyGroup, source) {}

int64_t RewardSoftCurrency::ScaleByMaxDragonOwned(int64_t amount) {
    return ScaleByMaxDragonOwned(amount, DefinitionsCategory::MISSION_MODIFIERS, "missionSCRewardMultiplier");
}

// The amount comes back unchanged when no dragon is owned or the table has no row for it, and a
// row without the property counts as a factor of 1.
int64_t RewardSoftCurrency::ScaleByMaxDragonOwned(int64_t amount, std::string_view category,
                                                  std::string_view property) {
    const auto dragon = DragonManager::biggestOwnedDragon();
    if (!dragon) return amount;
    const Definition row =
        DefinitionsManager::SharedInstance()->GetDefinitionByVariable(category, "dragonSku", dragon->sku());
    // Rounds to the nearest whole number, with halves going to the even one in the default
    // rounding mode: 3 coins by 1.5 are 4.5 and give 4, while 5 by 1.5 are 7.5 and give 8.
    return row ? Math::ToLong(std::nearbyint(static_cast<float>(amount) * row->GetAsFloat(property, 1.f))) : amount;
}

RewardHardCurrency::RewardHardCurrency(int64_t amount, Rarity rarity, EEconomyGroup economyGroup,
                                       std::string_view source)
    : RewardCurrency(TYPE_CODE, Currency::HARD, amount, rarity, economyGroup, source) {}

RewardGoldenFragments::RewardGoldenFragments(int64_t amount, EEconomyGroup economyGroup, std::string_view source)
    : RewardCurrency(TYPE_CODE, Currency::GOLDEN_FRAGMENTS, amount, RarityOfFragments(amount), economyGroup, source) {}

}  // namespace game::Metagame
