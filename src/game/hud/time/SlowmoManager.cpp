/*
 * Runs a slow motion through two parts: a manager that owns the time scale while one lasts, and
 * triggers that ask for it. A trigger passes `Activate` through its own start check, then asks the
 * manager, which refuses during a slow motion or its cooldown. After a yes the trigger zooms the
 * camera if set to, and later ends the slow motion from its own frame update by the manager's
 * real-time clock. Triggers share one manager and one camera through static references.
 */
#include "game/hud/time/SlowmoManager.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneController.h"
#include "game/dragon/DragonPlayer.h"
#include "game/dragon/motion/DragonMotion.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/weapons/Strike.h"

namespace game {

DESCRIBE(SlowmoManager, m_cooldown)
DESCRIBE(SlowmoTrigger, m_timescaleToApply, m_enableZoomIn, m_zoomValue, Activate, Deactivate)
DESCRIBE(SlowmoBreachTrigger, m_minDuration, m_maxDuration, m_absMinVelocityAllowed, m_absMinYVelocityAllowed,
         m_onlyAscendingDirection, m_triggerWhileInGR)
DESCRIBE(SlowmoDeathTrigger, m_duration)

// The manager.

void SlowmoManager::OnStart() {
    // Puts the last stop far enough back that the first request passes: with a cooldown of 5 this
    // is -6, so at real time 0 the gap is already 6.
    m_startCooldownTime = -1.0 - m_cooldown;
    m_game = InstanceManager::gameSceneController();
}

void SlowmoManager::OnDestroy() {
    // Without this a slow motion cut off with its level would leave its scale behind, since `Time`
    // outlives the manager.
    if (m_inProgress && !m_isQuitting) Time::setScale(ScaleToRestore());
}

float SlowmoManager::ScaleToRestore() const {
    // The remembered scale may be the run's own, a dead dragon's for one. Once the run's controller is gone nothing
    // would set it back, and the results and the menu would crawl at it.
    return InstanceManager::timeScaleController() ? m_prevTimescale : 1.f;
}

float SlowmoManager::slowmoTime() const {
    // The clock keeps counting after a stop, so the value means something only while
    // `inProgress()` holds.
    return static_cast<float>(Time::Real() - m_startSlowmoTime);
}

bool SlowmoManager::CooldownExpired() const {
    return Time::Real() - m_startCooldownTime >= m_cooldown;
}

bool SlowmoManager::RequestStartSlowmo(float timescaleToApply) {
    if (!CooldownExpired() || m_inProgress) return false;
    // The scale must be read before it is overwritten, or the stop would restore the slow one.
    m_prevTimescale = Time::scale();
    Time::setScale(timescaleToApply);
    m_startSlowmoTime = Time::Real();
    m_inProgress = true;
    return true;
}

void SlowmoManager::RequestStopSlowmo() {
    if (!m_inProgress) return;
    // Under a pause the scale is left alone, as writing it here would set the paused game moving.
    if (!m_game || !m_game->paused()) Time::setScale(ScaleToRestore());
    m_inProgress = false;
    // The cooldown counts from the end of a slow motion, not from its start.
    m_startCooldownTime = Time::Real();
}

// A trigger.

void SlowmoTrigger::OnCreate() {
    if (!s_slowmo) s_slowmo = object().GetComponent<SlowmoManager>();
    if (!s_slowmo) s_slowmo = object().GetComponentInParents<SlowmoManager>();
    if (!s_gameCamera) s_gameCamera = object().GetComponentInParents<GameCamera>();
    // A level's own trigger volumes find the camera's through the registry.
    if (!s_gameCamera) s_gameCamera = InstanceManager::gameCamera();
    // Has to follow the camera lookup, because it searches the camera's object for a manager not
    // found on this one or its parents.
    if (!s_slowmo && s_gameCamera) s_slowmo = s_gameCamera->GetComponent<SlowmoManager>();
    if (!s_slowmo) Log::Warning("No SlowmoManager");
    if (!s_gameCamera) Log::Warning("No GameCamera");
}

void SlowmoTrigger::OnTriggerEnter(Collider& other) {
    if (Strike::IsDragon(other)) Activate();
}

void SlowmoTrigger::OnTriggerExit(Collider& other) {
    if (Strike::IsDragon(other)) Deactivate();
}

void SlowmoTrigger::Activate() {
    // The start check comes last, so its side effects, such as the breach clearing a stop request,
    // do not touch a slow motion already under way.
    if (!enabled() || !s_slowmo || !s_slowmo->canBeStarted() || m_inProgress || !InitializeSlowmoStart()) return;
    StartSlowmo();
}

void SlowmoTrigger::Deactivate() {
    if (!enabled() || !m_inProgress || !InitializeSlowmoStop()) return;
    StopSlowmo();
}

void SlowmoTrigger::StartSlowmo() {
    // A refusal leaves the camera and `m_inProgress` untouched.
    if (!s_slowmo || !s_slowmo->RequestStartSlowmo(m_timescaleToApply)) return;
    if (m_enableZoomIn) ZoomCameraIn();
    m_inProgress = true;
}

void SlowmoTrigger::StopSlowmo() {
    if (m_enableZoomIn) ZoomCameraOut();
    // The manager keeps no record of who asked, so call this on the trigger that started the slow
    // motion.
    if (s_slowmo) s_slowmo->RequestStopSlowmo();
    m_inProgress = false;
}

void SlowmoTrigger::ZoomCameraIn() {
    if (s_gameCamera) s_gameCamera->NotifySlowmoActivation(true, m_zoomValue);
}

void SlowmoTrigger::ZoomCameraOut() {
    if (s_gameCamera) s_gameCamera->NotifySlowmoActivation(false, 0.f);
}

// The breach.

void SlowmoBreachTrigger::OnCreate() {
    SlowmoTrigger::OnCreate();
    // Squared once to compare with `lengthSquared()` and spare a root: 2 becomes 4. The vertical
    // limit stays as it is.
    m_absMinVelocityAllowed *= m_absMinVelocityAllowed;
}

bool SlowmoBreachTrigger::InitializeSlowmoStart() {
    m_externalStopRequested = false;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    if (!player || !player->dragonMotion()) return false;
    const Vec3 velocity = player->dragonMotion()->velocity();
    const bool furyAllows = m_triggerWhileInGR || !player->IsFuryOn();
    const bool fast = velocity.lengthSquared() > m_absMinVelocityAllowed;
    // With a limit of 4, a vertical speed of -5 fails when only ascent counts, but passes by its
    // absolute value otherwise.
    const bool vertical = m_onlyAscendingDirection ? velocity.y > m_absMinYVelocityAllowed
                                                   : std::abs(velocity.y) > m_absMinYVelocityAllowed;
    return furyAllows && fast && vertical;
}

bool SlowmoBreachTrigger::InitializeSlowmoStop() {
    // Notes the request and returns false, so `Deactivate` does not stop at once; `OnFrame` does
    // when the minimum has passed.
    m_externalStopRequested = true;
    return false;
}

void SlowmoBreachTrigger::OnFrame() {
    if (!m_inProgress || !slowmo() || !slowmo()->inProgress()) return;
    const float t = slowmo()->slowmoTime();
    // With limits of 3 and 5 seconds, leaving at 1 stops just after 3, leaving at 4 stops on the
    // next frame, and never leaving stops just after 5.
    if (m_externalStopRequested && t > m_minDuration) {
        m_externalStopRequested = false;
        StopSlowmo();
    } else if (t > m_maxDuration) {
        StopSlowmo();
    }
}

// The death.

void SlowmoDeathTrigger::OnFrame() {
    // The duration alone ends this one: the inherited stop check returns false, so `Deactivate`
    // has no effect.
    if (m_inProgress && slowmo() && slowmo()->slowmoTime() > m_duration) StopSlowmo();
}

}  // namespace game
