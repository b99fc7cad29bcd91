/*
 * Shows and hides an object with a tween sequence, custom tween players or an Animator.
 * InternalShow and InternalHide set the state, raise the events, launch the animation and pass the
 * call on to followers. The end of an animation reaches Finish from callbacks, clip events or
 * OnFrame, and Finish passes on only an end that matches the current state. One sequence serves
 * both directions, forwards to show and backwards to hide, and is built on first use or when
 * dirty.
 */
#include "game/ui/motion/ShowHideAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/ui/UIUtils.h"

namespace game {

DESCRIBE(ShowHideAnimator, m_tweenType, m_tweenDuration, m_tweenValue, m_tweenEase, m_tweenDelay, m_ignoreTimeScale,
         m_showTweens, m_hideTweens, m_animator, m_customPosition, m_triggerChildren, m_canBeTriggeredByParents,
         OnShowCheck, OnShowPreAnimation, OnShowPreAnimationAfterDelay, OnShowPostAnimation, OnHidePreAnimation,
         OnHidePostAnimation, ShowAnimated, HideAnimated, SetVisible, RestartShow, SetCheckFailed)
DESCRIBE(ShowHideAnimatorEventsListener, OnShowAnimationCompleted, OnHideAnimationCompleted)

bool ShowHideAnimator::visible() {
    if (m_state == State::INIT) {
        // Set before Hide is called, because InternalHide asks visible() again: in INIT that would
        // recurse, and a hidden state could make it return early.
        m_state = State::VISIBLE;
        if (!object().activeSelf()) Hide(false, true);
    }
    return m_state == State::VISIBLE;
}

void ShowHideAnimator::setDelta(float delta) {
    // Moves the sequence to a share of its length and keeps it playing or paused as it was.
    m_sequence.GoTo(Math::Clamp01(delta) * m_sequence.duration(), m_sequence.playing());
}

void ShowHideAnimator::Hide(bool animate, bool disableAfterAnimation) {
    InternalHide(animate, disableAfterAnimation, true, false);
}

void ShowHideAnimator::ForceShow(bool animate) {
    // Settles INIT first, since an inactive object then goes through its initial hide. The state
    // is then set to HIDDEN, so that InternalShow does not return early as already visible.
    if (m_state == State::INIT) visible();
    m_state = State::HIDDEN;
    Show(animate);
}

void ShowHideAnimator::ForceHide(bool animate, bool disableAfterAnimation) {
    m_state = State::VISIBLE;
    Hide(animate, disableAfterAnimation);
}

void ShowHideAnimator::RestartSet(bool visible, bool disableAfterAnimation) {
    visible ? RestartShow() : RestartHide(disableAfterAnimation);
}

void ShowHideAnimator::InternalShow(bool animate, bool propagateToChildren, bool restartAnim) {
    // Listeners of OnShowCheck can veto the show by clearing this flag, before anything has
    // changed.
    m_checkPassed = true;
    OnShowCheck.Invoke(this);
    if (!m_checkPassed) return;
    // A restart first hides instantly, with the hide events raised, so the show plays from its
    // beginning.
    if (restartAnim) ForceHide(false, true);
    // A dirty object goes on even if visible, as its animation has not been built yet.
    if (visible() && !m_isDirty) return;

    m_state = State::VISIBLE;
    m_inTransition = false;
    object().SetActive(true);
    if (m_isDirty) BuildSequence();
    // Input is allowed from the start of a show, but taken away only at the end of a hide. It
    // comes after BuildSequence, which provides the canvas group.
    SetInputAllowed(true);

    OnShowPreAnimation.Invoke(this);
    // A listener may have hidden the object again; that call has then done its own work, and this
    // one must not launch over it.
    if (m_state != State::VISIBLE) return;
    // Must be set before the launch, as Finish ignores reports outside a transition. An instant
    // show leaves it false and completes through the direct call below, so the end is reported
    // once.
    m_inTransition = animate;
    LaunchShowAnimation(animate);
    if (propagateToChildren) {
        // Followers already include deeper descendants, so they must not pass the call on
        // themselves.
        for (ShowHideAnimator* child : Followers()) child->InternalShow(animate, false, restartAnim);
    }
    if (!animate) OnSequenceCompleted();
}

void ShowHideAnimator::InternalHide(bool animate, bool disableAfterAnimation, bool propagateToChildren,
                                    bool restartAnim) {
    if (restartAnim) ForceShow(false);
    if (!visible() && !m_isDirty) return;

    m_state = State::HIDDEN;
    m_inTransition = false;
    m_disableAfterHide = disableAfterAnimation;
    if (m_isDirty) {
        BuildSequence();
        // A newly built sequence stands at its hidden end. Moving it to the shown end gives the
        // backwards play something to run through.
        m_sequence.GoTo(m_sequence.duration());
    }

    OnHidePreAnimation.Invoke(this);
    if (m_state != State::HIDDEN) return;
    m_inTransition = animate;
    LaunchHideAnimation(animate);
    if (propagateToChildren) {
        // Followers are not deactivated, so they are still active when this object is shown again.
        for (ShowHideAnimator* child : Followers()) child->InternalHide(animate, false, false, restartAnim);
    }
    if (!animate) OnSequenceCompleted();
}

std::vector<ShowHideAnimator*> ShowHideAnimator::Followers() const {
    if (!m_triggerChildren) return {};
    std::vector<ShowHideAnimator*> followers = GetComponentsInChildren<ShowHideAnimator>();
    // The search also finds this object, which must not trigger itself.
    std::erase_if(followers, [this](const auto* other) { return other == this || !other->m_canBeTriggeredByParents; });
    return followers;
}

void ShowHideAnimator::LaunchShowAnimation(bool animate) {
    if (m_tweenType == TweenType::NONE) return Finish(State::VISIBLE);
    if (m_tweenType == TweenType::CUSTOM) return PlayCustom(true, animate);
    if (m_tweenType == TweenType::ANIMATOR) {
        // With a delay this method runs twice. The first call stores the delay and holds the
        // hidden pose; OnFrame counts it down and calls again, and the value still being set lets
        // that call pass on to the trigger.
        if (animate && m_tweenDelay > 0.f && !m_delayLeft) {
            m_delayLeft = m_tweenDelay;
            return SetAnimatorTrigger("instantHide");
        }
        m_delayLeft.reset();
        if (animate) OnShowPreAnimationAfterDelay.Invoke(this);
        return SetAnimatorTrigger(animate ? "show" : "instantShow");
    }

    if (!animate) {
        OnShowPreAnimationAfterDelay.Invoke(this);
        m_sequence.GoTo(m_sequence.duration());
    } else if (m_sequence.elapsed() >= m_sequence.duration()) {
        // Nothing is left to play, so the end is reported here rather than by OnComplete.
        m_sequence.Pause();
        Finish(State::VISIBLE);
    } else {
        m_sequence.PlayForwards();
    }
}

void ShowHideAnimator::LaunchHideAnimation(bool animate) {
    if (m_tweenType == TweenType::NONE) return Finish(State::HIDDEN);
    if (m_tweenType == TweenType::CUSTOM) return PlayCustom(false, animate);
    if (m_tweenType == TweenType::ANIMATOR) {
        m_delayLeft.reset();
        return SetAnimatorTrigger(animate ? "hide" : "instantHide");
    }

    // At 0 there is nothing to play backwards, so the hide ends at once. If the jump to 0 already
    // reports the rewind, the second Finish does nothing, as the transition is over.
    if (animate && m_sequence.elapsed() > 0.f) {
        m_sequence.PlayBackwards();
    } else {
        m_sequence.GoTo(0.f);
        Finish(State::HIDDEN);
    }
}

void ShowHideAnimator::PlayCustom(bool show, bool animate) {
    // Stops the opposite set, so that the two do not drive the same values.
    for (const Ref<TweenPlayer>& player : show ? m_hideTweens : m_showTweens) player->Pause();
    for (const Ref<TweenPlayer>& player : show ? m_showTweens : m_hideTweens) {
        if (animate) {
            player->Restart();
        } else {
            player->tween().GoTo(show ? player->tween().duration() : 0.f);
        }
    }
}

void ShowHideAnimator::SetAnimatorTrigger(std::string_view trigger) {
    if (!m_animator) return;
    // Subscribes only once, however many triggers follow.
    if (!std::exchange(m_listensToClips, true)) {
        // The clips say when they end, through a listener on the animator's object.
        Ptr<ShowHideAnimatorEventsListener> listener = m_animator->GetComponent<ShowHideAnimatorEventsListener>();
        if (!listener) listener = m_animator->object().AddComponent<ShowHideAnimatorEventsListener>();
        listener->OnShowCompletedEvent.Add({this, [this] { Finish(State::VISIBLE); }});
        listener->OnHideCompletedEvent.Add({this, [this] { Finish(State::HIDDEN); }});
    }
    // A trigger not yet consumed stays set and could fire after the new one, so all four are
    // cleared first.
    for (const std::string_view other : {"show", "instantShow", "hide", "instantHide"}) m_animator->ResetTrigger(other);
    m_animator->SetTrigger(trigger);
}

void ShowHideAnimator::OnFrame() {
    if (!m_inTransition) return;
    if (m_tweenType == TweenType::CUSTOM) {
        const auto playing = [](const Ref<TweenPlayer>& player) { return player->tween().playing(); };
        // The players are polled rather than listened to; the transition ends once none of the
        // current set is playing. An empty set ends at the next frame.
        if (std::ranges::none_of(visible() ? m_showTweens : m_hideTweens, playing)) Finish(m_state);
    } else if (m_delayLeft) {
        *m_delayLeft -= m_ignoreTimeScale ? Time::UnscaledDelta() : Time::Delta();
        if (*m_delayLeft <= 0.f) LaunchShowAnimation(true);
    } else if (m_tweenType == TweenType::ANIMATOR && !m_listensToClips) {
        Finish(State::HIDDEN);
    }
}

void ShowHideAnimator::Finish(State reached) {
    // Drops late reports. If a hide starts during a show, an end reported for VISIBLE no longer
    // matches HIDDEN and is ignored.
    if (m_inTransition && m_state == reached) OnSequenceCompleted();
}

void ShowHideAnimator::OnSequenceCompleted() {
    // Cleared before the events are raised, so a transition started by a listener is not cancelled
    // here.
    m_inTransition = false;
    visible() ? DoShowPostProcessing() : DoHidePostProcessing();
}

void ShowHideAnimator::DoShowPostProcessing() {
    OnShowPostAnimation.Invoke(this);
}

void ShowHideAnimator::DoHidePostProcessing() {
    OnHidePostAnimation.Invoke(this);
    // A listener may have shown the object again, in which case it must stay active and keep its
    // input.
    if (visible()) return;
    if (m_disableAfterHide) object().SetActive(false);
    SetInputAllowed(false);
}

void ShowHideAnimator::SetInputAllowed(bool allowed) {
    // BuildSequence fetches no group for NONE and ANIMATOR, so there may be none to change.
    if (!m_canvasGroup) return;
    m_canvasGroup->setInteractable(allowed);
    m_canvasGroup->setBlocksRaycasts(allowed);
}

void ShowHideAnimator::RecreateTween() {
    const bool shown = visible();
    // Rebuilding kills the sequence that would have reported the end, so an interrupted transition
    // is completed by hand below. Clearing the flag first keeps the jumps in between from
    // reporting it too.
    const bool interrupted = std::exchange(m_inTransition, false);
    BuildSequence();
    if (shown) m_sequence.GoTo(m_sequence.duration());
    if (interrupted) OnSequenceCompleted();
}

void ShowHideAnimator::BuildSequence() {
    // Jumping to the end restores the shown pose before the old sequence goes. The new tweens take
    // the current values as their end, so a half-played pose would otherwise become the shown one.
    m_sequence.GoTo(m_sequence.duration()).Kill();
    m_isDirty = false;
    if (m_tweenType == TweenType::NONE || m_tweenType == TweenType::ANIMATOR) return;

    m_canvasGroup = SceneObjectExt::ForceGetComponent<CanvasGroup>(this);
    // The group may have just been added, and must not take input while the object is hidden.
    if (m_state == State::HIDDEN) SetInputAllowed(false);
    if (m_tweenType == TweenType::CUSTOM) {
        for (const auto* players : {&m_showTweens, &m_hideTweens}) {
            for (const Ref<TweenPlayer>& player : *players) {
                player->setAutoPlay(false);
                // Players must outlive their end, as PlayCustom restarts them for each show or
                // hide.
                player->setKeepAlive(true);
            }
        }
        return;
    }

    // Kept alive after completion, because a later hide plays the same sequence backwards.
    m_sequence = Tween::Sequence(this).KeepAlive().Unscaled(m_ignoreTimeScale);
    m_sequence.OnComplete({this, [this] { Finish(State::VISIBLE); }});
    m_sequence.OnRewind({this, [this] { Finish(State::HIDDEN); }});
    m_sequence.AppendInterval(m_tweenDelay).AppendCall({this, [this] {
                                                            // The call sits inside the sequence and is also
                                                            // passed on the way back, when a hide must not raise
                                                            // a show event.
                                                            if (!m_sequence.backwards())
                                                                OnShowPreAnimationAfterDelay.Invoke(this);
                                                        }});
    if (m_tweenType == TweenType::IDLE) {
        m_sequence.AppendInterval(m_tweenDuration);
    } else if (m_tweenType == TweenType::FADE) {
        // The value is the starting alpha here, so it is held within 0..1.
        m_tweenValue = Math::Clamp01(m_tweenValue);
        m_sequence.Append(Tweens::Fade(m_canvasGroup, m_tweenValue, m_tweenDuration).From().Ease(m_tweenEase));
    } else if (const Tween motion = MakeMotion()) {
        m_sequence.Append(motion.From().Ease(m_tweenEase)).Join(MakeFadeIn());
    }
    // Waits at the hidden end until a launch method moves it.
    m_sequence.Pause();
}

Tween ShowHideAnimator::MakeMotion() {
    Transform* self = &transform();
    const Vec3 scale = self->localScale();
    const auto comeFrom = [&](Vec3 offset) {
        return Tween::To(
            this, [this] { return m_displacement; }, [this](Vec3 step) { SetDisplacement(step); }, offset,
            m_tweenDuration);
    };
    switch (m_tweenType) {
        // The names give the direction of travel, so the start lies on the opposite side: UP with
        // a value of 50 begins 50 below and rises to a displacement of 0.
        case TweenType::UP: return comeFrom(Vec3::down * m_tweenValue);
        case TweenType::DOWN: return comeFrom(Vec3::up * m_tweenValue);
        case TweenType::LEFT: return comeFrom(Vec3::right * m_tweenValue);
        case TweenType::RIGHT: return comeFrom(Vec3::left * m_tweenValue);
        case TweenType::SCALE: return Tweens::Scale(self, m_tweenValue, m_tweenDuration);
        case TweenType::SCALE_X: return Tweens::Scale(self, {m_tweenValue, scale.y, scale.z}, m_tweenDuration);
        case TweenType::SCALE_Y: return Tweens::Scale(self, {scale.x, m_tweenValue, scale.z}, m_tweenDuration);
        case TweenType::DELTA_SIZE: {
            const Ptr<RectTransform> rect = RectTransform::Of(self);
            return Tweens::Resize(rect, rect->sizeDelta() + Vec2::one * m_tweenValue, m_tweenDuration);
        }
        case TweenType::CUSTOM_POSITION: {
            // From where the place shows on the screen, in the plane of the canvas.
            const Ptr<Canvas> canvas = Canvas::Of(object());
            if (!canvas) return {};
            // The difference between the two places is the starting offset, so the motion ends at
            // the object's own position.
            return comeFrom(UIUtils::worldToUISpace(*canvas, m_customPosition->position()) -
                            UIUtils::worldToUISpace(*canvas, self->position()));
        }
        default: return {};
    }
}

// Added to wherever the object is, so that it can be moved, or the window resized, between two shows.
void ShowHideAnimator::SetDisplacement(Vec3 displacement) {
    const Ptr<SceneObject> parent = object().parent();
    const bool laidOut = parent && parent->GetComponent<LayoutGroup>();
    Vec3 position = transform().localPosition();
    for (const int axis : {0, 1, 2}) {
        // A layout that has placed it since knew nothing of the displacement.
        const bool placedAnew = laidOut && position[axis] != m_displacedTo[axis];
        // Swaps the old displacement for the new one. Resting at 100 and displaced by -50 it
        // stands at 50; a step to -20 adds 30 and gives 80. If a layout has put it back to 100
        // meanwhile, only -20 is added, again 80 instead of 130.
        position[axis] += displacement[axis] - (placedAnew ? 0.f : m_displacement[axis]);
    }
    transform().setLocalPosition(position);
    m_displacement = displacement;
    // Read back from the transform, so the next comparison uses the value it really holds.
    m_displacedTo = transform().localPosition();
}

// An ease that overshoots would make the alpha flicker.
Tween ShowHideAnimator::MakeFadeIn() const {
    // Relies on the In, Out and InOut variants of each family lying next to each other in Ease.
    const bool elastic = m_tweenEase >= Ease::InElastic && m_tweenEase <= Ease::InOutElastic;
    const bool back = m_tweenEase >= Ease::InBack && m_tweenEase <= Ease::InOutBack;
    // A motion of 0.6 seconds fades in over about 0.2 with an elastic ease, 0.3 with a back ease
    // and the full 0.6 otherwise.
    const float share = elastic ? 0.33f : back ? 0.5f : 1.f;
    return Tweens::Fade(m_canvasGroup, 0.f, m_tweenDuration * share)
        .From()
        .Ease(elastic || back ? Ease::Linear : m_tweenEase);
}

}  // namespace game
