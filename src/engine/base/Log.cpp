/*
 * Sends messages to the standard error stream and to registered listeners, with one recursive
 * mutex guarding the shared state. Formatted messages become text before the lock is taken, then
 * go through Write. As the mutex is recursive, a listener may log, add or remove listeners during
 * its call.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <map>
#include <mutex>

namespace engine::Log {
namespace {

struct State {
    std::recursive_mutex mutex;
    std::map<int, std::function<void(Level, std::string_view)>> listeners;
    int lastId = 0;
    std::optional<Level> consoleLevel = Level::Warning;
    bool notifying = false;
};

/// Never destroyed, so that destructors of statics can still log.
State& state() {
    [[clang::no_destroy]] static State instance;
    return instance;
}

void Notify(Level level, std::string_view message) {
    struct Guard {
        // Clears the flag even if a listener throws; otherwise no listener would hear anything
        // again.
        Guard() { state().notifying = true; }
        ~Guard() { state().notifying = false; }
    } guard;
    // A copy, since a listener may add or remove listeners.
    for (const auto& [id, listener] : std::map(state().listeners)) {
        // Skips a listener that an earlier one has just removed. One added during the round waits
        // for the next message.
        if (state().listeners.contains(id)) listener(level, message);
    }
}

}  // namespace

void Write(Level level, std::string_view message) {
    static constexpr const char* PREFIXES[] = {"", "warning: ", "error: "};
    const std::lock_guard lock(state().mutex);
    if (state().consoleLevel && level >= *state().consoleLevel) {
        std::fputs(fmt::format("{}{}\n", PREFIXES[static_cast<int>(level)], message).c_str(), stderr);
    }
    // A message logged by a listener can still reach the console but is not passed on, which
    // prevents endless recursion.
    if (!state().notifying) Notify(level, message);
}

void WriteFormatted(Level level, fmt::string_view format, fmt::format_args arguments) {
    Write(level, fmt::vformat(format, arguments));
}

int AddListener(std::function<void(Level, std::string_view)> listener) {
    const std::lock_guard lock(state().mutex);
    state().listeners[++state().lastId] = std::move(listener);
    return state().lastId;
}

void RemoveListener(int id) {
    const std::lock_guard lock(state().mutex);
    state().listeners.erase(id);
}

void SetConsoleLevel(Level lowest) {
    const std::lock_guard lock(state().mutex);
    state().consoleLevel = lowest;
}

void SilenceConsole() {
    const std::lock_guard lock(state().mutex);
    state().consoleLevel.reset();
}

}  // namespace engine::Log
