/*
 * Queues work in one shared list, which the Deliveries step runs and Shutdown drops unrun.
 */
#include "engine/resources/Deferred.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Log.h"

namespace engine {

namespace {

std::vector<std::function<void()>> s_pending;

void RunDeferredLoads() {
    // The list is swapped out first, so work that defers more adds to an empty list for a later
    // run instead of growing the one being walked.
    for (const std::function<void()>& work : std::exchange(s_pending, {})) {
        try {
            work();
        } catch (const std::exception& error) {
            Log::Error("A load failed: {}", error.what());
        }
    }
}

}  // namespace

FRAME_STEP(Phase::Deliveries, RunDeferredLoads)
FRAME_STEP(Phase::Shutdown, [] { s_pending.clear(); })

void DeferLoad(std::function<void()> work) {
    s_pending.push_back(std::move(work));
}

bool HasDeferredLoads() {
    return !s_pending.empty();
}

}  // namespace engine
