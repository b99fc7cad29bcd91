#pragma once

#include "engine/animation/AnimatorName.h"
#include "engine/scene/Component.h"
#include "game/core/events/BroadcastEventType.h"
#include "game/dragon/DamageType.h"

namespace engine {
class Animator;
}

namespace game {

class DragonHealthBehaviour;
class DragonPlayer;
class Entity;
class IEntity;
enum class KillType;
struct Reward;

/// The payload of SHIELD_HIT.
struct ShieldHit : BroadcastEventInfo {
    float value = 0.f;    // what the meter took or lost
    bool broken = false;  // the meter reached 0 with this hit
    bool bigHit = false;  // above a tenth of the maximum
};

/// A shield meter that takes damage before health does. It drains slowly and refills with burnt prey, and with frozen
/// prey that are eaten or smashed; the model shows it as a gauge. Amounts are health.
class DragonShieldBehaviour : public Component {
    CLASS(DragonShieldBehaviour, Component)

public:
    static constexpr float BIG_HIT_SHARE = 0.1f;

    ~DragonShieldBehaviour() override;

    /// What passes through to health.
    float RecieveDamage(float amount, DamageType type, Transform* source, bool hitAnimation,
                        std::string_view damageOrigin, Entity* entity);
    void AddShield(float add) { m_currentShield = std::min(m_currentShield + add, m_maxShield); }
    void FullShield() { m_currentShield = m_maxShield; }
    float shield() const { return m_currentShield; }
    float shieldMax() const { return m_maxShield; }
    void setShieldMax(float max) { m_maxShield = max; }
    float shieldDrain() const { return m_shieldDrain; }
    void setShieldDrain(float drain) { m_shieldDrain = drain; }

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnEntityKilled(Transform* source, IEntity* entity, const Reward& reward, KillType type);
    void UpdateGauge();

    float m_maxShield = 10.f;
    float m_currentShield = 0.f;
    float m_shieldDrain = 1.f;  // a second
    float m_healthShieldRewardFactor = 0.5f;
    std::vector<DamageType> m_ignoreDamageTypes;
    Ref<DragonPlayer> m_dragon;
    Ref<DragonHealthBehaviour> m_dragonHealth;
    std::string m_animState;
    std::string m_animLayer;
    int m_animLayerId = 0;
    std::vector<float> m_animThresholds;  // ascending
    std::vector<float> m_animFrames;      // seconds into the gauge's state, from each threshold on
    float m_animHisteresisPercentage = 5.f;
    float m_animTime = 0.1f;
    Ref<Animator> m_anim;
    ShieldHit m_shieldHit;
};

}  // namespace game
