#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Told once, the first time hatchling pets show: what hatchlings are.
class PopupInfoBabyPets : public Component {
    CLASS(PopupInfoBabyPets, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoBabyPets";

    /// Queues the popup behind any that is open, and takes the lesson as told.
    static void ShowPopup();
};

}  // namespace game
