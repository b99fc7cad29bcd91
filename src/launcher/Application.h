#pragma once

#include "engine/scene/Engine.h"
#include "launcher/WindowSize.h"

namespace launcher {

/// The engine, the stand-ins and the game, wired together. The player's program and the driver both run this.
class Application {
public:
    /// Options for playing in a window. An empty `userFolder` means the player's usual folders; any other holds the
    /// caches too.
    static EngineOptions DefaultOptions(const std::filesystem::path& userFolder, WindowSize window);

    /// Throws, with one line for the player, if it cannot start.
    explicit Application(const EngineOptions& options);
    ~Application();

    /// Sets the game going. Throws if its data is missing.
    void LoadFirstScene();
    void Frame() { m_engine.Frame(); }
    /// Runs frames at the game's target rate until the game quits or the flag is set.
    void RunUntil(const std::atomic<bool>& interrupted);

private:
    class Preparations;

    // In the order of starting.
    std::unique_ptr<Preparations> m_preparations;
    Engine m_engine;
};

}  // namespace launcher
