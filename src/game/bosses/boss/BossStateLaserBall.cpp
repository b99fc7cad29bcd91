/*
 * Runs the attack as a chain of delayed calls followed by a coroutine. OnEnterState delays
 * CloseEyesDelayed, which in turn delays the seal and SetReadyDelayed; the latter marks the state
 * ready and starts StartProjectiles, which takes balls from the pool, turns the ring and shoots.
 * Once shooting begins, OnUpdateState counts the balls that have gone inactive and, when none is
 * left, delays ExitState. The slots of m_spawnedProjectiles link the coroutine to that count, and
 * OnExitState cancels the pending calls, stops the coroutine and returns the balls.
 */
#include "game/bosses/boss/BossStateLaserBall.h"

#include "engine/audio/AudioController.h"
#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/bosses/boss/BossViziruAnimator.h"
#include "game/core/events/Messenger.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/weapons/Projectile.h"

namespace game {

namespace {

// These names are the keys under which calls are delayed and cancelled, so a CallAfter and its
// CancelCall in OnExitState must use the same one.
constexpr std::string_view CLOSE_EYES_CALL = "CloseEyesDelayed";
constexpr std::string_view READY_CALL = "SetReadyDelayed";
constexpr std::string_view SEAL_CALL = "SpawnSealVFX";
constexpr std::string_view EXIT_CALL = "ExitState";

Transform* PlayerTransform() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player ? &player->transform() : nullptr;
}

}  // namespace

DESCRIBE(BossStateLaserBall, m_config, m_points, m_pointsParent)

void BossStateLaserBall::OnCreate() {
    m_bossViziru = GetComponent<BossViziru>();
    // Both lists get a slot for each point, since StartProjectiles writes to them by the point's
    // index and does not grow them.
    m_spawnedProjectiles.resize(m_points.size());
    m_projectilesTransform.resize(m_points.size());
    if (!m_config) return;
    m_poolHandler =
        PoolManager::CreatePool(m_config->projectilePoolName, m_config->projectilePoolPreloadAmount, true, true);
    m_sealParticle = ParticleData(m_config->sealParticleName);
    if (m_sealParticle.IsValid()) m_sealParticle.CreatePool();
}

void BossStateLaserBall::OnEnterState() {
    const Ptr<BossViziruAnimator> animator = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr;
    if (animator) {
        animator->EnableEyeLayer(true);
        animator->SetOpenEyes(true);
        animator->SetBlinkEnabled(false);
    }
    // The eyes have no target until StartProjectiles points them at the first ball.
    if (m_bossViziru) m_bossViziru->SetEyesTarget(nullptr);
    m_projectilesDestroyedCounter = 0;
    m_isShootingProjectiles = false;
    m_shotCount = 0;
    if (animator) animator->SetIdle(BossViziruAnimator::IdleState::Idle);
    Messenger::Broadcast<MessengerEvents::BOSS_ENTER_PROJECTILES>();
    if (m_bossViziru) m_bossViziru->SetTentaclesVisibility(TentacleVisibility::HIDDEN);
    // The delays add up: with the fallback values the eyes close after 1 s, the seal comes at 1 +
    // 1.45 = 2.45 s and the state is ready at 1 + 2 = 3 s.
    CallAfter(CLOSE_EYES_CALL, m_config ? m_config->delayCloseEyes : 1.f,
              {this, &BossStateLaserBall::CloseEyesDelayed});
}

void BossStateLaserBall::CloseEyesDelayed() {
    if (const Ptr<BossViziruAnimator> animator = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr) {
        animator->SetOpenEyes(false);
        animator->TriggerProjectilesHoming();
    }
    CallAfter(READY_CALL, m_config ? m_config->delayEnterSpecialAttack : 2.f,
              {this, &BossStateLaserBall::SetReadyDelayed});
    CallAfter(SEAL_CALL, m_config ? m_config->sealDelay : 1.45f, {this, &BossStateLaserBall::SpawnSealVFX});
    if (m_config) PlaySound(m_config->spellStartSFX);
}

void BossStateLaserBall::SpawnSealVFX() {
    if (!m_sealParticle.IsValid() || !m_pointsParent) return;
    m_sealParticle.Spawn(m_pointsParent->position());
    if (m_config) PlaySound(m_config->spellConjuringSFX);
}

// BossViziru::OnFrame passes frames only to a state that is ready, so OnUpdateState is not called
// from there during the wind-up.
void BossStateLaserBall::SetReadyDelayed() {
    SetStateReady(true);
    Execute();
}

void BossStateLaserBall::Execute() {
    // The handle is kept so that OnExitState can stop the coroutine in the middle of a wait.
    m_routine = StartRoutine(StartProjectiles());
}

Routine BossStateLaserBall::StartProjectiles() {
    // The local pointer keeps the settings alive across the waits, even if setConfig replaces the
    // member meanwhile.
    const std::shared_ptr<BossLaserBallConfig> config = m_config;
    if (!config) co_return;
    co_await Seconds(0.5f);
    if (const Ptr<BossViziruAnimator> animator = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr) {
        animator->EnableEyeLayer(false);
        animator->SetOpenEyes(true);
    }
    for (size_t i = 0; i < m_points.size(); ++i) {
        const Ptr<SceneObject> ball = m_poolHandler ? m_poolHandler->GetInstance() : nullptr;
        // Without a pool or a free ball the attack gives up after two seconds. The usual way out,
        // through OnUpdateState, opens only once shooting has begun, which this path never
        // reaches.
        if (!ball) {
            co_await Seconds(2.f);
            if (m_bossViziru) m_bossViziru->ChangeState(nullptr);
            co_return;
        }
        m_projectile = ball;
        m_spawnedProjectiles[i] = ball;
        if (const Ptr<Projectile> projectile = ball->GetComponent<Projectile>()) {
            projectile->setSpeed(config->projectileSpeed);
            projectile->AttachTo(m_points[i].get());
        }
        m_projectilesTransform[i] = m_points[i];
        const Ptr<Transform> point = m_points[i];
        const Vec3 at = point ? point->position() : transform().position();
        AudioController::Play(i == 0 ? config->spellFirstballSFX : config->spellPlasmaSFX, at);
        if (m_bossViziru) m_bossViziru->SetEyesTarget(&ball->transform());
        co_await Seconds(config->delayBetweenSpawningProjectile);
    }
    co_await Seconds(config->delayAllProjectilesSpawned);
    if (!m_spawnedProjectiles.empty() && m_spawnedProjectiles.front() && m_bossViziru)
        m_bossViziru->SetEyesTarget(&m_spawnedProjectiles.front()->transform());
    PlaySound(config->spellRotationSFX);

    for (float t = 0.f; t < 1.f;) {
        // Progress runs from 0 to 1 over the set duration: at 2 s and frames of 0.02 s each frame
        // adds 0.01. The lower bound prevents a division by zero, and the clamp below makes the
        // last frame land on exactly -360 degrees.
        t += Time::Delta() / std::max(config->projectilesRotationDuration, 0.001f);
        if (const Ptr<Transform> ring = m_pointsParent)
            ring->setLocalEuler({0.f, 0.f, Math::SmoothStep(0.f, -360.f, std::min(t, 1.f))});
        co_await NextFrame();
    }

    if (m_bossViziru) m_bossViziru->SetEyesTarget(PlayerTransform());
    if (const Ptr<BossViziruAnimator> animator = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr) {
        animator->EnableEyeLayer(true);
        animator->SetBlinkEnabled(true);
    }
    co_await Seconds(config->delayAttackRotationCompleted);
    // Set before the first shot, so that a ball that vanishes while others still wait their turn
    // is already counted by OnUpdateState.
    m_isShootingProjectiles = true;

    for (size_t j = 0; j < m_spawnedProjectiles.size(); ++j) {
        const Ptr<SceneObject> ball = m_spawnedProjectiles[j];
        const Ptr<Projectile> projectile = ball ? ball->GetComponent<Projectile>() : nullptr;
        Transform* dragon = PlayerTransform();
        if (projectile && dragon) {
            // The aim is taken from the ball's point on the ring, or from the ball itself if that
            // point is gone.
            const Ptr<Transform> slot = m_projectilesTransform[j];
            const Vec3 from = slot ? slot->position() : ball->transform().position();
            projectile->Shoot(dragon, dragon->position() - from, config->projectileDamage, nullptr);
            ++m_shotCount;
        }
        co_await Seconds(config->delayAttackForEachProjectile);
    }
}

void BossStateLaserBall::OnUpdateState() {
    if (!m_isShootingProjectiles) return;
    // Counted afresh on each frame instead of added up, so a ball that stays inactive is not
    // counted twice. With five balls, three inactive ones give 3 < 5 and the attack goes on.
    int vanished = 0;
    for (const Ref<SceneObject>& ball : m_spawnedProjectiles) {
        // A ball that was returned to its pool, by a hit or by running out of time, has gone.
        if (const Ptr<SceneObject> object = ball; object && !object->activeSelf()) ++vanished;
    }
    m_projectilesDestroyedCounter = vanished;
    if (vanished < static_cast<int>(m_spawnedProjectiles.size())) return;
    // Cleared before the exit is delayed, so that the following frames do not schedule it again.
    m_isShootingProjectiles = false;
    CallAfter(EXIT_CALL, m_config ? m_config->delayExitSpecialAttack : 7.f, {this, &BossStateLaserBall::ExitState});
}

void BossStateLaserBall::ExitState() {
    if (m_bossViziru) m_bossViziru->ChangeState(nullptr);
}

void BossStateLaserBall::OnExitState() {
    // A call left pending would fire after the attack: SetReadyDelayed, for one, would mark the
    // state ready again and start a new volley.
    CancelCall(SEAL_CALL);
    CancelCall(READY_CALL);
    CancelCall(CLOSE_EYES_CALL);
    CancelCall(EXIT_CALL);
    m_routine.Stop();
    if (const Ptr<BossViziruAnimator> animator = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr) {
        animator->EnableEyeLayer(true);
        animator->SetOpenEyes(true);
        animator->SetBlinkEnabled(true);
        animator->SetIdle(BossViziruAnimator::IdleState::Idle);
    }
    m_projectilesDestroyedCounter = 0;
    m_isShootingProjectiles = false;
    if (m_bossViziru) m_bossViziru->ResetProjectilesCounter();
    SetStateReady(false);
    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_PROJECTILES>();
    if (m_bossViziru) {
        m_bossViziru->SetTentaclesVisibility(TentacleVisibility::VISIBLE);
        m_bossViziru->SetEyesTarget(PlayerTransform());
    }
    // Comes after the coroutine has been stopped, so no ball can be taken from the pool once the
    // slots are emptied.
    DespawnProjectiles();
}

void BossStateLaserBall::DespawnProjectiles() {
    if (!m_poolHandler) return;
    for (Ref<SceneObject>& ball : m_spawnedProjectiles) {
        if (const Ptr<SceneObject> object = ball) m_poolHandler->ReturnInstance(object.get());
        ball = nullptr;
    }
}

}  // namespace game
