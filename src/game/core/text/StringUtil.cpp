/*
 * Converts between text and values: prices, typed settings, identifiers and culture names. The
 * `ToObjectOfType` specialisations report unsuitable text as none, with vectors and colours
 * sharing `SplitNumbers` for their comma-separated parts. The two price readers return 0 when they
 * can make out no number, so callers cannot tell that from a price of zero.
 */
#include "game/core/text/StringUtil.h"

#include "engine/base/Numbers.h"
#include "game/core/text/StringUtils.h"

namespace game {
namespace {

constexpr std::string_view DIGITS = "0123456789";

std::string_view LeadingDigits(std::string_view text) {
    return text.substr(0, text.find_first_not_of(DIGITS));
}

/// Empty unless there are from `fewest` to `most` parts.
std::vector<float> SplitNumbers(std::string_view text, size_t fewest, size_t most) {
    const std::vector<std::string> parts = Strings::Split(text, ',');
    std::vector<float> numbers;
    // The count is checked before any part is parsed. A wrong count therefore gives an empty
    // result, while a bad number among the right count throws.
    if (parts.size() < fewest || parts.size() > most) return numbers;
    for (const std::string& part : parts) {
        const std::optional<float> number = Numbers::ParseFloat(part);
        if (!number) throw std::invalid_argument(fmt::format("\"{}\" in \"{}\" is not a number", part, text));
        numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

namespace StringUtil {

std::string ToHexString(int number) {
    // The cast prints a negative number as its 32-bit pattern: -1 gives FFFFFFFF.
    return fmt::format("{:X}", static_cast<uint32_t>(number));
}

std::string RemoveCloneSuffix(std::string_view name) {
    constexpr std::string_view SUFFIX = "(Clone)";
    // Takes off one suffix at most, so "Rock(Clone)(Clone)" becomes "Rock(Clone)".
    if (name.ends_with(SUFFIX)) name.remove_suffix(SUFFIX.size());
    return std::string(name);
}

float ParsePriceStringToFloat(std::string_view price) {
    // Without a digit the search gives `npos`, which `min` turns into the whole length, leaving
    // the text empty.
    price.remove_prefix(std::min(price.find_first_of(DIGITS), price.size()));
    std::string number(LeadingDigits(price));
    price.remove_prefix(number.size());
    for (const std::string_view separator : {".", ",", "\u066B"}) {
        // `price` does not advance in this loop, so at most one separator matches. "$4,99/mo" is
        // rebuilt as "4.99", and whatever follows the second run of digits is ignored.
        if (price.starts_with(separator)) number.append(".").append(LeadingDigits(price.substr(separator.size())));
    }
    return Numbers::ParseFloat(number).value_or(0);
}

float ExtractPriceFromString(std::string_view price) {
    const size_t first = price.find_first_of(DIGITS);
    if (first == std::string_view::npos) return 0;
    // Cuts from the first digit to the last, which drops currency signs on either side but keeps
    // the separators between.
    const std::string_view number = price.substr(first, price.find_last_of(DIGITS) - first + 1);
    if (const std::optional<float> value = Numbers::ParseFloat(number)) return *value;
    // Tried only after the default format fails; it reads "1.234,50" as 1234.5.
    return Numbers::ParseFloat(number, {.decimalSeparator = ",", .groupSeparator = "."}).value_or(0);
}

template <>
std::optional<bool> ToObjectOfType(std::string_view text) {
    // Case and surrounding white space do not matter, but other words, such as "1" or "yes", give
    // none.
    const std::string word = Strings::ToLower(Strings::Trim(text));
    return word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt;
}

template <>
std::optional<int> ToObjectOfType(std::string_view text) {
    return Numbers::ParseInt(text);
}

template <>
std::optional<float> ToObjectOfType(std::string_view text) {
    return Numbers::ParseFloat(text);
}

template <>
std::optional<std::string> ToObjectOfType(std::string_view text) {
    return std::string(text);
}

template <>
std::optional<Vec2> ToObjectOfType(std::string_view text) {
    const std::vector<float> v = SplitNumbers(text, 2, 2);
    return v.empty() ? std::nullopt : std::optional(Vec2(v[0], v[1]));
}

template <>
std::optional<Vec3> ToObjectOfType(std::string_view text) {
    const std::vector<float> v = SplitNumbers(text, 3, 3);
    return v.empty() ? std::nullopt : std::optional(Vec3(v[0], v[1], v[2]));
}

template <>
std::optional<Color> ToObjectOfType(std::string_view text) {
    const std::vector<float> v = SplitNumbers(text, 3, 4);
    // Channels are written as 0 to 255 and stored as 0 to 1. A missing alpha counts as 255, so
    // "255,0,51" becomes 1, 0, 0.2 with alpha 1.
    return v.empty() ? std::nullopt : std::optional(Color(v[0], v[1], v[2], v.size() > 3 ? v[3] : 255) / 255);
}

std::string ToMixedCaseNoSpaces(std::string_view text, bool camelCase, bool memberPrefix) {
    std::string result = memberPrefix && !text.starts_with("m_") ? "m_" : "";
    bool lowerCase = camelCase;
    for (const std::string& word : Strings::Words(text, Strings::WHITE_SPACE)) {
        const std::string initial = Strings::FirstCharacters(word, 1);
        // The exchange clears the flag at the first word, so later words start with a capital:
        // "max speed" with both options on gives "m_maxSpeed".
        result += std::exchange(lowerCase, false) ? Strings::ToLower(initial) : Strings::ToUpper(initial);
        // Skips the initial by its size in bytes, as one character may take several.
        result += word.substr(initial.size());
    }
    return result;
}

std::string_view GetCultureNameByLanguage(std::string_view language) {
    constexpr std::pair<std::string_view, std::string_view> CULTURES[]{
        {"German", "de-DE"},    {"Russian", "ru-RU"},  {"French", "fr-FR"},
        {"Chinese", "zh-CN"},   {"Japanese", "ja-JP"}, {"Korean", "ko-KR"},
        {"Spanish", "es-ES"},   {"Turkish", "tr-TR"},  {"BrazilianPortuguese", "pt-BR"},
        {"Taiwanese", "zh-TW"}, {"Italian", "it-IT"}};
    for (const auto& [name, culture] : CULTURES) {
        // The name must match exactly, including case. The returned view refers to a literal, so
        // it stays valid after the call.
        if (name == language) return culture;
    }
    return "en-US";
}

std::string FormatPathToProjectRoot(std::string_view path) {
    if (path.ends_with('/')) path.remove_suffix(1);
    return StringUtils::FormatPath(path, StringUtils::PathFormat::PROJECT_ROOT);
}

}  // namespace StringUtil

std::string StringExt::GenerateValidIdentifier(std::string_view text) {
    std::string identifier = RemoveDiacritics(text);
    // Accents are removed beforehand because bytes above 127 are dropped here. Taking `unsigned
    // char` keeps the argument within the range that `std::isalnum` accepts. "Wave 2-b" becomes
    // "Wave2b".
    std::erase_if(identifier, [](unsigned char c) { return c != '_' && (c > 127 || !std::isalnum(c)); });
    return identifier;
}

}  // namespace game
