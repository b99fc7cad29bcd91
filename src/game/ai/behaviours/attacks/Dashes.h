#pragma once

#include "game/ai/brains/StateComponent.h"

namespace game {

class IMeleeWeapon;

class ChargeData : public StateComponentData {
    CLASS(ChargeData, StateComponentData)

public:
    float speed = 0.f;  ///< the top speed is 1.35 times this
    float acceleration = 0.f;
    float damage = 5.f;
    float retreatTime = 0.f;  ///< the sensor rests after the charge
    std::string attackPoint;  ///< a part of the enemy to aim at
};

/// Rushes with its weapon armed through the enemy, to a point as far beyond it as the creature started before it.
class Charge : public Tuned<ChargeData> {
    CLASS(Charge, StateComponent)

public:
    static constexpr BrainEvent onChargeEnd = "onChargeEnd";

    Events events() const override { return {onChargeEnd}; }

private:
    static constexpr float TOP_SPEED = 1.35f;
    static constexpr float ARRIVED_SQR = 0.5f;
    static constexpr float WALL_MARGIN = 2.f;

    void OnInitialise() override;
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

    std::optional<Vec3> m_target;  // none when it began without an enemy
    float m_speed = 0.f;
    float m_elapsedTime = 0.f;
    Ref<IMeleeWeapon> m_meleeWeapon;
    bool m_avoidCollisionsRestoreValue = false;
    bool m_avoidWaterRestoreValue = false;
};

class CurveDashData : public StateComponentData {
    CLASS(CurveDashData, StateComponentData)

public:
    float speed = 0.f;
    std::string attackPoint;
    bool hasWeapon = false;
};

/// Swoops along curves, into the dragon and then behind it, for as long as the dragon stays within reach.
class CurveDash : public Tuned<CurveDashData> {
    CLASS(CurveDash, StateComponent)

public:
    static constexpr BrainEvent onDashEnd = "onDashEnd";

    Events events() const override { return {onDashEnd}; }

    /// The curve's point at `t`, from 0 to 1.
    Vec3 PointAt(float t) const;

private:
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void BuildCurve();
    Vec3 IntoTheDragon();
    float CurveLength() const;

    Vec3 m_pointA;
    Vec3 m_pointB;
    Vec3 m_pointControl;
    Vec3 m_target;
    Ref<Transform> m_targetTransform;
    bool m_dashIntoDragon = true;
    float m_timeSpeed = 0.f;  // seconds along the curve
    float m_timer = 0.f;      // progress, from 0 to 1
};

class RocketDashData : public StateComponentData {
    CLASS(RocketDashData, StateComponentData)

public:
    float lightUpTime = 1.5f;  ///< seconds of warning, standing still
    float speed = 0.f;
    float acceleration = 0.f;
    std::string attackPoint;
};

/// Lights up, facing the enemy, and then rockets at where the dragon will be, until it has passed that point.
class RocketDash : public Tuned<RocketDashData> {
    CLASS(RocketDash, StateComponent)

public:
    enum class RocketState { None, LightUp, Dash };

    static constexpr BrainEvent onDashEnd = "onDashEnd";

    Events events() const override { return {onDashEnd}; }

private:
    void OnSpawn() override { BeAlert(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void ChangeState(RocketState state);

    RocketState m_rocketState = RocketState::None;
    Vec3 m_target;
    float m_speed = 0.f;
    float m_elapsedTime = 0.f;
    float m_oldDistToTarget = 0.f;  // squared
    float m_lightUpTimer = 0.f;
};

}  // namespace game
