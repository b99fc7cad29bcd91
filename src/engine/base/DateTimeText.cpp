// Dates and spans to and from text.

#include "engine/base/Culture.h"
#include "engine/base/DateTime.h"
#include "engine/base/Strings.h"

namespace engine {
namespace {

constexpr size_t FRACTION_DIGITS = 7;

/// A run of one field's letter, or literal text.
struct PatternPiece {
    char field = 0;
    std::string_view text;
};

// Cuts the first piece off the front of the pattern, so callers loop until nothing is left;
// front() needs at least one character. For "yyyy-MM" successive calls give yyyy, then the literal
// "-", then MM.
PatternPiece TakePiece(std::string_view& pattern) {
    const char first = pattern.front();
    PatternPiece piece;
    size_t length = 0;
    if (first == '\'') {
        piece.text = pattern.substr(1, pattern.find('\'', 1) - 1);
        // The two extra characters are the quotes. Without a closing quote the text runs to the
        // end, and the cap keeps remove_prefix from going past it.
        length = std::min(piece.text.size() + 2, pattern.size());
    } else {
        piece.field = Strings::Contains("yMdHhmsft", {&first, 1}) ? first : '\0';
        piece.text = pattern.substr(0, pattern.find_first_not_of(first));
        length = piece.text.size();
    }
    pattern.remove_prefix(length);
    return piece;
}

/// A run of four letters or more names the month or the weekday.
constexpr size_t NAME_WIDTH = 4;

std::string WritePiece(DateTime time, PatternPiece piece, const Culture& culture) {
    const size_t width = piece.text.size();
    const auto padded = [width](int value) { return fmt::format("{:0{}}", value, width); };
    switch (piece.field) {
        case 'y': return padded(width <= 2 ? time.year() % 100 : time.year());
        case 'M': return width >= NAME_WIDTH ? culture.monthNames[time.month() - 1] : padded(time.month());
        case 'd':
            return width >= NAME_WIDTH ? culture.dayNames[static_cast<size_t>(time.dayOfWeek())] : padded(time.day());
        case 'H': return padded(time.hour());
        // Maps 0 to 12 and 13 to 1, and leaves 12 as 12, since a twelve-hour clock has no zero.
        case 'h': return padded((time.hour() + 11) % 12 + 1);
        case 'm': return padded(time.minute());
        case 's': return padded(time.second());
        // Padding to seven digits first keeps the leading zeros, and the cut does not round: an
        // eighth of a second is 1250000, of which ff keeps 12.
        case 'f': return fmt::format("{:07}", time.ticks() % TimeSpan::TICKS_PER_SECOND).substr(0, width);
        case 't': return time.hour() < 12 ? culture.amDesignator : culture.pmDesignator;
        default: return std::string(piece.text);
    }
}

/// Reads text from the front. A required thing that is missing spoils the whole reading.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    bool atEnd() const { return m_text.empty(); }
    bool succeeded() const { return !m_failed && atEnd(); }
    size_t digitsAhead() const { return std::min(m_text.find_first_not_of("0123456789"), m_text.size()); }

    // A failure is remembered while scanning goes on, so callers check succeeded() once at the end
    // and not after each step.
    void Require(bool condition) { m_failed |= !condition; }

    bool Take(std::string_view literal) {
        if (!m_text.starts_with(literal)) return false;
        m_text.remove_prefix(literal.size());
        return true;
    }

    // Takes at most maxDigits digits and leaves the rest, so fields may stand side by side:
    // 20240305 under yyyyMMdd splits into 2024, 03 and 05. With no digit ahead it gives 0.
    int Number(size_t minDigits, size_t maxDigits) {
        const size_t count = std::min(digitsAhead(), maxDigits);
        Require(count >= minDigits);
        int value = 0;
        std::from_chars(m_text.data(), m_text.data() + count, value);
        m_text.remove_prefix(count);
        return value;
    }

    TimeSpan Fraction() {
        std::string digits(m_text.substr(0, digitsAhead()));
        Require(!digits.empty());
        m_text.remove_prefix(digits.size());
        // Padded or cut to seven digits, the text is a count of ticks: "5" becomes 5000000, half a
        // second, and an eighth digit is dropped. Missing digits become zeros, so stoi has a
        // number to read.
        digits.resize(FRACTION_DIGITS, '0');
        return TimeSpan(std::stoi(digits));
    }

    /// Hours, ":" and minutes, then seconds and a fraction if they are there.
    TimeSpan Clock() {
        const int hours = Number(1, 2);
        Require(Take(":"));
        const int minutes = Number(1, 2);
        const int seconds = Take(":") ? Number(1, 2) : 0;
        Require(hours < 24 && minutes < 60 && seconds < 60);
        return TimeSpan::FromSeconds((hours * 60 + minutes) * 60 + seconds) + (Take(".") ? Fraction() : TimeSpan::zero);
    }

    /// What "AM" or "PM", if either is there, adds to an hour of twelve.
    int HalfOfDay(int hour) {
        if (Take("AM")) return hour == 12 ? -12 : 0;
        // PM is taken before the hour is looked at, so it is consumed even when it adds nothing: 1
        // PM adds 12, 12 PM adds 0.
        return Take("PM") && hour < 12 ? 12 : 0;
    }

private:
    std::string_view m_text;
    bool m_failed = false;
};

std::optional<DateTime> DateOf(int year, int month, int day) {
    if (year < 1 || year > DateTime::max.year() || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return std::nullopt;
    return DateTime(year, month, day);
}

std::optional<DateTime> ScanDate(Scanner& scanner) {
    // Four leading digits mean year, month, day, as in 2024-03-05. Otherwise the order is month,
    // day, year, as in 3/5/2024.
    const bool yearFirst = scanner.digitsAhead() == 4;
    int fields[3];
    for (int& field : fields) {
        if (&field != fields) scanner.Require(scanner.Take("/") || scanner.Take("-") || scanner.Take("."));
        field = scanner.Number(1, 4);
    }
    return yearFirst ? DateOf(fields[0], fields[1], fields[2]) : DateOf(fields[2], fields[0], fields[1]);
}

// A time without an offset or "Z" counts as universal already. The result may lie outside the day:
// 01:00+02:00 gives minus one hour, which Parse turns into 23:00 on the day before.
TimeSpan ScanUniversalTime(Scanner& scanner) {
    TimeSpan time = scanner.Clock();
    scanner.Take(" ");
    time += TimeSpan::FromHours(scanner.HalfOfDay(time.hours()));
    if (scanner.Take("+")) return time - scanner.Clock();
    if (scanner.Take("-")) return time + scanner.Clock();
    scanner.Take("Z");
    return time;
}

}  // namespace

// A negative span is written as its opposite behind a minus. Days and fraction appear only when
// they are not zero: a day and a half is 1.12:00:00.
std::string TimeSpan::ToString() const {
    if (m_ticks < 0) return "-" + (-*this).ToString();
    std::string text = days() > 0 ? fmt::format("{}.", days()) : "";
    text += fmt::format("{:02}:{:02}:{:02}", hours(), minutes(), seconds());
    if (const int64_t fraction = m_ticks % TICKS_PER_SECOND) text += fmt::format(".{:07}", fraction);
    return text;
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text) {
    Scanner scanner(text);
    const bool negative = scanner.Take("-");
    TimeSpan span;
    // A dot before the first colon ends the days, as in 1.12:00:00; a dot after it starts the
    // fraction, as in 12:00:00.5.
    if (text.find('.') < text.find(':')) {
        span = FromDays(scanner.Number(1, 8));
        scanner.Require(scanner.Take("."));
    }
    span += scanner.Clock();
    return scanner.succeeded() ? std::optional(negative ? -span : span) : std::nullopt;
}

std::string DateTime::ToString(std::string_view pattern) const {
    return ToString(pattern, Culture::Invariant());
}

std::string DateTime::ToString(std::string_view pattern, const Culture& culture) const {
    std::string text;
    while (!pattern.empty()) text += WritePiece(*this, TakePiece(pattern), culture);
    return text;
}

// Walks pattern and text together, and both must end together. Fields that the pattern lacks keep
// their starting values, so HH:mm alone gives a time on 1 January of year 1.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view pattern) {
    Scanner scanner(text);
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    TimeSpan fraction;
    while (!pattern.empty()) {
        const PatternPiece piece = TakePiece(pattern);
        const size_t width = piece.text.size();
        // The width is the least number of digits: d takes 5 or 15, dd needs two digits and yyyy
        // exactly four.
        const auto number = [&] { return scanner.Number(width, std::max<size_t>(width, 2)); };
        switch (piece.field) {
            case 'y': year = number() + (width <= 2 ? 2000 : 0); break;
            case 'M': month = number(); break;
            case 'd': day = number(); break;
            case 'H':
            case 'h': hour = number(); break;
            case 'm': minute = number(); break;
            case 's': second = number(); break;
            case 'f': fraction = scanner.Fraction(); break;
            // Adjusts the hour read so far, so in a pattern t has to follow the hour.
            case 't': hour += scanner.HalfOfDay(hour); break;
            default: scanner.Require(scanner.Take(piece.text));
        }
    }
    const std::optional<DateTime> date = DateOf(year, month, day);
    if (!date || !scanner.succeeded() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return date->AddSeconds((hour * 60 + minute) * 60 + second) + fraction;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // The scanner keeps only a view, so the trimmed string has to outlive it.
    const std::string trimmed = Strings::Trim(text);
    Scanner scanner(trimmed);
    const std::optional<DateTime> date = ScanDate(scanner);
    const TimeSpan time = scanner.Take(" ") || scanner.Take("T") ? ScanUniversalTime(scanner) : TimeSpan::zero;
    return date && scanner.succeeded() ? std::optional(*date + time) : std::nullopt;
}

}  // namespace engine
