#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

/// Scrolls a view to an item or to a normalised position. The tweens run in real time.
namespace ScrollRectExt {

/// The position at which a point of the world is in the middle of the viewport. `clampDirection` leaves alone an axis
/// that does not scroll, and `clamp` keeps to the ends of a view that has ends.
Vec2 GetNormalizedPositionForItem(const ScrollView& scroll, Vec2 position, bool clampDirection = true,
                                  bool clamp = true);
Vec2 GetNormalizedPositionForItem(const ScrollView& scroll, const Transform& item, bool clampDirection = true,
                                  bool clamp = true);
/// Its x in the viewport's space, in widths of the viewport.
float GetRelativePositionOfItem(const ScrollView& scroll, const Transform& item);

Tween DOGoToItem(ScrollView& scroll, const Transform& item, float duration, float xOffset = 0.f, float yOffset = 0.f);
Tween DOGoToNormalizedPosition(ScrollView& scroll, Vec2 normalizedPos, float duration);

Routine ScrollToPositionDelayedFrames(Ref<ScrollView> scroll, Vec2 normalizedPosition, unsigned frames);
Routine ScrollToPositionDelayed(Ref<ScrollView> scroll, Vec2 normalizedPosition, float seconds);

}  // namespace ScrollRectExt

/// Shows the scrollbar on its object, through its `ShowHideAnimator`, only while it moves.
class ScrollbarAutoHide : public Component {
    CLASS(ScrollbarAutoHide, Component)

public:
    void OnScrollbarChanged(float newPos);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    float m_inactivitySeconds = 1.f;
    /// Either may be missing, and then this does nothing.
    Ref<Scrollbar> m_scrollBar;
    Ref<ShowHideAnimator> m_anim;
    float m_timer = 0.f;
    float m_lastPos = -1.f;
};

}  // namespace game
