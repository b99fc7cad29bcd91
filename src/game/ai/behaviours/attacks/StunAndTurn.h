#pragma once

#include "game/ai/behaviours/attacks/Attack.h"
#include "game/fx/audio/AttachedSound.h"
#include "game/world/entities/EntityEnums.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class Entity;

class AttackStunArchData : public AttackData {
    CLASS(AttackStunArchData, AttackData)

public:
    float m_archDuration = 0.f;  ///< seconds that the beam lasts
    float m_archLength = 0.f;
    float m_archAngle = 0.f;  ///< degrees, the whole opening
    std::string m_beamAnchorPoint;
    float m_stunDuration = 0.f;  ///< given again on each update inside the beam
    std::string m_beamSound;     ///< none when empty
    float m_delayAfterEnd = 0.f;
    EntityTags ignoreTag;  ///< never stunned
};

/// A beam that stuns every other creature in a sector before an anchor of the creature, for as long as it lasts.
class AttackStunArch : public Attack {
    CLASS(AttackStunArch, Attack)

public:
    static constexpr BrainEvent onAttackDone = "onAttackDone";
    static constexpr int MAX_CHECKED = 30;

    Events events() const override { return {onMaxAttacks, onOutOfRange, onAttackDone}; }
    const Class* GetDataType() const override { return &AttackStunArchData::StaticClass(); }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void StartAttack() override;
    void StunInBeam();
    void StopBeam();

    AttackStunArchData& stunData() const { return static_cast<AttackStunArchData&>(*m_record); }

    std::string particlePrefab = "PS_PetStun";
    Ref<Transform> m_stunAnchor;  // none leaves out the stun
    bool m_attacking = false;
    float m_attackingTimer = 0.f;
    Ref<ParticleEmitter> m_particle;
    AttachedSound m_beamSound;
};

class AttackTurnAroundData : public StateComponentData {
    CLASS(AttackTurnAroundData, StateComponentData)

public:
    float damage = 5.f;
    std::string weaponA;  ///< descendants that carry melee weapons; none when empty
    std::string weaponB;
};

/// Strikes with up to two weapons while the view plays its attack, then turns round and hands back to the brain.
class AttackTurnAround : public Tuned<AttackTurnAroundData> {
    CLASS(AttackTurnAround, StateComponent)

public:
    static constexpr BrainEvent onTurnAroundEnd = "onTurnAroundEnd";

    Events events() const override { return {onTurnAroundEnd}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnExit() override;
    void OnAnimDealDamage();
    void OnEnableWeapon() { ArmWeapons(true); }
    void OnDisableWeapon() { ArmWeapons(false); }
    void OnAnimEnd();
    void ArmWeapons(bool armed);

    std::vector<Ref<IMeleeWeapon>> m_meleeWeapons;
    Ref<PreyAnimationEvents> m_animEvents;
};

}  // namespace game
