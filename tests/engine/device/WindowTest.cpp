#include "engine/device/Window.h"

#include <dlfcn.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Strings.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/input/Pad.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/resources/Resources.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

/// An X server of the test's own, which becomes the display.
class VirtualDisplay {
public:
    /// `dotsPerInch`, if not empty, gives the screen a size in millimetres to match.
    explicit VirtualDisplay(const std::string& dotsPerInch = {}) {
        std::array<int, 2> ready{};
        if (pipe(ready.data()) != 0) throw std::runtime_error("cannot make a pipe");
        m_server = fork();
        if (m_server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            const std::string descriptor = std::to_string(ready[1]);
            std::vector<const char*> arguments = {"Xvfb",      "-displayfd", descriptor.c_str(),
                                                  "-screen",   "0",          "1024x768x24",
                                                  "-nolisten", "tcp",        "-noreset"};
            if (!dotsPerInch.empty()) arguments.insert(arguments.end(), {"-dpi", dotsPerInch.c_str()});
            arguments.push_back(nullptr);
            execvp("Xvfb", const_cast<char* const*>(arguments.data()));
            _exit(1);
        }
        close(ready[1]);
        std::string display = ":";
        for (char digit = 0; read(ready[0], &digit, 1) == 1 && digit != '\n';) display += digit;
        close(ready[0]);
        if (display == ":") throw std::runtime_error("Xvfb did not start; see packages.txt");
        setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }

    ~VirtualDisplay() { Stop(); }

    /// Takes the display away from whoever is on it.
    void Stop() {
        if (m_server <= 0) return;
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
        m_server = 0;
    }

private:
    pid_t m_server;
};

template <class Function>
Function* Symbol(void* library, const char* name) {
    return reinterpret_cast<Function*>(dlsym(library, name));
}

/// Sends the window the message that the close button of its frame sends, through the display's own library.
bool AskToClose(std::string_view title) {
    // The message as the display's protocol lays it out, in the 24 words of any event.
    struct ClientMessage {
        int type = 33;
        unsigned long serial = 0;
        int sendEvent = 1;
        void* display = nullptr;
        unsigned long window = 0;
        unsigned long messageType = 0;
        int format = 32;
        long data[5] = {};
    };
    union Event {
        ClientMessage message;
        long words[24];
    };
    unsigned long window = 0;
    FILE* search = popen(fmt::format("xdotool search --name {}", title).c_str(), "r");
    const bool found = search && fscanf(search, "%lu", &window) == 1;
    if (search) pclose(search);
    void* library = dlopen("libX11.so.6", RTLD_LAZY);
    if (!found || !library) return false;
    auto* open = Symbol<void*(const char*)>(library, "XOpenDisplay");
    auto* atom = Symbol<unsigned long(void*, const char*, int)>(library, "XInternAtom");
    auto* send = Symbol<int(void*, unsigned long, int, long, Event*)>(library, "XSendEvent");
    auto* flush = Symbol<int(void*)>(library, "XFlush");
    auto* close = Symbol<int(void*)>(library, "XCloseDisplay");
    void* display = open(nullptr);
    if (!display) return dlclose(library), false;
    Event event{.message = {.display = display, .window = window, .messageType = atom(display, "WM_PROTOCOLS", 0)}};
    event.message.data[0] = static_cast<long>(atom(display, "WM_DELETE_WINDOW", 0));
    const bool sent = send(display, window, 0, 0, &event) != 0;
    flush(display);
    close(display);
    dlclose(library);
    return sent;
}

class VisibleWindow : VirtualDisplay, public EngineTest {
protected:
    VisibleWindow()
        : EngineTest({.display = EngineOptions::Display::Window, .title = "Tested", .width = 640, .height = 480}) {}

    /// Does something to the window from outside, and says whether that led to the condition.
    bool Leads(std::string_view command, const std::function<bool()>& condition) {
        if (std::system(fmt::format("xdotool search --name Tested {}", command).c_str()) != 0) return false;
        return Soon(condition);
    }

    /// Says whether the condition came true within some ten seconds of frames.
    bool Soon(const std::function<bool()>& condition) {
        return RunUntil([&] { return std::this_thread::sleep_for(std::chrono::milliseconds(10)), condition(); }, 1000);
    }
};

TEST_F(VisibleWindow, ItFollowsWhatTheUserDoesToIt) {
    Make<Camera>()->setBackgroundColor(Color::green);
    RunFrames(2);
    EXPECT_TRUE(Leads("windowsize 800 500", [] { return Screen::Size() == Vec2(800.f, 500.f); }));
    RunFrames(2);
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.99f, 0.99f, Color::green));

    EXPECT_TRUE(Leads("windowfocus --sync", Engine::focused));
    EXPECT_TRUE(Leads("key --window 0 alt+Return", Window::IsFullscreen));
    EXPECT_TRUE(Leads("key --window 0 alt+Return", std::not_fn(Window::IsFullscreen)));
    // Alt alone is no toggle.
    ASSERT_TRUE(Leads("key --window 0 alt", [] { return Input::WasReleased(Key::LeftAlt); }));
    EXPECT_FALSE(RunUntil(
        [] { return std::this_thread::sleep_for(std::chrono::milliseconds(10)), Window::IsFullscreen(); }, 50));
    EXPECT_TRUE(Leads("windowunmap", Engine::paused));
}

TEST_F(VisibleWindow, ThePointerIsAtItsPixelsMiddleCountedFromTheBottomLeft) {
    RunFrames(2);
    ASSERT_EQ(Screen::Size(), Vec2(640.f, 480.f));
    const auto at = [](Vec2 where) {
        return [where] {
            const Vec2 mouse = Input::mousePosition();
            return std::abs(mouse.x - where.x) < 0.01f && std::abs(mouse.y - where.y) < 0.01f;
        };
    };
    EXPECT_TRUE(Leads("mousemove --window %1 100 30", at({100.5f, 449.5f})));
    EXPECT_TRUE(Leads("mousemove --window %1 639 479", at({639.5f, 0.5f})));
    EXPECT_TRUE(Leads("mousemove --window %1 0 0 click 1", [] { return Input::touchCount() == 1; }));
    EXPECT_NEAR(Input::touches()[0].position.x, 0.5f, 0.01f);
    EXPECT_NEAR(Input::touches()[0].position.y, 479.5f, 0.01f);
}

TEST_F(VisibleWindow, ItsIconIsTheGamesIconTheRightWayUp) {
    RunFrames(2);
    FILE* property = popen("xprop -name Tested -notype -len 1000000 -f _NET_WM_ICON 32c ' = $0+\\n' _NET_WM_ICON", "r");
    ASSERT_TRUE(property);
    std::string text;
    for (std::array<char, 4096> chunk{}; const size_t got = fread(chunk.data(), 1, chunk.size(), property);)
        text.append(chunk.data(), got);
    pclose(property);
    // The width, the height, then each pixel as alpha, red, green and blue from the top left, row by row.
    std::vector<uint32_t> words;
    for (const std::string& word : Strings::Split(text.substr(text.find('=') + 1), ',')) {
        words.push_back(static_cast<uint32_t>(std::stoul(word)));
    }
    const std::shared_ptr<Texture> icon = Resources::Load<Texture>("App/icon");
    ASSERT_TRUE(icon);
    ASSERT_EQ(words.size(), 2 + static_cast<size_t>(icon->width() * icon->height()));
    ASSERT_EQ(words[0], static_cast<uint32_t>(icon->width()));
    ASSERT_EQ(words[1], static_cast<uint32_t>(icon->height()));
    int wrong = 0;
    for (int y = 0; y < icon->height(); ++y) {
        for (int x = 0; x < icon->width(); ++x) {
            const Color32 pixel = icon->GetPixel(x, icon->height() - 1 - y);
            const uint32_t argb = uint32_t{pixel.a} << 24 | uint32_t{pixel.r} << 16 | uint32_t{pixel.g} << 8 | pixel.b;
            wrong += words[2 + static_cast<size_t>(y * icon->width() + x)] != argb;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(VisibleWindow, ItKeepsTheScreenAwakeWhenAskedAndAlwaysDrawsEveryFrame) {
    RunFrames(2);
    void* media = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_TRUE(media);
    auto* saverOn = Symbol<int()>(media, "SDL_IsScreenSaverEnabled");
    for (const bool awake : {true, false, true}) {
        Window::KeepScreenAwake(awake);
        EXPECT_EQ(saverOn() != 0, !awake) << awake;
    }
    dlclose(media);
    EXPECT_TRUE(Window::Visible());
    Window::SetDrawsEveryFrame(false);
    EXPECT_TRUE(Window::DrawsEveryFrame()) << "a window that is seen shows every frame";
}

TEST_F(VisibleWindow, AGameStartedAgainHoldsNoMoreOfTheMediaLibrarysMemoryThanBefore) {
    // What the media library keeps for a window, its icon among it, goes with the window.
    void* media = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_TRUE(media);
    auto* held = Symbol<int()>(media, "SDL_GetNumAllocations");
    RunFrames(2);
    const int before = held();
    for (int again = 1; again <= 2; ++again) {
        RestartEngine();
        RunFrames(2);
        EXPECT_EQ(held(), before) << again;
    }
    dlclose(media);
}

TEST_F(VisibleWindow, ItKeepsItsLeastSize) {
    RunFrames(2);
    Screen::SetSize(200, 100);
    EXPECT_TRUE(Soon([] { return Screen::Size() == Vec2(480.f, 320.f); }));
}

TEST_F(VisibleWindow, FullScreenItKeepsTheDisplaysSizeWhateverIsAskedAndOutOfItTakesTheSizeAsked) {
    RunFrames(2);
    Window::SetFullscreen(true);
    ASSERT_TRUE(Soon([] { return Window::IsFullscreen() && Screen::Size() == Vec2(1024.f, 768.f); }));
    Screen::SetSize(700, 500);
    EXPECT_FALSE(RunUntil(
        [] {
            return std::this_thread::sleep_for(std::chrono::milliseconds(10)), Screen::Size() != Vec2(1024.f, 768.f);
        },
        50));
    Window::SetFullscreen(false);
    ASSERT_TRUE(Soon(std::not_fn(Window::IsFullscreen)));
    Screen::SetSize(700, 500);
    EXPECT_TRUE(Soon([] { return Screen::Size() == Vec2(700.f, 500.f); }));
}

TEST_F(VisibleWindow, ClosingItQuitsTheGame) {
    RunFrames(2);
    ASSERT_FALSE(Engine::quitRequested());
    ASSERT_TRUE(AskToClose("Tested"));
    EXPECT_TRUE(Soon(Engine::quitRequested));
}

// A test program may run all its tests in one process: an undrawn engine there looks for no window after one closed.
TEST_F(VisibleWindow, AnUndrawnEngineAfterItKeepsTheSizeItWasGiven) {
    RunFrames(2);
    EngineOptions options = Engine::options();
    StopEngine();
    options.display = EngineOptions::Display::None;
    options.width = 300;
    options.height = 200;
    Engine undrawn(options);
    undrawn.Frame();
    EXPECT_EQ(Screen::Size(), Vec2(300.f, 200.f));
}

TEST_F(VisibleWindow, TheRealMouseAndKeysReachTheInput) {
    RunFrames(2);
    ASSERT_TRUE(Leads("windowfocus --sync", Engine::focused));
    EXPECT_TRUE(Leads("mousemove --window %1 100 80", [] { return Input::mousePosition() == Vec2(100.5f, 399.5f); }));
    EXPECT_TRUE(Leads("click --window 0 4", [] { return Input::wheelDelta().y > 0.f; }));
    EXPECT_TRUE(Leads("click --window 0 3", [] { return Input::FindTouch(1) != nullptr; }));
    EXPECT_TRUE(Leads("key --window 0 Escape", Input::BackPressed));
    // Letters, digits and function keys each come as their own key.
    for (const auto& [name, key] : {std::pair("x", Key::X), {"0", Key::Digit0}, {"7", Key::Digit7}, {"F5", Key::F5}}) {
        EXPECT_TRUE(Leads(fmt::format("keydown --window 0 {}", name), [key] { return Input::IsHeld(key); })) << name;
        EXPECT_TRUE(Leads(fmt::format("keyup --window 0 {}", name), [key] { return !Input::IsHeld(key); })) << name;
    }
    // The pointer moving to column 120, the code of "x", is no key.
    ASSERT_TRUE(Leads("keydown --window 0 x", [] { return Input::IsHeld(Key::X); }));
    EXPECT_TRUE(Leads("mousemove --window %1 120 80", [] { return Input::mousePosition().x == 120.5f; }));
    EXPECT_TRUE(Input::IsHeld(Key::X));
    EXPECT_TRUE(Leads("keyup --window 0 x", [] { return !Input::IsHeld(Key::X); }));

    Input::SetTyping(true);
    EXPECT_TRUE(Leads("key --window 0 shift+g",
                      [] { return std::ranges::count(Input::keystrokes(), "G", &Keystroke::text) == 1; }));
}

TEST_F(VisibleWindow, APadPluggedInIsReadButtonsAndSticks) {
    RunFrames(2);
    // A pad of the media library's own making, which it reports as it would a real one.
    void* media = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_TRUE(media);
    auto* attach = Symbol<int(int, int, int, int)>(media, "SDL_JoystickAttachVirtual");
    auto* open = Symbol<void*(int)>(media, "SDL_JoystickOpen");
    auto* press = Symbol<int(void*, int, uint8_t)>(media, "SDL_JoystickSetVirtualButton");
    auto* tilt = Symbol<int(void*, int, int16_t)>(media, "SDL_JoystickSetVirtualAxis");
    constexpr int GAME_PAD = 1;
    void* pad = open(attach(GAME_PAD, 6, 15, 0));
    ASSERT_TRUE(pad);
    ASSERT_TRUE(Soon([] { return Input::activePad() != nullptr; }));

    press(pad, 0, 1);
    EXPECT_TRUE(Soon([] { return Input::activePad()->IsHeld(PadControl::Action1); }));
    press(pad, 0, 0);
    EXPECT_TRUE(Soon([] { return !Input::activePad()->IsHeld(PadControl::Action1); }));
    // A stick's tilt comes as its share of the way, on the side it leans to: half way is 3/7 of the way from the
    // edge of the dead zone, a fifth, to full tilt, nine tenths.
    for (const auto& [value, control, share] : {std::tuple{int16_t{32767}, PadControl::LeftStickRight, 1.f},
                                                {int16_t{-16384}, PadControl::LeftStickLeft, 3.f / 7.f}}) {
        tilt(pad, 0, value);
        EXPECT_TRUE(Soon([&] { return std::abs(Input::activePad()->Value(control) - share) < 0.001f; })) << value;
    }
    dlclose(media);
}

/// Counts the times the screen is drawn: the overlay comes last in each.
class ScreenCounter : public Drawable {
public:
    ScreenCounter() { StartDrawing(); }
    void Submit(DrawList& list) override { screens += list.camera() == nullptr; }
    int screens = 0;
};

using OffScreenWindow = DrawnTest;

TEST_F(OffScreenWindow, ItDrawsWithOpenGlEsOnlyWhenItsPixelsAreAskedForUnlessToldToDrawEveryFrame) {
    // The shaders are written for OpenGL ES 3, which is what phones have.
    EXPECT_THAT(GlDevice::Current()->Facts().version, testing::StartsWith("OpenGL ES 3"));
    Make<Camera>()->setBackgroundColor(Color::green);
    ScreenCounter counter;
    RunFrames(3);
    EXPECT_EQ(counter.screens, 0);
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.5f, Color::green));
    EXPECT_EQ(counter.screens, 1);

    Window::SetDrawsEveryFrame(true);
    RunFrames(2);
    EXPECT_EQ(counter.screens, 3);
    Window::SetDrawsEveryFrame(false);
    RunFrames(2);
    EXPECT_EQ(counter.screens, 3);
}

TEST_F(OffScreenWindow, ItOpensWhileTheGameGoesOnStartingAndTheFirstDrawTakesItOver) {
    // Loading the graphics driver takes tens of milliseconds that need nothing of the game's: the game makes and lays
    // out what it first shows meanwhile, and waits for the window only where it needs to draw.
    EXPECT_FALSE(Window::Opened());
    EXPECT_TRUE(Graphics::Available());
    Make<Camera>()->setBackgroundColor(Color::green);
    ASSERT_TRUE(GlDevice::Current());
    EXPECT_TRUE(Window::Opened());
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.5f, 0.5f, Color::green));
}

TEST_F(OffScreenWindow, ItsOwnSurfaceKeepsTheLeastSizeWhateverTheScreenIs) {
    Make<Camera>();
    ASSERT_TRUE(Screen::Capture());
    void* media = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_TRUE(media);
    void* window = Symbol<void*()>(media, "SDL_GL_GetCurrentWindow")();
    ASSERT_TRUE(window);
    const auto size = [&] {
        int width = 0, height = 0;
        Symbol<void(void*, int*, int*)>(media, "SDL_GetWindowSize")(window, &width, &height);
        return std::pair(width, height);
    };
    EXPECT_EQ(size(), std::pair(1, 1)) << "the frames go to a texture of the screen's size";
    // What a seen window does for the player, an unseen one does not do: it keeps its size and leaves the screen saver
    // be.
    const Vec2 screen = Screen::Size();
    auto* saverOn = Symbol<int()>(media, "SDL_IsScreenSaverEnabled");
    const int saver = saverOn();
    Window::SetFullscreen(true);
    Window::RequestSize(800, 600);
    Window::KeepScreenAwake(saver != 0);
    RunFrames(2);
    EXPECT_EQ(size(), std::pair(1, 1));
    EXPECT_FALSE(Window::IsFullscreen());
    EXPECT_EQ(Screen::Size(), screen);
    EXPECT_EQ(saverOn(), saver);
    dlclose(media);
}

/// Counts the times the system says that memory runs low.
class MemoryWatcher : public Component {
    CLASS(MemoryWatcher, Component)

public:
    void OnLowMemory() override { ++warnings; }
    int warnings = 0;
};

DESCRIBE(MemoryWatcher)

TEST_F(OffScreenWindow, WhenTheSystemRunsLowOnMemoryEveryComponentHears) {
    const Ptr<MemoryWatcher> watcher = Make<MemoryWatcher>();
    Make<Camera>();
    ASSERT_TRUE(Screen::Capture());
    void* media = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_TRUE(media);
    // The event as a phone's system sends it: the first word of the media library's 56-byte event is its type.
    constexpr uint32_t LOW_MEMORY = 0x102;
    std::array<uint32_t, 14> event{LOW_MEMORY};
    ASSERT_EQ(Symbol<int(void*)>(media, "SDL_PushEvent")(event.data()), 1);
    RunFrames();
    EXPECT_EQ(watcher->warnings, 1);
    dlclose(media);
}

TEST(OffScreenWithoutOpenGl, TheEngineStopsAtItsFirstFrameAndSaysWhy) {
    // The window opens on a thread of its own: what kept it from opening comes out of the frame that would draw, not
    // of a step of it, which would only log it and go on.
    setenv("SDL_VIDEO_EGL_DRIVER", "/nowhere/libEGL.so.1", 1);
    EXPECT_THAT(
        [] {
            Engine engine({.display = EngineOptions::Display::OffScreen});
            EXPECT_FALSE(Graphics::Available() && GlDevice::Current());
            engine.Frame();
        },
        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("OpenGL ES 3 is not available")));
    unsetenv("SDL_VIDEO_EGL_DRIVER");
}

using NoWindow = EngineTest;

// With no display at all nothing is drawn, every frame or otherwise.
TEST_F(NoWindow, AnUndrawnEngineIsNeverToldToDrawEveryFrame) {
    Window::SetDrawsEveryFrame(true);
    EXPECT_FALSE(Window::DrawsEveryFrame());
}

/// Whether the media library's video system is open.
bool VideoOpen() {
    void* media = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    const bool open = media && Symbol<uint32_t(uint32_t)>(media, "SDL_WasInit")(0x20) != 0;
    if (media) dlclose(media);
    return open;
}

// Nor is the media library's video started for it.
TEST_F(NoWindow, AnEngineWithoutADisplayNeverStartsTheVideo) {
    RunFrames(2);
    EXPECT_FALSE(VideoOpen());
}

TEST(WindowsEnd, AnEngineThatEndsLetsGoOfTheDisplay) {
    const VirtualDisplay display;
    for (const auto shown : {EngineOptions::Display::Window, EngineOptions::Display::OffScreen}) {
        {
            Engine engine({.display = shown});
            engine.Frame();
            EXPECT_TRUE(VideoOpen());
        }
        EXPECT_FALSE(VideoOpen()) << static_cast<int>(shown);
    }
}

TEST(FullScreen, AWindowAskedToFillTheScreenDoesSoFromTheStart) {
    const VirtualDisplay display;
    Engine engine({.display = EngineOptions::Display::Window, .fullscreen = true});
    EXPECT_TRUE(Window::IsFullscreen()) << "asked before the first frame, while the window may still be opening";
    engine.Frame();
    EXPECT_TRUE(Window::IsFullscreen());
    EXPECT_EQ(Screen::Size(), Vec2(1024.f, 768.f));
}

TEST(DisplayLost, TheGameEndsAtOnceSayingSo) {
    std::array<int, 2> said{};
    ASSERT_EQ(pipe(said.data()), 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(said[1], STDERR_FILENO);
        VirtualDisplay display;
        Engine engine({.display = EngineOptions::Display::Window, .simulatedClock = false});
        engine.Frame();
        display.Stop();
        for (int frame = 0; frame < 500; ++frame) {
            engine.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        _exit(0);
    }
    close(said[1]);
    std::string text;
    for (std::array<char, 4096> chunk{}; const ssize_t got = read(said[0], chunk.data(), chunk.size());) {
        if (got < 0) break;
        text.append(chunk.data(), static_cast<size_t>(got));
    }
    close(said[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(text.find("error: The display has gone away; the game ends"), std::string::npos) << text;
}

TEST(DisplaysDots, TheMachinesFactsHoldTheDotsPerInchThatItsDisplayTells) {
    // The display's size in millimetres, as the core protocol gives it, makes 1024 pixels across 217 mm.
    const VirtualDisplay display("120");
    const pid_t child = fork();
    if (child == 0) {
        setenv("SDL_VIDEO_X11_XRANDR", "0", 1);
        Engine engine({.display = EngineOptions::Display::Window, .simulatedClock = false});
        engine.Frame();
        const float dots = Device::facts().dotsPerInch;
        _exit(dots > 119.f && dots < 121.f ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(NoDisplay, TheEngineRefusesToStartAndSaysWhy) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
        unsetenv(variable);
    EXPECT_THAT([] { Engine({.display = EngineOptions::Display::Window}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
    EXPECT_FALSE(VideoOpen()) << "what it tried is let go";
}

}  // namespace
}  // namespace engine
