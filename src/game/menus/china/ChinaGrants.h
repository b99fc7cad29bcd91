#pragma once

// How the China popups give what was paid for: each claims the order first and grants through the shop's one table of
// goods, so that an order is delivered once whichever popup, open or not, hears of it.

#include "game/analytics/TrackingEnums.h"
#include "game/shop/ShopGrants.h"

namespace game::ChinaGrants {

/// Whether the product's goods can be given now: it has a row that gives something, and the gift it names, if any,
/// is there to give. An order that cannot be given now waits for a later delivery.
bool CanGrant(std::string_view sku);

/// Claims the paid order that is on offer and gives its goods. Not granted if there was no order to claim or nothing
/// to give. Currencies are earned in `group`, or in the row's own group when it is UNKNOWN; with `happyHour`, gems take
/// the happy hour's extra when it affects the pack.
ShopGrants::Granted ClaimAndGrant(std::string_view sku, const std::string& orderId = {},
                                  EEconomyGroup group = EEconomyGroup::UNKNOWN, bool happyHour = false);

/// The goods as the China reward popup lists them, in the row's order: gems, coins, fragments, dragons and pets, and
/// the current gift of a gift chain. Goods that the popup cannot show (cards, the map, preferences) have no entry.
/// Taken before the grant, since a gift chain moves on when it is given.
std::vector<std::pair<std::string, int>> RewardsOf(std::string_view sku);

/// Opens the China reward popup on what a product gave, as `RewardsOf` listed it; nothing when it is empty.
void ShowRewards(const std::vector<std::pair<std::string, int>>& rewards);

/// The dragon among the goods, if any.
std::string DragonOf(std::string_view sku);

/// The skin that the dragon among the goods wears once it is given: the one the product puts on it, or else the
/// dragon's own. None without a dragon, or for a dragon that the rules do not hold.
Definition SkinWornOf(std::string_view sku);

/// Shows a dragon that was just given on the dragon selection, and dresses the preview in its skin a second later.
void ShowNewDragon(const std::string& dragonSku);

}  // namespace game::ChinaGrants
