#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Animator;
class CanvasGroup;
class TweenPlayer;
}  // namespace engine

namespace game {

/// Shows and hides a piece of the interface with a transition, which a hide plays backwards. A hidden piece takes no
/// input and is normally deactivated. Animators below it follow.
///
///     ShowHideAnimator: {tweenType: SCALE, tweenValue: 0}
class ShowHideAnimator : public Component {
    CLASS(ShowHideAnimator, Component)

public:
    /// `tweenValue` is the alpha or scale to start from, or the distance or size to come from. All that move also fade.
    enum class TweenType {
        NONE,
        IDLE,
        FADE,
        UP,
        DOWN,
        LEFT,
        RIGHT,
        SCALE,
        DELTA_SIZE,
        CUSTOM,    ///< plays `showTweens` and `hideTweens`
        ANIMATOR,  ///< sets the triggers "show", "hide", "instantShow" and "instantHide"
        SCALE_X,
        SCALE_Y,
        CUSTOM_POSITION,
    };
    enum class State { INIT, VISIBLE, HIDDEN };
    using ShowHideAnimatorEvent = BoundEvent<ShowHideAnimator*>;

    /// Where it is heading. At first, whether its object is active.
    bool visible();
    State state() const { return m_state; }
    /// How far the transition is from hidden to shown, 0..1.
    float delta() const { return m_sequence.progress(); }
    void setDelta(float delta);

    TweenType tweenType() const { return m_tweenType; }
    void setTweenType(TweenType type) { Change(m_tweenType, type); }
    float tweenDuration() const { return m_tweenDuration; }
    void setTweenDuration(float seconds) { Change(m_tweenDuration, seconds); }
    float tweenValue() const { return m_tweenValue; }
    void setTweenValue(float value) { Change(m_tweenValue, value); }
    Ease tweenEase() const { return m_tweenEase; }
    void setTweenEase(Ease ease) { Change(m_tweenEase, ease); }
    float tweenDelay() const { return m_tweenDelay; }
    void setTweenDelay(float seconds) { Change(m_tweenDelay, seconds); }
    bool ignoreTimeScale() const { return m_ignoreTimeScale; }
    void setIgnoreTimeScale(bool ignore) { Change(m_ignoreTimeScale, ignore); }
    bool triggerChildren() const { return m_triggerChildren; }
    void setTriggerChildren(bool triggers) { m_triggerChildren = triggers; }
    bool canBeTriggeredByParents() const { return m_canBeTriggeredByParents; }
    void setCanBeTriggeredByParents(bool can) { m_canBeTriggeredByParents = can; }

    virtual void Show(bool animate = true) { InternalShow(animate, true, false); }
    virtual void Hide(bool animate = true, bool disableAfterAnimation = true);
    void Set(bool visible, bool animate = true) { visible ? Show(animate) : Hide(animate); }
    void Toggle(bool animate = true) { Set(!visible(), animate); }

    // These act even when it is in that state already.
    void ForceShow(bool animate = true);
    void ForceHide(bool animate = true, bool disableAfterAnimation = true);
    void ForceSet(bool visible, bool animate = true) { visible ? ForceShow(animate) : ForceHide(animate); }

    // These jump to the other state first.
    void RestartShow() { InternalShow(true, true, true); }
    void RestartHide(bool disableAfterAnimation = true) { InternalHide(true, disableAfterAnimation, true, true); }
    void RestartSet(bool visible, bool disableAfterAnimation = true);

    /// For a listener of `OnShowCheck`, to refuse the show.
    void SetCheckFailed() { m_checkPassed = false; }
    /// Builds the transition anew from the shown look, as the next show or hide would after a change of settings.
    void RecreateTween();

    ShowHideAnimatorEvent OnShowCheck;
    ShowHideAnimatorEvent OnShowPreAnimation;
    ShowHideAnimatorEvent OnShowPreAnimationAfterDelay;
    ShowHideAnimatorEvent OnShowPostAnimation;
    ShowHideAnimatorEvent OnHidePreAnimation;
    ShowHideAnimatorEvent OnHidePostAnimation;

protected:
    void OnFrame() override;
    virtual void InternalShow(bool animate, bool propagateToChildren, bool restartAnim);
    virtual void InternalHide(bool animate, bool disableAfterAnimation, bool propagateToChildren, bool restartAnim);
    virtual void LaunchShowAnimation(bool animate);
    virtual void LaunchHideAnimation(bool animate);
    virtual void DoShowPostProcessing();
    virtual void DoHidePostProcessing();
    /// Once at the end of every show or hide, of whatever type.
    virtual void OnSequenceCompleted();

private:
    template <class T>
    void Change(T& field, T value) {
        field = value;
        m_isDirty = true;
    }

    // What data can call.
    void ShowAnimated() { Show(); }
    void HideAnimated() { Hide(); }
    void SetVisible(bool visible) { Set(visible); }

    void BuildSequence();
    /// Stale for the types that do not move.
    Tween MakeMotion();
    Tween MakeFadeIn() const;
    void SetDisplacement(Vec3 displacement);
    void PlayCustom(bool show, bool animate);
    void SetAnimatorTrigger(std::string_view trigger);
    void SetInputAllowed(bool allowed);
    /// Ends the transition under way, if it leads to that state.
    void Finish(State reached);
    std::vector<ShowHideAnimator*> Followers() const;

    TweenType m_tweenType = TweenType::NONE;
    float m_tweenDuration = 0.25f;
    float m_tweenValue = 1.f;
    Ease m_tweenEase = Ease::OutBack;
    float m_tweenDelay = 0.f;
    bool m_ignoreTimeScale = true;
    std::vector<Ref<TweenPlayer>> m_showTweens;
    std::vector<Ref<TweenPlayer>> m_hideTweens;
    Ref<Animator> m_animator;
    Ref<Transform> m_customPosition;
    bool m_triggerChildren = true;
    bool m_canBeTriggeredByParents = true;

    Ref<CanvasGroup> m_canvasGroup;
    Tween m_sequence;
    Vec3 m_displacement;  // from its own place
    Vec3 m_displacedTo;
    State m_state = State::INIT;
    std::optional<float> m_delayLeft;  // of an ANIMATOR's show
    bool m_isDirty = true;
    bool m_inTransition = false;
    bool m_disableAfterHide = true;
    bool m_checkPassed = true;
    bool m_listensToClips = false;
};

/// Put it beside the animator of an ANIMATOR transition, whose clips then end by calling these two methods. Without it
/// a hide ends in the next frame.
class ShowHideAnimatorEventsListener : public Component {
    CLASS(ShowHideAnimatorEventsListener, Component)

public:
    void OnShowAnimationCompleted() { OnShowCompletedEvent.Invoke(); }
    void OnHideAnimationCompleted() { OnHideCompletedEvent.Invoke(); }

    Event<> OnShowCompletedEvent;
    Event<> OnHideCompletedEvent;
};

}  // namespace game
