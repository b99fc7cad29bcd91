#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Tells what the animoji screen does; its show-me button takes the player there with a dragon that has a model.
/// While it is open the menu's interface is hidden.
class PopupInfoAnimoji : public Component {
    CLASS(PopupInfoAnimoji, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/OtherInfo/PF_PopupInfoAnimoji";
    static constexpr std::string_view ANIMOJI_TUTORIAL_KEY = "ANIMOJI_TUTORIAL";
    static constexpr float GO_DELAY = 0.5f;  // real seconds

    void OnOpenPreAnimation();
    void OnClosePostAnimation();
    void OnShowMeButton();

    /// Of the owned dragons with an animoji model, the one last in the roster's order; empty when there is none.
    static std::string BestOwnedAnimojiDragon();

private:
    void OnCreate() override;
    static void ShowMenuCanvas(bool shown);
    static void GoToAnimojiScreen();

    bool m_deepLinkTriggered = false;
};

}  // namespace game
