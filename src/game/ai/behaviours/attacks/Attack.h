#pragma once

#include "engine/base/Time.h"
#include "game/ai/brains/StateComponent.h"
#include "game/core/events/Broadcaster.h"

namespace game {

class IMeleeWeapon;
class PoolHandler;
class PreyAnimationEvents;

/// Takes a projectile from the pool, activated, and loads it at `spawnPoint`; none when the pool gives none.
Ptr<SceneObject> LoadProjectile(const Shared<PoolHandler>& pool, Transform* spawnPoint);
/// Puts a loaded projectile that was not shot back in its pool, and forgets it.
void UnloadProjectile(const Shared<PoolHandler>& pool, Ref<SceneObject>& projectile);

/// The series of attacks. Times are in seconds, angles in degrees.
class AttackData : public StateComponentData {
    CLASS(AttackData, StateComponentData)

public:
    int consecutiveAttacks = 3;  ///< per series; 0 or less is one
    float attackDelay = 0.f;     ///< from one start to the next
    float retreatTime = 0.f;     ///< the sensor rests after a series
    bool stop = true;
    bool faceEnemy = true;
    bool faceEnemyY = false;  ///< otherwise the creature turns only about the vertical
    int facing = 1;           ///< 0 or less turns its back to the enemy
    bool forceFaceToShoot = false;
    float maxFacingAngle = 90.f;
};

class AttackMeleeData : public AttackData {
    CLASS(AttackMeleeData, AttackData)

public:
    float damage = 5.f;  ///< the creature's rules hold over it
};

class AttackMeleeNoAnimationData : public AttackMeleeData {
    CLASS(AttackMeleeNoAnimationData, AttackMeleeData)

public:
    float duration = 5.f;  ///< of each strike
};

class AttackRangedData : public AttackData {
    CLASS(AttackRangedData, AttackData)

public:
    std::string projectileName;  ///< the template, and so the pool
    std::string projectileSpawnTransformName;
    float damage = 5.f;
    bool canFollowTarget = false;  ///< with `forceFaceToShoot`, shoot at the enemy and not at the point aimed at
};

class AttackRangedNoAnimationData : public AttackRangedData {
    CLASS(AttackRangedNoAnimationData, AttackRangedData)

public:
    float duration = 0.1f;
};

/// Attacks the enemy in series, as the view's attack animation goes: the clip's events arm the weapon, load and fire
/// the projectile, and end each attack. Only its kinds go in brains.
class Attack : public StateComponent {
    CLASS(Attack, StateComponent)

public:
    static constexpr BrainEvent onMaxAttacks = "onMaxAttacks", onOutOfRange = "onOutOfRange";

    Events events() const override { return {onMaxAttacks, onOutOfRange}; }
    const Class* GetDataType() const override { return &AttackData::StaticClass(); }
    /// Where the last attack was aimed.
    Vec3 facingTarget() const { return m_facingTarget; }

protected:
    void OnInitialise() override;
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

    virtual void StartAttack();
    virtual void OnAttachProjectileExtended() {}
    virtual void OnAnimDealDamageExtended() {}
    virtual void OnAnimEndExtended() {}

    // Each runs at most once an attack.
    void OnAttachProjectile();
    void OnAnimDealDamage();
    void OnAnimEnd();

    AttackData& attackData() const { return static_cast<AttackData&>(*m_record); }
    Ptr<PreyAnimationEvents> animEvents() const { return m_animEvents; }
    /// The enemy seen from here, the other way when the record says so, and flat unless it says otherwise.
    Vec3 AimFrom(Vec3 point) const;

    bool m_onAttachProjectileEventDone = true;
    bool m_onDamageEventDone = true;
    bool m_onAttackEndEventDone = true;
    int m_attacksLeft = 0;
    float m_timer = 0.f;
    Vec3 m_targetOffset;
    Vec3 m_facingTarget;

private:
    void FacingToShoot();

    Ref<PreyAnimationEvents> m_animEvents;
};

/// Strikes with the melee weapon on its object, which the clip arms and disarms.
class AttackMelee : public Attack {
    CLASS(AttackMelee, Attack)

public:
    const Class* GetDataType() const override { return &AttackMeleeData::StaticClass(); }

protected:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnExit() override;
    void OnAnimDealDamageExtended() override { OnEnableWeapon(); }
    void OnAnimEndExtended() override { OnDisableWeapon(); }

    void OnEnableWeapon();
    void OnDisableWeapon();

    AttackMeleeData& meleeData() const { return static_cast<AttackMeleeData&>(*m_record); }

    Ref<IMeleeWeapon> m_meleeWeapon;
};

/// A melee attack during the view's special animation A, a charge.
class AttackChargeMelee : public AttackMelee {
    CLASS(AttackChargeMelee, AttackMelee)

protected:
    void OnEnter(const EventParams& params) override;
    void OnExit() override;
};

/// The attack cycle on a timer, for a view without attack events: each attack loads, fires and strikes at its start,
/// and ends when its `duration` has run.
template <class Base, class Data>
class OnATimer : public Base {
public:
    const Class* GetDataType() const override { return &Data::StaticClass(); }

protected:
    void OnEnter(const EventParams& params) override {
        Base::OnEnter(params);
        m_attaclTimer = duration();
    }
    void OnUpdate() override {
        Base::OnUpdate();
        m_attaclTimer -= Time::Delta();
        if (m_attaclTimer <= 0.f) this->OnAnimEnd();
    }
    void StartAttack() override {
        Base::StartAttack();
        // Every attack lasts its duration, not only the first of a visit.
        m_attaclTimer = duration();
        this->OnAttachProjectile();
        this->OnAnimDealDamage();
    }

    float m_attaclTimer = 0.f;

private:
    float duration() const { return static_cast<const Data&>(*this->m_record).duration; }
};

class AttackMeleeNoAnimation : public OnATimer<AttackMelee, AttackMeleeNoAnimationData> {
    CLASS(AttackMeleeNoAnimation, AttackMelee)
};

/// Shoots pooled projectiles from a point of its body: the clip loads one and then fires it.
class AttackRanged : public Attack, public IBroadcastListener {
    CLASS(AttackRanged, Attack)

public:
    const Class* GetDataType() const override { return &AttackRangedData::StaticClass(); }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override { CreatePool(); }

protected:
    void OnInitialise() override;
    void OnRemove() override;
    void OnEnter(const EventParams& params) override;
    void OnExit() override;
    void StartAttack() override;
    void OnAttachProjectileExtended() override;
    void OnAnimDealDamageExtended() override;

    AttackRangedData& rangedData() const { return static_cast<AttackRangedData&>(*m_record); }

    Ref<SceneObject> m_projectile;  // loaded and not yet shot
    Ref<Transform> m_projectileSpawnPoint;
    Shared<PoolHandler> m_poolHandler;

private:
    void CreatePool();
};

class AttackRangedNoAnimation : public OnATimer<AttackRanged, AttackRangedNoAnimationData> {
    CLASS(AttackRangedNoAnimation, AttackRanged)
};

}  // namespace game
