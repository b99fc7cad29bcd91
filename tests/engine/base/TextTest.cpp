/*
 * Checks how text is split, cased, parsed and written, and how dates are reckoned and turned into
 * text and back. Parsers return an empty result for input they refuse, while the DateTime
 * constructor throws and date arithmetic stops at the ends of the calendar. Expected texts depend
 * on the culture passed in. The last test sets the process's time zone and the wall clock, so the
 * order of its calls matters.
 */
#include "engine/base/DateTime.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace engine {
namespace {

using testing::ElementsAre;

TEST(Strings, SplitsKeepOrDropEmptyPieces) {
    EXPECT_THAT(Strings::Split(";a;;b", ';'), ElementsAre("", "a", "", "b"));
    EXPECT_THAT(Strings::Split("", "ab"), ElementsAre(""));
    EXPECT_THAT(Strings::Words("  a \t b "), ElementsAre("a", "b"));
    // A carriage return and line feed count as one break, and the break at the end starts no
    // further line.
    EXPECT_THAT(Strings::Lines("a\r\n\nb\n"), ElementsAre("a", "", "b"));
    // What was put in is not searched again, or this would never end.
    EXPECT_EQ(Strings::Replace("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(Strings::Trim(" \t "), "");
}

TEST(Strings, KnowUnicode) {
    EXPECT_EQ(Strings::ToUpper("élixir"), "ÉLIXIR");
    EXPECT_EQ(Strings::ToUpper("i", Culture::Get("tr-TR")), "İ");
    EXPECT_TRUE(Strings::EqualsIgnoringCase("ÄB", "äb"));
    // The order is the alphabet's, not that of the bytes, where the first byte of á comes after B.
    EXPECT_LT(Strings::Compare("ápple", "Banana"), 0);
    EXPECT_EQ(Strings::RemoveDiacritics("crème 龙"), "creme 龙");
    EXPECT_EQ(Strings::FirstCharacters("龙火a", 2), "龙火");
    // 0xFF can never begin a character and gives one replacement. 0xE9 0xBE is a three-byte
    // character cut short, and gives one for both bytes together.
    EXPECT_EQ(Strings::ToUtf32("a\xFF\xE9\xBE"), U"a\uFFFD\uFFFD");
    // The dragon lies beyond U+FFFF, so in UTF-16 it takes a surrogate pair that has to be joined
    // again.
    EXPECT_EQ(Strings::FromUtf16(Strings::ToUtf16("a🐉")), "a🐉");
}

TEST(Numbers, ParseLenientlyButNeverWrongly) {
    const std::pair<const char*, int> integers[] = {{"1,000", 1000},
                                                    {" +3.0 ", 3},
                                                    {"1.5e3", 1500},
                                                    {"(12)", -12},
                                                    {"7-", -7},
                                                    {"-0.0", 0},
                                                    {"-2,147,483,648", INT_MIN}};
    for (const auto& [text, value] : integers) EXPECT_EQ(Numbers::ParseInt(text), value) << text;
    // 2147483648 is one past INT_MAX, and the huge exponent must be refused without being worked
    // out in an int. A fraction is accepted only when it is zero, so "3.5" fails where "3.0"
    // passes.
    for (const char* text : {"", "-", "3.5", "2147483648", "1e99999999999", "1x", "--1", "1e", ",1", "(1", "NaN"}) {
        EXPECT_FALSE(Numbers::ParseInt(text)) << text;
    }
    // This is 2^53 + 1, which a double cannot hold, so a parser that went through one would be off
    // by 1.
    EXPECT_EQ(Numbers::ParseLong("9,007,199,254,740,993.0"), 9007199254740993);
    EXPECT_EQ(Numbers::ParseFloat("-.25"), -0.25f);
    // Too small for a float becomes 0, but too large is refused instead of becoming infinity.
    EXPECT_EQ(Numbers::ParseFloat("1e-99"), 0.f);
    EXPECT_FALSE(Numbers::ParseFloat("1e99"));
    EXPECT_EQ(Numbers::ParseDouble("-Infinity"), -INFINITY);
    EXPECT_EQ(Numbers::ParseDouble("1.234,56", Culture::Get("de-DE")), 1234.56);
}

TEST(Numbers, FormatInACulture) {
    EXPECT_EQ(Numbers::ToString(0.1f), "0.1");
    EXPECT_EQ(Numbers::Format(1234567, {.grouped = true}), "1,234,567");
    EXPECT_EQ(Numbers::Format(1234, {.minDigits = 6}), "001234");
    EXPECT_EQ(Numbers::Format(UINT64_MAX, {}), "18446744073709551615");
    // The double nearest 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67; the shortest decimal text is what gets rounded.
    EXPECT_EQ(Numbers::Format(2.675, {.decimals = 2}), "2.68");
    // Rounding carries into a fourth digit, so grouping has to come after it. The zeros left
    // behind the point are dropped unless forceDecimals is set.
    EXPECT_EQ(Numbers::Format(999.999, {.decimals = 2, .grouped = true}), "1,000");
    EXPECT_EQ(Numbers::Format(0.5f, {}), "1");
    EXPECT_EQ(Numbers::Format(0.005, {.decimals = 2}), "0.01");
    // What rounds to zero loses its minus sign.
    EXPECT_EQ(Numbers::Format(-0.0004, {.decimals = 2}), "0");
    EXPECT_EQ(Numbers::Format(-1234.5, {.decimals = 2, .forceDecimals = true, .grouped = true}, Culture::Get("de-DE")),
              "-1.234,50");
}

TEST(DateTime, KnowsTheCalendar) {
    const DateTime time(2024, 2, 29, 18, 5, 9);
    EXPECT_EQ(time.unixSeconds(), 1709229909);
    // The 62135596800 seconds from year 1 to 1970, at ten million ticks each.
    EXPECT_EQ(DateTime::unixEpoch.ticks(), 621355968000000000);
    EXPECT_EQ(time.dayOfWeek(), DayOfWeek::Thursday);
    EXPECT_EQ(time.dayOfYear(), 60);
    // 2025 has no 29 February, so the day moves back to the 28th instead of into March.
    EXPECT_EQ(time.AddYears(1), DateTime(2025, 2, 28, 18, 5, 9));
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1709229909123).millisecond(), 123);
    EXPECT_THROW(DateTime(2025, 2, 29), std::out_of_range);
}

TEST(DateTime, ItsEndsSurviveArithmetic) {
    EXPECT_EQ(DateTime::max.ToString(), "12/31/9999 23:59:59");
    EXPECT_EQ(DateTime::max + TimeSpan::max, DateTime::max);
    EXPECT_EQ(DateTime::min.AddDays(-1e300), DateTime::min);
    // Taking away a negative span moves forwards, so this stops at the last date, not the first.
    EXPECT_EQ(DateTime::min - TimeSpan::min, DateTime::max);
    EXPECT_EQ(DateTime::max.AddMonths(INT_MAX), DateTime::max);
    EXPECT_EQ(DateTime(1, 3, 15).AddMonths(-2), DateTime(1, 1, 15)) << "the first month is still in range";
    // Three months before March of year 1 would be month 0, before the calendar starts.
    EXPECT_EQ(DateTime(1, 3, 15).AddMonths(-3), DateTime::min);
    EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::max);
}

TEST(DateTime, GoesToTextAndBack) {
    const DateTime time(2025, 3, 1, 18, 5, 9);
    EXPECT_EQ(time.ToString("yyyy/M/d 'at' h:mm tt"), "2025/3/1 at 6:05 PM");
    EXPECT_EQ(time.ToString(Culture::Get("zh-CN").shortDatePattern), "2025/3/1");
    // Nothing separates the fields here, so each must take exactly as many digits as its pattern
    // has letters.
    EXPECT_EQ(DateTime::ParseExact("20250301180509", "yyyyMMddHHmmss"), time);
    EXPECT_FALSE(DateTime::ParseExact("3-01-2025", "MM-dd-yyyy"));
    // The last hour, minute and second of a day are read; one more is no time.
    EXPECT_EQ(DateTime::ParseExact("20250301235959", "yyyyMMddHHmmss"), DateTime(2025, 3, 1, 23, 59, 59));
    for (const char* text : {"20250301240000", "20250301236000", "20250301230060"})
        EXPECT_FALSE(DateTime::ParseExact(text, "yyyyMMddHHmmss")) << text;
    // The third text carries a zone: 02:05 on 2 March less 8 hours is 18:05 on 1 March, so the
    // result is in UTC.
    for (const char* text :
         {"03/01/2025 18:05:09", "3/1/2025 6:05:09 PM", "2025-03-02T02:05:09.0+08:00", "3/1/2025 18:5:9"}) {
        EXPECT_EQ(DateTime::Parse(text), time) << text;
    }
    // "13/01/2025" fails because the month comes first, and hours, minutes and seconds may have
    // two digits at most.
    for (const char* text : {"", "soon", "13/01/2025", "2025-02-30", "2025-03-01 24:00", "2025-03-01 x",
                             "2025-03-01 018:05", "2025-03-01 18:005", "2025-03-01 18:05:009"}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
    // The first day and the last of the calendar are dates; a day of the year before the first is none.
    EXPECT_EQ(DateTime::ParseExact("00010101", "yyyyMMdd"), DateTime::min);
    EXPECT_EQ(DateTime::ParseExact("99991231", "yyyyMMdd"), DateTime(9999, 12, 31));
    EXPECT_FALSE(DateTime::ParseExact("00001231", "yyyyMMdd"));
    // The sign covers the whole span, days and time alike, and a fraction is written with seven
    // digits, one for each place down to a tick.
    EXPECT_EQ(TimeSpan::Parse("-1.02:03:04.5")->ToString(), "-1.02:03:04.5000000");
    // A fraction is read before the zone; a field of no date is the calendar's first.
    const TimeSpan half = TimeSpan::FromSeconds(0.5);
    EXPECT_EQ(DateTime::Parse("2025-03-02T02:05:09.5+08:00"), time + half);
    EXPECT_EQ(DateTime::ParseExact("20250301180509.50", "yyyyMMddHHmmss.ff"), time + half);
    EXPECT_EQ(DateTime::ParseExact("18:05", "HH:mm"), DateTime(1, 1, 1, 18, 5));
    EXPECT_EQ(DateTime::Parse("2025-03-01 23:59:59"), DateTime(2025, 3, 1, 23, 59, 59));
    for (const char* text : {"2025-03-01 18:60", "2025-03-01 18:05:60", "3/1/02025", "2025-03-01 18:05:09."}) {
        EXPECT_FALSE(DateTime::Parse(text)) << text;
    }
    EXPECT_FALSE(TimeSpan::Parse("100000000.00:00:00")) << "more days than a span holds";
    EXPECT_FALSE(TimeSpan::Parse("23:60"));
}

TEST(DateTime, WritesTheLongPatternsInTheWordsOfItsCulture) {
    const DateTime time(2025, 3, 1, 18, 5, 9);
    const Culture& english = Culture::Get("en-US");
    const Culture& chinese = Culture::Get("zh-CN");
    // In the English texts a no-break space stands before AM and PM, so an ordinary space there
    // would not match.
    const std::pair<std::string, std::string> cases[] = {
        {time.ToString(english.GeneralLongPattern(), english), "3/1/2025 6:05:09\u00A0PM"},
        {time.ToString(english.FullPattern(), english), "Saturday, March 1, 2025 6:05:09\u00A0PM"},
        {time.ToString(chinese.GeneralLongPattern(), chinese), "2025/3/1 18:05:09"},
        {time.ToString(chinese.FullPattern(), chinese), "2025年3月1日星期六 18:05:09"},
        {DateTime(2025, 3, 3, 9).ToString(english.FullPattern(), english), "Monday, March 3, 2025 9:00:00\u00A0AM"},
        {time.ToString(Culture::Invariant().FullPattern(), Culture::Invariant()), "Saturday, 01 March 2025 18:05:09"},
        {time.ToString("dddd MMMM", Culture::Invariant()), time.ToString("dddd MMMM")},
        {time.ToString("h tt", Culture::Get("zh-CN")), "6 下午"},
    };
    for (const auto& [written, expected] : cases) EXPECT_EQ(written, expected);
}

TEST(DateTime, ACultureThatTheLibraryCannotDescribeWritesAsTheInvariantOne) {
    // Numbers of a system it does not have, a name it reads as no patterns, and one that it cannot take apart.
    for (const char* name : {"en-US@numbers=bogus", "en-@@@", "zh-CN@numbers="}) {
        const Culture& culture = Culture::Get(name);
        // The name asked for is kept even though the contents are the invariant culture's.
        EXPECT_EQ(culture.name, name);
        EXPECT_EQ(culture.decimalSeparator, Culture::Invariant().decimalSeparator) << name;
        EXPECT_EQ(culture.FullPattern(), Culture::Invariant().FullPattern()) << name;
        EXPECT_EQ(culture.monthNames, Culture::Invariant().monthNames) << name;
    }
}

TEST(DateTime, FollowsTheWallClockAndItsZone) {
    // In this notation the sign is reversed: CET-1 is one hour ahead of UTC. Summer time runs from
    // the last Sunday of March to the last Sunday of October.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Makes the C library take up the changed variable before any conversion.
    tzset();
    EXPECT_EQ(DateTime(2025, 7, 1, 12).ToLocal().hour(), 14);
    // 30 March 2025 is the day the clocks change, but 1:30 comes before the change at 2:00, so
    // only one hour is taken off.
    EXPECT_EQ(DateTime(2025, 3, 30, 1, 30).ToUtc(), DateTime(2025, 3, 30, 0, 30));

    WallClock::Set(DateTime(2025, 1, 1, 15));
    WallClock::SetUtcOffset(TimeSpan::FromHours(8));
    WallClock::Advance(TimeSpan::FromHours(1));
    // 15:00 plus the hour advanced plus the offset of 8 is exactly midnight, so today is already
    // the 2nd.
    EXPECT_EQ(DateTime::Today(), DateTime(2025, 1, 2));
}

}  // namespace
}  // namespace engine
