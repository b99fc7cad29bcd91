#pragma once

namespace game {

/// Natural order: runs of digits compare as numbers, however long, and other runs as in a dictionary.
struct AlphanumComparatorFast {
    /// Negative, zero or positive.
    static int Compare(std::string_view a, std::string_view b);
    bool operator()(std::string_view a, std::string_view b) const { return Compare(a, b) < 0; }
};

}  // namespace game
