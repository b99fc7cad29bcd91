/*
 * Reads and writes numbers by way of exact decimal digits, so that rounding and grouping work on
 * text and not on binary fractions. Parsing turns lenient text into a `Decimal` and writes that
 * out plainly for `std::from_chars`, which decides whether the value fits the type. Formatting
 * prints the value plainly, parses it back into a `Decimal`, rounds it and lays it out with the
 * culture's signs and separators.
 */
#include "engine/base/Numbers.h"

#include "engine/base/Strings.h"

namespace engine::Numbers {
namespace {

/// A number as its decimal digits, exact at any size.
struct Decimal {
    bool negative = false;
    // The value is 0.digits times ten to the power of `point`: 12.5 is "125" with point 2, and
    // 0.05 is "5" with point -1.
    std::string digits;
    /// How many of the digits stand before the point. It may be negative, or more than there are.
    int point = 0;

    char DigitAt(int index) const { return index >= 0 && index < std::ssize(digits) ? digits[index] : '0'; }

    /// Drops the zeros at both ends, which leaves no digits for zero.
    void Tidy() {
        // Counted before the trim, as each leading zero dropped moves the point: "001250" with
        // point 4 becomes "125" with point 2.
        const size_t leading = std::min(digits.find_first_not_of('0'), digits.size());
        digits = Strings::Trim(digits, "0");
        point = digits.empty() ? 0 : point - static_cast<int>(leading);
    }

    void Round(int decimals) {
        const int kept = point + decimals;
        if (kept >= std::ssize(digits)) return;
        const bool up = DigitAt(kept) >= '5';
        digits.resize(std::max(kept, 0));
        if (up) {
            // Nines at the end carry, so they are dropped and the digit before them goes up. The
            // zero in front takes the carry when all are nines: 9.99 to one place goes from "99"
            // to "1" with point 2, which is 10.
            digits = "0" + Strings::TrimEnd(digits, "9");
            ++point;
            ++digits.back();
        }
        Tidy();
    }
};

bool Take(std::string_view& text, std::string_view prefix) {
    // An empty separator must not match, or the group loop in ParseDecimal() would never end.
    if (prefix.empty() || !text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
}

std::string_view TakeDigits(std::string_view& text) {
    const std::string_view digits = text.substr(0, text.find_first_not_of("0123456789"));
    text.remove_prefix(digits.size());
    return digits;
}

/// True if there is a sign of either kind.
bool TakeSign(std::string_view& text, const Culture& culture, bool& negative) {
    negative = Take(text, "-") || Take(text, culture.minusSign);
    return negative || Take(text, "+");
}

std::optional<int> TakeExponent(std::string_view& text) {
    if (!Take(text, "e") && !Take(text, "E")) return 0;
    bool negative = false;
    TakeSign(text, Culture::Invariant(), negative);
    const std::string_view digits = TakeDigits(text);
    if (digits.empty()) return std::nullopt;
    int exponent = 0;
    // The cap keeps the sum within an int, however many digits follow.
    for (const char digit : digits) exponent = std::min(exponent * 10 + (digit - '0'), 100'000);
    return negative ? -exponent : exponent;
}

std::optional<Decimal> ParseDecimal(std::string_view written, const Culture& culture) {
    const std::string trimmed = Strings::Trim(written);
    std::string_view text = trimmed;
    Decimal number;
    const bool bracketed = Take(text, "(");
    const bool signedInFront = !bracketed && TakeSign(text, culture, number.negative);

    do {
        number.digits += TakeDigits(text);
    } while (!number.digits.empty() && Take(text, culture.groupSeparator));
    // Set before the fraction's digits join the same string.
    number.point = static_cast<int>(number.digits.size());
    if (Take(text, culture.decimalSeparator)) number.digits += TakeDigits(text);
    const std::optional<int> exponent = TakeExponent(text);

    if (bracketed) {
        if (!Take(text, ")")) return std::nullopt;
        number.negative = true;
    } else if (!signedInFront) {
        TakeSign(text, culture, number.negative);
    }
    if (number.digits.empty() || !exponent || !text.empty()) return std::nullopt;
    number.point += *exponent;
    number.Tidy();
    return number;
}

template <class T>
std::optional<T> ParsePlain(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

template <class T>
std::optional<T> ParseInteger(std::string_view text, const Culture& culture) {
    if (const std::optional<T> plain = ParsePlain<T>(text)) return plain;
    std::optional<Decimal> number = ParseDecimal(text, culture);
    // Tidy() has dropped the zeros at the end, so digits past the point are a true fraction. The
    // limit keeps a huge exponent from blowing up the resize below; no 64-bit integer has more
    // than 20 digits.
    if (!number || number->point < std::ssize(number->digits) || number->point > 20) return std::nullopt;
    number->digits.resize(number->point, '0');
    return ParsePlain<T>((number->negative ? "-0" : "0") + number->digits);
}

template <class T>
std::optional<T> ParseReal(std::string_view text, const Culture& culture) {
    if (const std::optional<Decimal> number = ParseDecimal(text, culture)) {
        // 12.5 becomes "0.1250e2". The added zeros keep the text valid for zero, which has no
        // digits.
        const auto value =
            ParsePlain<T>(fmt::format("{}0.{}0e{}", number->negative ? "-" : "", number->digits, number->point));
        // `std::from_chars` reports too large and too small alike. A negative point means a size
        // below 0.1, so the failure is an underflow and reads as 0, while 1e999 gives nothing.
        const bool tooSmall = !value && number->point < 0;
        return tooSmall ? 0 : value;
    }
    const std::string word = Strings::Trim(text);
    return word == "NaN" || word == "Infinity" || word == "-Infinity" ? ParsePlain<T>(word) : std::nullopt;
}

std::string Write(Decimal number, NumberFormat format, const Culture& culture) {
    number.Round(std::max(format.decimals, 0));
    // Tested after the rounding, so that -0.4 to no places is "0" and not "-0".
    std::string text = number.negative && !number.digits.empty() ? culture.minusSign : "";
    // Starting above `point` reads before the first digit, where DigitAt() gives zeros: 5 with
    // `minDigits` 3 is "005".
    for (int place = std::max({number.point, format.minDigits, 1}); place > 0; --place) {
        text += number.DigitAt(number.point - place);
        if (format.grouped && place > 1 && place % 3 == 1) text += culture.groupSeparator;
    }
    // This may be negative: 1200 is "12" with point 4, which gives -2 and so no fraction.
    const int decimals = format.forceDecimals ? format.decimals : static_cast<int>(number.digits.size()) - number.point;
    if (decimals > 0) text += culture.decimalSeparator;
    for (int place = 0; place < decimals; ++place) text += number.DigitAt(number.point + place);
    return text;
}

std::string Rewrite(const std::string& plain, NumberFormat format, const Culture& culture) {
    // Callers pass finite numbers only; the text of a NaN or an infinity would not parse, and
    // value() would throw.
    return Write(ParseDecimal(plain, Culture::Invariant()).value(), format, culture);
}

template <class T>
std::string Shortest(T value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return fmt::format("{}", value == 0 ? 0 : value);
}

}  // namespace

std::optional<int> ParseInt(std::string_view text, const Culture& culture) {
    return ParseInteger<int>(text, culture);
}
std::optional<int64_t> ParseLong(std::string_view text, const Culture& culture) {
    return ParseInteger<int64_t>(text, culture);
}
std::optional<float> ParseFloat(std::string_view text, const Culture& culture) {
    return ParseReal<float>(text, culture);
}
std::optional<double> ParseDouble(std::string_view text, const Culture& culture) {
    return ParseReal<double>(text, culture);
}

std::string ToString(int value) {
    return std::to_string(value);
}
std::string ToString(int64_t value) {
    return std::to_string(value);
}
std::string ToString(float value) {
    return Shortest(value);
}
std::string ToString(double value) {
    return Shortest(value);
}

std::string Format(int value, NumberFormat format, const Culture& culture) {
    return Rewrite(std::to_string(value), format, culture);
}
std::string Format(int64_t value, NumberFormat format, const Culture& culture) {
    return Rewrite(std::to_string(value), format, culture);
}
std::string Format(uint64_t value, NumberFormat format, const Culture& culture) {
    return Rewrite(std::to_string(value), format, culture);
}
std::string Format(float value, NumberFormat format, const Culture& culture) {
    return std::isfinite(value) ? Rewrite(fmt::format("{:.6e}", value), format, culture) : ToString(value);
}
// The double nearest to 2.675 lies just below it. Printed to 15 digits it is 2.675 again, so the
// half rounds up.
std::string Format(double value, NumberFormat format, const Culture& culture) {
    return std::isfinite(value) ? Rewrite(fmt::format("{:.14e}", value), format, culture) : ToString(value);
}

}  // namespace engine::Numbers
