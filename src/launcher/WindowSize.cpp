/*
 * Turns a window size into text and back, and refuses sizes outside fixed limits.
 */
#include "launcher/WindowSize.h"

#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"

namespace launcher {
namespace {

constexpr int SHORTEST_SIDE = 160;
constexpr int LONGEST_SIDE = 8192;

}  // namespace

WindowSize WindowSize::Parse(std::string_view text) {
    const std::vector<std::string> sides = Strings::Split(text, 'x');
    // A side that is no number becomes 0, which the lower limit then refuses. With "800" both ends
    // are the same piece, so only the count of sides rules it out.
    const WindowSize size{Numbers::ParseInt(sides.front()).value_or(0), Numbers::ParseInt(sides.back()).value_or(0)};
    if (sides.size() != 2 || std::min(size.width, size.height) < SHORTEST_SIDE ||
        std::max(size.width, size.height) > LONGEST_SIDE) {
        throw std::runtime_error(
            fmt::format("--window takes a size such as 1280x720, each side from {} to {}, not \"{}\"", SHORTEST_SIDE,
                        LONGEST_SIDE, text));
    }
    return size;
}

std::string WindowSize::ToString() const {
    return fmt::format("{}x{}", width, height);
}

}  // namespace launcher
