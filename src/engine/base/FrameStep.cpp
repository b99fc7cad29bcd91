#include "engine/base/FrameStep.h"

#include "engine/base/FrameCosts.h"
#include "engine/base/Guard.h"

namespace engine {
namespace {

std::vector<void (*)()>& StepsOf(Phase phase) {
    static std::array<std::vector<void (*)()>, static_cast<size_t>(Phase::Count)> steps;
    return steps[static_cast<size_t>(phase)];
}

/// The phases' names, as the frame's costs give them.
constexpr std::array<std::string_view, static_cast<size_t>(Phase::Count)> PHASE_NAMES = {
    "display", "startup",       "window",  "deliveries", "input",     "ui events", "before physics",
    "physics", "after physics", "tweens",  "animation",  "particles", "audio",     "layout",
    "culling", "drawing",       "present", "paused",     "shutdown",
};
static_assert(PHASE_NAMES.back() == "shutdown", "a phase has no name");

std::vector<std::shared_ptr<void>>& KeptObjects() {
    static auto& kept = *new std::vector<std::shared_ptr<void>>;  // never destroyed: statics add to it during exit
    return kept;
}

}  // namespace

bool AddFrameStep(Phase phase, void (*step)()) {
    StepsOf(phase).push_back(step);
    return true;
}

void RunFrameSteps(Phase phase) {
    const FrameCosts::Scope cost(PHASE_NAMES[static_cast<size_t>(phase)]);
    for (const auto step : StepsOf(phase)) {
        // A system that cannot start is the launcher's to report; any other failure costs one step of one frame.
        if (phase == Phase::Display || phase == Phase::Startup) {
            step();
        } else {
            Guard(nullptr, step);
        }
    }
}

void ReleaseAtEndOfFrame(std::shared_ptr<void> object) {
    KeptObjects().push_back(std::move(object));
}

void ReleaseKeptObjects() {
    // A destructor may hand over more.
    while (!KeptObjects().empty()) std::exchange(KeptObjects(), {}).clear();
}

}  // namespace engine
