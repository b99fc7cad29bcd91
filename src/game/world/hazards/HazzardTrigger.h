#pragma once

#include <unordered_map>

#include "engine/scene/Component.h"

namespace game {

/// A trigger volume whose flag flips each time something enters it. Traps and moving scenery read it, and may clear it.
/// A body of several colliders, such as the dragon with its head and its body, enters once: when the first of them
/// comes in, and not again until all have left.
class HazzardTrigger : public Component {
    CLASS(HazzardTrigger, Component)

public:
    bool isTriggered() const { return m_triggered; }
    void setIsTriggered(bool triggered) { m_triggered = triggered; }

private:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    bool m_triggered = false;
    std::unordered_map<Ref<SceneObject>, int> m_inside;  // of each body, or lone collider, how many colliders are in
};

}  // namespace game
