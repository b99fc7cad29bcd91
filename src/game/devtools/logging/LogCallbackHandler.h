#pragma once

#include "engine/base/Delegate.h"

namespace game {

enum class LogType { Error, Assert, Warning, Log, Exception };

/// Hands every message of the engine's log to any number of callbacks, in the order registered. Registering gives
/// the id for `Log::RemoveListener`.
class LogCallbackHandler {
public:
    /// The engine records no stack traces, so that argument is empty.
    using LogCallback = Callback<std::string_view /*message*/, std::string_view /*stackTrace*/, LogType>;

    /// Hears what is logged on the thread that registers it, which is meant to be the main one.
    static int RegisterLogCallback(LogCallback callback);
    /// Hears everything, on the thread that logged it, one message at a time.
    static int RegisterLogCallbackThreaded(LogCallback callback);
};

}  // namespace game
