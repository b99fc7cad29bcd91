#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class Animator;
}

namespace game {

/// The integer parameter by which a state picks its alternative animation; -1 for none.
inline constexpr std::string_view ALT_ANIMATION_PARAMETER = "AltAnimation";

/// The pattern for new behaviours: it does nothing.
class SMBTemplate : public StateBehaviour {
    CLASS(SMBTemplate, StateBehaviour)
};

/// Marks the state in which the dragon dives. It does nothing itself.
class AnimFlyDownBehaviour : public StateBehaviour {
    CLASS(AnimFlyDownBehaviour, StateBehaviour)
};

/// Starts the state over from its beginning every few seconds.
class RandomResetAnimStateMachine : public StateBehaviour {
    CLASS(RandomResetAnimStateMachine, StateBehaviour)

public:
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

private:
    Range m_resetTime{3.f, 4.f};  // seconds
    float m_timer = 4.f;
};

/// Starts the state at a random point of its cycle when it comes from another state, so that a crowd does not move in
/// step; a state that loops back into itself keeps its phase.
class RandomizeAnimStartFrame : public StateBehaviour {
    CLASS(RandomizeAnimStartFrame, StateBehaviour)

public:
    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateExit(Animator& animator, const StateInfo& state, int layer) override;

private:
    bool m_randomizeFrame = true;
};

/// After a random wait in the state, picks one of its alternative animations, once a visit.
class AltAnimationBehaviour : public StateBehaviour {
    CLASS(AltAnimationBehaviour, StateBehaviour)

public:
    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;
    int currentAnimIndex() const { return m_currentAnimIndex; }

private:
    Range m_altAnimationTimer{4.f, 6.f};  // seconds
    int m_numAlternativeAnim = 0;
    float m_timer = 4.f;
    int m_currentAnimIndex = -1;
};

/// On an alternative animation: it ends after a random number of its loops.
class NumLoopsBehaviour : public StateBehaviour {
    CLASS(NumLoopsBehaviour, StateBehaviour)

public:
    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

    /// The alternative animation that it counts for, or -1.
    int optionalId() const { return m_optionalId; }
    void setLoops(int minLoops, int maxLoops) {
        m_minLoops = minLoops;
        m_maxLoops = maxLoops;
    }

private:
    int m_minLoops = 1;
    int m_maxLoops = 1;
    int m_optionalId = -1;
    float m_missingLoops = 0.f;
    float m_offset = 0.25f;  // of a loop, before its end
};

/// Fires an idle trigger every few seconds inside its machine.
class AnimAlternateIdle : public StateBehaviour {
    CLASS(AnimAlternateIdle, StateBehaviour)

public:
    void OnMachineEnter(Animator& animator) override { m_timer = m_idleTriggerTime.GetRandom(); }
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

private:
    std::string m_idleTriggerKey;
    Range m_idleTriggerTime{4.f, 6.f};
    float m_timer = 4.f;
};

/// Swaps a blend between its two ends every few seconds.
class AnimAlternateIdleBlendTree : public StateBehaviour {
    CLASS(AnimAlternateIdleBlendTree, StateBehaviour)

public:
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

private:
    std::string m_idleTriggerKey;
    Range m_idleTriggerTime{4.f, 6.f};
    float m_timer = 0.f;
    float m_blend = 1.f;
};

/// Chooses version A (51 in 100) or version B of the animation that follows.
class AnimRandom : public StateBehaviour {
    CLASS(AnimRandom, StateBehaviour)

public:
    void OnMachineEnter(Animator& animator) override { Choose(animator); }
    void OnStateEnter(Animator& animator, const StateInfo&, int) override { Choose(animator); }
    /// With a draw in [0, 100).
    void Choose(Animator& animator, int draw);

private:
    void Choose(Animator& animator);

    std::string m_versionATriggerKey;
    std::string m_versionBTriggerKey;
};

/// Fires a trigger after a random wait, and again after each new one: a blink, a twitch.
class TriggerWithDelayBehaviour : public StateBehaviour {
    CLASS(TriggerWithDelayBehaviour, StateBehaviour)

public:
    void OnMachineEnter(Animator& animator) override { m_timer = m_delay.GetRandom(); }
    void OnStateEnter(Animator& animator, const StateInfo&, int) override { m_timer = m_delay.GetRandom(); }
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

private:
    Range m_delay{2.f, 10.f};  // seconds
    std::string m_trigger = "blink";
    float m_timer = 0.f;
};

/// Turns its object to random angles whenever it is enabled.
class RandomRotationOnEnable : public Component {
    CLASS(RandomRotationOnEnable, Component)

private:
    void OnEnable() override;

    Vec3 m_fromAngles;  // degrees
    Vec3 m_toAngles;
    bool m_local = true;
};

/// Sets the glides of the dragon's controller on its object.
class AnimStateSetups : public Component {
    CLASS(AnimStateSetups, Component)

private:
    void OnStart() override;

    Range m_timeToGlide{3.f, 4.f};
    bool m_allowToGlide = true;
    Range m_glidingTime{4.f, 6.f};
};

/// Gives an animator's "speed" parameter its value whenever the object is enabled.
class AnimatorSpeed : public Component {
    CLASS(AnimatorSpeed, Component)

public:
    float speed = 1.f;

private:
    void OnEnable() override;

    Ref<Animator> m_animator;
};

}  // namespace game
