/*
 * Raises the bound events for colliders on the chosen layers while enabled; one that leaves while
 * the sensor is disabled raises no exit event.
 */
#include "engine/physics/TriggerSensor.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(TriggerSensor, m_layers, m_onEnter, m_onExit)

void TriggerSensor::OnTriggerEnter(Collider& other) {
    if (enabled() && m_layers.Has(other.layer())) m_onEnter.Invoke();
}

void TriggerSensor::OnTriggerExit(Collider& other) {
    if (enabled() && m_layers.Has(other.layer())) m_onExit.Invoke();
}

}  // namespace engine
