/*
 * Examines a decoded save document and returns the first problem found as a readable sentence, or
 * nothing if there is none. Problem goes from the whole to the parts: the document and its player
 * first, then the player's amounts, then the kinds of the sections and last the single dragons.
 * The helpers share one convention, that an empty result means no objection, so the first text
 * that comes back is passed straight up. Nothing is changed or repaired.
 */
#include "game/profile/ProfileShape.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace game::ProfileShape {
namespace {

/// Far above what a player can hold or reach, and far below where sums of them overflow.
constexpr int64_t MOST_CURRENCY = 10'000'000'000;
// The limits are inclusive: a level of 1000 passes and 1001 is refused.
constexpr int64_t MOST_COUNT = 1'000'000'000;
constexpr int64_t MOST_SCORE = 1'000'000'000'000'000;
constexpr int64_t MOST_LEVEL = 1'000;

// These may hold two amounts in one text and go through CheckCurrency; the tables below list plain
// whole numbers with their upper limits.
constexpr std::string_view CURRENCIES[] = {"sc", "pc", "gf", "keys"};
constexpr std::pair<std::string_view, int64_t> PLAYER_NUMBERS[] = {{"gemsSpent", MOST_CURRENCY},
                                                                   {"gamesPlayed", MOST_COUNT},
                                                                   {"firerushesCount", MOST_COUNT},
                                                                   {"highScore", MOST_SCORE},
                                                                   {"totalScore", MOST_SCORE}};
constexpr std::pair<std::string_view, int64_t> DRAGON_NUMBERS[] = {{"gamesPlayed", MOST_COUNT}, {"level", MOST_LEVEL}};
// Only the kind of these sections is checked, except that the entries of dragons are also looked
// at one by one.
constexpr std::string_view LISTS[] = {"dragons", "disguises", "pets", "fires", "achievements", "rewards"};
constexpr std::string_view OBJECTS[] = {"missions", "missionsSpecial", "eggs", "chests"};

/// A whole number, written as the profile writes it (as text) or as a number.
std::optional<int64_t> WholeNumber(const Json& value) {
    // A number with a fraction, such as 1.5, is neither an integer nor a text and so gives
    // nothing.
    if (value.isInteger()) return value.AsLong();
    if (!value.isText()) return std::nullopt;
    return Numbers::ParseLong(value.text());
}

std::optional<std::string> CheckNumber(const Json& object, std::string_view key, int64_t most, std::string_view where) {
    const Json value = object[key];
    // A missing member is no problem; one that is there has to be a whole number from 0 to the
    // limit.
    if (value.isNone()) return std::nullopt;
    const std::optional<int64_t> number = WholeNumber(value);
    if (!number) return fmt::format("{}.{} is no whole number", where, key);
    if (*number < 0 || *number > most) return fmt::format("{}.{} is {}, out of range", where, key, *number);
    return std::nullopt;
}

/// "free:paid", each a whole number.
std::optional<std::string> CheckCurrency(const Json& player, std::string_view key) {
    const Json value = player[key];
    if (value.isNone()) return std::nullopt;
    if (value.isInteger()) return CheckNumber(player, key, MOST_CURRENCY, "userProfile");
    // "120:30" gives two parts and "120" gives one, and both forms pass. "1:2:3" has three parts
    // and is refused, and a value that is no text gives an empty list and is refused as well.
    const std::vector<std::string> parts =
        value.isText() ? Strings::Split(value.text(), ':') : std::vector<std::string>{};
    if (parts.empty() || parts.size() > 2) return fmt::format("userProfile.{} is no amount", key);
    for (const std::string& part : parts) {
        const std::optional<int64_t> amount = Numbers::ParseLong(part);
        if (!amount) return fmt::format("userProfile.{} is no amount", key);
        // Each part is held to the limit by itself, so both together may come to twice that,
        // 20'000'000'000, which still fits easily into 64 bits.
        if (*amount < 0 || *amount > MOST_CURRENCY)
            return fmt::format("userProfile.{} holds {}, out of range", key, *amount);
    }
    return std::nullopt;
}

std::optional<std::string> CheckDragon(const Json& dragon, size_t index) {
    const std::string where = fmt::format("dragons[{}]", index);
    // The sku only has to be a text; whether the rules know such a dragon is not asked.
    if (!dragon.isObject() || !dragon["sku"].isText()) return where + " is no dragon";
    for (const auto& [key, most] : DRAGON_NUMBERS) {
        if (auto problem = CheckNumber(dragon, key, most, where)) return problem;
    }
    if (const Json xp = dragon["xp"]; !xp.isNone()) {
        // Experience may have a fraction, so it is read as a double and does not go through
        // CheckNumber.
        const std::optional<double> amount = xp.isNumber() ? std::optional(xp.AsDouble())
                                             : xp.isText() ? Numbers::ParseDouble(xp.text())
                                                           : std::nullopt;
        // The range is tested as a negated "inside" because comparisons with NaN are false: a NaN
        // thus counts as outside, while a test for below 0 or above the limit would let it
        // through.
        if (!amount || !(*amount >= 0 && *amount <= static_cast<double>(MOST_SCORE)))
            return where + ".xp is out of range";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> Problem(const Json& document) {
    if (!document.isObject()) return "the document is no object";
    const Json player = document["userProfile"];
    // An empty player record is refused just like a missing one.
    if (!player.isObject() || player.empty()) return "the document has no player";
    for (const std::string_view key : CURRENCIES) {
        if (auto problem = CheckCurrency(player, key)) return problem;
    }
    for (const auto& [key, most] : PLAYER_NUMBERS) {
        if (auto problem = CheckNumber(player, key, most, "userProfile")) return problem;
    }
    for (const std::string_view key : LISTS) {
        if (document.Has(key) && !document[key].isArray()) return fmt::format("{} is no list", key);
    }
    for (const std::string_view key : OBJECTS) {
        if (document.Has(key) && !document[key].isObject()) return fmt::format("{} is no record", key);
    }
    // The loop over LISTS has already made sure that dragons, if present, is an array.
    const std::span<const Json> dragons = document["dragons"].items();
    for (size_t i = 0; i < dragons.size(); ++i) {
        if (auto problem = CheckDragon(dragons[i], i)) return problem;
    }
    return std::nullopt;
}

}  // namespace game::ProfileShape
