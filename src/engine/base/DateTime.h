#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Culture;

/// A length of time in ticks of 100 ns. Arithmetic stops at the ends of the range.
class TimeSpan {
public:
    static constexpr int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr int64_t TICKS_PER_SECOND = 1000 * TICKS_PER_MILLISECOND;
    static constexpr int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    static const TimeSpan zero, min, max;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    static TimeSpan FromMilliseconds(double count) { return FromUnits(count, TICKS_PER_MILLISECOND); }
    static TimeSpan FromSeconds(double count) { return FromUnits(count, TICKS_PER_SECOND); }
    static TimeSpan FromMinutes(double count) { return FromUnits(count, TICKS_PER_MINUTE); }
    static TimeSpan FromHours(double count) { return FromUnits(count, TICKS_PER_HOUR); }
    static TimeSpan FromDays(double count) { return FromUnits(count, TICKS_PER_DAY); }

    constexpr int64_t ticks() const { return m_ticks; }
    /// The fields that a clock would show, each with the sign of the whole.
    constexpr int days() const { return static_cast<int>(m_ticks / TICKS_PER_DAY); }
    constexpr int hours() const { return static_cast<int>(m_ticks / TICKS_PER_HOUR % 24); }
    constexpr int minutes() const { return static_cast<int>(m_ticks / TICKS_PER_MINUTE % 60); }
    constexpr int seconds() const { return static_cast<int>(m_ticks / TICKS_PER_SECOND % 60); }
    constexpr int milliseconds() const { return static_cast<int>(m_ticks / TICKS_PER_MILLISECOND % 1000); }
    double totalDays() const { return InUnits(TICKS_PER_DAY); }
    double totalHours() const { return InUnits(TICKS_PER_HOUR); }
    double totalMinutes() const { return InUnits(TICKS_PER_MINUTE); }
    double totalSeconds() const { return InUnits(TICKS_PER_SECOND); }
    double totalMilliseconds() const { return InUnits(TICKS_PER_MILLISECOND); }

    TimeSpan operator-() const { return TimeSpan() - *this; }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;
    /// Reads what ToString writes, also without the seconds.
    static std::optional<TimeSpan> Parse(std::string_view text);

private:
    static TimeSpan FromUnits(double count, int64_t ticksPerUnit);
    double InUnits(int64_t ticksPerUnit) const;

    int64_t m_ticks = 0;
};

enum class DayOfWeek { Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// What a calendar and a clock show, in ticks of 100 ns since the start of year 1. Whether that is universal or local
/// time is for its holder to know. Arithmetic stops at `min` and `max`, the ends of the years 1 and 9999.
class DateTime {
public:
    static const DateTime min, max, unixEpoch;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks) : m_ticks(ticks < 0 ? 0 : ticks > MAX_TICKS ? MAX_TICKS : ticks) {}
    /// Throws `std::out_of_range` for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);
    static DateTime FromUnixSeconds(int64_t seconds);
    static DateTime FromUnixMilliseconds(int64_t milliseconds);

    /// These read the WallClock.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocal(); }
    static DateTime Today() { return Now().date(); }

    static int DaysInMonth(int year, int month);

    constexpr int64_t ticks() const { return m_ticks; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return timeOfDay().hours(); }
    int minute() const { return timeOfDay().minutes(); }
    int second() const { return timeOfDay().seconds(); }
    int millisecond() const { return timeOfDay().milliseconds(); }
    DayOfWeek dayOfWeek() const;
    /// From 1.
    int dayOfYear() const;
    DateTime date() const { return *this - timeOfDay(); }
    TimeSpan timeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TICKS_PER_DAY); }
    /// Both cut towards zero.
    int64_t unixSeconds() const;
    int64_t unixMilliseconds() const;

    DateTime ToLocal() const;
    DateTime ToUtc() const;

    DateTime AddMilliseconds(double count) const { return *this + TimeSpan::FromMilliseconds(count); }
    DateTime AddSeconds(double count) const { return *this + TimeSpan::FromSeconds(count); }
    DateTime AddMinutes(double count) const { return *this + TimeSpan::FromMinutes(count); }
    DateTime AddHours(double count) const { return *this + TimeSpan::FromHours(count); }
    DateTime AddDays(double count) const { return *this + TimeSpan::FromDays(count); }
    /// A day that the new month lacks becomes its last.
    DateTime AddMonths(int count) const;
    DateTime AddYears(int count) const;

    DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(m_ticks) + span).ticks()); }
    DateTime operator-(TimeSpan span) const { return DateTime((TimeSpan(m_ticks) - span).ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr auto operator<=>(const DateTime&) const = default;

    /// In a pattern, y is the year, M the month, d the day, H the hour, h the hour of twelve, m the minute, s the
    /// second and f its fraction; repeating the letter pads with zeros. "tt" is AM or PM. Anything else, and anything
    /// between single quotes, stands for itself.
    std::string ToString(std::string_view pattern = "MM/dd/yyyy HH:mm:ss") const;
    /// As above, in the words of a culture: "MMMM" is the name of the month, "dddd" that of the weekday and "tt" the
    /// culture's own words for morning and afternoon.
    std::string ToString(std::string_view pattern, const Culture& culture) const;
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view pattern);
    /// Reads month/day/year or year-month-day, with or without a time. A time that ends in "Z" or an offset is returned
    /// as universal time.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    static constexpr int64_t MAX_TICKS = 3'652'059 * TimeSpan::TICKS_PER_DAY - 1;

    int64_t m_ticks = 0;
};

inline constexpr TimeSpan TimeSpan::zero{0};
inline constexpr TimeSpan TimeSpan::min{INT64_MIN};
inline constexpr TimeSpan TimeSpan::max{INT64_MAX};

inline constexpr DateTime DateTime::min{0};
inline constexpr DateTime DateTime::max{MAX_TICKS};
inline constexpr DateTime DateTime::unixEpoch{719'162 * TimeSpan::TICKS_PER_DAY};

/// The calendar clock and the time zone: the system's, until a test sets its own. Safe from any thread.
namespace WallClock {

/// From now on the clock stands still at this universal time, and moves only by Advance().
void Set(DateTime utc);
/// Does nothing to the system's clock.
void Advance(TimeSpan span);

/// Replaces the system's time zone by one that is always this far ahead of universal time.
void SetUtcOffset(TimeSpan offset);
TimeSpan UtcOffsetAt(DateTime utc);

}  // namespace WallClock

}  // namespace engine
