/*
 * Turns a point or an item into the normalised position that centres it, and moves a scroll view
 * there by a tween or by a jump after a wait. `DOGoToItem` works out the goal once, when called,
 * and hands it to `DOGoToNormalizedPosition`. Apart from these, `ScrollbarAutoHide` shows its bar
 * on each change of value and counts down in unscaled time to hide it.
 */
#include "game/ui/scroll/ScrollRectExt.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

void JumpTo(ScrollView* scroll, Vec2 normalizedPosition) {
    if (!scroll) return;
    scroll->setNormalizedPosition(normalizedPosition);
    // Ends any movement left over, which would otherwise carry the view off the place just set.
    scroll->StopMovement();
}

}  // namespace

DESCRIBE(ScrollbarAutoHide, m_inactivitySeconds)

Vec2 ScrollRectExt::GetNormalizedPositionForItem(const ScrollView& scroll, Vec2 position, bool clampDirection,
                                                 bool clamp) {
    const RectTransform& viewport = scroll.viewport();
    const Vec2 fromMiddle = viewport.InverseTransformPoint(Vec3(position)).xy() - viewport.rect().center();
    const Vec2 travel = scroll.content()->size() - viewport.size();
    Vec2 result = scroll.normalizedPosition();
    for (const int axis : {0, 1}) {
        const bool scrolls = !clampDirection || (axis == 0 ? scroll.horizontal() : scroll.vertical());
        // The distance from the viewport's middle becomes a share of the travel. A point 100 to
        // the right, with content of 1000 in a viewport of 500, adds 100 / 500 = 0.2. An axis with
        // no travel keeps its position, since there is nothing to divide by.
        if (scrolls && travel[axis] != 0.f) result[axis] += fromMiddle[axis] / travel[axis];
        if (clamp && scroll.movement() != ScrollMovement::Unrestricted) result[axis] = Math::Clamp01(result[axis]);
    }
    return result;
}

Vec2 ScrollRectExt::GetNormalizedPositionForItem(const ScrollView& scroll, const Transform& item, bool clampDirection,
                                                 bool clamp) {
    return GetNormalizedPositionForItem(scroll, item.position().xy(), clampDirection, clamp);
}

float ScrollRectExt::GetRelativePositionOfItem(const ScrollView& scroll, const Transform& item) {
    return scroll.viewport().InverseTransformPoint(item.position()).x / scroll.viewport().size().x;
}

Tween ScrollRectExt::DOGoToItem(ScrollView& scroll, const Transform& item, float duration, float xOffset,
                                float yOffset) {
    // The offsets are in normalised units and are added after the clamp, so they can take the goal
    // beyond 0 or 1.
    return DOGoToNormalizedPosition(scroll, GetNormalizedPositionForItem(scroll, item) + Vec2(xOffset, yOffset),
                                    duration);
}

Tween ScrollRectExt::DOGoToNormalizedPosition(ScrollView& scroll, Vec2 normalizedPos, float duration) {
    // Sets only the axes that scroll; the other component of the goal has no effect.
    const auto set = [&scroll](Vec2 position) {
        if (scroll.horizontal()) scroll.setHorizontalNormalizedPosition(position.x);
        if (scroll.vertical()) scroll.setVerticalNormalizedPosition(position.y);
    };
    return Tween::To(
               &scroll, [&scroll] { return scroll.normalizedPosition(); }, set, normalizedPos, duration)
        .Unscaled();
}

Routine ScrollRectExt::ScrollToPositionDelayedFrames(Ref<ScrollView> scroll, Vec2 normalizedPosition, unsigned frames) {
    // With no frames to wait, the jump comes at once.
    for (; frames > 0; --frames) co_await EndOfFrame();
    JumpTo(scroll, normalizedPosition);
}

Routine ScrollRectExt::ScrollToPositionDelayed(Ref<ScrollView> scroll, Vec2 normalizedPosition, float seconds) {
    co_await RealSeconds(seconds);
    JumpTo(scroll, normalizedPosition);
}

void ScrollbarAutoHide::OnCreate() {
    m_scrollBar = GetComponent<Scrollbar>().get();
    m_anim = GetComponent<ShowHideAnimator>().get();
}

void ScrollbarAutoHide::OnEnable() {
    if (m_anim) m_anim->ForceHide(false, false);
    if (m_scrollBar) m_scrollBar->onValueChanged().Add({this, &ScrollbarAutoHide::OnScrollbarChanged});
}

void ScrollbarAutoHide::OnDisable() {
    if (m_scrollBar) m_scrollBar->onValueChanged().Remove({this, &ScrollbarAutoHide::OnScrollbarChanged});
}

void ScrollbarAutoHide::OnScrollbarChanged(float newPos) {
    // A report of the same value neither shows the bar nor restarts the countdown. The stored
    // value begins at -1, outside the normal range of 0 to 1, so the first report counts as a
    // move.
    if (std::exchange(m_lastPos, newPos) == newPos) return;
    if (m_anim) m_anim->Show(true);
    m_timer = m_inactivitySeconds;
}

void ScrollbarAutoHide::OnFrame() {
    if (m_timer <= 0.f) return;
    m_timer -= Time::UnscaledDelta();
    // Reached only on the frame in which the countdown runs out, so one showing leads to one call
    // of `Hide`.
    if (m_timer <= 0.f && m_anim) m_anim->Hide(true, false);
}

}  // namespace game
