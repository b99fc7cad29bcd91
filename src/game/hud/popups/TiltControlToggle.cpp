/*
 * Ties the calibrate button to the slider of the base toggle: it can be pressed while the value is
 * above 0. The base runs first in both overrides, and the button is then refreshed from the
 * slider, not from the value passed in.
 */
#include "game/hud/popups/TiltControlToggle.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/hud/popups/PopupInGame.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(TiltControlToggle, m_tiltCalibrateButton, OnCalibrateButton)

void TiltControlToggle::OnEnable() {
    GameSettingsToggle::OnEnable();
    RefreshCalibrateButton();
}

void TiltControlToggle::OnToggleChanged(float value) {
    GameSettingsToggle::OnToggleChanged(value);
    RefreshCalibrateButton();
}

void TiltControlToggle::OnCalibrateButton() {
    PopupManager::OpenPopupInstant(PopupTiltControl::PATH);
}

void TiltControlToggle::RefreshCalibrateButton() {
    if (m_tiltCalibrateButton && slider()) m_tiltCalibrateButton->setInteractable(slider()->value() > 0.f);
}

}  // namespace game
