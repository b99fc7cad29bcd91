#pragma once

#include "game/ui/widgets/Buttons.h"

namespace game {

/// The setting that switches the game's reminders on and off.
class NotificationsToggle : public ToggleSlider {
    CLASS(NotificationsToggle, ToggleSlider)

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnToggleChanged(float);
};

}  // namespace game
