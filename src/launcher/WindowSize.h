#pragma once

#include <string>
#include <string_view>

namespace launcher {

/// In pixels.
struct WindowSize {
    int width = 1280;
    int height = 720;

    /// Reads "1280x720". Throws for anything else, and for a size that no screen has.
    static WindowSize Parse(std::string_view text);
    std::string ToString() const;
};

}  // namespace launcher
