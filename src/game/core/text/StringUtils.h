#pragma once

#include "engine/base/Numbers.h"
#include "engine/base/OrderedMap.h"

/// Numbers as the player reads them, in the culture of the current language, and the framework's other text helpers.
namespace game::StringUtils {

enum class FileSizePrecision { B, KB, MB, GB, TB, PB, COUNT };

enum class PathFormat {
    FULL_PATH,
    FULL_PATH_WITHOUT_EXTENSION,
    PROJECT_ROOT,
    PROJECT_ROOT_WITHOUT_EXTENSION,
    ASSETS_ROOT,
    ASSETS_ROOT_WITHOUT_EXTENSION,
    RESOURCES_ROOT,
    RESOURCES_ROOT_WITHOUT_EXTENSION,
    FILENAME_WITH_EXTENSION,
    FILENAME_WITHOUT_EXTENSION,
};

const Culture& LanguageCulture();

template <std::integral T>
std::string FormatNumber(T number, int zeroPadding = 0, bool thousandSeparators = true) {
    using Wide = std::conditional_t<std::is_signed_v<T>, int64_t, uint64_t>;
    return Numbers::Format(Wide{number}, {.minDigits = std::max(zeroPadding, 1), .grouped = thousandSeparators},
                           LanguageCulture());
}

/// Trailing zeros of the fraction are dropped unless forced.
template <std::floating_point T>
std::string FormatNumber(T number, int decimals, int zeroPadding = 0, bool thousandSeparators = true,
                         bool forceDecimals = false) {
    return Numbers::Format(number, {decimals, forceDecimals, std::max(zeroPadding, 1), thousandSeparators},
                           LanguageCulture());
}

/// "1.5K". A number below `minValue` gets no suffix, and no suffix stands for more than `maxSuffix`.
std::string FormatBigNumber(double number, int decimals = 2, double minValue = 0,
                            double maxSuffix = std::numeric_limits<double>::max());
/// 1.25 gives "+25%", or "25%" without the sign.
std::string MultiplierToPercentageIncrease(double multiplier, bool includeSign);
/// 1.5 gives "150%".
std::string MultiplierToPercentage(double multiplier, bool addPercentSymbol = true);
/// "1.5 MB".
std::string FormatFileSize(double bytes, int decimals, int zeroPadding = 0, bool thousandSeparators = true,
                           bool forceDecimals = false, FileSizePrecision minPrecision = FileSizePrecision::B,
                           FileSizePrecision maxPrecision = FileSizePrecision::PB);

/// The roots are those of the game's data folder.
std::string FormatPath(std::string_view path, PathFormat format);
/// With "/" for every backslash.
std::string SafePath(std::string_view path);

/// Writes each UTF-16 unit above 127 as a backslash, "u" and four digits.
std::string EncodeNonAsciiCharacters(std::string_view text);
/// Throws `std::invalid_argument` for an escape whose four letters or digits are not hexadecimal.
std::string DecodeEncodedNonAsciiCharacters(std::string_view text);

/// Of an address or a bare query. Nothing is unescaped.
OrderedMap<std::string, std::string> GetURLParams(std::string_view url);

/// UTF-8, or else UTF-16 with the low byte first.
std::string GetBytes(std::string_view text, bool utf8);
std::string GetString(std::string_view bytes, bool utf8);

std::string FirstLetterToUpper(std::string_view text);
int64_t CRC32(std::string_view bytes);

}  // namespace game::StringUtils
