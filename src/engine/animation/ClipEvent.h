#pragma once

#include "engine/base/Json.h"

namespace engine {

class LoadContext;

/// A call, by name, on the components of the animator's object.
struct ClipEvent {
    /// The `time` of an event written as "end", until its owner knows its length.
    static constexpr float END = std::numeric_limits<float>::infinity();

    float time = 0.f;  // a share of one round, once its owner is loaded
    std::string method;
    Json argument;  // may be none

    /// Reads a map from a time, "start" or "end" to "Method", "Method argument" or a list of those; gives it sorted.
    static std::vector<ClipEvent> LoadAll(const Json& events, LoadContext& context);
};

/// None unless the whole text is a finite number of at least 0.
std::optional<float> ParseTime(std::string_view text);

}  // namespace engine
