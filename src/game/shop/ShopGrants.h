#pragma once

#include "game/content/DefinitionNode.h"

namespace game {

enum class EEconomyGroup;

/// What each product of SHOP_PACKS gives, as its row's "grant" lists it: goods separated by ";", each a kind and its
/// values separated by ":".
///
/// | Kind | Gives |
/// |---|---|
/// | `hc:N`, `sc:N`, `gf:N`, `keys:N`, `real:N` | gems, coins, golden fragments, keys or a unit of money, as paid |
/// | `offer` | the OFFER_PACKS pack whose "iapSku" is this product: its items go on the reward stack |
/// | `dragon:SKU` | the dragon; `level:SKU:N` raises it to level N; `skin:SKU` owns a skin, `equip:SKU` also wears it |
/// | `skins:SKU` | every skin of a classic dragon |
/// | `pet:SKU:N` | the pet, or N more of its souls when it is owned |
/// | `card:monthly:DAYS`, `card:weekly:DAYS` | the card, bought now by the China clock; `map` unlocks the map |
/// | `petgift`, `meetupgift` | the current gift of that chain, which then moves on |
/// | `random` | the dragon valley's drawn package of this product |
/// | `hall:small`, `hall:normal` | the dragon hall's package; `hallextra:hall`, `hallextra:palace` the extra rewards |
/// | `limited:SKU` | the limited dragon, bought with the order |
/// | `pref:KEY` | the stored preference KEY, set to "ok" |
///
/// "grantGroup" names the economy group of the row's currencies (SHOP_EXCHANGE by default) and "grantInfo" the text
/// that says what was given.
namespace ShopGrants {

struct Good {
    std::string kind;
    std::string sku;
    int64_t amount = 0;
};

/// The row's goods in order, or none with an error for one that does not read.
std::vector<Good> Read(const Definition& pack, std::string* error = nullptr);

struct Options {
    /// UNKNOWN for the row's own.
    EEconomyGroup group{-1};
    /// Gems take the happy hour's extra when it affects the pack.
    bool happyHour = false;
    /// The order's id, for the goods that the China server books.
    std::string orderId;
};

struct Granted {
    bool granted = false;
    /// Gems given, with any extra.
    int64_t gems = 0;
    int64_t coins = 0;
    /// What was given, localised, for the player to read.
    std::string info;
};

/// Gives the goods of a paid product, exactly as its row lists them, and saves them at once. Call it only once
/// `PurchaseRoad::ClaimDelivery()` has said yes, or for a product paid in gems once `ResourcesFlow` has taken them.
/// A product that SHOP_PACKS does not know gives nothing.
Granted Grant(std::string_view sku, const Options& options = {});

/// Whether the product may be offered for sale: it has a row that is enabled, and it is not an offer past its
/// purchase limit.
bool CanSell(std::string_view sku);

}  // namespace ShopGrants

}  // namespace game
