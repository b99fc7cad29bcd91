#pragma once

#include "engine/base/Delegate.h"

namespace engine {

class Component;

/// The calls behind `Component::CallAfter`. Private to the scene engine.
class TimedCalls {
public:
    static void Add(const Component& owner, std::string_view name, float seconds, float interval, Callback<> callback);
    /// With no name, all of the owner's.
    static void Cancel(const Component& owner, std::optional<std::string_view> name);
    static bool IsPending(const Component& owner, std::string_view name);

    /// Makes the calls that are due, earliest first, each at most once.
    static void RunDue();
    static void Clear();
};

}  // namespace engine
