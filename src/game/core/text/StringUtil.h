#pragma once

#include "engine/base/Color.h"
#include "engine/base/Strings.h"
#include "engine/reflect/Enum.h"

namespace game {

namespace StringUtil {

/// In upper case; a negative number as its two's complement.
std::string ToHexString(int number);
std::string RemoveCloneSuffix(std::string_view name);

/// The first number in a store's price text, whatever its decimal separator; 0 if there is none.
float ParsePriceStringToFloat(std::string_view price);
/// Everything from the first digit to the last, so with its group separators; 0 if that is no number.
float ExtractPriceFromString(std::string_view price);

/// None when the text does not fit. For enumerations (by name), bool, int, float, text, vectors ("1,2") and colours
/// ("255,0,0"). A part of a vector or colour that is no number throws `std::invalid_argument`.
template <class T>
std::optional<T> ToObjectOfType(std::string_view text) {
    static_assert(std::is_enum_v<T>);
    return ParseEnum<T>(text);
}
template <>
std::optional<bool> ToObjectOfType(std::string_view text);
template <>
std::optional<int> ToObjectOfType(std::string_view text);
template <>
std::optional<float> ToObjectOfType(std::string_view text);
template <>
std::optional<std::string> ToObjectOfType(std::string_view text);
template <>
std::optional<Vec2> ToObjectOfType(std::string_view text);
template <>
std::optional<Vec3> ToObjectOfType(std::string_view text);
template <>
std::optional<Color> ToObjectOfType(std::string_view text);

/// "max fire speed" gives "MaxFireSpeed", "maxFireSpeed" or "m_maxFireSpeed".
std::string ToMixedCaseNoSpaces(std::string_view text, bool camelCase, bool memberPrefix);
/// "German" gives "de-DE"; an unknown language "en-US".
std::string_view GetCultureNameByLanguage(std::string_view language);
std::string FormatPathToProjectRoot(std::string_view path);

}  // namespace StringUtil

namespace StringExt {

using Strings::RemoveDiacritics;
/// Keeps plain letters, digits and "_".
std::string GenerateValidIdentifier(std::string_view text);

}  // namespace StringExt

namespace Util {

using StringUtil::RemoveCloneSuffix;
using StringUtil::ToHexString;

}  // namespace Util

}  // namespace game
