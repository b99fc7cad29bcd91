#pragma once

#include <fmt/core.h>

#include <stdexcept>

namespace drive {

/// Ends the script. The driver adds the line and the state of the game to the message.
template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... arguments) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(arguments)...));
}

}  // namespace drive
