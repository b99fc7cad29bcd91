/*
 * Passes trigger and collision contacts from one object to a receiver. The two callback forwarders
 * call a dedicated method on one component, while CollisionEventForwarding sends all its hooks
 * through Forward, which repeats the same hook on the components of another object. In each case a
 * contact is dropped when its switch is off or the receiver is empty.
 */
#include "game/core/components/ContactForwarding.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(TriggerCallbackReceiver)
DESCRIBE(TriggerCallbacksForwarding, m_receiver, m_onTriggerEnter, m_onTriggerStay, m_onTriggerExit)
DESCRIBE(CollisionCallbackReceiver)
DESCRIBE(CollisionCallbacksForwarding, m_receiver, m_onCollisionEnter, m_onCollisionStay, m_onCollisionExit)
DESCRIBE(CollisionEventForwarding, m_receiver, m_onCollisionEnter, m_onCollisionStay, m_onCollisionExit,
         m_onTriggerEnter, m_onTriggerStay, m_onTriggerExit)

void TriggerCallbacksForwarding::OnTriggerEnter(Collider& other) {
    // The switch has the name of the hook without being one: it is a plain bool field.
    if (m_onTriggerEnter && m_receiver) m_receiver->TriggerEnter(other);
}

void TriggerCallbacksForwarding::OnTriggerStay(Collider& other) {
    if (m_onTriggerStay && m_receiver) m_receiver->TriggerStay(other);
}

void TriggerCallbacksForwarding::OnTriggerExit(Collider& other) {
    if (m_onTriggerExit && m_receiver) m_receiver->TriggerExit(other);
}

void CollisionCallbacksForwarding::OnCollisionEnter(const Collision& collision) {
    if (m_onCollisionEnter && m_receiver) m_receiver->CollisionEnter(collision);
}

void CollisionCallbacksForwarding::OnCollisionStay(const Collision& collision) {
    if (m_onCollisionStay && m_receiver) m_receiver->CollisionStay(collision);
}

void CollisionCallbacksForwarding::OnCollisionExit(const Collision& collision) {
    if (m_onCollisionExit && m_receiver) m_receiver->CollisionExit(collision);
}

// `Contact` is deduced as Collider for triggers and as const Collision for collisions, so one body
// serves all six hooks.
template <class Contact>
void CollisionEventForwarding::Forward(bool wanted, void (Component::*hook)(Contact&), Contact& contact) const {
    // The component's own object is refused because notifying it would call this same hook again,
    // without end. An inactive receiver gets nothing.
    if (!wanted || !m_receiver || m_receiver.get() == &object() || !m_receiver->activeInHierarchy()) return;
    m_receiver->Notify([&](Component& component) { (component.*hook)(contact); });
}

void CollisionEventForwarding::OnCollisionEnter(const Collision& collision) {
    // Names the virtual method of the base class, so the call through the pointer reaches each
    // component's own override.
    Forward(m_onCollisionEnter, &Component::OnCollisionEnter, collision);
}

void CollisionEventForwarding::OnCollisionStay(const Collision& collision) {
    Forward(m_onCollisionStay, &Component::OnCollisionStay, collision);
}

void CollisionEventForwarding::OnCollisionExit(const Collision& collision) {
    Forward(m_onCollisionExit, &Component::OnCollisionExit, collision);
}

void CollisionEventForwarding::OnTriggerEnter(Collider& other) {
    Forward(m_onTriggerEnter, &Component::OnTriggerEnter, other);
}

void CollisionEventForwarding::OnTriggerStay(Collider& other) {
    Forward(m_onTriggerStay, &Component::OnTriggerStay, other);
}

void CollisionEventForwarding::OnTriggerExit(Collider& other) {
    Forward(m_onTriggerExit, &Component::OnTriggerExit, other);
}

}  // namespace game
