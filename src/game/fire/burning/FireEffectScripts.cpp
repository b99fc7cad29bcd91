/*
 * Gives a breath flame a random flicker phase and restarts its animation, and moves a thrown-off
 * fire particle. The particle is disabled at its start and wakes when it is given a velocity. From
 * then on each frame moves and scales it, until leaving the view disables it again.
 */
#include "game/fire/burning/FireEffectScripts.h"

#include "engine/animation/Animator.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "game/fx/particles/ParticleScaler.h"

namespace game {

namespace {

/// The flame shader's flicker phase.
constexpr std::string_view SEED = "seed";

}  // namespace

DESCRIBE(FireOfBreathScript)
DESCRIBE(FireReflection, m_scaleProgression, addVelocity)

void FireOfBreathScript::OnStart() {
    m_seed = Random::Range(0.f, 1.f);
    if (const Ptr<MeshRenderer> renderer = GetComponent<MeshRenderer>()) {
        if (const std::shared_ptr<Material> material = renderer->material())
            material->SetFloat(PropertyId(SEED), m_seed);
    }
    if (const Ptr<Animator> animator = GetComponent<Animator>()) {
        // From the beginning of its first state, whenever the flame is made.
        animator->Play(animator->CurrentState(0).shortHash, 0, 0.f);
    }
}

void FireReflection::OnStart() {
    m_particleScaler = GetComponent<ParticleScaler>().get();
    setEnabled(false);
}

void FireReflection::addVelocity(Vec3 velocity) {
    m_velocity = velocity;
    setEnabled(true);
    // OnFrame multiplies the scale in place, so without this a second throw would go on from the
    // size that the last one reached.
    if (m_particleScaler) m_particleScaler->m_scale = 1.f;
}

void FireReflection::OnFrame() {
    transform().setPosition(transform().position() + m_velocity * Time::Delta());
    if (!m_particleScaler) return;
    m_particleScaler->m_scaleOrigin = ParticleScaler::ScaleOrigin::ATTRIBUTE_SCALE;
    // Applied per frame whatever the frame time: at 1.1, ten frames give about 2.6 times the size.
    m_particleScaler->m_scale *= m_scaleProgression;
}

void FireReflection::OnBecameInvisible() {
    setEnabled(false);
}

}  // namespace game
