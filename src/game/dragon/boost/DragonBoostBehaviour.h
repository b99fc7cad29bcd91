/*
 * Holds the boost's switches, rates and thresholds. Other code may start or stop a boost directly,
 * but the frame update has the last word: it ends a boost whose action is not held, and it drains
 * or refills according to the flags kept here.
 */
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
}

namespace game {

class DragonControlPlayer;
class DragonMotion;
class DragonPlayer;

/// Turns the player's boost action into speed paid with energy: while the action is held and there is energy, the
/// dragon flies faster and the energy drains; otherwise it refills. Energy is `DragonPlayer`'s; rates are a second.
class DragonBoostBehaviour : public Component {
    CLASS(DragonBoostBehaviour, Component)

public:
    static constexpr float WATER_DRAIN_FACTOR = 5.f;

    // Checks neither energy nor m_ready; the frame update does that before it calls this.
    void StartBoost();
    void StopBoost();
    bool IsBoostActive() const { return m_active; }
    // Tells whether a boost would cost energy now, not whether one is active.
    bool IsDraining() const;
    bool HasEnoughEnergyToBoost() const;
    /// A boost may start again without the action being released.
    void ResumeBoost() { m_ready = true; }
    // Replaces the bonus and works from the base rate, so repeated calls do not compound;
    // AddRefillBonus sums percentages, 10 and then 15 giving 25.
    void SetRefillBonus(float percent);
    void AddRefillBonus(float percent) { SetRefillBonus(m_energyRefillBonus + percent); }

    float energyDrain() const { return m_energyDrain; }
    void setEnergyDrain(float drain) { m_energyDrain = drain; }
    float energyRefill() const { return m_energyRefill; }
    float energyRequiredToBoost() const { return m_energyRequiredToBoost; }
    // Takes energy units, not a share of the maximum.
    void setEnergyRequiredToBoost(float energy) { m_energyRequiredToBoost = energy; }
    float boostMultiplier() const { return m_boostMultiplier; }
    bool superSizeInfiniteBoost() const { return m_superSizeInfiniteBoost; }
    void setSuperSizeInfiniteBoost(bool infinite) { m_superSizeInfiniteBoost = infinite; }
    bool petInfiniteBoost() const { return m_petInfiniteBoost; }
    void setPetInfiniteBoost(bool infinite) { m_petInfiniteBoost = infinite; }
    bool modInfiniteBoost() const { return m_modInfiniteBoost; }
    void setModInfiniteBoost(bool infinite) { m_modInfiniteBoost = infinite; }
    bool alwaysDrain() const { return m_alwaysDrain; }
    void setAlwaysDrain(bool drain) { m_alwaysDrain = drain; }
    bool autoRestart() const { return m_CPAutoRestart; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnPrefChanged(const std::string& key);
    void ReadAutoRestart();
    void SetAnimatorBoost(bool on);

    Ref<DragonPlayer> m_dragon;
    Ref<DragonMotion> m_motion;
    Ref<DragonControlPlayer> m_controls;
    Ref<Animator> m_animator;
    bool m_active = false;
    // Cleared when a held action starts a boost; set again by release, enabling, ResumeBoost or
    // auto restart.
    bool m_ready = true;
    bool m_insideWater = false;
    float m_energyDrain = 0.f;
    float m_energyRefill = 1.f;
    float m_energyRefillBase = 1.f;
    float m_energyRefillBonus = 0.f;  // percent
    float m_energyRequiredToBoost = 0.2f;
    // Energy at which auto restart arms a held action again.
    float m_energyRestartThreshold = 1.f;
    float m_boostMultiplier = 1.f;
    bool m_superSizeInfiniteBoost = false;
    bool m_petInfiniteBoost = false;
    bool m_modInfiniteBoost = false;
    bool m_alwaysDrain = false;
    bool m_CPAutoRestart = true;
};

}  // namespace game
