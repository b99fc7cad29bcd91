#pragma once

#include "game/dragon/eating/EatBehaviour.h"

namespace game {

class IAttacker;

/// The eating of a creature or a pet: one prey at a time, tied to its attack, and able to bite or latch on the player.
class MachineEatBehaviour : public EatBehaviour {
    CLASS(MachineEatBehaviour, EatBehaviour)

public:
    static constexpr std::string_view BAD_JUNK_SKU = "BadJunk";

    bool canMultipleLatchOnPlayer() const override { return m_canMultipleLatchOnPlayer; }
    bool isAquatic() const override { return m_isAquatic; }
    DragonTier eaterTier() const { return m_eaterTier; }
    void setEaterTier(DragonTier tier) { m_eaterTier = m_tier = tier; }
    float damageOnBitePlayer() const { return m_damageOnBitePlayer; }
    void setDamageOnBitePlayer(float damage) { m_damageOnBitePlayer = damage; }
    bool isPet() const { return m_isPet; }

    void MouthCache() override;
    void StartAttackTarget(Transform* target) override;
    void StopAttackTarget() override;
    void BiteKill(bool canHold) override;

private:
    void OnCreate() override;
    void EatExtended(PreyData& slot) override;
    void UpdateEating() override;
    float GetBitePlayerDamage() const override { return m_damageOnBitePlayer; }

    DragonTier m_eaterTier = DragonTier::TIER_0;
    bool m_isPet = false;
    bool m_isAquatic = false;
    bool m_canMultipleLatchOnPlayer = false;
    float m_damageOnBitePlayer = 10.f;
    Ref<IAttacker> m_attacker;
    Ref<IMachine> m_machine;
    bool m_ignoreBadJunk = true;
};

}  // namespace game
