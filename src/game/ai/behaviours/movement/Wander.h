#pragma once

#include "game/ai/brains/StateComponent.h"
#include "game/core/values/Range.h"

// Moving about at home while nothing threatens, resting, and going back home. Speeds are in units per second.

namespace game {

class PathController;

class WanderData : public StateComponentData {
    CLASS(WanderData, StateComponentData)

public:
    float speed = 0.f;
    float idleChance = 0.f;  ///< of resting after each arrival, 0..1
    bool alwaysSlowdown = false;
};

/// Flies from one random point of its area, or of its guide, to the next.
class Wander : public Tuned<WanderData> {
    CLASS(Wander, StateComponent)

public:
    static constexpr BrainEvent onRest = "onRest";
    Events events() const override { return {onRest}; }

protected:
    void OnInitialise() override { m_target = position(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

private:
    void ChooseTarget();

    Vec3 m_target;
    float m_timer = 0.f;
    bool m_goToRest = false;
};

class WanderPathData : public StateComponentData {
    CLASS(WanderPathData, StateComponentData)

public:
    float speed = 0.f;
    Range timeToIdle{10.f, 20.f};  ///< 0 to 0 never rests
    bool alwaysSlowdown = false;
};

/// Walks the path of its guide, one way or the other.
class WanderPath : public Tuned<WanderPathData> {
    CLASS(WanderPath, StateComponent)

public:
    static constexpr BrainEvent onRest = "onRest";
    Events events() const override { return {onRest}; }

protected:
    void OnInitialise() override { m_target = position(); }
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

private:
    Ptr<PathController> path() const;
    void NextNode(PathController& path);

    int m_direction = 1;
    int m_node = 0;
    Vec3 m_target;
    float m_timer = 0.f;
};

class GroundWanderData : public StateComponentData {
    CLASS(GroundWanderData, StateComponentData)

public:
    float speed = 1.5f;
    bool isWallWalking = false;
    Range timeToIdle{15.f, 20.f};  ///< a minimum of 0 never rests
    Range timeToChangeDirection{5.f, 10.f};
};

/// Walks to and fro in its area, and turns back at its edges when they lead away from home, and where something bars
/// its way.
class GroundWander : public Tuned<GroundWanderData> {
    CLASS(GroundWander, StateComponent)

public:
    static constexpr BrainEvent onRest = "onRest";
    Events events() const override { return {onRest}; }

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

private:
    void Walk();
    /// Whether something in its way has held it for long enough to turn back.
    bool HeldBack();

    Vec2 m_min, m_max;  // of the area
    float m_side = 1.f;
    bool m_rests = false;
    float m_restTimer = 0.f;
    float m_sideTimer = 0.f;
    float m_distanceSqr = 0.f;  // to the last target
    Vec3 m_lastPosition;
    float m_heldTime = 0.f;      // seconds
    bool m_turnedAtBar = false;  // its last turn was at something in its way
};

enum class WagonDirection { Right, Left };

class MineWagonWanderData : public StateComponentData {
    CLASS(MineWagonWanderData, StateComponentData)

public:
    float speed = 1.5f;
    WagonDirection direction = WagonDirection::Right;
};

/// Rolls one way, for ever.
class MineWagonWander : public Tuned<MineWagonWanderData> {
    CLASS(MineWagonWander, StateComponent)

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

private:
    float m_side = 1.f;
};

class IdleData : public StateComponentData {
    CLASS(IdleData, StateComponentData)

public:
    Range restTime{2.f, 4.f};  ///< seconds; a maximum of 0 rests until something else happens
    bool randomLookAt = true;  ///< turn partly to the viewer
};

/// Stands still for a while.
class Idle : public Tuned<IdleData> {
    CLASS(Idle, StateComponent)

public:
    static constexpr BrainEvent onMove = "onMove";
    Events events() const override { return {onMove}; }

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    float m_timer = 0.f;  // seconds of rest left
};

class HomeData : public StateComponentData {
    CLASS(HomeData, StateComponentData)

public:
    float speed = 0.f;
};

/// Goes home, deaf to the enemy on the way.
class Home : public Tuned<HomeData> {
    CLASS(Home, StateComponent)

public:
    static constexpr BrainEvent onBackAtHome = "onBackAtHome";
    Events events() const override { return {onBackAtHome}; }

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override { m_machine->SetSignal(Signal::Alert, m_wasAlert); }

private:
    bool m_wasAlert = false;
};

/// Walks home; any height will do.
class HomeGround : public Home {
    CLASS(HomeGround, Home)

protected:
    void OnUpdate() override;
};

class HomeSenseDragonData : public StateComponentData {
    CLASS(HomeSenseDragonData, StateComponentData)

public:
    float speed = 0.f;
};

/// Goes home, still watching for the enemy.
class HomeSenseDragon : public Tuned<HomeSenseDragonData> {
    CLASS(HomeSenseDragon, StateComponent)

public:
    static constexpr BrainEvent onBackAtHome = "onBackAtHome";
    Events events() const override { return {onBackAtHome}; }

protected:
    void OnEnter(const EventParams& params) override { m_pilot->SetMoveSpeed(data().speed); }
    void OnUpdate() override;
};

/// Walks home, still watching.
class HomeSenseDragonGround : public HomeSenseDragon {
    CLASS(HomeSenseDragonGround, HomeSenseDragon)

protected:
    void OnUpdate() override;
};

class InAreaControlData : public StateComponentData {
    CLASS(InAreaControlData, StateComponentData)

public:
    float timeBeforeBackHome = 2.f;  ///< seconds outside before it says so
};

/// Beside a mover: says when the creature has strayed out of its area for a while.
class InAreaControl : public Tuned<InAreaControlData> {
    CLASS(InAreaControl, StateComponent)

public:
    static constexpr BrainEvent onOutsideArea = "onOutsideArea";
    Events events() const override { return {onOutsideArea}; }

protected:
    void OnEnter(const EventParams& params) override { m_outside = false; }
    void OnUpdate() override;

private:
    bool IsInside() const;

    bool m_outside = false;
    float m_timer = 0.f;
};

/// A point 1.5 along the ground from `position`, to one side.
Vec3 SideStep(const IMachine& machine, float side);

}  // namespace game
