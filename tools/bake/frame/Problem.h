#pragma once

#define BAKE_JOIN2(a, b) a##b
#define BAKE_JOIN(a, b) BAKE_JOIN2(a, b)
#define BAKE_UNIQUE(name) BAKE_JOIN(name, __COUNTER__)

namespace bake {

using namespace engine;

/// A place in the authored content.
struct Location {
    std::string file;  ///< From the top of the checkout.
    int line = 0;      ///< From 1; 0 for the file as a whole.

    auto operator<=>(const Location&) const = default;
};

/// A fault in the content. A baker throws it to end its job; checks collect them.
struct Problem {
    Location location;
    std::string message;

    std::string ToString() const {
        if (location.line == 0) return fmt::format("{}: {}", location.file, message);
        return fmt::format("{}:{}: {}", location.file, location.line, message);
    }
    auto operator<=>(const Problem&) const = default;
};

}  // namespace bake
