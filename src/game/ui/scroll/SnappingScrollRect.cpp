/*
 * Brings snap points, the active children of the content that carry `ScrollRectSnapPoint`, to a
 * fixed spot in the viewport. `Snap` picks the nearest, `SelectPoint` stores it and reports a
 * change, and `ScrollToSelection` works out the move and glides or jumps. Enabling only marks the
 * view dirty; the next `OnAfterFrame` scrolls to the stored selection or makes the first one. A
 * drag clears the selection, and its end may choose anew.
 */
#include "game/ui/scroll/SnappingScrollRect.h"

#include "engine/reflect/Describe.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/layout/Layout.h"

namespace game {

DESCRIBE(ScrollRectSnapPoint)
DESCRIBE(SnappingScrollRect, m_snapPos, m_snapAnimDuration, m_snapAfterDragging, m_centreWhenWhole, m_snapEase,
         m_autoInitialSelection, m_selectedPoint, m_onSelectionChanged, m_onBeginDrag, m_onDrag, m_onEndDrag, Snap)

void ScrollRectSnapPoint::OnPointerClick(PointerEvent&) {
    if (const Ptr<SnappingScrollRect> scroll = GetComponentInParents<SnappingScrollRect>()) scroll->SelectPoint(this);
}

// `m_snapPos` is in shares of the viewport with y counted from the top, hence the flip: (0.5, 0)
// is the middle of the top edge.
Vec2 SnappingScrollRect::snapPosViewport() const {
    return viewport().rect().min() + Vec2(m_snapPos.x, 1.f - m_snapPos.y) * viewport().size();
}

std::vector<ScrollRectSnapPoint*> SnappingScrollRect::SnapPoints() const {
    std::vector<ScrollRectSnapPoint*> points;
    if (!content()) return points;
    for (const SceneObject* child : content()->object().children()) {
        ScrollRectSnapPoint* point = child->GetComponent<ScrollRectSnapPoint>();
        if (point && child->activeSelf()) points.push_back(point);
    }
    return points;
}

Vec2 SnappingScrollRect::OffsetOf(const ScrollRectSnapPoint& point) const {
    // By way of local positions, which hold while a popup above is still scaled to nothing.
    const Vec2 inContent = point.transform().localPosition().xy() * content()->localScale().xy();
    const Vec2 offset = content()->localPosition().xy() + inContent - snapPosViewport();
    // An axis that does not scroll gives zero, so it neither counts towards the nearest point nor
    // moves the content.
    return {horizontal() ? offset.x : 0.f, vertical() ? offset.y : 0.f};
}

void SnappingScrollRect::Snap() {
    const std::vector<ScrollRectSnapPoint*> points = SnapPoints();
    const auto nearest =
        std::ranges::min_element(points, {}, [this](auto* point) { return OffsetOf(*point).length(); });
    SelectPoint(nearest == points.end() ? nullptr : *nearest);
}

void SnappingScrollRect::SelectPoint(ScrollRectSnapPoint* newSelection, bool animate) {
    if (!content()) return;
    // The selection is stored before the event goes out, so a listener already finds the new one.
    // Selecting the same point again sends no event but still scrolls to it.
    if (std::exchange(m_selectedPoint, newSelection).get() != newSelection) m_onSelectionChanged.Invoke(newSelection);
    ScrollToSelection(animate);
}

void SnappingScrollRect::ScrollToSelection(bool animate) {
    if (!m_selectedPoint || !content()) return;
    // The offsets below are read from the layout, so pending changes to it must be applied first.
    Layout::RebuildDirty();
    Vec2 move = -OffsetOf(*m_selectedPoint);
    if (m_centreWhenWhole) {
        // By way of local positions too, the content being the viewport's child.
        const Vec2 scale = content()->localScale().xy();
        const Vec2 size = content()->rect().size() * scale;
        const Vec2 middle = content()->localPosition().xy() + content()->rect().center() * scale;
        const Vec2 toMiddle = viewport().rect().center() - middle;
        // Content that fits the viewport on an axis is centred there, whichever point is selected.
        if (horizontal() && size.x <= viewport().size().x) move.x = toMiddle.x;
        if (vertical() && size.y <= viewport().size().y) move.y = toMiddle.y;
    }
    if (!m_snapAfterDragging) {
        const Rect bounds = contentBounds();
        // Keeps the content's ends from coming inside the viewport. With a viewport from 0 to 400
        // and content from 0 to 1000, the move along x stays between -600 and 0. For content
        // shorter than the viewport the second bound wins and lines up the lower edges.
        move =
            Vec2::Min(Vec2::Max(move, viewport().rect().max() - bounds.max()), viewport().rect().min() - bounds.min());
    }
    StopMovement();
    m_tweener.Kill();
    const Vec2 goal = content()->anchoredPosition() + move;
    if (!animate) return SetContentAnchoredPosition(goal);
    m_tweener = Tweens::MoveAnchored(content(), goal, m_snapAnimDuration).Ease(m_snapEase).Unscaled();
}

// Snaps only when the snap spot has left the content on an axis that scrolls; a spot exactly on
// the edge still counts as inside.
void SnappingScrollRect::CheckBounds() {
    const Vec2 snap = snapPosViewport();
    const Rect bounds = contentBounds();
    const bool outsideX = horizontal() && (snap.x < bounds.xMin() || snap.x > bounds.xMax());
    const bool outsideY = vertical() && (snap.y < bounds.yMin() || snap.y > bounds.yMax());
    if (outsideX || outsideY) Snap();
}

void SnappingScrollRect::OnEnable() {
    ScrollView::OnEnable();
    // The work waits for `OnAfterFrame`, which first rebuilds the layout that the positions depend
    // on.
    m_dirty = true;
}

void SnappingScrollRect::OnAfterFrame() {
    ScrollView::OnAfterFrame();
    if (std::exchange(m_dirty, false)) {
        Layout::RebuildDirty();
        if (m_selectedPoint) return ScrollToSelection(true);
        if (m_autoInitialSelection) Snap();
    } else if (!dragging() && !m_tweener && velocity() != Vec2::zero) {
        CheckBounds();
    }
}

void SnappingScrollRect::OnBeginDrag(PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    m_tweener.Kill();
    // Clears the selection and reports it. With nothing selected `ScrollToSelection` returns
    // early, so the content stays under the finger.
    SelectPoint(nullptr, false);
    m_onBeginDrag.Invoke(event);
}

void SnappingScrollRect::OnDrag(PointerEvent& event) {
    ScrollView::OnDrag(event);
    m_onDrag.Invoke(event);
}

void SnappingScrollRect::OnEndDrag(PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    m_snapAfterDragging ? Snap() : CheckBounds();
    m_onEndDrag.Invoke(event);
}

// A notch is a step to the next point, since the view may not rest between two.
void SnappingScrollRect::OnWheel(PointerEvent& event) {
    const std::vector<ScrollRectSnapPoint*> points = SnapPoints();
    const auto selected = std::ranges::find(points, m_selectedPoint.get());
    // Without a selected point there is nothing to step from, and the wheel scrolls as in the base
    // class.
    if (!m_snapAfterDragging || selected == points.end()) return ScrollView::OnWheel(event);
    // Only the sign counts: a wheel of (0, -1) gives 1 and steps to the next child, (0, 1) to the
    // one before. A step past either end does nothing.
    const ptrdiff_t next = selected - points.begin() + (event.wheel.x - event.wheel.y > 0.f ? 1 : -1);
    if (next >= 0 && next < std::ssize(points)) SelectPoint(points[next]);
}

}  // namespace game
