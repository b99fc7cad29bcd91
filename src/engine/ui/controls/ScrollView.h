#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/events/PointerEvent.h"

namespace engine {

class Scrollbar;

/// What happens at the ends of the content.
enum class ScrollMovement { Unrestricted, Elastic, Clamped };

/// Moves its content within a viewport by drag, wheel or scrollbar. It runs in real time. Masking is a `RectMask`'s
/// job.
class ScrollView : public UiComponent, public IDragHandler, public IWheelHandler {
    CLASS(ScrollView, UiComponent)

public:
    /// May be none, and then nothing scrolls.
    Ptr<RectTransform> content() const { return m_content; }
    void setContent(RectTransform* content) { m_content = content; }
    /// Its own rectangle, unless another is given.
    RectTransform& viewport() const { return m_viewport ? *m_viewport : rectTransform(); }
    bool hasViewport() const { return m_viewport; }
    void setViewport(RectTransform* viewport) { m_viewport = viewport; }
    bool horizontal() const { return m_horizontal; }
    void setHorizontal(bool scrolls) { m_horizontal = scrolls; }
    bool vertical() const { return m_vertical; }
    void setVertical(bool scrolls) { m_vertical = scrolls; }
    ScrollMovement movement() const { return m_movement; }
    void setMovement(ScrollMovement movement) { m_movement = movement; }
    bool inertia() const { return m_inertia; }
    void setInertia(bool inertia) { m_inertia = inertia; }

    /// (0, 0) shows the content's bottom left and (1, 1) its top right.
    Vec2 normalizedPosition() const;
    void setNormalizedPosition(Vec2 position);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float position) { SetNormalized(Axis::Horizontal, position); }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float position) { SetNormalized(Axis::Vertical, position); }
    /// Of the content, in canvas units a second.
    Vec2 velocity() const { return m_velocity; }
    void setVelocity(Vec2 velocity) { m_velocity = velocity; }
    void StopMovement() { m_velocity = m_glide = {}; }
    bool dragging() const { return m_dragPointer.has_value(); }
    /// Fires with the normalised position, once after each frame in which the content moved or either changed size.
    BoundEvent<Vec2>& onValueChanged() { return m_onValueChanged; }

    /// In the viewport's space, and grown about the content's pivot to be no smaller than the viewport.
    Rect contentBounds() const;
    /// Whether `item` is part of the content and has its middle outside the viewport.
    bool IsScrolledAway(const RectTransform& item) const;
    /// Glides just far enough to show `item`.
    void Reveal(const RectTransform& item);

    void OnPotentialDrag(PointerEvent& event) override { StopMovement(); }
    bool WantsDrag(const PointerEvent& event) const override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;
    void OnWheel(PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    /// Leaves alone an axis that does not scroll.
    virtual void SetContentAnchoredPosition(Vec2 position);

private:
    bool Scrolls(Axis axis) const { return axis == Axis::Horizontal ? m_horizontal : m_vertical; }
    /// The move that would bring the content back within its ends, were it first moved by `shift`.
    Vec2 Overshoot(Vec2 shift) const;
    void SetNormalized(Axis axis, float position);
    void Coast(float seconds);
    void Glide(float seconds);
    void UpdateScrollbar(Scrollbar* bar, Axis axis);
    void OnHorizontalBar(float value);
    void OnVerticalBar(float value);

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = false;
    bool m_vertical = true;
    ScrollMovement m_movement = ScrollMovement::Elastic;
    float m_elasticity = 0.1f;  // seconds to spring back
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;  // the part of its speed that is left after a second
    float m_wheelStep = 220.f;          // canvas units a notch
    Ref<Scrollbar> m_horizontalScrollbar;
    Ref<Scrollbar> m_verticalScrollbar;
    bool m_hideIdleScrollbars = true;  // while all the content fits
    BoundEvent<Vec2> m_onValueChanged;

    Vec2 m_velocity;
    Vec2 m_glide;  // what the wheel or `Reveal` has yet to move the content by
    std::optional<int> m_dragPointer;
    Vec2 m_dragStart;
    Vec2 m_contentAtDragStart;
    Vec2 m_lastPosition;
    Rect m_lastBounds;
    Rect m_lastView;
    bool m_updatingScrollbars = false;
};

}  // namespace engine
