// Two small components of fire effects' templates, which no other code calls.
#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {

class ParticleScaler;

/// A flame mesh of a breath: each copy flickers on a phase of its own, and its animation starts with it.
class FireOfBreathScript : public Component {
    CLASS(FireOfBreathScript, Component)

public:
    float seed() const { return m_seed; }

private:
    void OnStart() override;

    float m_seed = 0.f;
};

/// A fire particle thrown off with a velocity, growing as it goes, until it leaves the view.
class FireReflection : public Component {
    CLASS(FireReflection, Component)

public:
    void addVelocity(Vec3 velocity);
    Vec3 velocity() const { return m_velocity; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnBecameInvisible() override;

    float m_scaleProgression = 1.1f;  // a frame
    Vec3 m_velocity;
    Ref<ParticleScaler> m_particleScaler;
};

}  // namespace game
