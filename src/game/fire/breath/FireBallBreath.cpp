/*
 * Turns fury into a series of pooled shots. BeginFury arms the countdown, each Breath call
 * refreshes the heading and runs the countdown down, and Launch fires from the mouth at its end.
 */
#include "game/fire/breath/FireBallBreath.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fire/breath/FireBall.h"

namespace game {

namespace {

constexpr std::string_view WATER_TAG = "Water";

}  // namespace

DESCRIBE(FireBallBreath, m_fireBallTemplate, m_timeBetweenFires, m_speedBall)

void FireBallBreath::ExtendedStart() {
    m_dragonMotion = dragon() ? dragon()->dragonMotion().get() : GetComponent<DragonMotion>().get();
    m_fireDummyTransform = transform().Find("Fire_Dummy").get();
    m_direction = {};
    if (!m_fireBallTemplate.empty()) m_pool = PoolManager::RequestPool(m_fireBallTemplate, POOL_SIZE);
}

void FireBallBreath::BeginFury(Type type) {
    DragonBreathBehaviour::BeginFury(type);
    // The first ball leaves one full period after fury begins, not at once.
    m_timer = m_timeBetweenFires;
}

void FireBallBreath::OnTriggerEnter(Collider& other) {
    if (other.object().tag() == WATER_TAG && IsFuryOn()) PauseFury();
}

void FireBallBreath::OnTriggerExit(Collider& other) {
    // Only a paused fury is resumed, so leaving water at other times starts nothing.
    if (other.object().tag() == WATER_TAG && isFuryPaused()) ResumeFury();
}

void FireBallBreath::Breath() {
    if (m_dragonMotion) {
        const Vec2 heading = m_dragonMotion->direction().xy();
        // A dragon without heading gives a zero direction, which avoids normalizing a zero vector.
        m_direction = heading.lengthSquared() > 0.f ? heading.normalized() : Vec2();
    }
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return;
    // Adding the period keeps the overshoot: at -0.02 with a period of 1 the next wait is 0.98, so
    // the rate does not drift.
    m_timer += m_timeBetweenFires;
    Launch();
}

void FireBallBreath::Launch() {
    const Ptr<SceneObject> instance = m_pool ? m_pool->GetInstance(true) : nullptr;
    const Ptr<FireBall> ball = instance ? instance->GetComponent<FireBall>() : nullptr;
    if (!ball) return;
    const Transform& from = m_fireDummyTransform ? *m_fireDummyTransform : transform();
    instance->transform().setPosition(from.position());
    ball->SetBreath(this);
    // The dragon's own speed is added so that it cannot catch up with its shot: at 10, the default
    // ball flies at 30.
    const float speed = (m_dragonMotion ? m_dragonMotion->speed() : 0.f) + m_speedBall;
    ball->Shoot(Vec3(m_direction, 0.f), speed);
    ++m_ballsShot;
}

}  // namespace game
