/*
 * Small helpers for overriding values from a text map and for recognising holidays. The three
 * public overrides share one template, and the fixed-date holidays share one check of month and
 * day.
 */
#include "game/core/values/DataUtil.h"

#include "engine/base/Numbers.h"
#include "game/core/text/StringUtil.h"

namespace game::Util {
namespace {

template <class T>
void Override(const TextMap& texts, std::string_view key, T& value) {
    const auto found = texts.find(key);
    // An entry that is found replaces the value even when its text fails to parse.
    if (found != texts.end()) value = StringUtil::ToObjectOfType<T>(found->second).value_or(T{});
}

bool IsToday(int month, int day) {
    const DateTime today = DateTime::Today();
    return today.month() == month && today.day() == day;
}

}  // namespace

void OverrideInt(const TextMap& texts, std::string_view key, int& value) {
    Override(texts, key, value);
}

void OverrideFloat(const TextMap& texts, std::string_view key, float& value) {
    Override(texts, key, value);
}

void OverrideBool(const TextMap& texts, std::string_view key, bool& value) {
    Override(texts, key, value);
}

DateTime GetEasterSunday(int year) {
    // The Gregorian computus.
    const int golden = year % 19;
    const int century = year / 100;
    const int epact = (19 * golden + century - century / 4 - (8 * century + 13) / 25 + 15) % 30;
    const int fullMoon = epact - epact / 28 * (1 - epact / 28 * (29 / (epact + 1)) * ((21 - golden) / 11));
    const int weekday = (year + year / 4 + fullMoon + 2 - century + century / 4) % 7;
    // Worked for 2024: golden is 10, epact and fullMoon are 4 and weekday is 1, so March 28 plus 3
    // days gives March 31. The difference can be negative, which moves the date back before the
    // 28th.
    return DateTime(year, 3, 28).AddDays(fullMoon - weekday);
}

bool IsTodayEasterSunday() {
    const DateTime today = DateTime::Today();
    return today == GetEasterSunday(today.year());
}

bool IsTodayChristmasDay() {
    return IsToday(12, 25);
}

bool IsTodayStPatricksDay() {
    return IsToday(3, 17);
}

}  // namespace game::Util
