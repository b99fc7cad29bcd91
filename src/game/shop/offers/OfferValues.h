#pragma once

#include "game/content/DefinitionNode.h"

/// How the rules of offers write their values. The settings' `emptyValue` stands for a missing one.
namespace game::OfferValues {

/// Empty for a missing value.
std::string Text(const Definition& def, std::string_view key);
/// "a;b".
std::vector<std::string> List(const Definition& def, std::string_view key);
/// "min:max". An end that is missing leaves it open, from 0 up.
std::optional<Range> ParseRange(const Definition& def, std::string_view key);
std::optional<RangeInt> ParseRangeInt(const Definition& def, std::string_view key);
void SetValueIfMissing(const Definition& def, std::string_view key, std::string_view value);

int USDToCents(float usd);
/// Puts the sku of the last classic dragon in place of "dragon_last_progression".
std::string ResolveDragon(std::string_view sku);

}  // namespace game::OfferValues
