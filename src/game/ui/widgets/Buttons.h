#pragma once

#include "engine/ui/controls/Button.h"

namespace engine {
class Slider;
}  // namespace engine

namespace game {

class Localizer;
class ShowHideAnimator;

/// A button that tints everything on it, tells of changes of its state, and can guard against presses close together.
class ButtonExtended : public Button {
    CLASS(ButtonExtended, Button)

public:
    /// Accepts one press in half a second of real time, whichever button asks.
    static bool checkMultitouchAvailability();

    /// Bind `onClick` to this, and the real handlers to `eventBackup`.
    void safeOnclick();

    BoundEvent<> m_OnStateChange;

protected:
    void ShowState(SelectionState state, bool instant) override;

private:
    BoundEvent<> m_eventBackup;
};

/// Puts another button in the place of its object's `ButtonExtended` while that is disabled, so that a tap is answered.
class DisabledButtonInteraction : public Component {
    CLASS(DisabledButtonInteraction, Component)

private:
    void OnCreate() override;
    void Refresh();

    Ref<Button> m_auxiliarButton;
};

/// Shows an effect while the button on its object is not interactable.
class ButtonSelectionFX : public Component {
    CLASS(ButtonSelectionFX, Component)

private:
    void OnAfterFrame() override;

    Ref<SceneObject> m_fxObj;

    std::optional<bool> m_interactable;
};

/// A button with its label and its animator.
class AnimatedButton : public Component {
    CLASS(AnimatedButton, Component)

public:
    Ptr<Button> button() const { return m_button; }
    Ptr<Localizer> label() const { return m_label; }
    Ptr<ShowHideAnimator> animator() const { return m_animator; }

private:
    Ref<Button> m_button;
    Ref<Localizer> m_label;
    Ref<ShowHideAnimator> m_animator;
};

/// A switch made of a slider that goes from 0 to 1.
class ToggleSlider : public Component {
    CLASS(ToggleSlider, Component)

public:
    Ptr<Slider> slider() const { return m_slider; }
    bool toggled() const;
    void setToggled(bool on);
    void Toggle() { setToggled(!toggled()); }

private:
    void OnCreate() override;

    Ref<Slider> m_slider;
};

}  // namespace game
