#pragma once

#include "game/dragon/eating/EatBehaviour.h"

namespace engine {
class Animator;
}

namespace game {

class DragonBoostBehaviour;
class DragonHealthBehaviour;
class DragonMotion;
enum class KillType;
struct Reward;

/// The dragon's eating: ties biting and swallowing to the dragon's animation, boost, health, energy and movement, and
/// pays the health and energy of every kill that ENTITY_KILLED announces.
class DragonEatBehaviour : public EatBehaviour {
    CLASS(DragonEatBehaviour, EatBehaviour)

public:
    static constexpr float BOOST_EATING_SPEED = 1.5f;
    static constexpr float BURP_CHANCE = 60.f;  // percent, when the score multiplier is lost

    ~DragonEatBehaviour() override;

    void AddEatDistance(float percent);
    void AddImmuneTrash(const std::string& sku) { m_immuneTrash.push_back(sku); }
    float GetEatDistance() const override;
    float GetEatSpeedFactor() const override { return m_eatSpeedFactor * m_sizeUpEatSpeedFactor; }
    bool IsBoosting() const override;
    float sizeUpEatSpeedFactor() const { return m_sizeUpEatSpeedFactor; }
    void setSizeUpEatSpeedFactor(float factor) { m_sizeUpEatSpeedFactor = factor; }

    void PauseEating() override;
    void StartHold(IMachine* prey, bool grab) override;
    void UpdateHoldingPrey() override;
    void EndHold() override;
    void StartAttackTarget(Transform* target) override;
    void StopAttackTarget() override;

    /// Animation events: the jaws close; one chew has ended.
    void onEatEvent() { OnJawsClose(); }
    void onEatEndEvent();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;
    void EatExtended(PreyData& slot) override;
    void UpdateEating() override;

    void OnEntityEaten(Transform* source, IEntity* entity, const Reward& reward, KillType type);
    void OnScoreMultiplierLost();
    void SetEat(bool eat);

    Ref<DragonPlayer> m_dragon;
    Ref<DragonBoostBehaviour> m_dragonBoost;
    Ref<DragonHealthBehaviour> m_dragonHealth;
    Ref<DragonMotion> m_dragonMotion;
    Ref<Animator> m_animator;
    float m_eatingSpeed = -1.f;
    float m_randomSpeedMin = 1.f;
    float m_randomSpeedMax = 1.5f;
    float m_randomSpeed = 1.f;
    float m_powerUpEatPercentage = 0.f;
    float m_powerUpEatDistance = 0.f;
    float m_sizeUpEatSpeedFactor = 1.f;
    std::vector<std::string> m_immuneTrash;
};

}  // namespace game
