#pragma once

#include "engine/scene/Component.h"

namespace game {

/// What the tiers of dragons are. Closing it is a step of a new player's first session.
class PopupInfoTiers : public Component {
    CLASS(PopupInfoTiers, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoTiers";

    /// Before the popup closes.
    void OnClosePreAnimation();
};

/// What missions are. Closing it is a step of a new player's first session.
class PopupInfoMissions : public Component {
    CLASS(PopupInfoMissions, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoMissions";
    static constexpr std::string_view PATH_SPECIAL = "UI/Popups/Tutorial/PF_PopupInfoMissionsSpecial";

    /// Before the popup closes.
    void OnClosePreAnimation();
};

}  // namespace game
