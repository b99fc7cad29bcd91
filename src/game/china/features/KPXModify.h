#pragma once

namespace game {

/// What the China edition changes in the shared roster and its texts.
namespace KPXModify {

/// The dragon is not part of this edition.
bool removeDragon(std::string_view sku);
/// The dragon comes only as a reward for spending money.
bool isDragonNeedRechargeGet(std::string_view dragonSku);
/// The dragon is never shown as the next one to unlock.
bool needDisableNextDragon(std::string_view dragonSku);
/// In the current language; empty for an egg that has no China name.
std::string eggName(std::string_view sku);

}  // namespace KPXModify

}  // namespace game
