#pragma once

#include "game/ai/behaviours/movement/Wander.h"

namespace game {

class SpiderIdleData : public IdleData {
    CLASS(SpiderIdleData, IdleData)

public:
    Range hangDownChance{0.5f, 0.75f};  ///< a draw from it is the chance to let itself down
    Range hangDownDistance{2.f, 6.f};
    float hangDownSpeed = 2.5f;  ///< on the thread
};

/// A spider's rest. On a ceiling it may let itself down on a thread, hang there swaying, and climb back up.
class SpiderIdle : public Idle {
    CLASS(SpiderIdle, Idle)

public:
    enum class IdleState { Normal, Hang_down, Hang_idle, Hang_up };

    const Class* GetDataType() const override { return &SpiderIdleData::StaticClass(); }
    IdleState idleState() const { return m_idleState; }

private:
    static constexpr float SWAY_RATE = 5.f;     // radians of sway a second
    static constexpr float ARRIVED_SQR = 1.f;   // squared distance to the end of the thread
    static constexpr float CEILING_DOT = 0.6f;  // of down and its up vector, at least

    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void ChangeState(IdleState state);

    SpiderIdleData& spiderData() const { return static_cast<SpiderIdleData&>(*m_record); }

    Vec3 m_startPosition;
    Vec3 m_target;
    IdleState m_idleState = IdleState::Normal;
    float m_elapsedTime = 0.f;  // phase of the sway
    float m_timeInIdle = 0.f;
    float m_idleRandom = 1.f;  // the side the sway starts to
};

}  // namespace game
