#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace game {

/// Sits beside a creature's animator, and passes the events of its clips on to whoever listens.
class PreyAnimationEvents : public Component {
    CLASS(PreyAnimationEvents, Component)

public:
    // What clips call. Starts and ends of attacks take turns; one out of turn is dropped.
    void AttachProjectile() { onAttachProjectile.Invoke(); }
    void AttackStart();
    void AttackDealDamage() { onAttackDealDamage.Invoke(); }
    void AttackEnd();
    void EnableWeapon() { onEnableWeapon.Invoke(); }
    void DisableWeapon() { onDisableWeapon.Invoke(); }
    void EatEvent() { onEat.Invoke(); }
    void OnStandUpEvent() { onStandUp.Invoke(); }
    void HitEnd() { onHitEnd.Invoke(); }
    void Interrupt() { onInterrupt.Invoke(); }
    void AttackEventId(int id) { onAttackEventId.Invoke(id); }

    Event<> onAttachProjectile;
    Event<> onAttackStart;
    Event<> onAttackDealDamage;
    Event<> onAttackEnd;
    Event<> onEnableWeapon;
    Event<> onDisableWeapon;
    Event<> onEat;
    Event<> onStandUp;
    Event<> onHitEnd;
    Event<> onInterrupt;
    Event<int> onAttackEventId;

private:
    /// A creature that goes back to its pool in the middle of an attack starts its next life afresh.
    void OnObjectDeactivated() override { m_attacking = false; }

    bool m_attacking = false;
};

}  // namespace game
