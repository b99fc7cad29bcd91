// What one frame spent its time on, by the loop's phases and by the components' hooks that took long, for the tools
// that look for the frames which stall. It costs nothing until it is turned on.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class FrameCosts {
public:
    using Clock = std::chrono::steady_clock;

    /// A hook that took less than this is not named on its own.
    static constexpr double NAMED_HOOK = 0.0005;

    /// Keeps the costs of the calling thread's frames from now on, or no longer.
    static void SetEnabled(bool enabled);
    /// Whether the costs are kept and this is the thread that keeps them.
    static bool enabled() { return s_enabled && std::this_thread::get_id() == s_thread; }

    /// Forgets the last frame's costs. The loop calls it as a frame begins.
    static void BeginFrame();
    /// Adds `seconds` spent on `what` in this frame.
    static void Add(std::string_view what, double seconds);
    /// This frame's costs so far, largest first.
    static std::vector<std::pair<std::string, double>> Largest(size_t count);

    static double SecondsSince(Clock::time_point start) {
        return std::chrono::duration<double>(Clock::now() - start).count();
    }

    /// Adds the time from its making to its end under a name, while costs are kept.
    class Scope {
    public:
        explicit Scope(std::string_view what) : m_what(what) {
            if (enabled()) m_start = Clock::now();
        }
        ~Scope() {
            if (m_start != Clock::time_point()) Add(m_what, SecondsSince(m_start));
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::string_view m_what;
        Clock::time_point m_start;
    };

private:
    static inline bool s_enabled = false;
    static inline std::thread::id s_thread;
};

}  // namespace engine
