#pragma once

#include "engine/scene/Component.h"
#include "game/dragon/DamageType.h"

namespace game {

class DragonAnimationEvents;
class DragonPlayer;
class DragonShieldBehaviour;
class Entity;
class GameSceneControllerBase;

/// The dragon's health in a run: the hunger that drains it unless it eats, hits and damage over time by kind, armour by
/// kind and by origin, kinds it ignores, bonuses on the health that eating gives, and the grace after a revive. Every
/// hazard, weapon, bite and explosion hurts the dragon through `ReceiveDamage` or `ReceiveDamageOverTime`. The health
/// itself is `DragonPlayer`'s. Amounts are health, times seconds, armour and bonuses percent.
class DragonHealthBehaviour : public Component {
    CLASS(DragonHealthBehaviour, Component)

public:
    struct DOT {
        float dps = 0.f;  // after armour
        DamageType type = DamageType::NONE;
        float timer = 0.f;  // seconds left
        Ref<Transform> source;
    };

    static constexpr float REVIVE_BONUS_VALUE_INI = 0.05f;

    /// `source`, `damageOrigin` and `entity` may be none or empty.
    void ReceiveDamage(float amount, DamageType type, Transform* source = nullptr, bool hitAnimation = true,
                       std::string_view damageOrigin = {}, Entity* entity = nullptr);
    void ReceiveDamageOverTime(float dps, float duration, DamageType type, Transform* source = nullptr,
                               bool reset = false, std::string_view damageOrigin = {}, Entity* entity = nullptr);
    /// The damage as the start of the run, hunger's growth, the hunger band and the revive grace make it. Counts down
    /// the start-of-run and grace timers at each call.
    virtual float GetModifiedDamageForCurrentHealth(float damage, bool includeHealthDrainAmp);
    /// The health that eating or burning `origin` gives for `reward`.
    float GetBoostedHp(std::string_view origin, float reward) const;

    void AddDrainModifier(float percent) { m_drainModifier += percent; }
    void AddArmorModifier(float percent) { m_armorPercentageGlobal += percent; }
    void AddArmorModifier(DamageType type, float percent) { m_armorPercentageType[type] += percent; }
    void AddArmorModifier(const std::string& origin, float percent) { m_armorPercentageOrigin[origin] += percent; }
    void AddEatingHpBoost(const std::string& entitySku, float percent) { m_eatingHpBoosts[entitySku] += percent; }
    void AddEatingHpBoost(float percent) { m_globalEatingHpBoost += percent; }
    float armorPercentageGlobal() const { return m_armorPercentageGlobal; }
    float globalEatingHpBoost() const { return m_globalEatingHpBoost; }
    void AddDamageIgnore(DamageType type) { m_ignoreDamageTypes.push_back(type); }
    void RemoveDamageIgnore(DamageType type);
    /// Undoes the eating bonuses only.
    void RemovePowerUps();
    void CleanDotDamage() { m_dots.clear(); }
    void SetReviveBonusTime();
    float reviveBonusTime() const { return m_reviveBonusTime; }

    bool IsAlive() const;
    bool HasDOT() const { return !m_dots.empty(); }
    bool HasDOT(DamageType type) const;
    void PlayHitAnimation(DamageType type);

    // Read from the dragon's rules at start
    float healthDrainPerSecond() const { return m_healthDrainPerSecond; }
    float drainModifier() const { return m_drainModifier; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    float Armour(DamageType type, std::string_view origin) const;
    void SendBiggerDragonNeeded(Entity* entity);
    float ElapsedSeconds() const;

    Ref<DragonPlayer> m_dragon;
    Ref<DragonAnimationEvents> m_animator;
    Ref<DragonShieldBehaviour> m_shield;
    float m_reviveBonusDurationMax = 0.f;
    float m_reviveBonusValueFin = 1.1f;
    float m_reviveBonusTime = 0.f;
    float m_healthDrainPerSecond = 0.f;
    float m_healthDrainAmpPerSecond = 0.f;
    float m_healthDrainPerSecondInSpace = 0.f;
    std::vector<DOT> m_dots;
    float m_sessionStartHealthDrainTime = 0.f;
    float m_sessionStartHealthDrainModifier = 1.f;
    float m_drainModifier = 0.f;
    float m_armorPercentageGlobal = 0.f;
    std::map<DamageType, float> m_armorPercentageType;
    std::map<std::string, float, std::less<>> m_armorPercentageOrigin;
    std::vector<DamageType> m_ignoreDamageTypes;
    std::map<std::string, float, std::less<>> m_eatingHpBoosts;
    float m_globalEatingHpBoost = 0.f;
    float m_damageAnimationThreshold = 0.f;
    float m_dotAnimationThreshold = 0.f;
};

}  // namespace game
