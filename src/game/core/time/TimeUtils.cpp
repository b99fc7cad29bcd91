/*
 * Converts dates to and from timestamps, and writes durations as digits or words in the current
 * language. `Split` breaks whole seconds into fields, from a chosen unit downwards; `InDigits` and
 * `InWords` turn those fields into text, and `RoundSeconds` adds them up again. All of them depend
 * on the table `UNITS`, which fixes each unit's length, width and text keys.
 */
#include "game/core/time/TimeUtils.h"

#include "engine/base/Math.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/StringUtils.h"

namespace game::TimeUtils {
namespace {

struct Unit {
    int64_t seconds;
    int digits;
    std::string_view separator;  // after it, between digits
    std::string_view singularTid;
    std::string_view pluralTid;
    std::string_view abbreviatedTid;
};

// In the order of `EPrecision`, whose values index this table, and from largest to smallest, as
// `Split` needs. A year counts as 365 days.
constexpr std::array<Unit, 5> UNITS{{
    {31536000, 4, ":", "TID_GEN_TIME_YEAR", "TID_GEN_TIME_YEARS", "TID_GEN_TIME_YEARS_ABBR"},
    {86400, 2, " ", "TID_GEN_TIME_DAY", "TID_GEN_TIME_DAYS", "TID_GEN_TIME_DAYS_ABBR"},
    {3600, 2, ":", "TID_GEN_TIME_HOUR", "TID_GEN_TIME_HOURS", "TID_GEN_TIME_HOURS_ABBR"},
    {60, 2, ":", "TID_GEN_TIME_MINUTE", "TID_GEN_TIME_MINUTES", "TID_GEN_TIME_MINUTES_ABBR"},
    {1, 2, "", "TID_GEN_TIME_SECOND", "TID_GEN_TIME_SECONDS", "TID_GEN_TIME_SECONDS_ABBR"},
}};

struct Field {
    const Unit* unit;
    int64_t value;
};

// The first unit takes in everything above it: 90000 seconds from HOURS on start with 25 hours.
// What is left after `numFields` units is cut off, so 3725 in two fields is 1 hour 2 minutes.
std::vector<Field> Split(int64_t seconds, EPrecision precision, int numFields, bool keepLeadingZeros) {
    std::vector<Field> fields;
    for (size_t i = static_cast<size_t>(precision); i < UNITS.size() && std::ssize(fields) < numFields; ++i) {
        const int64_t value = seconds / UNITS[i].seconds;
        seconds %= UNITS[i].seconds;
        // Zeros are skipped only before the first field, so 3605 keeps its 0 minutes. The last
        // unit is exempt, so that a duration of 0 still yields "0 seconds".
        if (value > 0 || keepLeadingZeros || !fields.empty() || i == UNITS.size() - 1)
            fields.push_back({&UNITS[i], value});
    }
    return fields;
}

std::string InDigits(std::span<const Field> fields, bool padFirst) {
    std::string text;
    for (const Field& field : fields) {
        // Comparing addresses finds the first field. Later ones are padded regardless, which makes
        // 3605 "1:00:05" and not "1:0:5".
        const bool padded = padFirst || &field != &fields.front();
        text += StringUtils::FormatNumber(field.value, padded ? field.unit->digits : 0, false);
        if (&field != &fields.back()) text += field.unit->separator;
    }
    return text;
}

std::string InWords(std::span<const Field> fields, bool abbreviated, bool skipZeros) {
    const LocalizationManager& texts = *LocalizationManager::SharedInstance();
    std::string text;
    for (const Field& field : fields) {
        // Nothing has been written and no field follows, so even a zero must be shown or the text
        // would be empty.
        const bool onlyOne = text.empty() && &field == &fields.back();
        if (skipZeros && field.value == 0 && !onlyOne) continue;
        if (!text.empty()) text += ' ';
        text += StringUtils::FormatNumber(field.value);
        const Unit& unit = *field.unit;
        text += abbreviated ? texts.Localize(unit.abbreviatedTid)
                            : " " + texts.Localize(field.value == 1 ? unit.singularTid : unit.pluralTid);
    }
    return text;
}

}  // namespace

int64_t DateToTimestamp(DateTime date, bool milliseconds) {
    return milliseconds ? date.unixMilliseconds() : date.unixSeconds();
}

DateTime TimestampToDate(int64_t timestamp, bool milliseconds) {
    return milliseconds ? DateTime::FromUnixMilliseconds(timestamp) : DateTime::FromUnixSeconds(timestamp);
}

std::string FormatTime(double seconds, EFormat format, int numFields, EPrecision precision, bool forcePrecision) {
    using enum EFormat;
    // Rounding works on the magnitude and the sign is put back afterwards, so -90 reads like 90
    // with a "-" in front.
    const std::vector<Field> fields =
        Split(Math::ToLong(std::abs(seconds) + 0.5), precision, numFields, forcePrecision);
    const std::string sign = seconds < 0 ? "-" : "";
    if (format == DIGITS || format == DIGITS_0_PADDING) return sign + InDigits(fields, format == DIGITS_0_PADDING);
    const bool abbreviated = format == ABBREVIATIONS || format == ABBREVIATIONS_WITHOUT_0_VALUES;
    const bool skipZeros = format == WORDS_WITHOUT_0_VALUES || format == ABBREVIATIONS_WITHOUT_0_VALUES;
    // Forcing the precision wins over skipping zeros, which would otherwise remove the leading
    // fields it asked for.
    return sign + InWords(fields, abbreviated, skipZeros && !forcePrecision);
}

int64_t RoundSeconds(int64_t seconds, int amountUnits) {
    int64_t rounded = 0;
    // A negative duration counts as 0. With two units, 93784 (1 day, 2 hours, 3 minutes, 4
    // seconds) gives 86400 + 7200 = 93600. Zeros between units use up the amount as well.
    for (const Field& field : Split(std::max<int64_t>(seconds, 0), EPrecision::DAYS, amountUnits, false)) {
        rounded += field.value * field.unit->seconds;
    }
    return rounded;
}

}  // namespace game::TimeUtils
