/*
 * Does the arithmetic of time spans and calendar dates on counts of 100 ns ticks, and supplies the
 * current time and zone. Sums are formed in 128 bits and cut to the range, so they stop at its
 * ends instead of overflowing. Calendar fields are worked out from the ticks on each call through
 * the standard calendar types. The clock and the zone offset are two atomics, which override the
 * system's when set.
 */
#include "engine/base/DateTime.h"

#include <ctime>

#include "engine/base/Math.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr chrono::sys_days FIRST_DAY = chrono::year(1) / 1 / 1;
constexpr int LAST_YEAR = 9999;

/// Stands in either of these while the system's own is in use.
constexpr int64_t NOT_SET = INT64_MIN;
// A DateTime never has negative ticks, so no clock setting can be mistaken for NOT_SET.
std::atomic<int64_t> s_clockTicks = NOT_SET;
std::atomic<int64_t> s_offsetTicks = NOT_SET;

chrono::year_month_day CalendarOf(DateTime time) {
    // Ticks are never negative, so the division rounds down to the day that contains the time.
    return FIRST_DAY + chrono::days(time.ticks() / TimeSpan::TICKS_PER_DAY);
}

TimeSpan Saturated(__int128 ticks) {
    return TimeSpan(static_cast<int64_t>(Math::Clamp(ticks, INT64_MIN, INT64_MAX)));
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double count, int64_t ticksPerUnit) {
    if (std::isinf(count)) return count > 0 ? max : min;
    // The whole units are kept apart, since a double cannot hold every tick of a long span.
    const double whole = std::trunc(count);
    // FromSeconds(1.5) adds 1 * 10,000,000 and 0.5 * 10,000,000, which makes 15,000,000 ticks. The
    // product needs the wide type, as it can exceed 64 bits.
    return Saturated(static_cast<__int128>(Math::ToLong(whole)) * ticksPerUnit +
                     Math::RoundToLong((count - whole) * static_cast<double>(ticksPerUnit)));
}

double TimeSpan::InUnits(int64_t ticksPerUnit) const {
    // Split for the same reason as in FromUnits: a double is exact only up to 2^53 ticks, about 28
    // years.
    const auto [whole, rest] = std::div(m_ticks, ticksPerUnit);
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(ticksPerUnit);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return Saturated(static_cast<__int128>(m_ticks) + other.m_ticks);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    // Negation comes through here as well, so -TimeSpan::min gives max instead of overflowing.
    return Saturated(static_cast<__int128>(m_ticks) - other.m_ticks);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const auto within = [](int value, int first, int last) { return value >= first && value <= last; };
    // The order matters: DaysInMonth is asked only once the year and month are known to be valid.
    if (!within(year, 1, LAST_YEAR) || !within(month, 1, 12) || !within(day, 1, DaysInMonth(year, month)) ||
        !within(hour, 0, 23) || !within(minute, 0, 59) || !within(second, 0, 59) || !within(millisecond, 0, 999)) {
        throw std::out_of_range(fmt::format("There is no {}-{}-{} {}:{}:{}", year, month, day, hour, minute, second));
    }
    // Zero for 1 January of year 1, and 719,162 for 1 January 1970, which matches unixEpoch.
    const int64_t days = (chrono::sys_days(chrono::year(year) / month / day) - FIRST_DAY).count();
    m_ticks =
        ((((days * 24 + hour) * 60 + minute) * 60 + second) * 1000 + millisecond) * TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::FromUnixSeconds(int64_t seconds) {
    return unixEpoch.AddSeconds(static_cast<double>(seconds));
}

DateTime DateTime::FromUnixMilliseconds(int64_t milliseconds) {
    return unixEpoch.AddMilliseconds(static_cast<double>(milliseconds));
}

DateTime DateTime::UtcNow() {
    // Reads the atomic once, so the value tested is the value used even if another thread sets the
    // clock in between.
    if (const int64_t ticks = s_clockTicks; ticks != NOT_SET) return DateTime(ticks);
    return unixEpoch + TimeSpan(chrono::system_clock::now().time_since_epoch() / chrono::nanoseconds(100));
}

int DateTime::DaysInMonth(int year, int month) {
    return static_cast<int>(static_cast<unsigned>((chrono::year(year) / month / chrono::last).day()));
}

int DateTime::year() const {
    return static_cast<int>(CalendarOf(*this).year());
}
int DateTime::month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarOf(*this).month()));
}
int DateTime::day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarOf(*this).day()));
}
int DateTime::dayOfYear() const {
    // The difference is 0 days on 1 January, whatever the hour, hence the 1.
    return (*this - DateTime(year(), 1, 1)).days() + 1;
}
DayOfWeek DateTime::dayOfWeek() const {
    // Both the encoding and the enum count from Sunday as 0, so the cast needs the enum to keep
    // its order.
    return static_cast<DayOfWeek>(chrono::weekday(CalendarOf(*this)).c_encoding());
}

int64_t DateTime::unixSeconds() const {
    return (*this - unixEpoch).ticks() / TimeSpan::TICKS_PER_SECOND;
}
int64_t DateTime::unixMilliseconds() const {
    return (*this - unixEpoch).ticks() / TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::ToLocal() const {
    return *this + WallClock::UtcOffsetAt(*this);
}

DateTime DateTime::ToUtc() const {
    // The offset is looked up by universal time, which is not known yet, so the first step guesses
    // and the second corrects. Say the offset goes from +1 to +2 hours at 01:00 universal time.
    // Local 01:30 first finds +2 and gives 23:30 the day before; there the offset is +1, so the
    // result is 00:30.
    const DateTime roughly = *this - WallClock::UtcOffsetAt(*this);
    return *this - WallClock::UtcOffsetAt(roughly);
}

DateTime DateTime::AddMonths(int count) const {
    // Counts months from zero, so January of year 1 is 12. 31 January 2024 plus one month is
    // 24,289, which splits into year 2024 and month 2, and the day is cut to 29.
    const int64_t months = int64_t{year()} * 12 + month() - 1 + count;
    if (months < 12) return min;
    if (months / 12 > LAST_YEAR) return max;
    const int newYear = static_cast<int>(months / 12), newMonth = static_cast<int>(months % 12) + 1;
    return DateTime(newYear, newMonth, std::min(day(), DaysInMonth(newYear, newMonth))) + timeOfDay();
}

DateTime DateTime::AddYears(int count) const {
    // The clamp keeps the product within an int. It changes no result, as 9999 years from any date
    // already reach min or max.
    return AddMonths(Math::Clamp(count, -LAST_YEAR, LAST_YEAR) * 12);
}

void WallClock::Set(DateTime utc) {
    s_clockTicks = utc.ticks();
}

void WallClock::Advance(TimeSpan span) {
    // A clock that has not been set follows the system and is left alone.
    if (s_clockTicks != NOT_SET) Set(DateTime::UtcNow() + span);
}

void WallClock::SetUtcOffset(TimeSpan offset) {
    s_offsetTicks = offset.ticks();
}

TimeSpan WallClock::UtcOffsetAt(DateTime utc) {
    if (const int64_t ticks = s_offsetTicks; ticks != NOT_SET) return TimeSpan(ticks);
    const std::time_t seconds = utc.unixSeconds();
    std::tm local{};
    // tm_gmtoff is in seconds east of universal time and includes daylight saving. A time that the
    // system cannot convert counts as having no offset.
    return localtime_r(&seconds, &local) ? TimeSpan(local.tm_gmtoff * TimeSpan::TICKS_PER_SECOND) : TimeSpan::zero;
}

}  // namespace engine
