#pragma once

#include "engine/base/DateTime.h"
#include "engine/base/Time.h"

namespace game {

namespace TimeUtils {

enum class EPrecision { YEARS, DAYS, HOURS, MINUTES, SECONDS, COUNT };

enum class EFormat {
    WORDS,                           ///< "1 hour 0 minutes 5 seconds"
    WORDS_WITHOUT_0_VALUES,          ///< "1 hour 5 seconds"
    ABBREVIATIONS,                   ///< "1h 0m 5s"
    ABBREVIATIONS_WITHOUT_0_VALUES,  ///< "1h 5s"
    DIGITS,                          ///< "1:00:05"
    DIGITS_0_PADDING,                ///< "01:00:05"
};

/// Since 1970, in universal time.
int64_t DateToTimestamp(DateTime date, bool milliseconds = true);
DateTime TimestampToDate(int64_t timestamp, bool milliseconds = true);

/// A duration in the current language, as at most `numFields` units. `precision` is the largest unit, which takes in
/// all above it; it is left out while it is 0, unless forced.
std::string FormatTime(double seconds, EFormat format, int numFields, EPrecision precision = EPrecision::YEARS,
                       bool forcePrecision = false);

/// Cuts a duration down to its largest units, of days, hours, minutes and seconds.
int64_t RoundSeconds(int64_t seconds, int amountUnits);

}  // namespace TimeUtils

namespace TimeExtended {

inline float realtimeSinceStartup() {
    return static_cast<float>(Time::Real());
}

}  // namespace TimeExtended

}  // namespace game
