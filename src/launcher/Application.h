#pragma once

#include "engine/scene/Engine.h"
#include "launcher/StandIns.h"
#include "launcher/UserFolderLock.h"
#include "launcher/WindowSize.h"

namespace launcher {

/// The engine, the stand-ins and the game, wired together. The player's program and the driver both run this.
class Application {
public:
    /// Options for playing in a window. An empty `userFolder` means the player's usual folders; any other holds the
    /// caches too.
    static EngineOptions DefaultOptions(const std::filesystem::path& userFolder, WindowSize window);

    /// Throws, with one line for the player, if it cannot start.
    explicit Application(const EngineOptions& options, const ServerChoice& servers = {});

    /// Sets the game going. Throws if its data is missing.
    void LoadFirstScene();
    void Frame() { m_engine.Frame(); }
    /// Runs frames at the game's target rate until the game quits or the flag is set.
    void RunUntil(const std::atomic<bool>& interrupted);

private:
    // The engine stops first, since the game still calls the stand-ins as it quits.
    UserFolderLock m_lock;
    std::optional<StandIns> m_standIns;
    Engine m_engine;
};

}  // namespace launcher
