#pragma once

#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/EntityEnums.h"

namespace game {

class AmbientHazard;
class DragonHealthBehaviour;
class HazzardArrows;
class HazzardFallingRocks;
class Spawner;
enum class DamageType;

/// A passive volume that hurts the dragon that enters it, at most once per delay.
class HazardPassiveDamage : public Component {
    CLASS(HazardPassiveDamage, Component)

public:
    void SetDamage(float damage) { m_damage = damage; }
    float damage() const { return m_damage; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;

    float m_damage = 10.f;
    DamageType m_type{};
    float m_delay = 1.f;  // seconds between two hits
    Ref<DragonHealthBehaviour> m_dragon;
    float m_timer = 0.f;
};

/// An item of a bonus level that its challenges switch on or off by its key.
class BonusTrap : public Component {
    CLASS(BonusTrap, Component)

public:
    enum class BonusTrapType { Trap, Wall, Powerup, Spawner, Path };

    const std::string& sku() const { return m_sku; }
    BonusTrapType type() const { return m_type; }
    /// For every hazard that it gathered.
    void SetDamage(float damage);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBonusLevelStart();

    std::string m_sku;
    BonusTrapType m_type = BonusTrapType::Trap;
    std::vector<Ref<HazardPassiveDamage>> m_damage;
    std::vector<Ref<AmbientHazard>> m_ambientHazards;
    std::vector<Ref<HazzardFallingRocks>> m_hazzardFallingRocks;
    std::vector<Ref<HazzardArrows>> m_hazzardArrows;
    std::vector<Ref<Spawner>> m_spawners;
};

/// Switches the poison of its hazards on or off as the dragon enters; the first hazard stands for them all.
class BonusTrapPoison : public Component {
    CLASS(BonusTrapPoison, Component)

public:
    enum class TrapBehaviour { Enable, Disable };

    TrapBehaviour onTriggerEnter() const { return m_onTriggerEnter; }
    const std::vector<Ref<AmbientHazard>>& hazards() const { return m_hazard; }

private:
    void OnTriggerEnter(Collider& other) override;
    TrapBehaviour m_onTriggerEnter = TrapBehaviour::Enable;
    std::vector<Ref<AmbientHazard>> m_hazard;
};

/// Turns at a steady rate, cancelling out the swing of a parent when it has one.
class BonusTrapRotation : public Component {
    CLASS(BonusTrapRotation, Component)

private:
    void OnStart() override;
    void OnFrame() override;

    Vec3 m_rotationSpeed;  // degrees a second about each axis
    Ref<SceneObject> m_swingParent;
    Ref<Transform> m_swingTransform;
    Vec3 m_rotation;
};

/// Something to collect once in a bonus level.
class BonusPowerup : public Component {
    CLASS(BonusPowerup, Component)

public:
    void DeactivateGameobject();
    /// Not yet collected.
    bool available() const { return m_activate; }
    const Ref<Transform>& view() const { return m_view; }

protected:
    virtual void OnCollected() {}

    void OnCreate() override;
    void OnTriggerEnter(Collider& other) override;

    ParticleData m_particleEffect;
    std::string m_onCollectAudio = "gv_goodjunk_bottle";
    bool m_spawnAtWorldPosition = true;
    bool m_activate = true;
    Ref<Transform> m_view;
};

/// Speeds the dragon up, or slows it, for a while.
class BonusPowerupBoost final : public BonusPowerup {
    CLASS(BonusPowerupBoost, BonusPowerup)

public:
    float countDown() const { return m_countDown; }
    float multiplier() const { return m_multiplier; }

private:
    void OnCollected() override;

    float m_countDown = 3.f;  // seconds
    float m_multiplier = 1.f;
};

/// Gives back a share of the dragon's health.
class BonusPowerupHeal final : public BonusPowerup {
    CLASS(BonusPowerupHeal, BonusPowerup)

public:
    float maxHealDivisor() const { return m_maxHealDivisor; }

private:
    void OnCollected() override;

    float m_maxHealDivisor = 4.f;
};

/// Adds seconds to the time limit.
class BonusPowerupTime final : public BonusPowerup {
    CLASS(BonusPowerupTime, BonusPowerup)

public:
    int extraTime() const { return m_extraTime; }

private:
    void OnCollected() override;

    int m_extraTime = 20;  // seconds
};

}  // namespace game
