#pragma once

#include "game/dragon/fx/DragonAnimationEvents.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class DragonMotionDino;

/// The dino dragon's model's events: its footsteps and the stomp of a hard landing, with their sounds and dust, its
/// head-butts, and the jetpack that roars in place of wings.
class DragonDinoAnimationEvents : public DragonAnimationEvents {
    CLASS(DragonDinoAnimationEvents, DragonAnimationEvents)

public:
    // What the clips call.
    void Step();
    void GroundHit();
    /// The dino motion rammed something there.
    void OnHeadButt(Vec3 point, Vec3 normal);

protected:
    void OnStart() override;
    void OnKo(DamageType type, Transform* source) override;
    void OnRevive(ReviveReason reason) override;

private:
    Ptr<ParticleEmitter> MakeParticle(const ParticleData& data);
    static void PlayAt(ParticleEmitter* particle, Vec3 point, Vec3 normal);

    std::string m_jetpack1Sound;
    std::string m_jetpack2Sound;
    std::string m_stepSound;
    ParticleData m_stepParticle;
    Ref<ParticleEmitter> m_stepParticleInstance;
    std::string m_groundStompSound;
    ParticleData m_groundStompParticle;
    std::string m_groundStompLevel2Sound;
    Ref<ParticleEmitter> m_stompParticleInstance;
    std::string m_realGroundStompSound;
    std::string m_headbuttSound;
    ParticleData m_headbutt;
    Ref<ParticleEmitter> m_headbuttParticleInstance;
    Ref<DragonMotionDino> m_dragonMotion;
    Ref<ParticleEmitter> m_jetpackParticle;
};

}  // namespace game
