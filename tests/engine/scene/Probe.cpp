/*
 * Keeps the trace that all probes share: Note adds a hook to it and then runs the test's action
 * for that hook.
 */
#include "engine/scene/Probe.h"

#include "engine/reflect/Describe.h"

namespace engine {
namespace {

std::string s_trace;

}  // namespace

DESCRIBE(Probe, number, friendly, others, onPoke, SetNumber, ClearNumber, Befriend, Note)
DESCRIBE(EarlyProbe)

std::string Probe::TakeTrace() {
    return std::exchange(s_trace, {});
}

void Probe::Note(const std::string& hook) {
    s_trace += fmt::format("{}{}.{}", s_trace.empty() ? "" : " ", name(), hook);
    Act(hook);
}

void Probe::NoteFrameHook(const std::string& hook) {
    traceFrames ? Note(hook) : Act(hook);
}

void Probe::Act(const std::string& hook) {
    // The action leaves the map before it runs, so it may set a new one under the same key.
    if (const auto action = actions.extract(name() + "." + hook)) action.mapped()(*this);
}

}  // namespace engine
