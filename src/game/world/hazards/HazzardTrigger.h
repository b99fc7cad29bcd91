#pragma once

#include "engine/scene/Component.h"

namespace game {

/// A trigger volume whose flag flips each time anything enters it. Traps and moving scenery read it, and may clear it.
class HazzardTrigger : public Component {
    CLASS(HazzardTrigger, Component)

public:
    bool isTriggered() const { return m_triggered; }
    void setIsTriggered(bool triggered) { m_triggered = triggered; }

private:
    void OnTriggerEnter(Collider&) override { m_triggered = !m_triggered; }

    bool m_triggered = false;
};

}  // namespace game
