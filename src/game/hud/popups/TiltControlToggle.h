#pragma once

#include "game/menus/popups/PopupSettings.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

/// The run's switch for steering by tilt, with the button that opens the tilt's own settings; the button can be
/// pressed only while tilt is on.
class TiltControlToggle : public GameSettingsToggle {
    CLASS(TiltControlToggle, GameSettingsToggle)

public:
    void OnToggleChanged(float value) override;
    void OnCalibrateButton();

private:
    void OnEnable() override;
    void RefreshCalibrateButton();

    Ref<Button> m_tiltCalibrateButton;
};

}  // namespace game
