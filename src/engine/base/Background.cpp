/*
 * Starts jobs on threads of their own, hands them turns on a simulated clock, and reports their
 * ends on the main thread. A job stays in one shared list from its start until a delivery step
 * finds it ended, joins its thread and runs its callback. Each job's mutex and condition variable
 * pass the turn back and forth between the main thread and the worker. Shutdown cancels what is
 * left, lets it run out and joins it.
 */
#include "engine/base/Background.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Guard.h"
#include "engine/base/Time.h"

namespace engine {
namespace {

thread_local Background* s_currentJob = nullptr;

}  // namespace

/// The jobs whose end has not been delivered yet, oldest first.
struct BackgroundJobs {
    using List = std::vector<std::shared_ptr<Background>>;

    static List& all() {
        [[clang::no_destroy]] static List jobs;
        return jobs;
    }

    static void Deliver() {
        // A copy, since a callback may start a job and so change the list. Such a job gets its
        // first turn in the next call.
        const List jobs = all();
        for (const auto& job : jobs) {
            if (job->m_takesTurns && (job->m_cancelled || Time::Real() >= job->m_wakeAt)) job->GiveTurn();
        }
        for (const auto& job : jobs) {
            if (job->running()) continue;
            job->m_thread.join();
            std::erase(all(), job);
            const Callback<> done = std::exchange(job->m_done, {});
            if (!job->m_cancelled) Guard(done.owner(), done);
        }
    }

    static void StopAll() {
        const List jobs = std::exchange(all(), {});
        // All are cancelled before the first wait, so that jobs which take no turns wind down at
        // the same time.
        for (const auto& job : jobs) job->Cancel();
        for (const auto& job : jobs) {
            job->GiveTurn();
            job->m_thread.join();
            job->m_done = {};
        }
    }
};

FRAME_STEP(Phase::Deliveries, BackgroundJobs::Deliver)
FRAME_STEP(Phase::Shutdown, BackgroundJobs::StopAll)

std::shared_ptr<Background> Background::Run(std::function<void()> work, Callback<> done) {
    auto job = std::make_shared<Background>();
    job->m_done = std::move(done);
    job->m_takesTurns = Time::simulated();
    // The thread holds a bare pointer; the list keeps the job alive until the thread is joined.
    job->m_thread = std::thread(&Background::Work, job.get(), std::move(work));
    BackgroundJobs::all().push_back(job);
    return job;
}

void Background::Work(const std::function<void()>& work) {
    s_currentJob = this;
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_takesTurns || m_hasTurn; });
    lock.unlock();
    Guard(nullptr, work);
    lock.lock();
    m_finished = true;
    m_changed.notify_all();
}

void Background::GiveTurn() {
    std::unique_lock lock(m_mutex);
    m_hasTurn = true;
    m_changed.notify_all();
    // A job that takes no turns never clears m_hasTurn, so for it this waits until the work has
    // ended.
    m_changed.wait(lock, [this] { return m_finished || !m_hasTurn; });
}

void Background::Cancel() {
    // The flag is atomic, but without the lock a sleeper could test it, miss the notification and
    // then wait its full time.
    const std::lock_guard lock(m_mutex);
    m_cancelled = true;
    m_changed.notify_all();
}

bool Background::running() const {
    const std::lock_guard lock(m_mutex);
    return !m_finished;
}

bool Background::Cancelled() {
    return s_currentJob && s_currentJob->m_cancelled;
}

bool Background::TakesTurns() {
    return s_currentJob && s_currentJob->m_takesTurns;
}

bool Background::Sleep(double seconds) {
    Background* job = s_currentJob;
    if (!job) throw std::logic_error("Only a background job may sleep");
    std::unique_lock lock(job->m_mutex);
    if (!job->m_takesTurns) {
        job->m_changed.wait_for(lock, std::chrono::duration<double>(seconds), Cancelled);
    } else if (!Cancelled()) {
        // Sleep(0.5) at 10.0 sets 10.5, and Deliver gives no turn before then unless the job is
        // cancelled.
        job->m_wakeAt = Time::Real() + seconds;
        job->m_hasTurn = false;
        job->m_changed.notify_all();
        job->m_changed.wait(lock, [job] { return job->m_hasTurn; });
    }
    return !Cancelled();
}

}  // namespace engine
