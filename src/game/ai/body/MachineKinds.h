#pragma once

#include "game/ai/body/Machine.h"
#include "game/ai/motion/MC_MotionAir.h"
#include "game/ai/motion/MC_MotionGround.h"
#include "game/ai/motion/MC_MotionWallWalking.h"
#include "game/ai/motion/MC_MotionWater.h"

// The standard creatures, each a body with one kind of motion.

namespace game {

/// Birds and other flyers.
class MachineAir : public Machine {
    CLASS(MachineAir, Machine)

public:
    MachineAir() { m_motion = &m_airMotion; }

    bool limitHorizontalRotation() const { return m_airMotion.limitHorizontalRotation(); }
    void setLimitHorizontalRotation(bool limit) { m_airMotion.setLimitHorizontalRotation(limit); }
    bool limitVerticalRotation() const { return m_airMotion.limitVerticalRotation(); }
    void setLimitVerticalRotation(bool limit) { m_airMotion.setLimitVerticalRotation(limit); }
    void FaceDirection(bool value) override { m_airMotion.setFaceDirection(value); }
    bool IsFacingDirection() const override { return m_airMotion.faceDirection(); }

protected:
    MC_MotionAir m_airMotion;
};

/// Walkers: people and four-legged animals.
class MachineGround : public Machine {
    CLASS(MachineGround, Machine)

public:
    MachineGround() { m_motion = &m_groundMotion; }

    MC_MotionGround& groundMotion() { return m_groundMotion; }
    Vec3 groundDirection() const override { return m_groundMotion.groundDirection(); }

protected:
    /// Let go by an eater, it drops and stands up again.
    void OnReleaseHold() override { SetSignal(SignalType::FallDown, true); }

    MC_MotionGround m_groundMotion;
};

/// Fish and other swimmers.
class MachineWater : public Machine {
    CLASS(MachineWater, Machine)

public:
    MachineWater() { m_motion = &m_waterMotion; }

protected:
    MC_MotionWater m_waterMotion;
};

/// Spiders and whatever else walks on walls and ceilings.
class MachineWallWalking : public Machine {
    CLASS(MachineWallWalking, Machine)

public:
    MachineWallWalking() { m_motion = &m_wallWalkingMotion; }

    Vec3 groundDirection() const override { return m_wallWalkingMotion.groundDirection(); }
    void UseGravity(bool value) override { m_wallWalkingMotion.setCheckCollisions(value); }

protected:
    void OnReleaseHold() override { SetSignal(SignalType::FallDown, true); }

    MC_MotionWallWalking m_wallWalkingMotion;
};

/// A creature that stays where it is and only turns to its pilot's direction.
class MachineOrientable : public Machine {
    CLASS(MachineOrientable, Machine)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;

    Quat orientation() const override { return m_rotation; }
    void setOrientation(Quat orientation) override { m_rotation = orientation; }
    Vec3 direction() const override { return m_direction; }
    Vec3 upVector() const override { return m_upVector; }
    void setUpVector(Vec3 up) override { m_upVector = up; }

protected:
    void OnCreate() override;

private:
    MC_Motion::UpVector m_defaultUpVector = MC_Motion::UpVector::Up;
    float m_orientationSpeed = 120.f;  // degrees per second
    bool m_canBeflipped = true;        // each spawn mirrors the model

    Vec3 m_direction = Vec3::right;
    Vec3 m_upVector = Vec3::up;
    Quat m_rotation;
    Quat m_targetRotation;
};

}  // namespace game
