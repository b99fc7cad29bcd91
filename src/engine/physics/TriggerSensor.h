#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {

/// Lets data bind calls to the colliders that enter and leave the triggers of its object.
class TriggerSensor : public Component {
    CLASS(TriggerSensor, Component)

public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    LayerMask m_layers = LayerMask::All();
    BoundEvent<> m_onEnter;
    BoundEvent<> m_onExit;
};

}  // namespace engine
