#pragma once

#include "game/devtools/logging/LogCallbackHandler.h"

namespace game {

/// Copies the engine's log into "game.log" in the user folder. Safe from any thread.
class FileLogger {
public:
    static void Init();
    /// Closes the file. The next message starts it afresh.
    static void DeInit();
    /// Starts the file empty. If that fails, it logs why and keeps the file it had.
    static void OpenStream();
    /// The message is in the file when this returns. A failure to write is ignored.
    static void HandleLog(std::string_view message, std::string_view stackTrace, LogType type);
};

}  // namespace game
