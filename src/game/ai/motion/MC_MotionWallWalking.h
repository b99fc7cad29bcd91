#pragma once

#include "engine/physics/Collision.h"
#include "game/ai/motion/MC_Motion.h"

namespace game {

enum class WallWalkingSubState { Idle, Move };

/// Walks on floors, walls and ceilings alike: it is pulled towards the surface under it rather than down, and its up
/// follows that surface. It can be told to let go of surfaces and stand upright.
class MC_MotionWallWalking : public MC_Motion {
    RECORD(MC_MotionWallWalking, MC_Motion)

public:
    using SubState = WallWalkingSubState;

    Vec3 groundNormal() const { return m_groundNormal; }
    Vec3 groundDirection() const override { return m_groundDirection; }
    bool onGround() const { return m_onGround; }
    bool checkCollisions() const { return m_checkCollisions; }
    /// Off, it stands upright and feels no pull; on again, it takes back the surface it had.
    void setCheckCollisions(bool check);

    void OnCollisionGroundEnter(const Collision* collision) override;
    void OnCollisionGroundStay(const Collision& collision) override;
    void OnCollisionGroundExit(const Collision* collision) override;

protected:
    void ExtendedInit() override;
    void ExtendedUpdate() override;
    void ExtendedFixedUpdate() override;
    void ExtendedUpdateFreeFall() override;
    void UpdateOrientation() override;
    void FaceDragon() override;

private:
    /// Settles on the nearest surface below, above, right or left. Whether it found one.
    bool FindUpVector();
    void SetHeight(float height);

    bool m_limitHorizontalRotation = false;
    float m_faceLeftAngle = -90.f;  // degrees
    float m_faceRightAngle = 90.f;

    Vec3 m_upVectorSave = Vec3::up;
    Vec3 m_groundNormalSave = Vec3::up;
    Vec3 m_groundDirectionSave = Vec3::right;
    Vec3 m_groundNormal = Vec3::up;
    Vec3 m_groundDirection = Vec3::right;
    Vec3 m_gravity;  // the pull towards the surface
    bool m_onGround = false;
    float m_heightFromGround = 100.f;
    bool m_checkCollisions = true;
    SubState m_subState = SubState::Idle;
    SubState m_nextSubState = SubState::Idle;
};

}  // namespace game
