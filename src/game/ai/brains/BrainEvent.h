#pragma once

#include "engine/animation/AnimatorName.h"
#include "engine/scene/Component.h"

namespace game {

/// Something that happened to a creature, by the hash of its name. A brain maps events to states.
struct BrainEvent {
    consteval BrainEvent(const char* name) : id(AnimatorName::Hash(name)) {}
    explicit BrainEvent(std::string_view name) : id(AnimatorName::Hash(name)) {}
    bool operator==(const BrainEvent&) const = default;

    int id;
};

/// What travels with an event or is stored with a signal. Most carry nothing.
struct EventParams {
    /// What was touched, or what to go after.
    Ref<SceneObject> object;
    /// How long the next state is to last.
    float seconds = 0.f;
    /// The action chosen at an action point is to hide.
    bool hide = false;
};

}  // namespace game
