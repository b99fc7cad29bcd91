#pragma once

#include "engine/scene/Layers.h"
#include "game/fire/DragonBreathBehaviour.h"

namespace engine {
class ParticleEmitter;
}  // namespace engine

namespace game {

class Entity;

/// A breath kind whose fire is a ring round the dragon's body, centred on its hip, as wide as its fury length and cut
/// short where ground lies ahead. Its ring stays upright whatever the dragon's turn.
class FireBreathCircle : public DragonBreathBehaviour {
    CLASS(FireBreathCircle, DragonBreathBehaviour)

public:
    static constexpr int BUFFER_SIZE = 50;
    static constexpr float RING_DELAY = 0.25f;  // seconds

    bool IsInsideArea(Vec2 point) const override;
    /// Only the circle's centre counts.
    bool Overlaps(const CircleAreaBounds& circle) const override;
    void RecalculateSize() override;
    void EndFury(bool increaseMegaFire) override;
    void PauseFury() override;
    void ResumeFury() override;
    void BeginFury(Type type) override;
    float length() const { return m_length; }
    void setLength(float length) { m_length = length; }

protected:
    void ExtendedStart() override;
    void Breath() override;

private:
    void OnAfterFrame() override;
    Vec3 Centre() const;
    Ptr<ParticleEmitter> RingOf(Type type) const;
    Ptr<ParticleEmitter> BurstOf(Type type) const;
    static void Show(ParticleEmitter* emitter, bool shown);
    Routine ShowRingAfterDelay(Type type);

    float m_length = 6.f;
    std::string m_fireCenter = "Dragon_Hip";
    std::string m_particleCenter = "FirePoint";
    std::string m_fireParticle;
    std::string m_fireParticleStart;
    std::string m_megaFireParticle;
    std::string m_megaFireParticleStart;
    Ref<Transform> m_centerTransform;
    Ref<ParticleEmitter> m_fireParticleInstance;
    Ref<ParticleEmitter> m_fireParticleStartInstance;
    Ref<ParticleEmitter> m_megaFireParticleInstance;
    Ref<ParticleEmitter> m_megaFireParticleStartInstance;
    LayerMask m_groundMask;
    int m_frame = 0;
    std::array<Entity*, BUFFER_SIZE> m_checkEntities{};
};

}  // namespace game
