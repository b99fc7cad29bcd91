/*
 * Scrolls the content by changing its anchored position, with limits measured in the viewport's
 * space. Drags place the content at once, while the wheel and Reveal only fill m_glide, which
 * OnAfterFrame pays out over the next frames along with m_velocity. Overshoot is the shared limit:
 * given a planned move, it returns the correction that ends the move at the content's edge.
 * OnAfterFrame moves first, then compares the bounds with the last ones, and only on a change
 * updates the scrollbars and fires the event.
 */
#include "engine/ui/controls/ScrollView.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/Layout.h"

namespace engine {
namespace {

constexpr float SLACK = 0.01f;         // canvas units that count as nothing
constexpr float STOP_SPEED = 1.f;      // canvas units a second
constexpr float GLIDE_RATE = 18.f;     // per second
constexpr float VELOCITY_RATE = 15.f;  // per second, at which the velocity follows a drag
// The share of a small pull that the content follows. Rubber gives less as the pull grows.
constexpr float RUBBER_STIFFNESS = 0.55f;
constexpr float REVEAL_MARGIN = 24.f;

/// How far the content follows a pull beyond its end: less and less, and never a whole view.
float Rubber(float pull, float viewSize) {
    // A view without size would divide by zero below. For a view of 400, a pull of 100 gives 400 *
    // (1 - 1 / 1.1375), about 48, with the sign of the pull.
    if (viewSize <= 0.f) return 0.f;
    return std::copysign(viewSize * (1.f - 1.f / (std::abs(pull) * RUBBER_STIFFNESS / viewSize + 1.f)), pull);
}

}  // namespace

DESCRIBE(ScrollView, m_content, m_viewport, m_horizontal, m_vertical, m_movement, m_elasticity, m_inertia,
         m_decelerationRate, m_wheelStep, m_horizontalScrollbar, m_verticalScrollbar, m_hideIdleScrollbars,
         m_onValueChanged, StopMovement)

Rect ScrollView::contentBounds() const {
    if (!m_content) return viewport().rect();
    const Rect bounds = m_content->RectIn(viewport());
    // Content smaller than the viewport is treated as if it filled it, so it has nowhere to
    // scroll. With a height of 300 in a view of 400 and a pivot at the top, the missing 100 is
    // added below and the top edge stays.
    const Vec2 lack = Vec2::Max(viewport().size() - bounds.size(), Vec2::zero);
    return {bounds.min() - lack * m_content->pivot(), bounds.size() + lack};
}

Vec2 ScrollView::Overshoot(Vec2 shift) const {
    if (m_movement == ScrollMovement::Unrestricted) return {};
    const Rect bounds = contentBounds();
    // A positive gap is empty space between the viewport's edge and the content. Both gaps of an
    // axis cannot be positive at once, because contentBounds is never smaller than the viewport.
    const Vec2 gapBefore = bounds.min() + shift - viewport().rect().min();
    const Vec2 gapAfter = viewport().rect().max() - bounds.max() - shift;
    Vec2 back;
    for (Axis axis : BOTH_AXES) {
        if (!Scrolls(axis)) continue;
        if (Along(gapBefore, axis) > SLACK) Along(back, axis) = -Along(gapBefore, axis);
        if (Along(gapAfter, axis) > SLACK) Along(back, axis) = Along(gapAfter, axis);
    }
    return back;
}

Vec2 ScrollView::normalizedPosition() const {
    Layout::RebuildDirty();
    const Rect bounds = contentBounds();
    const Vec2 hidden = bounds.size() - viewport().size();
    const Vec2 passed = viewport().rect().min() - bounds.min();
    // With content of 1000 in a view of 400, 600 is hidden; having passed 150 of it gives 0.25. An
    // axis with nothing hidden reports 0 instead of dividing by almost nothing.
    const auto along = [&](int axis) { return hidden[axis] > SLACK ? passed[axis] / hidden[axis] : 0.f; };
    return {along(0), along(1)};
}

void ScrollView::setNormalizedPosition(Vec2 position) {
    for (Axis axis : BOTH_AXES) SetNormalized(axis, Along(position, axis));
}

void ScrollView::SetNormalized(Axis axis, float position) {
    if (!m_content) return;
    Layout::RebuildDirty();
    const Rect bounds = contentBounds();
    const Vec2 goal = viewport().rect().min() - (bounds.size() - viewport().size()) * position;
    Vec2 shift;
    Along(shift, axis) = Along(goal - bounds.min(), axis);
    // A glide still under way would carry the content off the position asked for, so it is dropped
    // even when the content is already there.
    Along(m_glide, axis) = 0.f;
    if (!(shift.length() > SLACK)) return;
    SetContentAnchoredPosition(m_content->anchoredPosition() + shift);
    Along(m_velocity, axis) = 0.f;
}

// Drags, glides, coasting and set positions all move the content through here. Callers must have
// checked that there is content.
void ScrollView::SetContentAnchoredPosition(Vec2 position) {
    const Vec2 now = m_content->anchoredPosition();
    m_content->setAnchoredPosition({m_horizontal ? position.x : now.x, m_vertical ? position.y : now.y});
}

bool ScrollView::IsScrolledAway(const RectTransform& item) const {
    return m_content && item.object().IsBelow(&m_content->object()) &&
           !viewport().rect().Contains(item.RectIn(viewport()).center());
}

void ScrollView::Reveal(const RectTransform& item) {
    if (!m_content || !item.object().IsBelow(&m_content->object())) return;
    Layout::RebuildDirty();
    const Rect shown = item.RectIn(viewport());
    const Vec2 margin = Vec2::one * REVEAL_MARGIN;
    m_velocity = {};
    // At most one term counts for an item that fits between the margins. In a view from 0 to 400,
    // an item from 380 to 440 needs 376 - 440 = -64, while one already inside needs 0.
    m_glide = Vec2::Max(viewport().rect().min() + margin - shown.min(), Vec2::zero) +
              Vec2::Min(viewport().rect().max() - margin - shown.max(), Vec2::zero);
    // Near an end of the content the margin may not be available, so the glide is cut to stop at
    // the end.
    m_glide += Overshoot(m_glide);
}

bool ScrollView::WantsDrag(const PointerEvent& event) const {
    const Vec2 moved = event.position - event.pressPosition;
    // The larger part of the movement decides, and a tie counts as vertical.
    return std::abs(moved.x) > std::abs(moved.y) ? m_horizontal : m_vertical;
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
    // Starts from where the pointer was before this event's movement, so that movement is part of
    // the pull in OnDrag.
    const std::optional<Vec2> start = viewport().ScreenToLocal(event.position - event.delta, event.pressHit.camera);
    if (!m_content || !start) return;
    m_dragPointer = event.pointerId;
    m_dragStart = *start;
    m_contentAtDragStart = m_content->anchoredPosition();
    m_glide = {};
}

void ScrollView::OnDrag(PointerEvent& event) {
    const std::optional<Vec2> now = viewport().ScreenToLocal(event.position, event.pressHit.camera);
    if (m_dragPointer != event.pointerId || !m_content || !now) return;
    // Measured from the start of the drag, not from the last event, so the shortening by Rubber
    // does not build up from one event to the next.
    const Vec2 pulled = m_contentAtDragStart + *now - m_dragStart;
    const Vec2 back = Overshoot(pulled - m_content->anchoredPosition());
    Vec2 position = pulled + back;
    if (m_movement == ScrollMovement::Elastic) {
        // `pulled + back` lies exactly at the end. A pull of 100 beyond it has a `back` of -100,
        // so subtracting Rubber puts the content about 48 past the end of a view of 400.
        position -= Vec2(Rubber(back.x, viewport().size().x), Rubber(back.y, viewport().size().y));
    }
    SetContentAnchoredPosition(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
    if (m_dragPointer == event.pointerId) m_dragPointer.reset();
}

void ScrollView::OnWheel(PointerEvent& event) {
    if (!m_content || dragging()) return;
    // A wheel value of -1 on y gives +220 at the default step, so the content moves up. If only
    // the horizontal axis scrolls, that becomes -220 on x.
    Vec2 shift = -event.wheel * m_wheelStep;
    // Most wheels only turn one way, which has to serve a list that runs across too.
    if (!m_vertical) shift.x -= shift.y;
    m_velocity = {};
    m_glide += shift;
    // Further notches add to what is left of the glide, and the sum is cut at the end of the
    // content.
    m_glide += Overshoot(m_glide);
}

void ScrollView::OnEnable() {
    if (m_horizontalScrollbar) m_horizontalScrollbar->onValueChanged().Add({this, &ScrollView::OnHorizontalBar});
    if (m_verticalScrollbar) m_verticalScrollbar->onValueChanged().Add({this, &ScrollView::OnVerticalBar});
}

void ScrollView::OnDisable() {
    if (m_horizontalScrollbar) m_horizontalScrollbar->onValueChanged().Remove({this, &ScrollView::OnHorizontalBar});
    if (m_verticalScrollbar) m_verticalScrollbar->onValueChanged().Remove({this, &ScrollView::OnVerticalBar});
    m_dragPointer.reset();
    StopMovement();
}

void ScrollView::OnHorizontalBar(float value) {
    if (!m_updatingScrollbars) SetNormalized(Axis::Horizontal, value);
}

void ScrollView::OnVerticalBar(float value) {
    if (!m_updatingScrollbars) SetNormalized(Axis::Vertical, value);
}

void ScrollView::OnAfterFrame() {
    if (!m_content) return;
    Layout::RebuildDirty();
    const float seconds = Time::UnscaledDelta();
    if (!dragging()) {
        Glide(seconds);
        Coast(seconds);
    } else if (m_inertia && seconds > 0.f) {
        // While dragging, the velocity trails the measured speed, closing a quarter of the
        // difference in a frame of 1/60 second. Holding still before letting go therefore lets it
        // fade.
        const Vec2 speed = (m_content->anchoredPosition() - m_lastPosition) / seconds;
        m_velocity = Vec2::Lerp(m_velocity, speed, seconds * VELOCITY_RATE);
    }

    m_lastPosition = m_content->anchoredPosition();
    const Rect bounds = contentBounds();
    if (bounds == m_lastBounds && viewport().rect() == m_lastView) return;
    // Has to be stored before the scrollbars are updated, as UpdateScrollbar reads the content's
    // size from m_lastBounds.
    m_lastBounds = bounds;
    m_lastView = viewport().rect();
    UpdateScrollbar(m_horizontalScrollbar, Axis::Horizontal);
    UpdateScrollbar(m_verticalScrollbar, Axis::Vertical);
    m_onValueChanged.Invoke(normalizedPosition());
}

void ScrollView::Glide(float seconds) {
    if (m_glide == Vec2::zero) return;
    // Covers a fixed share for a given time, about 26% of the rest in 1/60 second. Below one unit
    // the rest is taken whole, or the glide would never end.
    const Vec2 step = m_glide.length() < 1.f ? m_glide : m_glide * (1.f - std::exp(-GLIDE_RATE * seconds));
    m_glide -= step;
    SetContentAnchoredPosition(m_content->anchoredPosition() + step);
}

void ScrollView::Coast(float seconds) {
    const Vec2 back = Overshoot({});
    if (seconds <= 0.f || (back == Vec2::zero && m_velocity == Vec2::zero)) return;
    Vec2 shift;
    for (Axis axis : BOTH_AXES) {
        float& speed = Along(m_velocity, axis);
        // Chosen for each axis: one can spring back from beyond its end while the other still
        // coasts. SmoothDamp also updates the speed, so a fling runs into the spring without a
        // jump.
        if (m_movement == ScrollMovement::Elastic && Along(back, axis) != 0.f) {
            Along(shift, axis) = Math::SmoothDamp(0.f, Along(back, axis), speed, m_elasticity,
                                                  std::numeric_limits<float>::infinity(), seconds);
        } else {
            // The power makes the slowing independent of the frame rate: at the default 0.135, a
            // speed of 1000 is 135 after one second.
            speed = m_inertia ? speed * std::pow(m_decelerationRate, seconds) : 0.f;
            Along(shift, axis) = speed * seconds;
        }
        if (std::abs(speed) < STOP_SPEED) speed = 0.f;
    }
    if (m_movement == ScrollMovement::Clamped) {
        // Cuts the step at the end and stops only the axis that hit it. This also brings content
        // back at once if a change of size left it beyond its end.
        const Vec2 stop = Overshoot(shift);
        shift += stop;
        m_velocity = {stop.x == 0.f ? m_velocity.x : 0.f, stop.y == 0.f ? m_velocity.y : 0.f};
    }
    SetContentAnchoredPosition(m_content->anchoredPosition() + shift);
}

void ScrollView::UpdateScrollbar(Scrollbar* bar, Axis axis) {
    if (!bar) return;
    const float view = Along(viewport().size(), axis);
    const float whole = Along(m_lastBounds.size(), axis);
    if (m_hideIdleScrollbars && bar->object().activeSelf() != (whole > view + SLACK)) {
        bar->object().SetActive(whole > view + SLACK);
    }
    // setValue fires the bar's event, to which this view listens. The flag keeps that answer from
    // scrolling the content again.
    m_updatingScrollbars = true;
    // The handle shrinks while the content is pulled past its end: a view of 400 on content of
    // 1000 gives 0.4, and 0.3 when 100 beyond.
    bar->setSize(whole > 0.f ? (view - std::abs(Along(Overshoot({}), axis))) / whole : 1.f);
    bar->setValue(Along(normalizedPosition(), axis));
    m_updatingScrollbars = false;
}

}  // namespace engine
