/*
 * Measures how far the enemy is and raises or clears Warning, Danger and Critical on the machine.
 * Update decides whether to look at all, Sense works out the alarms, and Raise writes them back.
 * The signals on the machine are also the memory for the hysteresis, since each look starts from
 * their present values. Slots handed out in Init spread the looks and the costlier line-of-sight
 * tests of many sensors over time. Init has to come before the first Update.
 */
#include "game/ai/body/MachineSensor.h"

#include "engine/base/Time.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/DragonSense.h"
#include "game/ai/body/IMachine.h"
#include "game/core/constants/Layers.h"
#include "game/world/spatial/AreaBounds.h"

namespace game {
namespace {

constexpr float IDLE_SECONDS = 1.f;  // between looks while it is not watching
constexpr float STAGGER_SECONDS = 0.125f;

unsigned s_nextCollisionCheckId = 0;

float Squared(float value) {
    return value * value;
}

}  // namespace

DESCRIBE(MachineSensor, m_senseFire, m_sightRadius, m_maxRadius, m_minRadius, m_hysteresisOffset, m_senseAbove,
         m_senseBelow, m_sensorOffset, m_radiusOffset)

void MachineSensor::Init() {
    // Slots go round from 0 to 19, so the sensor with id 20 shares slot 0 with the first.
    m_collisionCheckPool = static_cast<int>(s_nextCollisionCheckId++ % COLLISION_CHECK_POOLS);
    m_cachedRaycast = false;
    // Slot 7 at frame 100 is first tested from frame 107 on; until then the line counts as clear.
    m_nextSightTest = Time::FrameCount() + m_collisionCheckPool;
    // One random factor scales all three radii, so their proportions hold. A radius of 10 with a
    // factor of 0.9 and an offset of 1 lets the enemy in at 9 and out at 10.
    const float r = m_radiusOffset.GetRandom();
    // A fixed enemy has to be set up after Init, because its reach is zeroed here; the player's is
    // fetched again in Update.
    m_enemyRadiusSqr = 0.f;
    m_sightRadiusIn = r * m_sightRadius;
    m_maxRadiusIn = r * m_maxRadius;
    m_minRadiusIn = r * m_minRadius;
    m_sightRadiusOut = m_sightRadiusIn + m_hysteresisOffset;
    m_maxRadiusOut = m_maxRadiusIn + m_hysteresisOffset;
    m_minRadiusOut = m_minRadiusIn + m_hysteresisOffset;
    m_senseTimer = m_collisionCheckPool % 2 == 0 ? 0.f : STAGGER_SECONDS;
}

void MachineSensor::SetupEnemy(Transform* enemy, float distanceSqr, const RectAreaBounds* enemyBounds) {
    m_watchesPlayer = false;
    m_enemy = enemy;
    m_enemyRadiusSqr = distanceSqr;
    m_enemyBounds = enemyBounds;
}

void MachineSensor::WatchPlayer() {
    // A creature may spawn before the dragon does, and the dragon's mouth and reach change as it eats and grows.
    if (const std::optional<DragonSense::Enemy> player = DragonSense::AsEnemy()) {
        SetupEnemy(player->mouth.get(), player->eatDistanceSqr, player->hitBounds);
    }
    // Set last, because SetupEnemy clears it, and set even without a player, so that Update keeps
    // looking for one.
    m_watchesPlayer = true;
}

Vec3 MachineSensor::sensorPosition() const {
    return m_machine->position() + m_machine->orientation() * m_sensorOffset;
}

Ptr<Transform> MachineSensor::sensedEnemy() const {
    return m_machine->GetSignal({SignalType::Warning, SignalType::Danger}) ? m_enemy.get() : nullptr;
}

float MachineSensor::DistanceSqrToEnemy() const {
    // With no enemy the result is 0, the same as for one within reach, so callers have to check
    // for an enemy themselves.
    if (!m_enemy) return 0.f;
    const Vec2 eye = sensorPosition().xy();
    // Squares are subtracted, not lengths: 5 units away with a squared reach of 9 gives 25 - 9 =
    // 16.
    const float distance = std::max((m_enemy->position().xy() - eye).lengthSquared() - m_enemyRadiusSqr, 0.f);
    // Outside the smallest radius the enemy's bounds may be nearer than its position less its
    // reach, and the smaller value counts.
    if (m_enemyBounds && distance > Squared(m_minRadiusIn)) {
        return std::min(distance, m_enemyBounds->DistanceSqr(sensorPosition()));
    }
    return distance;
}

void MachineSensor::Update() {
    const auto has = [this](SignalType signal) { return m_machine->GetSignal(signal); };
    // Panic raises all three alarms whatever the distance, and needs no enemy.
    if (has(SignalType::Panic)) return Raise({true, true, true});
    if (m_watchesPlayer) WatchPlayer();
    if (!m_enemy || !has(SignalType::Alert) || has(SignalType::InLove)) {
        Raise({});
        // Renewed on each idle Update, so the first look comes a full second after watching
        // resumes.
        m_senseTimer = IDLE_SECONDS;
        return;
    }
    m_senseTimer -= Time::Delta();
    if (m_senseTimer > 0.f) return;
    Raise(Sense({has(SignalType::Warning), has(SignalType::Danger), has(SignalType::Critical)}));
    // Slot 6 looks again at the next Update, slot 4 after 0.125 seconds and slot 5 after 0.25.
    m_senseTimer = static_cast<float>(m_collisionCheckPool % 3) * STAGGER_SECONDS;
}

MachineSensor::Alarms MachineSensor::Sense(Alarms alarms) {
    if (!IsEnemyPassingHeightFilter()) return {};
    const float f = m_senseFire ? DragonSense::FireReach() : 0.f;
    const float d2 = DistanceSqrToEnemy();
    // Both tests are strict, so at exactly the given radius neither holds and the alarm keeps its
    // value.
    const auto within = [f, d2](float radius) { return d2 < Squared(f + radius); };
    const auto beyond = [f, d2](float radius) { return d2 > Squared(f + radius); };

    // With 10 as the way in and 12 as the way out, an enemy at 11 is noticed only if Warning was
    // already set.
    if (!within(m_sightRadiusIn) && (beyond(m_sightRadiusOut) || !alarms.warning)) return {};
    if (within(m_maxRadiusIn)) {
        alarms.danger = true;
        if (within(m_minRadiusIn)) {
            alarms.critical = true;
        } else if (beyond(m_minRadiusOut)) {
            alarms.critical = false;
        }
    } else if (beyond(m_maxRadiusOut)) {
        alarms.danger = false;
    }
    // Warning alone needs no clear line. Once Danger or Critical is at stake, ground in between
    // drops all three alarms.
    if (!alarms.danger && !alarms.critical) return {true, false, false};
    if (IsLineOfSightBlocked()) return {};
    alarms.warning = true;
    return alarms;
}

bool MachineSensor::IsEnemyPassingHeightFilter() const {
    const float enemyY = m_enemy->position().y;
    const float eyeY = sensorPosition().y;
    if (m_senseAbove && m_senseBelow) return true;
    // With only one side sensed, an enemy at exactly the eye's height is missed; with neither,
    // nothing is sensed.
    if (m_senseAbove) return enemyY > eyeY;
    if (m_senseBelow) return enemyY < eyeY;
    return false;
}

bool MachineSensor::IsLineOfSightBlocked() {
    // Due once every so many frames, counted from the slot: a sensor that senses only every few frames would
    // otherwise keep missing its slot's frame, and trust a stale answer for ever.
    if (Time::FrameCount() >= m_nextSightTest) {
        m_nextSightTest = Time::FrameCount() + COLLISION_CHECK_POOLS;
        m_cachedRaycast =
            Physics::Linecast(sensorPosition(), m_enemy->position(), GameConstants::Layers::GROUND, Triggers::Ignore)
                .has_value();
    }
    return m_cachedRaycast;
}

void MachineSensor::Disable(float seconds) {
    // A pause of 0 or less changes nothing, not even the present alarms.
    if (seconds <= 0.f) return;
    m_senseTimer = seconds;
    Raise({});
}

void MachineSensor::Raise(Alarms alarms) {
    m_machine->SetSignal(SignalType::Warning, alarms.warning);
    m_machine->SetSignal(SignalType::Danger, alarms.danger);
    m_machine->SetSignal(SignalType::Critical, alarms.critical);
}

}  // namespace game
