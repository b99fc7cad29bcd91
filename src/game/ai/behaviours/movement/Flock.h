#pragma once

#include "game/ai/brains/StateComponent.h"

// Flocks: the leader of a group picks where it goes, the others keep their places in its formation, and birds rest on
// the ground or under ceilings.

namespace game {

class Group;

class FlockData : public StateComponentData {
    CLASS(FlockData, StateComponentData)

public:
    float separation = 0.f;  ///< the formation's scale
    float frequency = 1.f;   ///< of the bobbing, in radians per second
    float amplitude = 0.f;   ///< of the bobbing
};

/// Adds the creature's place in the formation to the target that a mover before it in the state has set.
class Flock : public Tuned<FlockData> {
    CLASS(Flock, StateComponent)

protected:
    /// Each spawn starts in formation around the spawn point.
    void OnSpawn() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

private:
    void TakeOffset();

    Vec3 m_offset;
    float m_phase = 0.f;
    bool m_turnsFormation = false;
};

enum class FollowState { Follow, CatchUp };

class FollowLeaderData : public StateComponentData {
    CLASS(FollowLeaderData, StateComponentData)

public:
    float speed = 1.f;
    float catchUpSpeed = 10.f;  ///< the most it speeds up when behind
};

/// Chases the leader's target, faster the further behind it is.
class FollowLeader : public Tuned<FollowLeaderData> {
    CLASS(FollowLeader, StateComponent)

public:
    Events events() const override;

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    /// Asks for the leader's state once this creature leads.
    virtual void CheckPromotion();

private:
    float CatchUpRatio(const Group& group) const;

    float m_offsetSqr = 0.f;  // of the unit formation offset
    FollowState m_state = FollowState::CatchUp;
};

class BirdLeaderData : public FollowLeaderData {
    CLASS(BirdLeaderData, FollowLeaderData)
};

/// Leads a flock from one random point of its area, or of its guide, to the next.
class BirdLeader : public FollowLeader {
    CLASS(BirdLeader, FollowLeader)

public:
    Events events() const override { return {}; }
    const Class* GetDataType() const override { return &BirdLeaderData::StaticClass(); }

protected:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void CheckPromotion() override {}

private:
    void ChooseTarget();

    Vec3 m_target;
    float m_timer = 0.f;
};

enum class BirdIdleState { GoToRestPoint, Rest };

class BirdIdleData : public StateComponentData {
    CLASS(BirdIdleData, StateComponentData)

public:
    float speed = 0.f;
    bool restUpsideDown = false;  ///< hang under a ceiling
    bool teleport = false;        ///< a fresh spawn starts at rest
};

/// Flies to a resting point on the ground below, or under the ceiling above, and stays there.
class BirdIdle : public Tuned<BirdIdleData> {
    CLASS(BirdIdle, StateComponent)

public:
    static constexpr BrainEvent onMove = "onMove";
    Events events() const override { return {onMove}; }
    /// Whether it has come to its resting point, and stays there.
    bool resting() const { return m_state == BirdIdleState::Rest; }

protected:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

private:
    void Settle();

    bool m_avoidCollisions = false;
    bool m_avoidWater = false;
    BirdIdleState m_state = BirdIdleState::GoToRestPoint;
    Vec3 m_restPoint;
    Vec3 m_restDirection;
};

}  // namespace game
