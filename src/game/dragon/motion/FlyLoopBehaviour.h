#pragma once

#include "engine/animation/StateBehaviour.h"
#include "game/core/values/Range.h"

namespace game {

/// On the flying loop: now and then the dragon stops beating its wings and glides, unless the motion forbids it.
class FlyLoopBehaviour : public StateBehaviour {
    CLASS(FlyLoopBehaviour, StateBehaviour)

public:
    bool allowGlide() const { return m_allowGlide; }
    void setAllowGlide(bool allow) { m_allowGlide = allow; }
    void setTimeToGlide(Range range) { m_timeToGlide = range; }
    void ResetTimer() { m_timer = m_timeToGlide.GetRandom(); }
    float timer() const { return m_timer; }

    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

private:
    Range m_timeToGlide{3.f, 4.f};  // seconds of flying between glides
    float m_timer = 4.f;
    bool m_allowGlide = true;
};

/// On the glide: it ends after a while and the wings beat again.
class GlideBehaviour : public StateBehaviour {
    CLASS(GlideBehaviour, StateBehaviour)

public:
    void setGlidingTime(Range range) { m_glidingTime = range; }
    void ResetTimer() { m_timer = m_glidingTime.GetRandom(); }

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

private:
    Range m_glidingTime{4.f, 6.f};
    float m_timer = 4.f;
    Ref<FlyLoopBehaviour> m_flyLoopBehaviour;
};

}  // namespace game
