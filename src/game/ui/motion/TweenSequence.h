#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace game {

/// One step of a `TweenSequence`.
struct TweenSequenceElement {
    RECORD(TweenSequenceElement)

    enum class Type { IDLE, FADE, SCALE, MOVE, COLOR };

    std::string name;
    Type type = Type::IDLE;
    Ref<Transform> target;  ///< a cue without one is on the sequence's own object
    float startTime = 0.f;
    float endTime = 0.25f;
    bool from = true;  ///< from the value to the present state, rather than to the value
    Ease ease = Ease::Linear;
    float floatValue = 0.f;  ///< an alpha
    Vec3 vectorValue;        ///< a scale, or an offset
    Color colorValue = Color::white;
    BoundEvent<> OnStart;
    BoundEvent<> OnEnd;

    float duration() const { return std::max(endTime - startTime, 0.f); }
    /// `owner` holds this element.
    void InsertTo(Tween sequence, const Component& owner);
    /// Only the first call counts.
    void SaveOriginalValues();
    void RestoreOriginalValues() const;

private:
    /// Without a graphic there is nothing to colour, and the element only waits.
    Type correctedType() const;
    Tween MakeTween(const Component& owner) const;

    std::function<void()> m_restore;
};

/// A short animation of several objects, laid out in a template.
class TweenSequence : public Component {
    CLASS(TweenSequence, Component)

public:
    float totalDuration() const { return m_totalDuration; }
    bool ignoreTimescale() const { return m_ignoreTimescale; }
    /// Takes effect when it is next built.
    void setIgnoreTimescale(bool ignore) { m_ignoreTimescale = ignore; }
    Tween sequence() const { return m_sequence; }

    /// Builds it and plays it from the start.
    void Launch();
    void Play() { m_sequence.Play(); }
    void Pause() { m_sequence.Pause(); }
    /// From the values that the objects had before the first build. It is left paused.
    void GenerateSequence();
    void KillSequence(bool restoreValues);

    /// At `totalDuration`, even if elements go on.
    BoundEvent<> OnFinished;

private:
    float m_totalDuration = 1.f;
    std::vector<TweenSequenceElement> m_elements;
    bool m_ignoreTimescale = false;

    Tween m_sequence;
};

}  // namespace game
