/*
 * Runs one attack state of the boss: waves of pooled fireballs, each shot from an origin point
 * towards the destination point with the same index. Entering the state starts a delayed call,
 * which marks the state ready and starts the wave routine. The routine walks the usable patterns
 * of the config in order, spawning column by column and pausing between groups and waves, then
 * asks the boss to change state. Exit undoes what entry set on the animator and tentacles and
 * stops whatever is still pending. The rows of points come from the scene and are looked up again
 * after a level load.
 */
#include "game/bosses/boss/BossStateFireballRain.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Scenes.h"
#include "game/app/InstanceManager.h"
#include "game/bosses/boss/BossAttackConfigs.h"
#include "game/bosses/boss/BossViziru.h"
#include "game/bosses/boss/BossViziruAnimator.h"
#include "game/core/events/Messenger.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonPlayer.h"

namespace game {

namespace {

// Names the delayed call, so that leaving the state can cancel the same call that entering it
// scheduled.
constexpr std::string_view READY_CALL = "SetReadyDelayed";
/// A gap is drawn from [FIRST_HOLE, points - LAST_HOLE_MARGIN).
constexpr int FIRST_HOLE = 3;
constexpr int LAST_HOLE_MARGIN = 4;

// The order of the children matters: a point's place in the list is its column number. A missing
// row gives an empty list.
std::vector<Ref<Transform>> ChildrenOf(std::string_view name) {
    std::vector<Ref<Transform>> points;
    if (const Ptr<SceneObject> row = Scenes::FindObject(name)) {
        for (SceneObject* child : row->children()) points.emplace_back(&child->transform());
    }
    return points;
}

}  // namespace

DESCRIBE(BossStateFireballRain, m_config, fireballStartPoint)

void BossStateFireballRain::OnCreate() {
    m_bossViziru = GetComponent<BossViziru>();
    Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
    // Without a config this does nothing, which is why Execute tries again before the first wave.
    EnsurePool();
    FindSceneObjects();
}

void BossStateFireballRain::OnDestroy() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void BossStateFireballRain::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_LEVEL_LOADED) FindSceneObjects();
}

void BossStateFireballRain::FindSceneObjects() {
    if (const Ptr<SceneObject> wall = Scenes::FindObject("TopWall")) m_topWallCollider = wall->GetComponent<Collider>();
    // A row is replaced only when the search finds points, so a lookup that finds none keeps the
    // earlier ones.
    if (std::vector<Ref<Transform>> origins = ChildrenOf("Origin Fireball Points"); !origins.empty())
        m_originPoints = std::move(origins);
    if (std::vector<Ref<Transform>> targets = ChildrenOf("Destination Fireball Points"); !targets.empty())
        m_destinationPoints = std::move(targets);
}

void BossStateFireballRain::OnEnterState() {
    m_currentPattern = 0;
    m_patternIndex = 0;
    m_projectileIndex = 0;
    const Ptr<BossViziruAnimator> animator = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr;
    if (animator) {
        animator->SetFireballLoopEnd(false);
        animator->SetIdle(BossViziruAnimator::IdleState::Angry);
    }
    Messenger::Broadcast<MessengerEvents::BOSS_ENTER_FIREBALL_RAIN>();
    if (m_bossViziru) m_bossViziru->SetTentaclesVisibility(TentacleVisibility::HIDDEN);
    // Falls back to 4 seconds when there is no config.
    CallAfter(READY_CALL, m_config ? m_config->fireballShootStartDelay : 4.f,
              {this, &BossStateFireballRain::SetReadyDelayed});
}

void BossStateFireballRain::SetReadyDelayed() {
    SetStateReady(true);
    Execute();
}

void BossStateFireballRain::EnsurePool() {
    if (m_fireballPoolHandler || !m_config) return;
    m_fireballPoolHandler =
        PoolManager::CreatePool(m_config->fireballPoolName, m_config->fireballPoolPreloadAmount, true, true);
}

void BossStateFireballRain::Execute() {
    EnsurePool();
    m_waves = StartRoutine(StartWaves());
}

// The config numbers its patterns from 1, while the vector counts from 0. With five patterns, the
// numbers 1, 3 and 7 become indices 0 and 2, and 7 is logged and dropped.
std::vector<int> BossStateFireballRain::UsablePatternIndices() const {
    std::vector<int> indices;
    if (!m_config) return indices;
    const int count = static_cast<int>(m_config->fireballRainPatterns.size());
    for (const int number : m_config->GetUsablePatterns()) {
        if (number >= 1 && number <= count) {
            indices.push_back(number - 1);
        } else {
            Log::Warning("The fireball rain of {} has no pattern {}; the wave is left out",
                         m_bossViziru ? m_bossViziru->GetSku() : std::string(), number);
        }
    }
    return indices;
}

Routine BossStateFireballRain::StartWaves() {
    // This local copy shares ownership of the config, keeping it alive across the waits below.
    const std::shared_ptr<BossFireballRainConfig> config = m_config;
    const std::vector<int> usable = UsablePatternIndices();
    const Ptr<BossViziru> boss = m_bossViziru;
    // With nothing to play, the state still waits and then leaves, so the boss does not stay in
    // it.
    if (!config || usable.empty()) {
        co_await Seconds(config ? config->fireballRainDelayToExitState : 2.f);
        if (m_bossViziru) m_bossViziru->ChangeState(nullptr);
        co_return;
    }
    // Fireballs fall from an origin onto the destination of its column; a row longer than the other has no pair.
    const int n = static_cast<int>(std::min(m_originPoints.size(), m_destinationPoints.size()));
    if (m_originPoints.size() != m_destinationPoints.size()) {
        Log::Warning("The fireball rows of {} differ in length ({} and {}); {} columns fall",
                     boss ? boss->GetSku() : std::string(), m_originPoints.size(), m_destinationPoints.size(), n);
    }
    const auto waves = static_cast<int>(usable.size());
    for (m_patternIndex = 0; m_patternIndex < waves; ++m_patternIndex) {
        const Ptr<BossViziruAnimator> animator = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr;
        if (animator) animator->SetFireballLoopEnd(false);
        m_currentPattern = usable[static_cast<size_t>(m_patternIndex)];
        if (animator) animator->TriggerFireballRain();
        co_await Seconds(config->fireballRainDelay);
        // The boss and its animator are fetched again because either may have gone during the
        // wait.
        if (const Ptr<BossViziruAnimator> again = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr)
            again->SetFireballLoopEnd(true);

        const BossFireballRainConfig::FireballPattern pattern =
            config->fireballRainPatterns[static_cast<size_t>(m_currentPattern)];
        int hole = -1;
        if (pattern.patternHoles > 0) {
            // A gap needs at least 8 columns: with 8 it can start only at column 3, with 12
            // anywhere from 3 to 7. With fewer, the wave falls without a gap.
            if (n - LAST_HOLE_MARGIN > FIRST_HOLE) {
                hole = Random::Range(FIRST_HOLE, n - LAST_HOLE_MARGIN);
            } else {
                Log::Warning("The fireball rain of {} has {} columns, too few for a gap",
                             m_bossViziru ? m_bossViziru->GetSku() : std::string(), n);
            }
        }
        const bool forward =
            pattern.patternDirection == BossFireballRainConfig::FireballPattern::PatternDirection::Forward;
        const int step = forward ? 1 : -1;
        int spawned = 0;
        // Forward runs from column 0 up, otherwise from n - 1 down. With no columns the body is
        // never entered.
        for (int x = forward ? 0 : n - 1; x >= 0 && x < n; x += step) {
            if (hole != -1 && hole <= x && x < hole + pattern.patternHoles) {
                // A skipped column still counts towards the line's maximum and the grouping, but
                // the jump passes over the pause check. With a maximum of 6, no grouping and a gap
                // of two at column 3, columns 0, 1, 2 and 5 fire: four fireballs.
                ++spawned;
                continue;
            }
            const Ptr<Transform> target = m_destinationPoints[static_cast<size_t>(x)];
            // A destination that no longer exists is replaced by the world origin, still shifted
            // by the pattern's displacement.
            const Vec3 position = (target ? target->position() : Vec3::zero) + Vec3{pattern.patternDisplacement, 0, 0};
            SpawnProjectile(x, position, Vec3::down, static_cast<int>(pattern.patternProjectileMotion),
                            config->fireballProjectileDownSpeed);
            ++spawned;
            if (spawned >= pattern.patternMaxProjectilesPerLine) break;
            // Zero means no grouping, so the whole line is spawned without a pause; it also keeps
            // the remainder from dividing by zero.
            if (pattern.patternTotalLines != 0 && spawned % pattern.patternTotalLines == 0) {
                co_await Seconds(config->fireballProjectilesDownDelay);
                // The column that closed the group opens the next one.
                if (pattern.patternTotalLines > 1) x -= step;
            }
        }
        if (m_patternIndex < waves - 1) {
            // Waits for the most recently taken fireball to be gone or inactive, not for all of
            // them. If none was ever taken there is nothing to wait for.
            if (m_projectileTaken) co_await Until([this] { return !m_projectile || !m_projectile->activeSelf(); });
            co_await Seconds(config->fireballRainDelayBetweenWaves);
        }
    }
    if (m_projectileTaken) co_await Until([this] { return !m_projectile || !m_projectile->activeSelf(); });
    co_await Seconds(config->fireballRainDelayToExitState);
    if (m_bossViziru) m_bossViziru->ChangeState(nullptr);
}

// The column must be a valid index into the origin points; the wave loop ensures this by stopping
// at the shorter row.
void BossStateFireballRain::SpawnProjectile(int column, Vec3 position, Vec3 direction, int motion, float speed) {
    if (!m_fireballPoolHandler) return;
    const Ptr<SceneObject> fireball = m_fireballPoolHandler->GetInstance();
    if (!fireball) return;
    m_projectile = fireball;
    m_projectileTaken = true;
    m_fallenColumns.push_back(column);
    if (m_topWallCollider) {
        // Lets the fireball pass through the top wall instead of colliding with it.
        if (const Ptr<Collider> collider = fireball->GetComponent<Collider>()) collider->Ignore(*m_topWallCollider);
    }
    const Ptr<Projectile> projectile = fireball->GetComponent<Projectile>();
    if (!projectile) return;
    projectile->setSpeed(speed);
    const auto motionType = static_cast<Projectile::MotionType>(motion);
    projectile->setMotionType(motionType);
    const Ptr<Transform> origin = m_originPoints[static_cast<size_t>(column)];
    projectile->AttachTo(origin.get());
    Transform* source = fireballStartPoint.empty() ? nullptr : fireballStartPoint.front().get();
    const float damage = m_config ? m_config->fireballDamage : 10.f;
    // A homing fireball is given the player's transform and ignores the computed position; the
    // other motions shoot at that position.
    if (motionType == Projectile::MotionType::Homing) {
        const Ptr<DragonPlayer> player = InstanceManager::player();
        projectile->Shoot(player ? &player->transform() : nullptr, direction, damage, source);
    } else {
        projectile->ShootAtPosition(position, direction, damage, source);
    }
}

// May run before the waves have finished, so it ends the animator's fireball loop itself and
// cancels both the start delay and the routine; otherwise a pending start could fire after the
// state was left.
void BossStateFireballRain::OnExitState() {
    const Ptr<BossViziruAnimator> animator = m_bossViziru ? m_bossViziru->bossAnimator() : nullptr;
    if (animator) {
        animator->SetFireballLoopEnd(true);
        animator->SetIdle(BossViziruAnimator::IdleState::Idle);
    }
    if (m_bossViziru) m_bossViziru->ResetFireballRainCounter();
    CancelCall(READY_CALL);
    m_waves.Stop();
    SetStateReady(false);
    Messenger::Broadcast<MessengerEvents::BOSS_EXIT_FIREBALL_RAIN>();
    if (m_bossViziru) m_bossViziru->SetTentaclesVisibility(TentacleVisibility::VISIBLE);
}

}  // namespace game
