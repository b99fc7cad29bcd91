#include "game/ui/widgets/Buttons.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Slider.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(ButtonExtended, m_eventBackup, m_OnStateChange, safeOnclick)
DESCRIBE(DisabledButtonInteraction, m_auxiliarButton)
DESCRIBE(ButtonSelectionFX, m_fxObj)
DESCRIBE(AnimatedButton, m_button, m_label, m_animator)
DESCRIBE(ToggleSlider, m_slider, Toggle)

bool ButtonExtended::checkMultitouchAvailability() {
    constexpr double GUARD_SECONDS = 0.5;
    // Shared by all callers, and a refused press does not extend it: presses at 0, 0.3 and 0.6
    // seconds are accepted, refused and accepted.
    static double guardedUntil = 0;
    if (Time::Real() < guardedUntil) return false;
    guardedUntil = Time::Real() + GUARD_SECONDS;
    return true;
}

void ButtonExtended::safeOnclick() {
    if (checkMultitouchAvailability()) m_eventBackup.Invoke();
}

void ButtonExtended::ShowState(SelectionState state, bool instant) {
    // Raised before the branches below, so listeners hear of the state whatever the transition
    // kind.
    m_OnStateChange.Invoke();
    if (transition() != Transition::ColorTint) return Button::ShowState(state, instant);
    if (!targetGraphic()) return;
    for (Graphic* graphic : targetGraphic()->GetComponentsInChildren<Graphic>()) {
        graphic->CrossFadeTint(colors().Of(state), instant ? 0.f : colors().fadeDuration);
    }
}

void DisabledButtonInteraction::OnCreate() {
    GetComponent<ButtonExtended>()->m_OnStateChange.Add({this, &DisabledButtonInteraction::Refresh});
    Refresh();
}

void DisabledButtonInteraction::Refresh() {
    m_auxiliarButton->object().SetActive(!GetComponent<ButtonExtended>()->interactable());
}

void ButtonSelectionFX::OnAfterFrame() {
    const bool interactable = GetComponent<Button>()->interactable();
    // The empty optional differs from both states, so the first run sets the effect too.
    if (std::exchange(m_interactable, interactable) != interactable && m_fxObj) m_fxObj->SetActive(!interactable);
}

void ToggleSlider::OnCreate() {
    // Read before the limits change, then snapped to an end: 0.7 becomes 1.
    const float value = Math::Round(Math::Clamp01(m_slider->value()));
    m_slider->setWholeNumbers(true);
    m_slider->setMinValue(0.f);
    m_slider->setMaxValue(1.f);
    m_slider->setValue(value);
}

bool ToggleSlider::toggled() const {
    return m_slider->value() > 0.f;
}

void ToggleSlider::setToggled(bool on) {
    m_slider->setValue(on ? 1.f : 0.f);
}

}  // namespace game
