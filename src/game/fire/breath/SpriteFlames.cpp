/*
 * Moves and scales the pooled flame sprites frame by frame. Activate resets a sprite's timers,
 * place and size and sets it ACTIVE; OnAfterFrame then turns the time left into a fraction that
 * drives position and scale. When the time is up, the sprite is set INACTIVE, switched off and
 * handed to the pool found by its object's name. FlameParticle follows the mouth as it moves,
 * while FlameUp climbs from a fixed start and uses its reference transform just to pick its fading
 * pace.
 */
#include "game/fire/breath/SpriteFlames.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "game/core/pools/PoolManager.h"

namespace game {

namespace {

/// A puff fades at its own pace until the dragon is this far (squared) from where it rose.
constexpr float FADE_AWAY_DISTANCE_SQ = 4.f;
// Taken off the squared distance, so the pace leaves 1 without a jump: 4 - 3 = 1 at the threshold,
// then 9 - 3 = 6 times as fast at 3 units.
constexpr float FADE_AWAY_OFFSET = 3.f;

}  // namespace

DESCRIBE(FlameParticle, m_lifeTime, m_finalScale)
DESCRIBE(FlameUp, m_moveDir)

void FlameParticle::OnStart() {
    m_poolHandler = PoolManager::GetHandler(object().name());
}

void FlameParticle::Activate(Transform* mouth, Vec3 vector, float speed, const Curve& scaleCurve) {
    m_distance = vector.length();
    // A zero vector gets a zero direction instead of a division by zero, and the flame stays at
    // the mouth.
    m_dir = m_distance > 0.f ? vector / m_distance : Vec3();
    m_timer = m_lifeTime;
    m_tscale = m_finalScale.GetRandom();
    m_speed = speed;
    m_scaleCurve = scaleCurve;
    m_mouthPosition = mouth;
    transform().setRotation(transform().rotation() * Quat::AngleAxis(Random::Range(0.f, 360.f), Vec3::forward));
    object().SetActive(true);
    m_state = State::ACTIVE;
    if (mouth) transform().setPosition(mouth->position());
    // Sized here too, so that a reused sprite doesn't show the scale its last flight ended with.
    transform().setLocalScale(Vec3::one * (m_scaleCurve.Evaluate(0.f) * m_tscale));
}

void FlameParticle::OnAfterFrame() {
    if (m_state != State::ACTIVE) return;
    m_timer -= Time::Delta() * m_speed;
    if (m_timer > 0.f && m_lifeTime > 0.f) {
        // k runs from 0 at the mouth to 1 at the end. With a life of 5 and a speed of 2, one
        // second leaves 3 on the timer, so k is 0.4 and a vector 10 long puts the flame 4 from the
        // mouth.
        const float k = 1.f - m_timer / m_lifeTime;
        const Vec3 mouth = m_mouthPosition ? m_mouthPosition->position() : transform().position();
        transform().setPosition(mouth + m_dir * (k * m_distance));
        transform().setLocalScale(Vec3::one * (m_scaleCurve.Evaluate(k) * m_tscale));
        return;
    }
    m_state = State::INACTIVE;
    object().SetActive(false);
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
}

void FlameUp::OnStart() {
    for (SpriteRenderer* renderer : GetComponentsInChildren<SpriteRenderer>(true)) m_renderers.emplace_back(renderer);
    if (!m_renderers.empty()) m_baseColor = m_renderers.front()->color();
    m_poolHandler = PoolManager::GetHandler(object().name());
}

void FlameUp::Activate(float startScale, float endScale, float duration, float distance, Vec3 startPosition,
                       Transform* referenceTransform) {
    m_duration = m_timer = m_posTimer = duration;
    m_startScale = startScale;
    m_endScale = endScale;
    m_distance = distance;
    m_startPosition = startPosition;
    transform().setPosition(startPosition);
    transform().setRotation(Quat::AngleAxis(Random::Range(0.f, 360.f), Vec3::forward));
    transform().setLocalScale(Vec3::one * startScale);
    object().SetActive(true);
    m_state = State::ACTIVE;
    m_referenceTransform = referenceTransform;
    m_referencePosition = referenceTransform ? referenceTransform->position() : startPosition;
}

void FlameUp::OnAfterFrame() {
    if (m_state != State::ACTIVE) return;
    // Without a reference transform the distance moved is 0 and the puff fades at the normal pace.
    const Vec3 reference = m_referenceTransform ? m_referenceTransform->position() : m_referencePosition;
    const float moved = (reference - m_referencePosition).lengthSquared();
    const float dt = Time::Delta();
    // Left behind, it burns out faster.
    m_timer -= dt * (moved > FADE_AWAY_DISTANCE_SQ ? moved - FADE_AWAY_OFFSET : 1.f);
    // The climb has a timer of its own that always runs at normal pace, so a puff that fades
    // faster does not also shoot upwards.
    m_posTimer -= dt;
    if (m_timer <= 0.f || m_duration <= 0.f) {
        Finish();
        return;
    }
    // Falls from 1 to 0, so scale and colour reach zero together as the puff ends.
    const float k = m_timer / m_duration;
    transform().setLocalScale(Vec3::one * (m_startScale * k));
    for (SpriteRenderer* renderer : m_renderers) {
        if (renderer) renderer->setColor(m_baseColor * k);
    }
    transform().setPosition(m_startPosition + m_moveDir * (m_distance * (1.f - m_posTimer / m_duration)));
}

void FlameUp::Finish() {
    m_state = State::INACTIVE;
    object().SetActive(false);
    if (m_poolHandler) m_poolHandler->ReturnInstance(&object());
}

}  // namespace game
