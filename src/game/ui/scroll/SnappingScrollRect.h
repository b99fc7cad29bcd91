#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/controls/ScrollView.h"

namespace game {

/// Marks a child of a `SnappingScrollRect`'s content as a place to rest. A tap selects it.
class ScrollRectSnapPoint : public Component, public IPointerClickHandler {
    CLASS(ScrollRectSnapPoint, Component)

public:
    void OnPointerClick(PointerEvent& event) override;
};

/// A scroll view that comes to rest with one of its snap points, the selected one, at a fixed place of the viewport.
/// For the outermost points to get there, pad the content or let it move unrestricted.
class SnappingScrollRect : public ScrollView {
    CLASS(SnappingScrollRect, ScrollView)

public:
    /// In the viewport's space.
    Vec2 snapPosViewport() const;
    float snapAnimDuration() const { return m_snapAnimDuration; }
    void setSnapAnimDuration(float seconds) { m_snapAnimDuration = seconds; }
    /// Without it the content may rest anywhere, and snaps only when it coasts past its end.
    bool snapAfterDragging() const { return m_snapAfterDragging; }
    void setSnapAfterDragging(bool snaps) { m_snapAfterDragging = snaps; }
    /// With it a content that the viewport shows whole rests in the viewport's middle, whichever point is selected:
    /// there is nothing to scroll to.
    bool centreWhenWhole() const { return m_centreWhenWhole; }
    void setCentreWhenWhole(bool centres) { m_centreWhenWhole = centres; }
    Ease snapEase() const { return m_snapEase; }
    void setSnapEase(Ease ease) { m_snapEase = ease; }
    /// None during a drag.
    Ptr<ScrollRectSnapPoint> selectedPoint() const { return m_selectedPoint; }
    void setSelectedPoint(ScrollRectSnapPoint* point) { SelectPoint(point, true); }

    BoundEvent<ScrollRectSnapPoint*>& onSelectionChanged() { return m_onSelectionChanged; }
    BoundEvent<const PointerEvent&>& onBeginDrag() { return m_onBeginDrag; }
    BoundEvent<const PointerEvent&>& onDrag() { return m_onDrag; }
    BoundEvent<const PointerEvent&>& onEndDrag() { return m_onEndDrag; }

    void SelectPoint(ScrollRectSnapPoint* newSelection, bool animate = true);
    /// Selects the nearest point.
    void Snap();
    void ScrollToSelection(bool animate);
    /// Snaps if the content has left the snap position.
    void CheckBounds();

    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnAfterFrame() override;

private:
    std::vector<ScrollRectSnapPoint*> SnapPoints() const;
    /// From the snap position to the point, on the axes that scroll.
    Vec2 OffsetOf(const ScrollRectSnapPoint& point) const;

    Vec2 m_snapPos{0.5f, 0.5f};  // fractions of the viewport, from its top left
    float m_snapAnimDuration = 0.5f;
    bool m_snapAfterDragging = true;
    bool m_centreWhenWhole = false;
    Ease m_snapEase = Ease::OutExpo;
    bool m_autoInitialSelection = true;
    Ref<ScrollRectSnapPoint> m_selectedPoint;
    BoundEvent<ScrollRectSnapPoint*> m_onSelectionChanged;
    BoundEvent<const PointerEvent&> m_onBeginDrag;
    BoundEvent<const PointerEvent&> m_onDrag;
    BoundEvent<const PointerEvent&> m_onEndDrag;

    Tween m_tweener;
    bool m_dirty = false;
};

}  // namespace game
