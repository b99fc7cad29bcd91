#pragma once

#include "engine/scene/Component.h"
#include "game/ai/body/MachineComponent.h"
#include "game/core/values/Range.h"

namespace game {

class RectAreaBounds;

/// Turns the enemy's distance into the signals Warning (in sight), Danger (close) and Critical (very close), while
/// Alert is set. Each threshold has a way in and a way out, so that an enemy at the edge does not flicker.
class MachineSensor : public MachineComponent {
    RECORD(MachineSensor)

public:
    /// Line-of-sight tests of a crowd are spread over this many frames.
    static constexpr int COLLISION_CHECK_POOLS = 20;

    void Init();
    /// `distanceSqr` is the enemy's reach, squared. `enemyBounds` may be none.
    void SetupEnemy(Transform* enemy, float distanceSqr, const RectAreaBounds* enemyBounds);
    /// Pairs it with the player's mouth from now on, whenever there is a player.
    void WatchPlayer();
    void Update();
    void Disable(float seconds);

    Vec3 sensorPosition() const;
    Ptr<Transform> enemy() const { return m_enemy; }
    /// The enemy while Warning or Danger is set, and otherwise none.
    Ptr<Transform> sensedEnemy() const;
    /// In the x-y plane, less the enemy's reach, and never below 0.
    float DistanceSqrToEnemy() const;

private:
    struct Alarms {
        bool warning = false;
        bool danger = false;
        bool critical = false;
    };

    Alarms Sense(Alarms alarms);
    bool IsEnemyPassingHeightFilter() const;
    bool IsLineOfSightBlocked();
    void Raise(Alarms alarms);

    // What every frame reads comes first, beside the body's own.
    bool m_watchesPlayer = false;  // the enemy is the player's mouth, looked up afresh at each sensing
    Ref<Transform> m_enemy;
    float m_senseTimer = 0.f;  // seconds
    int m_collisionCheckPool = 0;

    bool m_senseFire = true;  // the breath's length adds to every radius
    float m_sightRadius = 0.f;
    float m_maxRadius = 0.f;  // of Danger
    float m_minRadius = 0.f;  // of Critical
    float m_hysteresisOffset = 0.f;
    bool m_senseAbove = true;
    bool m_senseBelow = true;
    Vec3 m_sensorOffset;  // in the body's frame
    Range m_radiusOffset{0.9f, 1.1f};

    float m_enemyRadiusSqr = 0.f;
    const RectAreaBounds* m_enemyBounds = nullptr;  // the enemy's, which outlives every creature
    bool m_cachedRaycast = false;                   // ground lay between them at the last test
    int64_t m_nextSightTest = 0;                    // a frame number
    float m_sightRadiusIn = 0.f, m_sightRadiusOut = 0.f;
    float m_maxRadiusIn = 0.f, m_maxRadiusOut = 0.f;
    float m_minRadiusIn = 0.f, m_minRadiusOut = 0.f;
};

}  // namespace game
