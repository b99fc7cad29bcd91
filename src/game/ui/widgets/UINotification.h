/*
 * Adds a looping pulse to the base class's showing and hiding, tied to whether the object is
 * enabled and the badge visible.
 */
#pragma once

#include "game/ui/motion/ShowHideAnimator.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace game {

/// A badge that pulses while it is on show.
class UINotification : public ShowHideAnimator {
    CLASS(UINotification, ShowHideAnimator)

public:
    static constexpr std::string_view DEFAULT_TEMPLATE_PATH = "UI/Common/PF_UINotification";

    /// `parent` may be none.
    static Ptr<UINotification> Create(RectTransform* parent, std::string_view templatePath = {});

    void Hide(bool animate = true, bool disableAfterAnimation = true) override;

private:
    void OnCreate() override;
    void OnEnable() override { m_idleSequence.Restart(); }
    void OnDisable() override { m_idleSequence.Pause(); }
    void OnSequenceCompleted() override;

    // Only the height grows, to one and a half times; width and depth stay as they are.
    Vec3 m_targetScale{1.f, 1.5f, 1.f};
    float m_pauseDuration = 1.5f;
    float m_scaleUpDuration = 0.15f;
    float m_scaleDownDuration = 1.f;
    Ease m_scaleUpEase = Ease::InCubic;
    Ease m_scaleDownEase = Ease::OutBounce;

    // Built in `OnCreate` from the fields above; the other methods only restart, pause or rewind
    // it.
    Tween m_idleSequence;
};

}  // namespace game
