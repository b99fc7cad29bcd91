#include "engine/base/FrameStep.h"

#include "engine/base/Guard.h"

namespace engine {
namespace {

std::vector<void (*)()>& StepsOf(Phase phase) {
    static std::array<std::vector<void (*)()>, static_cast<size_t>(Phase::Count)> steps;
    return steps[static_cast<size_t>(phase)];
}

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
