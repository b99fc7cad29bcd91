#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Gradient.h"
#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class Material;
class Mesh;
}  // namespace engine

namespace game {

/// A small particle system for motes and debris: a steady rate, born in a sphere, one mesh each, facing the camera.
/// Each particle's colour reaches its material as "_Color".
class CustomParticleSystem : public Component {
    CLASS(CustomParticleSystem, Component)

public:
    void Play();
    /// Without `stopAndClear` the live particles finish their lives.
    void Stop(bool stopAndClear = false);
    void Clear() { m_particles.clear(); }
    /// Emits what so many seconds would, at once.
    void Simulate(float seconds);

    bool IsPlaying() const { return m_playing; }
    bool loop() const { return m_loop; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }
    void setColorAnimation(const Gradient& colors) { m_colorAnimation = colors; }

private:
    struct CustomParticleData {
        Vec3 position;
        Vec3 velocity;
        float initScale;
        float rotZ;   // turns
        float vRotZ;  // turns a second
        double bornAt;
    };

    void OnCreate() override;
    void OnStart() override { Play(); }
    void OnFrame() override;
    void Emit(double seconds);
    void Draw(const CustomParticleData& particle, float age, Quat facing) const;

    int m_MaxParticles = 0;
    float m_RateOverTime = 0.f;
    float m_radius = 0.f;
    float m_particleDuration = 1.f;
    float m_systemDuration = 1.f;  // unless it loops
    bool m_local = true;           // live particles move with it
    bool m_loop = true;
    bool m_preWarm = false;
    Range m_scaleRange{1.f, 1.f};
    Curve m_scaleAnimation = Curve::Constant(1.f);
    Range m_VelX{0.f, 0.f};
    Range m_VelY{0.f, 0.f};
    Range m_VelZ{0.f, 0.f};
    Range m_rotationRange{0.f, 0.f};
    Range m_vRotationRange{0.f, 0.f};
    Gradient m_colorAnimation;
    std::shared_ptr<Material> m_particleMaterial;
    std::shared_ptr<Mesh> m_particleMesh;
    Vec3 m_gravity;

    std::shared_ptr<Material> m_particleMaterialInstance;
    std::vector<CustomParticleData> m_particles;  // the live ones
    double m_lastParticleTime = 0;                // up to which it has emitted
    double m_startParticleTime = 0;
    Vec3 m_oldPosition;
    bool m_playing = false;
};

}  // namespace game
