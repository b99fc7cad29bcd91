#pragma once

#include "game/ai/brains/StateComponent.h"
#include "game/core/events/Broadcaster.h"

namespace game {

class MachineGoblinWarBoat;
class PoolHandler;
class PreyAnimationEvents;

class GoblinWarBoatAttackData : public StateComponentData {
    CLASS(GoblinWarBoatAttackData, StateComponentData)

public:
    float damage = 25.f;                ///< the creature's rules hold over it
    float cannonRotationSpeed = 120.f;  ///< degrees a second
    int consecutiveAttacks = 3;
    float attackDelay = 0.f;  ///< seconds of aiming before each shot
    float retreatTime = 0.f;
    std::string projectileName;
    std::string projectileSpawnTransformName;
};

/// The war boat's cannon: it aims at the enemy between shots, and on the clip's events loads a ball at the muzzle and
/// fires it along the barrel.
class GoblinWarBoatAttack : public Tuned<GoblinWarBoatAttackData>, public IBroadcastListener {
    CLASS(GoblinWarBoatAttack, StateComponent)

public:
    enum class AttackState { Aim, Shoot };

    static constexpr BrainEvent onMaxAttacks = "onMaxAttacks", onOutOfRange = "onOutOfRange";

    Events events() const override { return {onMaxAttacks, onOutOfRange}; }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override { CreatePool(); }

private:
    static constexpr int POOL_SIZE = 2;
    static constexpr float SHOT_REACH = 15.f;  // ahead of the muzzle

    void OnInitialise() override;
    void OnSpawn() override { BeAlert(); }
    void OnRemove() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void CreatePool();
    void Aim();
    void StartShot();
    void OnAttachProjectile();
    void OnAnimDealDamage();
    void OnAnimEnd();

    AttackState m_attackState = AttackState::Aim;
    bool m_onAttachProjectileEventDone = true;
    bool m_onDamageEventDone = true;
    bool m_onAttackEndEventDone = true;
    int m_attacksLeft = 0;
    float m_timer = 0.f;
    Ref<MachineGoblinWarBoat> m_boat;
    Ref<Transform> m_targetDummy;
    Ref<Transform> m_cannonEye;
    Ref<SceneObject> m_projectile;
    Ref<Transform> m_projectileSpawnPoint;
    Shared<PoolHandler> m_poolHandler;
    Ref<PreyAnimationEvents> m_animEvents;
};

}  // namespace game
