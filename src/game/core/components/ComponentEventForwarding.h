/*
 * Turns the life-cycle hooks of a component into events that take no arguments. Each override only
 * invokes its matching field, so the events fire in the order in which the engine calls the hooks.
 */
#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"

namespace game {

/// Calls the methods that data binds to the moments of its life.
class ComponentEventForwarding : public Component {
    CLASS(ComponentEventForwarding, Component)

    void OnCreate() override { m_onCreate.Invoke(); }
    void OnStart() override { m_onStart.Invoke(); }
    void OnEnable() override { m_onEnable.Invoke(); }
    void OnFrame() override { m_onFrame.Invoke(); }
    void OnAfterFrame() override { m_onAfterFrame.Invoke(); }
    void OnPhysicsStep() override { m_onPhysicsStep.Invoke(); }
    void OnDisable() override { m_onDisable.Invoke(); }
    void OnDestroy() override { m_onDestroy.Invoke(); }

    // A further event needs a field, an override that invokes it and an entry in the DESCRIBE
    // list.
    BoundEvent<> m_onCreate;
    BoundEvent<> m_onStart;
    BoundEvent<> m_onEnable;
    BoundEvent<> m_onFrame;
    BoundEvent<> m_onAfterFrame;
    BoundEvent<> m_onPhysicsStep;
    BoundEvent<> m_onDisable;
    BoundEvent<> m_onDestroy;
};

}  // namespace game
