#include "engine/device/Window.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

/// An X server of the test's own, which becomes the display.
class VirtualDisplay {
public:
    VirtualDisplay() {
        std::array<int, 2> ready{};
        if (pipe(ready.data()) != 0) throw std::runtime_error("cannot make a pipe");
        m_server = fork();
        if (m_server == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(ready[1]).c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset", nullptr);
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

    ~VirtualDisplay() {
        kill(m_server, SIGTERM);
        waitpid(m_server, nullptr, 0);
    }

private:
    pid_t m_server;
};

class VisibleWindow : VirtualDisplay, public EngineTest {
protected:
    VisibleWindow()
        : EngineTest({.display = EngineOptions::Display::Window, .title = "Tested", .width = 640, .height = 480}) {}

    /// Does something to the window from outside, and says whether that led to the condition.
    bool Leads(std::string_view command, const std::function<bool()>& condition) {
        if (std::system(fmt::format("xdotool search --name Tested {}", command).c_str()) != 0) return false;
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
    EXPECT_TRUE(Leads("windowunmap", Engine::paused));
}

TEST_F(VisibleWindow, TheRealMouseAndKeysReachTheInput) {
    RunFrames(2);
    ASSERT_TRUE(Leads("windowfocus --sync", Engine::focused));
    EXPECT_TRUE(Leads("mousemove --window %1 100 80", [] { return Input::mousePosition() == Vec2(100.5f, 399.5f); }));
    EXPECT_TRUE(Leads("click --window 0 4", [] { return Input::wheelDelta().y > 0.f; }));
    EXPECT_TRUE(Leads("click --window 0 3", [] { return Input::FindTouch(1) != nullptr; }));
    EXPECT_TRUE(Leads("key --window 0 Escape", Input::BackPressed));

    Input::SetTyping(true);
    EXPECT_TRUE(Leads("key --window 0 shift+g",
                      [] { return std::ranges::count(Input::keystrokes(), "G", &Keystroke::text) == 1; }));
}

TEST(NoDisplay, TheEngineRefusesToStartAndSaysWhy) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"})
        unsetenv(variable);
    EXPECT_THAT([] { Engine({.display = EngineOptions::Display::Window}); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("no display")));
}

}  // namespace
}  // namespace engine
