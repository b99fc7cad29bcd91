/*
 * Subscribes callbacks to the engine's log by wrapping each one in a listener that turns the log's
 * level into a `LogType`.
 */
#include "game/devtools/logging/LogCallbackHandler.h"

#include "engine/base/Log.h"

namespace game {
namespace {

LogType TypeOfLevel(Log::Level level) {
    return level == Log::Level::Error ? LogType::Error : level == Log::Level::Warning ? LogType::Warning : LogType::Log;
}

}  // namespace

int LogCallbackHandler::RegisterLogCallback(LogCallback callback) {
    // The thread is noted here, at registration, and compared for every message. One logged on
    // another thread is dropped, not queued for later.
    return RegisterLogCallbackThreaded([callback = std::move(callback), thread = std::this_thread::get_id()](
                                           std::string_view message, std::string_view stackTrace, LogType type) {
        if (std::this_thread::get_id() == thread) callback(message, stackTrace, type);
    });
}

int LogCallbackHandler::RegisterLogCallbackThreaded(LogCallback callback) {
    return Log::AddListener([callback = std::move(callback)](Log::Level level, std::string_view message) {
        callback(message, {}, TypeOfLevel(level));
    });
}

}  // namespace game
