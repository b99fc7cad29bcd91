#pragma once

#include "game/ai/pilots/AIPilot.h"

// The pilots that turn a brain's target into the impulse and the direction that a body's motion follows. Each runs
// after the brain, in the same frame.

namespace game {

/// For flyers and swimmers: seeks the target, steers away from the enemy while Avoid is pressed, and looks ahead for
/// ground and water.
class AirPilot : public AIPilot {
    CLASS(AirPilot, AIPilot)

public:
    static constexpr int COLLISION_CHECK_POOLS = 20;

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    bool avoidCollisions() const override { return m_avoidCollisions; }
    void setAvoidCollisions(bool avoid) override { m_avoidCollisions = avoid; }
    bool avoidWater() const override { return m_avoidWater; }
    void setAvoidWater(bool avoid) override { m_avoidWater = avoid; }

protected:
    void OnStart() override;

private:
    void Seek();
    Vec3 EnemyPush();
    void AvoidObstacles();

    bool m_preciseDestArrival = false;
    float m_avoidDistanceAttenuation = 2.f;  // within which the enemy pushes at full strength
    bool m_avoidCollisions = false;
    bool m_avoidWater = false;
    float m_avoidCollisionsFactor = 10.f;

    int m_collisionCheckPool = 0;
    float m_collisionAvoidFactor = 0.f;
    Vec3 m_collisionNormal = Vec3::up;
    bool m_perpendicularAvoid = false;
    Vec3 m_lookedAlong;  // the way of its last look for obstacles
    Vec3 m_lookedFrom;   // and where it looked from
    Vec3 m_lastImpulse;
    Vec3 m_seek;
};

/// A plain flyer, straight at its target.
class AirBoatPilot : public AIPilot {
    CLASS(AirBoatPilot, AIPilot)

public:
    void CustomUpdate() override;

protected:
    void OnStart() override { m_lastImpulse = Vec3::zero; }

private:
    Vec3 m_lastImpulse;
};

/// For walkers, whose home is on the ground under their spawn point. It faces only left or right.
class GroundPilot : public AIPilot {
    CLASS(GroundPilot, AIPilot)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
};

/// Puts the body at its target, with no motion in between.
class BasicPilot : public AIPilot {
    CLASS(BasicPilot, AIPilot)

public:
    void CustomUpdate() override;

private:
    bool m_updateMachinePos = true;
    bool m_updateMachineRot = false;
};

/// A brainless driver for what runs on rails, at a set speed.
class WagonPilot : public Pilot {
    CLASS(WagonPilot, Pilot)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    float speedFactor() const override { return m_speedFactor; }
    void setSpeedFactor(float factor) override { m_speedFactor = factor; }

private:
    float m_speed = 5.f;
    float m_speedFactor = 1.f;
};

}  // namespace game
