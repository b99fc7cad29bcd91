/*
 * Reads fields of offer rows, turning the settings' placeholder for a missing value into an empty
 * text before anything is parsed, and converts prices and dragon skus.
 */
#include "game/shop/offers/OfferValues.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/shop/offers/OffersManager.h"

namespace game::OfferValues {

namespace {

constexpr std::string_view DRAGON_LAST_PROGRESSION = "dragon_last_progression";

template <class R, class Parse>
std::optional<R> ParseEnds(const std::string& text, Parse parse) {
    if (text.empty()) return std::nullopt;
    // The added colon guarantees a second part. "5" becomes "5:" and gives 5 up to the type's
    // maximum, and "2:7" gives 2 to 7. An end that does not parse is treated like a missing one.
    const std::vector<std::string> ends = Strings::Split(text + ":", ':');
    return R(parse(ends[0], Culture::Invariant()).value_or(0),
             parse(ends[1], Culture::Invariant()).value_or(std::numeric_limits<decltype(R::max)>::max()));
}

}  // namespace

std::string Text(const Definition& def, std::string_view key) {
    const std::string text = def->Get(key);
    return text == OffersManager::settings().emptyValue ? "" : text;
}

std::vector<std::string> List(const Definition& def, std::string_view key) {
    return Strings::Words(Text(def, key), ";");
}

std::optional<Range> ParseRange(const Definition& def, std::string_view key) {
    return ParseEnds<Range>(Text(def, key), Numbers::ParseFloat);
}

std::optional<RangeInt> ParseRangeInt(const Definition& def, std::string_view key) {
    return ParseEnds<RangeInt>(Text(def, key), Numbers::ParseInt);
}

void SetValueIfMissing(const Definition& def, std::string_view key, std::string_view value) {
    // This writes into the row that `def` points to, so later reads through it see the new value.
    if (!def->Has(key) || def->Get(key) == OffersManager::settings().emptyValue) def->SetValue(key, std::string(value));
}

int USDToCents(float usd) {
    // Rounding matters because 4.99f is slightly below 4.99: times 100 it is about 498.99998,
    // which a plain cast would cut to 498. The clamp is done in double, since casting a value
    // outside the range of int is undefined.
    return static_cast<int>(std::clamp<double>(std::nearbyint(usd * 100.0), INT_MIN, INT_MAX));
}

std::string ResolveDragon(std::string_view sku) {
    const auto last = DragonManager::lastClassicDragon();
    // With no classic dragon to name, the text comes back with its placeholder still in it.
    return last ? Strings::Replace(sku, DRAGON_LAST_PROGRESSION, last->sku()) : std::string(sku);
}

}  // namespace game::OfferValues
