#pragma once

#include <fmt/core.h>

#include <functional>
#include <string_view>

/// The log. Safe to use from any thread. An error fails a test or a play script that did not expect it.
namespace engine::Log {

enum class Level { Info, Warning, Error };

void Write(Level level, std::string_view message);
void WriteFormatted(Level level, fmt::string_view format, fmt::format_args arguments);

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(Level::Info, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(Level::Warning, format, fmt::make_format_args(arguments...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... arguments) {
    WriteFormatted(Level::Error, format, fmt::make_format_args(arguments...));
}

/// Listeners run on the thread that logs, one at a time, and are not told of what they log themselves.
/// Returns the id to remove the listener by.
int AddListener(std::function<void(Level, std::string_view)> listener);
void RemoveListener(int id);

/// Messages of this level and above are also printed to the standard error stream; at first, warnings and errors.
void SetConsoleLevel(Level lowest);
void SilenceConsole();

}  // namespace engine::Log
