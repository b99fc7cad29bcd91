#pragma once

#include "engine/base/FrameStep.h"

namespace engine {

class Component;

struct EngineOptions {
    enum class Display { None, OffScreen, Window };

    /// Where baked content is looked for, first to last.
    std::vector<std::filesystem::path> dataFolders;
    std::filesystem::path userFolder;
    std::filesystem::path cacheFolder;

    Display display = Display::None;
    std::string title;
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool sound = false;

    /// Each frame lasts exactly 1 / the target rate, however long it takes.
    bool simulatedClock = true;
    /// What the game sees of the command line.
    std::vector<std::string> arguments;
};

/// The loop. There is one at a time; systems start when it is made and stop when it goes. `Phase` gives a frame's
/// order.
class Engine {
public:
    /// Throws when a system cannot start.
    explicit Engine(EngineOptions options = {});
    /// Sends pause, then quit, then destroys every object.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame, as long as the clock says. It does not wait.
    void Frame();
    /// Runs one frame that counts as `realSeconds` long.
    void Frame(double realSeconds);

    static bool running();
    static const EngineOptions& options();

    /// Asks whoever runs the frames to stop.
    static void RequestQuit();
    static bool quitRequested();
    /// True from the quit hooks on.
    static bool quitting();

    /// Losing the focus pauses too, and gaining it resumes. Frames go on either way.
    static void SetFocused(bool focused);
    static void SetPaused(bool paused);
    static bool focused();
    static bool paused();
    static void ReportLowMemory();

private:
    static void NotifyAll(const std::function<void(Component&)>& hook);
    static void Stop();

    double m_lastFrameAt = 0;
};

}  // namespace engine
