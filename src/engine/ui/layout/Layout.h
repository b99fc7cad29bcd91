#pragma once

#include "engine/ui/layout/LayoutElement.h"

namespace engine {

/// Base of the components that size or place rectangles. Disabling one leaves them as they are.
class LayoutController : public UiComponent {
    CLASS(LayoutController, UiComponent)

public:
    virtual void Arrange(Axis axis) = 0;
    /// True if it moves its object's children, false if the object itself.
    virtual bool arrangesChildren() const { return false; }
    void SetDirty();

protected:
    template <class T>
    void Change(T& field, const T& value) {
        field = value;
        SetDirty();
    }

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectChanged() override { SetDirty(); }
    void OnValuesAnimated() override { SetDirty(); }
};

/// Runs the layout controllers: all widths of a branch from the top down, then all heights.
namespace Layout {

/// What the enabled layout elements on the object ask for. A value that none gives is 0, and `preferred` is
/// at least `min`.
LayoutSize Measure(const RectTransform& rect, Axis axis);

/// Nothing in the branch of `rect` has asked for layout along `axis` since it was last laid out, and its rectangle is
/// the one it was laid out in: laying it out again would put everything where it is. Never while `RebuildNow` runs.
bool IsSettled(RectTransform& rect, Axis axis);

/// Queues the layout that `rect` takes part in, if any. Queued layouts run before the frame is drawn.
void MarkDirty(RectTransform& rect);
void RebuildDirty();
/// Lays out `rect` and all below it.
void RebuildNow(RectTransform& rect);

}  // namespace Layout

}  // namespace engine
