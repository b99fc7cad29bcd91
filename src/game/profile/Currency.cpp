/*
 * Writes a currency's two amounts as text and reads them back; min and max are not part of that
 * text.
 */
#include "game/profile/Currency.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace game {

std::string CurrencyData::Serialize() const {
    return fmt::format("{}:{}", freeAmount, paidAmount);
}

void CurrencyData::Deserialize(std::string_view text) {
    const std::vector<std::string> parts = Strings::Split(text, ':');
    freeAmount = Numbers::ParseLong(parts[0]).value_or(0);
    // Text without a separator is all free: "120" gives 120 free and 0 paid.
    paidAmount = parts.size() > 1 ? Numbers::ParseLong(parts[1]).value_or(0) : 0;
}

}  // namespace game
