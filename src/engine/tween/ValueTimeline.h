#pragma once

#include "engine/tween/Timeline.h"

namespace engine {

/// Moves one property between two values.
class ValueTimeline : public Timeline {
public:
    ValueTimeline(const Trackable* owner, TweenProperty property, TweenValue end, float seconds);

    void MakeRelative();
    void MakeSpeedBased();
    /// Fixes both ends and jumps to the start. Without a `start`, the end and the present value swap roles.
    void MakeFrom(std::optional<TweenValue> start);
    void Retarget(TweenValue end, std::optional<float> seconds);
    /// Fixes the ends now if the length depends on them.
    void SettleLength();

private:
    void Prepare() override;
    bool Show(double time, bool forwards, const Move& move) override;
    void SetEnds(const TweenValue& start, const TweenValue& end, bool endIsOffset);
    void Write(double share);

    TweenProperty m_property;
    TweenValue m_given;
    float m_secondsOrSpeed;
    bool m_relative = false;
    bool m_speedBased = false;
    bool m_reversed = false;  // the given value is the start

    bool m_endsKnown = false;
    bool m_adding = false;  // adds its steps to whatever the value is, instead of writing it outright
    TweenValue m_start;
    TweenValue m_end;
    double m_shownShare = 0.;
};

}  // namespace engine
