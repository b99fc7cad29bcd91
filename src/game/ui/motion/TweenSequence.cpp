/*
 * Builds one timeline out of the elements, each adding its own tween at its start time, and puts
 * the animated objects back as they were on request. Launch builds and then restarts; a build
 * first rewinds and kills the previous timeline and restores the saved values, so that repeated
 * launches begin from the same state. The callbacks hold bare pointers to the elements, so
 * `m_elements` must not be resized while a timeline made from it can still run.
 */
#include "game/ui/motion/TweenSequence.h"

#include "engine/reflect/Describe.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/core/objects/SceneObjectExt.h"

namespace game {

DESCRIBE(TweenSequenceElement, name, type, target, startTime, endTime, from, ease, floatValue, vectorValue, colorValue,
         OnStart, OnEnd)
DESCRIBE(TweenSequence, m_totalDuration, m_elements, m_ignoreTimescale, OnFinished, Launch, Play, Pause, KillSequence)

TweenSequenceElement::Type TweenSequenceElement::correctedType() const {
    return type == Type::COLOR && !target->GetComponent<Graphic>() ? Type::IDLE : type;
}

void TweenSequenceElement::SaveOriginalValues() {
    if (m_restore) return;
    // Keeps the object, its present value and the setter together, and skips the write if the
    // object is gone by then.
    const auto remember = [this](auto* subject, auto get, auto set) {
        m_restore = [ref = Ref(subject), value = (subject->*get)(), set] {
            if (ref) (ref.get()->*set)(value);
        };
    };
    switch (correctedType()) {
        case Type::FADE:
            return remember(SceneObjectExt::ForceGetComponent<CanvasGroup>(target.get()).get(), &CanvasGroup::alpha,
                            &CanvasGroup::setAlpha);
        case Type::SCALE: return remember(target.get(), &Transform::localScale, &Transform::setLocalScale);
        case Type::IDLE:
        case Type::MOVE: return remember(target.get(), &Transform::localPosition, &Transform::setLocalPosition);
        case Type::COLOR: return remember(target->GetComponent<Graphic>().get(), &Graphic::color, &Graphic::setColor);
    }
}

void TweenSequenceElement::RestoreOriginalValues() const {
    if (m_restore) m_restore();
}

Tween TweenSequenceElement::MakeTween(const Component& owner) const {
    switch (correctedType()) {
        case Type::FADE: return Tweens::Fade(target->GetComponent<CanvasGroup>(), floatValue, duration());
        case Type::SCALE: return Tweens::Scale(target, vectorValue, duration());
        case Type::MOVE: return Tweens::MoveLocal(target, vectorValue, duration()).Relative();
        case Type::COLOR: return Tweens::Tint(target->GetComponent<Graphic>(), colorValue, duration());
        case Type::IDLE: break;
    }
    // The empty tween still takes up its duration, so `OnStart` and `OnEnd` come at their times.
    return Tween::Over(&owner, duration(), [](float) {});
}

void TweenSequenceElement::InsertTo(Tween sequence, const Component& owner) {
    if (type == Type::IDLE && !target) target = &owner.transform();
    // Must come before the tween is made: `From` may move the object at once, and the fade looks
    // up the canvas group obtained here.
    SaveOriginalValues();
    const Tween tween = MakeTween(owner).Ease(ease);
    // A MOVE by (0, -100, 0) thus begins 100 below the object's place and ends on it.
    if (from && correctedType() != Type::IDLE) tween.From();
    tween.OnStart({&owner, [this] { OnStart.Invoke(); }}).OnComplete({&owner, [this] { OnEnd.Invoke(); }});
    sequence.Insert(startTime, tween);
}

void TweenSequence::Launch() {
    GenerateSequence();
    m_sequence.Restart();
}

void TweenSequence::GenerateSequence() {
    KillSequence(true);
    m_sequence = Tween::Sequence(this).KeepAlive().Unscaled(m_ignoreTimescale);
    for (TweenSequenceElement& element : m_elements) element.InsertTo(m_sequence, *this);
    m_sequence.InsertCall(m_totalDuration, {this, [this] { OnFinished.Invoke(); }}).Pause();
}

void TweenSequence::KillSequence(bool restoreValues) {
    if (!m_sequence) return;
    m_sequence.Rewind().Kill();
    if (!restoreValues) return;
    // Backwards, because a later element on the same object may have saved a value that an earlier
    // one had already changed; the earliest saved value is written last and wins.
    for (size_t i = m_elements.size(); i-- > 0;) m_elements[i].RestoreOriginalValues();
}

}  // namespace game
