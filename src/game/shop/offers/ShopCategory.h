#pragma once

#include "game/content/DefinitionNode.h"

namespace game {

class OfferPack;

/// A section of the shop. Offers name it as their "shopCategory".
struct ShopCategory {
    explicit ShopCategory(const Definition& row)
        : def(row),
          sku(row->sku()),
          tidShortcut(row->Get("tidName")),
          containerTemplate(row->Get("containerPrefab")),
          order(row->GetAsInt("order")),
          enabled(row->GetAsBool("enabled")) {}

    Definition def;
    std::string sku;
    /// Empty for a section with no shortcut.
    std::string tidShortcut;
    std::string containerTemplate;
    int order;
    bool enabled;
    /// As the shop last found them.
    std::vector<Shared<OfferPack>> offers;
};

}  // namespace game
