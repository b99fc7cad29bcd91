/*
 * Delayed and repeating calls wait in one list, which a pass over the due ones works through.
 * Cancelling or finishing a call only clears its owner; the entry is erased as a pass ends, so
 * positions hold while callbacks run.
 */
#include "engine/scene/TimedCalls.h"

#include "engine/base/Guard.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

constexpr double TIME_TOLERANCE = 1e-6;

struct TimedCall {
    Ref<const Component> owner;  // none once made or cancelled
    std::string name;
    double at;
    float interval;
    Callback<> callback;
};

std::vector<TimedCall> s_calls;

}  // namespace

void TimedCalls::Add(const Component& owner, std::string_view name, float seconds, float interval,
                     Callback<> callback) {
    s_calls.push_back({&owner, std::string(name), Time::Now() + seconds, interval, std::move(callback)});
}

void TimedCalls::Cancel(const Component& owner, std::optional<std::string_view> name) {
    for (TimedCall& call : s_calls) {
        if (call.owner == &owner && (!name || call.name == *name)) call.owner = nullptr;
    }
}

bool TimedCalls::IsPending(const Component& owner, std::string_view name) {
    return std::any_of(s_calls.begin(), s_calls.end(),
                       [&](const TimedCall& call) { return call.owner == &owner && call.name == name; });
}

void TimedCalls::RunDue() {
    std::vector<size_t> due;
    // Calls that a callback adds are not among these positions and wait for the next pass, even
    // with no delay.
    for (size_t i = 0; i < s_calls.size(); ++i) {
        if (s_calls[i].at <= Time::Now() + TIME_TOLERANCE) due.push_back(i);
    }
    std::stable_sort(due.begin(), due.end(), [](size_t a, size_t b) { return s_calls[a].at < s_calls[b].at; });

    for (const size_t index : due) {
        TimedCall& call = s_calls[index];
        const Component* owner = call.owner;
        if (!owner) continue;
        if (call.interval > 0.f) {
            // Counts from the planned time, so repeats don't drift, but skips missed ones: due at
            // 1, every 0.5, run at 3, it is next due at 3, not 1.5.
            call.at = std::max(call.at + call.interval, Time::Now());
        } else {
            // Cleared before the callback, so that `IsPending` no longer counts this call inside
            // it.
            call.owner = nullptr;
        }
        Guard(owner, Callback<>(call.callback));  // a copy, since it may add to the list
    }
    std::erase_if(s_calls, [](const TimedCall& call) { return !call.owner; });
}

void TimedCalls::Clear() {
    s_calls.clear();
}

}  // namespace engine
