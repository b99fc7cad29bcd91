/*
 * Declares two ways to hand contacts on. A receiver component derives from one of the abstract
 * classes and is called by the matching forwarder, or CollisionEventForwarding targets a whole
 * object whose components need no special base. The forwarders keep no state about contacts, so
 * each one is passed on during the call that reports it.
 */
#pragma once

#include "engine/scene/Component.h"

// Components that pass the contacts of their object on. Each kind of contact has a switch, which is off at first.

namespace game {

// A subclass must implement all three calls, even to ignore some. Their names differ from the
// OnTrigger hooks, so a receiver can tell forwarded contacts from those of its own object.
class TriggerCallbackReceiver : public Component {
    CLASS(TriggerCallbackReceiver, Component)

public:
    virtual void TriggerEnter(Collider& other) = 0;
    virtual void TriggerStay(Collider& other) = 0;
    virtual void TriggerExit(Collider& other) = 0;
};

class TriggerCallbacksForwarding : public Component {
    CLASS(TriggerCallbacksForwarding, Component)

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // One component, not an object: others beside it on the same object are not told.
    Ref<TriggerCallbackReceiver> m_receiver;
    bool m_onTriggerEnter = false;
    bool m_onTriggerStay = false;
    bool m_onTriggerExit = false;
};

// The counterpart for collisions; it gets the whole Collision instead of just the other collider.
class CollisionCallbackReceiver : public Component {
    CLASS(CollisionCallbackReceiver, Component)

public:
    virtual void CollisionEnter(const Collision& collision) = 0;
    virtual void CollisionStay(const Collision& collision) = 0;
    virtual void CollisionExit(const Collision& collision) = 0;
};

class CollisionCallbacksForwarding : public Component {
    CLASS(CollisionCallbacksForwarding, Component)

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;

    Ref<CollisionCallbackReceiver> m_receiver;
    bool m_onCollisionEnter = false;
    bool m_onCollisionStay = false;
    bool m_onCollisionExit = false;
};

/// Has all components of another object handle the contacts as their own.
class CollisionEventForwarding : public Component {
    CLASS(CollisionEventForwarding, Component)

    void OnCollisionEnter(const Collision& collision) override;
    void OnCollisionStay(const Collision& collision) override;
    void OnCollisionExit(const Collision& collision) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    // Defined in the .cpp file, so it can only be instantiated there.
    template <class Contact>
    void Forward(bool wanted, void (Component::*hook)(Contact&), Contact& contact) const;

    // Must be another object than this component's own, or nothing is forwarded.
    Ref<SceneObject> m_receiver;
    bool m_onCollisionEnter = false;
    bool m_onCollisionStay = false;
    bool m_onCollisionExit = false;
    bool m_onTriggerEnter = false;
    bool m_onTriggerStay = false;
    bool m_onTriggerExit = false;
};

}  // namespace game
