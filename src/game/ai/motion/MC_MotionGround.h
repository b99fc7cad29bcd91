#pragma once

#include "engine/physics/Collision.h"
#include "game/ai/motion/MC_Motion.h"

namespace game {

enum class GroundSubState { Idle, Move, Jump_Start, Jump_Up, Jump_Down };

/// Walks along the ground at the pilot's speed, keeps to slopes, jumps when a behaviour launches it, and falls when it
/// has lost the ground for a moment or drops too far from a jump.
class MC_MotionGround : public MC_Motion {
    RECORD(MC_MotionGround, MC_Motion)

public:
    using SubState = GroundSubState;

    static constexpr float FREE_FALL_THRESHOLD = 0.35f;  // seconds off the ground before it falls

    Vec3 groundNormal() const { return m_groundNormal; }
    Vec3 groundDirection() const override { return m_groundDirection; }
    bool onGround() const { return m_onGround; }
    /// 100 when there is no ground below.
    float heightFromGround() const { return m_heightFromGround; }
    SubState subState() const { return m_subState; }

    void OnCollisionGroundEnter(const Collision* collision) override;
    void OnCollisionGroundStay(const Collision& collision) override;
    void OnCollisionGroundExit(const Collision* collision) override;

protected:
    void ExtendedInit() override;
    void ExtendedUpdate() override;
    void ExtendedFixedUpdate() override;
    void OnFreeFall() override { m_velocity = m_velocity / 2; }
    void ExtendedUpdateFreeFall() override;
    void UpdateOrientation() override;
    void FaceDragon() override;
    void OnSetVelocity() override;

private:
    Vec3 GetGroundNormal(float onGroundHeight);
    void TouchGround(Vec3 normal);
    void SetHeight(float height);
    void ChangeSubState();

    bool m_faceDirection = false;  // face the velocity, not just left or right
    bool m_limitHorizontalRotation = false;
    float m_faceLeftAngle = -90.f;  // degrees
    float m_faceRightAngle = 90.f;

    Vec3 m_groundNormal = Vec3::up;
    Vec3 m_groundDirection = Vec3::right;
    Vec3 m_gravity;  // gathered while unsupported
    bool m_onGround = false;
    float m_heightFromGround = 100.f;
    float m_jumpStartY = 0.f;
    float m_jumpUpDistance = 0.f;
    /// A take-off asked for with the jump, before the jump cycle had begun; it goes once the cycle begins.
    std::optional<Vec3> m_pendingTakeOff;
    float m_fallTimer = FREE_FALL_THRESHOLD;
    SubState m_subState = SubState::Idle;
    SubState m_nextSubState = SubState::Idle;
};

}  // namespace game
