/*
 * Moves a property by writing a share of the way, 0 at the start and 1 at the end. Prepare, or
 * MakeFrom before it, fixes the ends through SetEnds, which resolves offsets, angles and a
 * speed-based length. Show then turns time into a share for Write. Once orphaned, the property is
 * neither read nor set.
 */
#include "engine/tween/ValueTimeline.h"

namespace engine {

ValueTimeline::ValueTimeline(const Trackable* owner, TweenProperty property, TweenValue end, float seconds)
    : Timeline(owner, seconds), m_property(std::move(property)), m_given(end), m_secondsOrSpeed(seconds) {}

void ValueTimeline::MakeRelative() {
    m_relative = true;
    if (!m_endsKnown || orphaned()) return;

    // `From` came first and has taken the given value as it stood.
    SetEnds(m_reversed ? m_end : m_start, m_given, true);
    // With 5 present and 3 given, the tween now runs from 8 back to 5.
    if (m_reversed) std::swap(m_start, m_end);
    Write(0.);
}

void ValueTimeline::MakeSpeedBased() {
    m_speedBased = true;
    if (m_endsKnown) SetEnds(m_start, m_end, false);
}

void ValueTimeline::MakeFrom(std::optional<TweenValue> start) {
    if (orphaned() || m_reversed) return;
    SetEnds(start ? *start : m_property.get(), m_given, m_relative);
    m_reversed = !start;
    if (m_reversed) std::swap(m_start, m_end);
    Write(0.);
}

void ValueTimeline::Retarget(TweenValue end, std::optional<float> seconds) {
    ResetPlayhead();
    m_given = end;
    m_secondsOrSpeed = seconds.value_or(m_secondsOrSpeed);
    m_loopSeconds = std::max(m_secondsOrSpeed, 0.f);
    m_endsKnown = m_reversed = false;
    // Added steps are measured from the share shown last, so a new run must count from 0.
    m_shownShare = 0.;
    Prepare();
}

void ValueTimeline::SettleLength() {
    if (m_speedBased) Prepare();
}

void ValueTimeline::Prepare() {
    if (m_endsKnown || orphaned()) return;
    SetEnds(m_property.get(), m_given, m_relative);
    m_adding = m_relative && m_property.kind == TweenProperty::Kind::Continuous;
}

void ValueTimeline::SetEnds(const TweenValue& start, const TweenValue& end, bool endIsOffset) {
    m_endsKnown = true;
    m_start = start;
    m_end = end;
    double squaredDistance = 0.;
    for (size_t i = 0; i < m_end.parts.size(); ++i) {
        const double from = m_start.parts[i];
        double& to = m_end.parts[i];
        if (endIsOffset) {
            to += from;
        } else if (m_property.kind == TweenProperty::Kind::ShortestAngles) {
            // From 350 to 10 degrees, the remainder of -340 is 20, so the end becomes 370.
            to = from + std::remainder(to - from, 360.);
        }
        squaredDistance += (to - from) * (to - from);
    }
    // A distance of (3, 4, 0) at speed 2 takes 2.5 seconds; a speed of 0 or less takes none.
    if (m_speedBased) m_loopSeconds = m_secondsOrSpeed > 0.f ? std::sqrt(squaredDistance) / m_secondsOrSpeed : 0.;
}

bool ValueTimeline::Show(double time, bool forwards, const Move&) {
    // When loop() is 2, an eased share of 0.5 becomes 2.5, so a tween from 0 to 10 shows 25.
    const double earlierLoops = settings.loopKind == TweenLoop::Incremental ? static_cast<double>(loop()) : 0.;
    if (!orphaned()) Write(earlierLoops + EasedShare(time, forwards));
    return true;
}

void ValueTimeline::Write(double share) {
    TweenValue value = m_adding ? m_property.get() : TweenValue();
    for (size_t i = 0; i < value.parts.size(); ++i) {
        value.parts[i] += m_adding ? (m_end.parts[i] - m_start.parts[i]) * (share - m_shownShare)
                                   : std::lerp(m_start.parts[i], m_end.parts[i], share);
    }
    m_shownShare = share;
    m_property.set(value);
}

}  // namespace engine
