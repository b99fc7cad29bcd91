/*
 * Turns numbers, multipliers and byte counts into text in the culture of the current language, and
 * rewrites paths, escapes, queries and raw bytes. The number functions choose a scale first and
 * leave digits and separators to `FormatNumber`, which asks `LanguageCulture` on each call. Path
 * forms start from `SafePath`, so the code after it looks for "/" alone. Both escape functions
 * work on UTF-16 units, not on the bytes of UTF-8. No function here keeps state between calls.
 */
#include "game/core/text/StringUtils.h"

#include "engine/base/Strings.h"
#include "engine/base/codec/Digest.h"
#include "engine/scene/Engine.h"
#include "game/content/LocalizationManager.h"

namespace game::StringUtils {
namespace {

struct SSuffix {
    double threshold;
    std::string_view suffix;
};

// Largest first, because `FormatBigNumber` takes the first threshold that fits. Between two
// entries the lower one goes on counting: 5e20 gives "500Q".
constexpr SSuffix SUFFIXES[]{{1e32, "N"}, {1e25, "S"}, {1e22, "s"}, {1e18, "Q"}, {1e15, "q"},
                             {1e12, "T"}, {1e9, "B"},  {1e6, "M"},  {1e3, "K"}};

// In the order of `FileSizePrecision`, whose values serve as indices here.
constexpr std::array FILE_SIZE_PRECISION_TIDS{"TID_GEN_FILESIZE_B",  "TID_GEN_FILESIZE_KB", "TID_GEN_FILESIZE_MB",
                                              "TID_GEN_FILESIZE_GB", "TID_GEN_FILESIZE_TB", "TID_GEN_FILESIZE_PB"};

std::string FormatPercent(double percent) {
    return FormatNumber(percent, std::abs(percent) < 1 ? 2 : 0);
}

std::string WithoutExtension(const std::string& path) {
    return std::filesystem::path(path).replace_extension().string();
}

// The data folder is brought to "/" form as well, or it would not match `path`. With
// "/proj/Assets" as the last data folder and "/" as `below`, "/proj/Assets/Art/a.png" becomes
// "Art/a.png". With no data folder the path comes back unchanged.
std::string ReplaceDataFolder(const std::string& path, std::string_view below, std::string_view replacement) {
    const auto& folders = Engine::options().dataFolders;
    return folders.empty() ? path
                           : Strings::Replace(path, SafePath(folders.back().string()).append(below), replacement);
}

// The limit is tested first because `std::isalnum` is undefined for values that do not fit an
// unsigned char.
bool IsLetterOrDigit(char16_t unit) {
    return unit < 128 && std::isalnum(unit);
}

}  // namespace

const Culture& LanguageCulture() {
    return LocalizationManager::SharedInstance()->Culture();
}

std::string FormatBigNumber(double number, int decimals, double minValue, double maxSuffix) {
    // Both limits are therefore compared with the magnitude: -1500 gives "-1.5K".
    if (number < 0) return "-" + FormatBigNumber(-number, decimals, minValue, maxSuffix);
    for (const auto& [threshold, suffix] : SUFFIXES) {
        if (number >= minValue && threshold <= maxSuffix && threshold <= number) {
            return FormatNumber(number / threshold, decimals).append(suffix);
        }
    }
    return FormatNumber(number, decimals);
}

std::string MultiplierToPercentageIncrease(double multiplier, bool includeSign) {
    const double percent = multiplier * 100 - 100;
    // The sign is written apart from the magnitude, so 0.75 gives "-25%", or "25%" when the sign
    // is left off.
    return fmt::format("{}{}%", !includeSign ? "" : percent < 0 ? "-" : "+", FormatPercent(std::abs(percent)));
}

std::string MultiplierToPercentage(double multiplier, bool addPercentSymbol) {
    return FormatPercent(multiplier * 100) + (addPercentSymbol ? "%" : "");
}

std::string FormatFileSize(double bytes, int decimals, int zeroPadding, bool thousandSeparators, bool forceDecimals,
                           FileSizePrecision minPrecision, FileSizePrecision maxPrecision) {
    double size = std::abs(bytes);
    int unit = 0;
    // Climbs to `minPrecision` whatever the size, then goes on while 1024 or more is left, up to
    // `maxPrecision`. 1572864 bytes become 1.5 in two steps; with a minimum of MB, 524288 bytes
    // give 0.5.
    while (unit < static_cast<int>(minPrecision) || (unit < static_cast<int>(maxPrecision) && size >= 1024)) {
        size /= 1024;
        ++unit;
    }
    return fmt::format("{}{} {}", bytes < 0 ? "-" : "",
                       FormatNumber(size, decimals, zeroPadding, thousandSeparators, forceDecimals),
                       LocalizationManager::SharedInstance()->Localize(FILE_SIZE_PRECISION_TIDS.at(unit)));
}

std::string FormatPath(std::string_view path, PathFormat format) {
    using enum PathFormat;
    const std::string full = SafePath(path);
    switch (format) {
        case FULL_PATH: return full;
        case PROJECT_ROOT: return ReplaceDataFolder(full, "", "Assets");
        case ASSETS_ROOT: return ReplaceDataFolder(full, "/", "");
        case RESOURCES_ROOT: return ReplaceDataFolder(full, "/Resources/", "");
        // Without a "/", `rfind` gives `npos`, and adding 1 wraps to 0, which keeps the whole
        // text.
        case FILENAME_WITH_EXTENSION: return full.substr(full.rfind('/') + 1);
        case FULL_PATH_WITHOUT_EXTENSION: return WithoutExtension(full);
        case PROJECT_ROOT_WITHOUT_EXTENSION: return WithoutExtension(FormatPath(full, PROJECT_ROOT));
        case ASSETS_ROOT_WITHOUT_EXTENSION: return WithoutExtension(FormatPath(full, ASSETS_ROOT));
        case RESOURCES_ROOT_WITHOUT_EXTENSION: return WithoutExtension(FormatPath(full, RESOURCES_ROOT));
        case FILENAME_WITHOUT_EXTENSION: return WithoutExtension(FormatPath(full, FILENAME_WITH_EXTENSION));
    }
    return full;
}

std::string SafePath(std::string_view path) {
    return Strings::Replace(path, "\\", "/");
}

std::string EncodeNonAsciiCharacters(std::string_view text) {
    std::string encoded;
    // A character beyond U+FFFF is two units here and so becomes two escapes.
    for (const char16_t unit : Strings::ToUtf16(text)) {
        encoded +=
            unit > 127 ? fmt::format("\\u{:04x}", static_cast<int>(unit)) : std::string(1, static_cast<char>(unit));
    }
    return encoded;
}

std::string DecodeEncodedNonAsciiCharacters(std::string_view text) {
    constexpr size_t ESCAPE_LENGTH = 6;
    const std::u16string units = Strings::ToUtf16(text);
    std::u16string decoded;
    for (std::u16string_view rest = units; !rest.empty();) {
        // Whatever is not a full escape is copied one unit at a time. Letters past "f" pass this
        // test, and make the parse below throw.
        if (rest.size() < ESCAPE_LENGTH || !rest.starts_with(u"\\u") ||
            !std::ranges::all_of(rest.substr(2, 4), IsLetterOrDigit)) {
            decoded += rest.front();
            rest.remove_prefix(1);
            continue;
        }
        const std::string digits = Strings::FromUtf16(rest.substr(2, 4));
        uint16_t unit = 0;
        // `from_chars` stops at the first character that is not hexadecimal, so for "00g1" the end
        // pointer falls short. The test above admits ASCII only, hence `digits` holds exactly four
        // bytes.
        if (std::from_chars(digits.data(), digits.data() + 4, unit, 16).ptr != digits.data() + 4) {
            throw std::invalid_argument(fmt::format("\"{}\" is not the code of a character", digits));
        }
        decoded += unit;
        rest.remove_prefix(ESCAPE_LENGTH);
    }
    // Converted only after all units are joined, so that two escapes that form a surrogate pair
    // come out as one character.
    return Strings::FromUtf16(decoded);
}

OrderedMap<std::string, std::string> GetURLParams(std::string_view url) {
    const std::vector<std::string> sides = Strings::Split(url, '?');
    OrderedMap<std::string, std::string> parameters;
    // Takes what follows the "?", or the whole text when there is none: "page?a=1&b=2" gives a = 1
    // and b = 2.
    for (const std::string& pair : Strings::Split(sides[sides.size() > 1 ? 1 : 0], '&')) {
        const std::vector<std::string> parts = Strings::Split(pair, '=');
        // A part without "=" is skipped, and a repeated name keeps its last value.
        if (parts.size() > 1) parameters[parts[0]] = parts[1];
    }
    return parameters;
}

std::string GetBytes(std::string_view text, bool utf8) {
    if (utf8) return std::string(text);
    std::string bytes;
    for (const char16_t unit : Strings::ToUtf16(text)) bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
    return bytes;
}

std::string GetString(std::string_view bytes, bool utf8) {
    if (utf8) return std::string(bytes);
    std::u16string units;
    // An odd last byte is left out. Comparing `i + 1` also covers empty input, where `size() - 1`
    // would wrap.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Without the casts to unsigned, a low byte from 0x80 up could be sign-extended and spoil
        // the high half.
        units += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
    }
    return Strings::FromUtf16(units);
}

std::string FirstLetterToUpper(std::string_view text) {
    if (text.empty()) return {};
    size_t end = 0;
    // Moves `end` past the whole first character, since a cut after one byte would split a letter
    // such as "é".
    Strings::NextCharacter(text, end);
    return Strings::ToUpper(text.substr(0, end)).append(text.substr(end));
}

int64_t CRC32(std::string_view bytes) {
    return Digest::Crc32(bytes);
}

}  // namespace game::StringUtils
