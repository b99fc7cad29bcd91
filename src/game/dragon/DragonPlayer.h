#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/dragon/DamageType.h"
#include "game/dragon/DragonHealthModifier.h"

namespace game {

class BabyDragon;
class DragonBoostBehaviour;
class DragonBreathBehaviour;
class DragonCommonSettings;
class DragonEatBehaviour;
class DragonHealthBehaviour;
class DragonMotion;
class DragonParticleController;
class DragonShieldBehaviour;
class FireBreathNew;
class HoldPreyPoint;
class IDragonData;
class IEntity;
class Modifier;
enum class BreathType;
enum class DragonTier;
enum class KillType;
struct Reward;

/// Why the dragon came back, sent with PLAYER_REVIVE.
enum class ReviveReason { AD, PAYING, FREE_REVIVE_POWER, MUMMY, UNKNOWN, REMOVE_ADS };
/// A mummy is a dragon that came back for a while, draining as it goes.
enum class DragonForm { NORMAL, MUMMY };

/// The root of the dragon that the player steers. It owns the vital numbers (health and boost energy, their maximums
/// and bonuses), the hunger bands, pickup shields, free and mummy revives and super size, and it is how the rest of
/// the game reaches the dragon: `InstanceManager::player()`. Health and energy are in the units of the dragon's rules.
class DragonPlayer : public Component, public IBroadcastListener {
    CLASS(DragonPlayer, Component)

public:
    using Form = DragonForm;

    static constexpr float SHIELDS_DURATION = 1.f;    // seconds a spent poison shield keeps protecting
    static constexpr float SUPER_SIZE_BLEND = 0.5f;   // seconds
    static constexpr float REVIVE_GROWTH = 1.3f;      // seconds
    static constexpr float FREE_REVIVE_DELAY = 0.5f;  // seconds
    static constexpr float MUMMY_REVIVE_WAIT = 3.f;   // seconds for a pet to answer PLAYER_MUMMY_REVIVE

    ~DragonPlayer() override;

    // Queries
    const std::string& sku() const { return m_sku; }
    /// None only when the template names a dragon that the roster does not know.
    const std::shared_ptr<IDragonData>& data() const { return m_data; }
    DragonTier tier() const;
    float health() const { return m_health; }
    float healthMax() const { return m_healthMax; }
    float healthBase() const { return m_healthBase; }
    float healthFraction() const { return m_healthMax > 0.f ? m_health / m_healthMax : 0.f; }
    float energy() const { return m_energy; }
    float energyMax() const { return m_energyMax; }
    float energyBase() const { return m_energyBase; }
    /// None while knocked out, in mummy form, or above every band.
    const DragonHealthModifier* currentHealthModifier() const { return m_currentHealthModifier; }
    const std::vector<Ref<HoldPreyPoint>>& holdPreyPoints() const { return m_holdPreyPoints; }
    Ptr<BabyDragon> GetBabyDragon() const;
    Form form() const { return m_form; }
    float mummyHealthMax() const { return m_healthMax * m_mummyHealthFactor; }
    bool playable() const { return m_playable; }
    /// Turns eating, health and boost on or off with it.
    void setPlayable(bool playable);
    bool changingArea() const { return m_changingArea; }
    void setChangingArea(bool changing) { m_changingArea = changing; }
    void setSuperSizeInvulnerable(bool invulnerable) { m_superSizeInvulnerable = invulnerable; }
    bool modInvulnerable() const { return m_modInvulnerable; }
    void setModInvulnerable(bool invulnerable) { m_modInvulnerable = invulnerable; }

    // The dragon's other components. Each may be none.
    Ptr<DragonParticleController> particleController() const { return m_particleController; }
    Ptr<DragonBreathBehaviour> breathBehaviour() const { return m_breathBehaviour; }
    Ptr<DragonMotion> dragonMotion() const { return m_dragonMotion; }
    Ptr<DragonEatBehaviour> dragonEatBehaviour() const { return m_dragonEatBehaviour; }
    Ptr<DragonHealthBehaviour> dragonHealthBehaviour() const { return m_dragonHeatlhBehaviour; }
    Ptr<DragonShieldBehaviour> dragonShieldBehaviour() const { return m_dragonShieldBehaviour; }
    Ptr<DragonBoostBehaviour> dragonBoostBehaviour() const { return m_dragonBoostBehaviour; }
    Ptr<FireBreathNew> fireBreathNew() const { return m_fireBreathNew; }

    /// 0..1, as the breath reports them.
    float furyProgression() const;
    float superFuryProgression() const;
    /// 0 when the dragon has no shield meter.
    float shield() const;
    float shieldMax() const;

    bool IsAlive() const { return m_health > 0.f; }
    bool IsFuryOn() const { return m_furyOn; }
    bool IsStandardFuryOn() const;
    bool IsMegaFuryOn() const;
    bool IsInvulnerable() const;
    bool IsIntroMovement() const;
    bool IsBreakingMovement() const;
    DragonTier GetTierWhenBreaking() const;
    bool BeingLatchedOn() const { return m_numLatching > 0; }
    bool HasFreeHoldPoint() const;
    bool HasShield(DamageType type) const;
    bool HasShieldActive(DamageType type) const;
    int GetReminingLives() const { return m_freeRevives; }
    bool CanUseFreeRevives() const { return m_freeRevives > 0; }
    bool HasMummyPowerAvailable() const { return m_mummyPowerStacks > 0; }
    bool CanUseMummyPower() const { return m_freeRevives < 1 && m_mummyPowerStacks > 0; }
    bool CanSpawnCorpse(DamageType type) const;
    /// The name of the standard flame's collision effect; empty without one.
    const std::string& GetFireCollisionTemplate();

    // Changes
    /// A loss is ignored while invulnerable, a gain in mummy form. `source` may be none.
    void AddLife(float offset, DamageType type, Transform* source);
    void AddEnergy(float offset);
    void SetHealthBonus(float percent);
    void AddHealthBonus(float percent) { SetHealthBonus(m_healthBonus + percent); }
    void SetBoostBonus(float percent);
    void AddBoostBonus(float percent) { SetBoostBonus(m_energyBonus + percent); }
    void AddShields(DamageType type, int hits) { m_shield[type] += hits; }
    void LoseShield(DamageType type, Transform* origin);
    void AddFreeRevives(int revives) { m_freeRevives += revives; }
    void AddMummyPower(int stacks) { m_mummyPowerStacks += stacks; }
    void SetOnBreakIncrease(int tiers) { m_tierIncreaseBreak = tiers; }
    void RemovePowerUps();
    /// Refills health and energy; with `revive`, as a dragon that comes back.
    void ResetStats(bool revive, ReviveReason reason);
    void StartMummyPower();
    void EndMummyPower();
    /// The health behaviour calls this each frame in mummy form.
    void MummyHealthDrain();

    /// Each creature that latches on calls these.
    void StartLatchedOn();
    void EndLatchedOn();
    void PauseEating();
    void TryResumeEating();
    bool CanIResumeEating() const;

    void SetSuperSize(float size);
    /// The model's base scale.
    void OverrideSize(float size);

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnFrame() override;

    void ChooseData();
    void BuildHealthModifiers();
    void FindParts();
    const DragonHealthModifier* ComputeHealthModifier() const;
    void SetCurrentHealthModifier(const DragonHealthModifier* modifier);
    void OnHealthZero(DamageType type, Transform* source);
    void ApplyScale(float factor);
    Routine FreeReviveAfterDelay();
    Routine MummyReviveIfUnanswered();
    Routine ReviveScale();

    void OnLevelUp(const std::shared_ptr<IDragonData>& dragon);
    void OnPrewarmFury(BreathType type, float seconds);
    void OnLeavingArea(float seconds);
    void OnEnteringArea();
    void OnEntityKilled(Transform* source, IEntity* entity, const Reward& reward, KillType type);

    // Set on the template
    std::string m_sku;
    float m_invulnerableTime = 5.f;
    bool m_alwaysSpawnCorpse = false;
    Ref<DragonCommonSettings> m_dragonCommonSettings;

    std::shared_ptr<IDragonData> m_data;
    float m_health = 0.f;
    float m_energy = 0.f;
    float m_healthMax = 1.f;
    float m_healthBase = 1.f;
    float m_energyMax = 1.f;
    float m_energyBase = 1.f;
    std::vector<DragonHealthModifier> m_healthModifiers;  // by threshold, ascending
    const DragonHealthModifier* m_currentHealthModifier = nullptr;
    float m_healthBonus = 0.f;  // percent
    float m_energyBonus = 0.f;  // percent
    std::map<DamageType, int> m_shield;
    std::map<DamageType, float> m_shieldTimers;  // game time of the last poison shield spent
    int m_freeRevives = 0;
    int m_tierIncreaseBreak = 0;
    std::vector<Ref<HoldPreyPoint>> m_holdPreyPoints;
    int m_numLatching = 0;
    float m_defaultSize = 1.f;
    float m_superSizeTarget = 1.f;
    float m_superSizeSize = 1.f;
    float m_superSizeStart = 1.f;
    float m_superSizeTimer = 0.f;
    float m_superSizeDuration = SUPER_SIZE_BLEND;
    std::shared_ptr<BabyDragon> m_babyDragon;
    bool m_playable = true;

    Ref<DragonParticleController> m_particleController;
    Ref<DragonBreathBehaviour> m_breathBehaviour;
    Ref<DragonMotion> m_dragonMotion;
    Ref<DragonEatBehaviour> m_dragonEatBehaviour;
    Ref<DragonHealthBehaviour> m_dragonHeatlhBehaviour;
    Ref<DragonShieldBehaviour> m_dragonShieldBehaviour;
    Ref<DragonBoostBehaviour> m_dragonBoostBehaviour;
    Ref<FireBreathNew> m_fireBreathNew;

    float m_invulnerableAfterReviveTimer = 0.f;
    bool m_changingArea = false;
    bool m_superSizeInvulnerable = false;
    bool m_modInvulnerable = false;
    bool m_furyOn = false;
    BreathType m_furyType{2};  // None
    Form m_form = Form::NORMAL;
    int m_mummyPowerStacks = 0;
    float m_mummyHealthFactor = 1.f;
    float m_mummyTime = 1.f;   // seconds
    float m_mummyDrain = 0.f;  // health a second, negative
    std::vector<std::shared_ptr<Modifier>> m_mummyModifiers;
    std::optional<std::string> m_fireCollisionTemplate;
};

}  // namespace game
