#include "engine/device/Window.h"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>
#include <future>

#include "engine/base/ProcessMemory.h"
#include "engine/device/Screen.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Engine.h"

namespace engine::Window {
namespace {

constexpr int LEAST_WIDTH = 480;
constexpr int LEAST_HEIGHT = 320;

[[noreturn]] void Fail(std::string_view what) {
    throw std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

/// The display's library ends the process with `exit` once its connection to the display is lost, and the
/// destructors that then run would wait on the dead display for ever, holding the user folder. Nothing more can be
/// shown by then, and saves are written whole or not at all: the game ends at once, and no call goes to the display.
[[noreturn]] int DisplayLost(void* /*display*/) {
    constexpr std::string_view line = "error: The display has gone away; the game ends\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
    _exit(1);
}

/// SDL loads the display's library itself, so its handler is set through the copy already loaded, if any.
void EndWhenDisplayIsLost() {
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto* set = reinterpret_cast<SetHandler>(dlsym(library, "XSetIOErrorHandler"))) set(DisplayLost);
    dlclose(library);
}

/// Holds SDL's video system open.
class Video {
public:
    explicit Video(bool visible) {
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
        if (!visible) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("There is no display to open a window on");
        if (visible) EndWhenDisplayIsLost();
    }
    Video(const Video&) = delete;
    ~Video() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

/// The window and its drawing context. Made on the thread that opens the window, which lets the context go, and then
/// taken over by the main thread, which draws.
class OpenWindow {
public:
    explicit OpenWindow(const EngineOptions& options) : visible(options.display == EngineOptions::Display::Window) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE})
            SDL_GL_SetAttribute(channel, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
        if (visible && options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Off screen, the frames are drawn to a texture of the screen's size, and the window's own surface only
        // holds the context: at the least size it costs no colour and depth buffers of the screen's size.
        const int width = visible ? options.width : 1;
        const int height = visible ? options.height : 1;
        m_window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                        height, flags));
        if (m_window) m_context.reset(SDL_GL_CreateContext(handle()));
        if (!m_context) Fail("OpenGL ES 3 is not available; install a graphics driver, or Mesa");
        SDL_GL_MakeCurrent(handle(), nullptr);
    }

    ~OpenWindow() { device.reset(); }

    /// On the thread that draws.
    void TakeOver() {
        if (SDL_GL_MakeCurrent(handle(), m_context.get()) != 0) Fail("The drawing context cannot be taken over");
        device.emplace();
        if (!visible) return;
        SDL_SetWindowMinimumSize(handle(), LEAST_WIDTH, LEAST_HEIGHT);
        SDL_GL_SetSwapInterval(1);
        SetIcon();
    }

    SDL_Window* handle() const { return m_window.get(); }

    const bool visible;
    std::optional<GlDevice> device;

private:
    void SetIcon() const {
        const std::shared_ptr<Texture> icon = Resources::Load<Texture>("App/icon");
        if (!icon) return;
        std::vector<Color32> topDown = icon->GetPixels();
        std::ranges::reverse(topDown);
        for (auto row = topDown.begin(); row != topDown.end(); row += icon->width())
            std::reverse(row, row + icon->width());
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(topDown.data(), icon->width(), icon->height(), 32,
                                                                  icon->width() * 4, SDL_PIXELFORMAT_RGBA32);
        SDL_SetWindowIcon(handle(), surface);
        SDL_FreeSurface(surface);
    }

    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> m_window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> m_context{nullptr, SDL_GL_DeleteContext};
};

std::optional<Video> video;
/// Loading the graphics driver takes tens of milliseconds that need nothing of the game's, so the window opens on a
/// thread of its own while the game goes on starting; the main thread takes it over as soon as it needs it.
std::future<std::unique_ptr<OpenWindow>> opening;
std::packaged_task<std::unique_ptr<OpenWindow>()> openingTask;
/// The thread is one of SDL's, which lets go of what SDL keeps for a thread (its error text) when the thread ends.
SDL_Thread* openingThread = nullptr;

int RunOpening(void*) {
    openingTask();
    return 0;
}
std::unique_ptr<OpenWindow> window;
/// The first frame that the game draws gives the driver its first pictures, the screen's among them, some tens of
/// megabytes of fresh memory: their pages are faulted in while the driver loads, the first time a window opens.
constexpr size_t FIRST_FRAME_BYTES = size_t{32} << 20;
std::optional<ProcessMemory::PagesAhead> firstFramePages;
bool firstFrameAhead = false;
/// What went wrong in opening the window, kept for the engine to report.
std::exception_ptr failure;
bool visible = false;
bool drawsEveryFrame = false;

void TakeSize() {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window->handle(), &width, &height);
    Screen::OnResized(width, height);
}

/// Returns once the window is open or has failed to.
void WaitForOpening() {
    if (!opening.valid()) return;
    GlDevice::s_awaitOpening = nullptr;
    opening.wait();
    if (openingThread) SDL_WaitThread(openingThread, nullptr);
    openingThread = nullptr;
    try {
        window = opening.get();
        window->TakeOver();
        if (visible) TakeSize();
    } catch (...) {
        window.reset();
        failure = std::current_exception();
    }
    firstFramePages.reset();
    if (!window && std::exchange(firstFrameAhead, false)) ProcessMemory::GiveBackLargeBlocks();
}

void Open() {
    const EngineOptions& options = Engine::options();
    Screen::OnResized(options.width, options.height);
    visible = options.display == EngineOptions::Display::Window;
    drawsEveryFrame = visible;
    failure = nullptr;
    if (options.display == EngineOptions::Display::None) return;
    video.emplace(visible);
    // SDL falls back on this driver by itself, and the game would run unseen.
    if (visible && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
        video.reset();
        throw std::runtime_error("There is no display to open a window on");
    }
    static bool opened = false;
    if (!std::exchange(opened, true)) {
        firstFramePages.emplace(FIRST_FRAME_BYTES);
        firstFrameAhead = true;
    }
    openingTask =
        std::packaged_task<std::unique_ptr<OpenWindow>()>([&options] { return std::make_unique<OpenWindow>(options); });
    opening = openingTask.get_future();
    openingThread = SDL_CreateThread(RunOpening, "window", nullptr);
    // Without a thread to spare the window opens here.
    if (!openingThread) openingTask();
    GlDevice::s_awaitOpening = WaitForOpening;
}

void Close() {
    WaitForOpening();
    if (std::exchange(firstFrameAhead, false)) ProcessMemory::GiveBackLargeBlocks();
    window.reset();
    video.reset();
    visible = drawsEveryFrame = false;
}

void Handle(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        Engine::RequestQuit();
    } else if (event.type == SDL_APP_LOWMEMORY) {
        Engine::ReportLowMemory();
    } else if (event.type == SDL_KEYDOWN) {
        const SDL_Keysym& key = event.key.keysym;
        if (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) && !event.key.repeat) SetFullscreen(!IsFullscreen());
    } else if (event.type == SDL_WINDOWEVENT && visible) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Engine::SetFocused(true);
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Engine::SetFocused(false);
    }
}

void Pump() {
    // Until the window is open there is nothing to pump.
    if (opening.valid() && opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) WaitForOpening();
    if (!window) return;
    for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
    if (visible) TakeSize();
}

void Present() {
    // The first frame has taken what it needed of those pages; the heap gives back the rest as its end next shrinks.
    if (window && std::exchange(firstFrameAhead, false)) ProcessMemory::GiveBackLargeBlocks();
    if (!drawsEveryFrame) return;
    WaitForOpening();
    if (!window) return;
    visible ? SDL_GL_SwapWindow(window->handle()) : window->device->Finish();
}

}  // namespace

FRAME_STEP(Phase::Display, Open)
FRAME_STEP(Phase::Window, Pump)
FRAME_STEP(Phase::Present, Present)
FRAME_STEP(Phase::Shutdown, Close)

void AwaitOpening() {
    WaitForOpening();
    if (failure) std::rethrow_exception(failure);
}

bool Opened() {
    return window != nullptr;
}

bool Visible() {
    return visible && !failure;
}

bool IsFullscreen() {
    WaitForOpening();
    return window && visible && (SDL_GetWindowFlags(window->handle()) & SDL_WINDOW_FULLSCREEN);
}

void SetFullscreen(bool fullscreen) {
    WaitForOpening();
    if (window && visible) SDL_SetWindowFullscreen(window->handle(), fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DrawsEveryFrame() {
    return drawsEveryFrame && !failure;
}

void SetDrawsEveryFrame(bool everyFrame) {
    if (!visible && Engine::options().display != EngineOptions::Display::None) drawsEveryFrame = everyFrame;
}

void KeepScreenAwake(bool awake) {
    WaitForOpening();
    if (window && visible) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void RequestSize(int width, int height) {
    if (Visible() && !IsFullscreen() && window) SDL_SetWindowSize(window->handle(), width, height);
}

}  // namespace engine::Window

#ifdef GORVLAND_SANITIZED
// Mesa keeps memory in its driver's statics. Once the driver is unloaded, the leak checker takes all that for lost.
extern "C" int dlclose(void*) {
    return 0;
}
#endif
