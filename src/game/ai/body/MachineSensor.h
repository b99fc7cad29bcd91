#pragma once

#include "engine/scene/Component.h"
#include "game/ai/body/MachineComponent.h"
#include "game/core/values/Range.h"

namespace game {

class RectAreaBounds;

/// Turns the enemy's distance into the signals Warning, Danger and Critical, while Alert is set.
class MachineSensor : public MachineComponent {
    RECORD(MachineSensor)

    void Init();
    /// `distanceSqr` is the enemy's reach, squared. `enemyBounds` may be none.
    void SetupEnemy(Transform* enemy, float distanceSqr, std::shared_ptr<const RectAreaBounds> enemyBounds);
    /// Pairs it with the player's mouth, if there is a player.
    void WatchPlayer();
    void Update();
    void Disable(float seconds);

    Vec3 sensorPosition() const;
    Ptr<Transform> enemy() const { return m_enemy; }
    /// The enemy while Warning or Danger is set, and otherwise none.
    Ptr<Transform> sensedEnemy() const;
    float DistanceSqrToEnemy() const;

private:
    struct Alarms {
        bool warning = false;
        bool danger = false;
        bool critical = false;
    };

    Alarms Sense();
    bool IsEnemyHidden();
    void Raise(Alarms alarms);

    bool m_senseFire = true;  // the breath's length adds to every radius
    float m_sightRadius = 0.f;
    float m_maxRadius = 0.f;  // of Danger
    float m_minRadius = 0.f;  // of Critical
    float m_hysteresisOffset = 0.f;
    bool m_senseAbove = true;
    bool m_senseBelow = true;
    Vec3 m_sensorOffset;
    Range m_radiusOffset{0.9f, 1.1f};

    Ref<Transform> m_enemy;
    float m_enemyRadiusSqr = 0.f;
    std::shared_ptr<const RectAreaBounds> m_enemyBounds;
    float m_radiusFactor = 1.f;
    float m_senseTimer = 0.f;
    int m_collisionCheckPool = 0;
    int64_t m_nextSightTest = 0;  // a frame number
    bool m_cachedRaycast = false;
};

}  // namespace game
