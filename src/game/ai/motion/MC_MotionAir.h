#pragma once

#include "game/ai/motion/MC_Motion.h"

namespace game {

/// Flies at the velocity its pilot asks for, with inertia by mass, and faces its heading: optionally as the player's
/// dragon does, rolling into turns, and within limits of yaw and pitch.
class MC_MotionAir : public MC_Motion {
    RECORD(MC_MotionAir, MC_Motion)

public:
    bool limitHorizontalRotation() const { return m_limitHorizontalRotation; }
    void setLimitHorizontalRotation(bool limit) { m_limitHorizontalRotation = limit; }
    bool limitVerticalRotation() const { return m_limitVerticalRotation; }
    void setLimitVerticalRotation(bool limit) { m_limitVerticalRotation = limit; }
    bool faceDirection() const { return m_faceDirection; }
    void setFaceDirection(bool face) { m_faceDirection = face; }

protected:
    void ExtendedInit() override;
    void ExtendedUpdate() override;
    void ExtendedFixedUpdate() override;
    void UpdateOrientation() override;
    void FaceDragon() override;
    void OnCollisionGroundEnter(const Collision* collision) override;
    void OnCollisionGroundStay(const Collision& collision) override;
    void OnCollisionGroundExit(const Collision* collision) override;

private:
    Quat DragonStyle() const;

    /// The surface of the ground or rock that the body touches, pointing out of it; zero when it touches none.
    Vec3 m_groundContact = Vec3::zero;

    bool m_dragonStyleRotation = false;
    bool m_faceDirection = true;  // false faces only left or right
    bool m_rollRotation = false;
    float m_rollAngle = 35.f;  // degrees
    bool m_limitHorizontalRotation = false;
    float m_faceLeftAngle = -90.f;  // degrees of yaw
    float m_faceRightAngle = 90.f;
    bool m_limitVerticalRotation = false;
    float m_faceUpAngle = 320.f;  // degrees of pitch, as Euler x
    float m_faceDownAngle = 40.f;
};

}  // namespace game
