/*
 * Reduces the run's pauses, deaths, slow motions and hit stops to one time scale a frame. The
 * other methods set flags and timers; `OnFrame` asks `ChooseTimeScale` for the scale, runs the
 * timers down and writes it, so causes replace rather than multiply each other.
 */
#include "game/hud/time/TimeScaleController.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "game/app/InstanceManager.h"
#include "game/devtools/DebugSettings.h"

namespace game {

DESCRIBE(TimeScaleController, m_hitStopDuration, m_ignoreHitStops)

void TimeScaleController::OnCreate() {
    InstanceManager::setTimeScaleController(this);
}

void TimeScaleController::OnDestroy() {
    Time::setScale(1.f);
    // Clears the registration only if it is still this one, so a successor stays registered.
    if (InstanceManager::timeScaleController() == this) InstanceManager::setTimeScaleController(nullptr);
}

void TimeScaleController::HitStop(int) {
    if (m_ignoreHitStops || !DebugSettings::hitStopEnabled) return;
    // A further blow during a hit stop restarts its length without a new delay.
    if (m_hitStopTimer <= 0.f) m_hitStopDelay = HIT_STOP_DELAY;
    m_hitStopTimer = m_hitStopDuration;
}

void TimeScaleController::StartSlowMotion(float duration, const Curve& curve) {
    m_slowMoTimer = m_slowMoDuration = duration;
    m_slowMoCurve = curve;
}

void TimeScaleController::StartSlowMotion(float duration, float timescale) {
    m_slowMoTimer = m_slowMoDuration = duration;
    m_slowMoCurve.reset();
    m_slowMoTimescale = timescale;
}

void TimeScaleController::GoingToResults() {
    Time::setScale(1.f);
    object().Destroy();
}

float TimeScaleController::ChooseTimeScale() const {
    if (m_paused) return 0.f;
    if (m_playerState != PlayerState::NONE) return DEAD_TIME_SCALE;
    if (m_slowMoTimer > 0.f) {
        if (!m_slowMoCurve) return m_slowMoTimescale;
        // Elapsed share: 0.5 s left of 2 gives 0.75.
        return m_slowMoCurve->Evaluate(m_slowMoDuration > 0.f ? 1.f - m_slowMoTimer / m_slowMoDuration : 1.f);
    }
    // Speed climbs back from a standstill: with 0.05 s left of 0.1 the scale is 0.5.
    if (m_hitStopTimer > 0.f && m_hitStopDelay <= 0.f) return 1.f - m_hitStopTimer / m_hitStopDuration;
    return 1.f;
}

void TimeScaleController::OnFrame() {
    // Chosen before the timers run down, so their last frame still counts.
    const float scale = ChooseTimeScale();
    const float real = Time::UnscaledDelta();
    if (m_slowMoTimer > 0.f) m_slowMoTimer -= real;
    if (m_hitStopDelay > 0.f) {
        m_hitStopDelay -= real;
    } else if (m_hitStopTimer > 0.f) {
        m_hitStopTimer -= real;
    }
    Time::setScale(scale);
}

}  // namespace game
