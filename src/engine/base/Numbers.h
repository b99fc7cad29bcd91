#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Culture.h"

namespace engine {

struct NumberFormat {
    /// The fraction is rounded to this many places, halves away from zero.
    int decimals = 0;
    /// Shows all those places; otherwise trailing zeros are dropped.
    bool forceDecimals = false;
    /// The whole part is padded with zeros to this many digits.
    int minDigits = 1;
    /// Separates thousands.
    bool grouped = false;
};

/// Numbers to and from text.
namespace Numbers {

/// Parsing is lenient. It takes white space around the number, a sign before or after it or parentheses for a negative,
/// group separators, a fraction and an exponent. An integer must be whole and in range: "3.0" is one and "3.5" is not.
std::optional<int> ParseInt(std::string_view text, const Culture& culture = Culture::Invariant());
std::optional<int64_t> ParseLong(std::string_view text, const Culture& culture = Culture::Invariant());
/// These also take "NaN", "Infinity" and "-Infinity".
std::optional<float> ParseFloat(std::string_view text, const Culture& culture = Culture::Invariant());
std::optional<double> ParseDouble(std::string_view text, const Culture& culture = Culture::Invariant());

/// The shortest invariant text that reads back as the same value.
std::string ToString(int value);
std::string ToString(int64_t value);
std::string ToString(float value);
std::string ToString(double value);

/// A float counts with 7 significant digits and a double with 15, so 2.675 rounds to 2.68 as a reader expects.
std::string Format(int value, NumberFormat format, const Culture& culture = Culture::Invariant());
std::string Format(int64_t value, NumberFormat format, const Culture& culture = Culture::Invariant());
std::string Format(uint64_t value, NumberFormat format, const Culture& culture = Culture::Invariant());
std::string Format(float value, NumberFormat format, const Culture& culture = Culture::Invariant());
std::string Format(double value, NumberFormat format, const Culture& culture = Culture::Invariant());

}  // namespace Numbers

}  // namespace engine
