/*
 * Turns a DateTime into the date text of HTTP headers and back, with the English names in its own
 * tables.
 */
#include "engine/http/HttpDate.h"

#include "engine/base/Strings.h"

namespace engine::HttpDate {
namespace {

constexpr std::array DAYS{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array MONTHS{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string Format(DateTime universalTime) {
    // Quotes keep ToString from reading the letters of the names and of GMT as format fields.
    return universalTime.ToString(fmt::format("'{}', dd '{}' yyyy HH:mm:ss 'GMT'",
                                              DAYS.at(static_cast<size_t>(universalTime.dayOfWeek())),
                                              MONTHS.at(universalTime.month() - 1)));
}

std::optional<DateTime> Parse(std::string_view text) {
    const std::vector<std::string> words = Strings::Words(text);
    if (words.size() != 6) return std::nullopt;
    const auto month = std::ranges::find(MONTHS, words[2]);
    if (month == MONTHS.end()) return std::nullopt;
    // "Sun, 06 Nov 1994 08:49:37 GMT" is six words, of which four make "11/06/1994 08:49:37".
    return DateTime::Parse(fmt::format("{}/{}/{} {}", month - MONTHS.begin() + 1, words[1], words[3], words[4]));
}

}  // namespace engine::HttpDate
