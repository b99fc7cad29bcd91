#pragma once

#include <functional>
#include <memory>

#include "engine/base/Delegate.h"

namespace engine {

/// Work on a thread of its own. Every worker thread of the game is one of these.
///
/// On a simulated clock the jobs take turns, in the order they were started, while the main thread waits for them at
/// the start of a frame. Each runs until it ends or sleeps. So the clock stands still while one is busy, and runs
/// repeat; it also means that the main thread must never wait for a job, or for a lock that a job holds while it sleeps
/// or fetches.
class Background {
public:
    /// `done` is called on the main thread at the start of a later frame, in the order the jobs were started, unless
    /// the job was cancelled. What `work` throws is logged. Main thread only.
    static std::shared_ptr<Background> Run(std::function<void()> work, Callback<> done = {});

    /// Asks the work to stop; the engine does so when it stops, and then waits. Any thread.
    void Cancel();
    /// Whether the work has yet to end.
    bool running() const;

    // For the work itself.
    static bool Cancelled();
    /// Waits for real time by the engine's clock. False, and at once, if the job is cancelled.
    [[nodiscard]] static bool Sleep(double seconds);
    /// Whether the calling thread is a job that takes turns with the main thread, on a simulated clock.
    static bool TakesTurns();

private:
    friend struct BackgroundJobs;

    void Work(const std::function<void()>& work);
    /// Lets the work go on, and waits until it ends or sleeps.
    void GiveTurn();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
    Callback<> m_done;
    std::atomic<bool> m_cancelled = false;
    bool m_finished = false;
    bool m_takesTurns = false;
    bool m_hasTurn = false;
    double m_wakeAt = 0;
};

}  // namespace engine
