#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"

namespace game {

/// Decides, each time the menu has finished changing screen, which informational popups to queue over the new one:
/// welcome back, an incoming cross-promotion reward, promoted purchases, the golden-fragment conversion, the baby pets,
/// a return to the shop and the featured offer, in that order. It lives as long as the menu scene.
class MenuInterstitialPopupsController : public Component {
    CLASS(MenuInterstitialPopupsController, Component)

public:
    enum StateFlag : int32_t {
        NONE = 1,
        NEW_DRAGON_UNLOCKED = 2,
        POPUP_DISPLAYED = 4,
        COMING_FROM_A_RUN = 32,
        OPEN_SHOP = 64,
    };

    static constexpr std::string_view WELCOME_BACK_PATH = "UI/Popups/Menu/PF_PopupWelcomeBack";
    static constexpr std::string_view XPROMO_REWARD_PATH = "UI/Popups/Menu/PF_PopupXPromoIncomingReward";
    static constexpr std::string_view PROMOTED_IAPS_PATH = "UI/Popups/Economy/PF_PopupPromotedIAPs";
    static constexpr std::string_view GOLDEN_FRAGMENTS_PATH = "UI/Popups/OtherInfo/PF_PopupGoldenFragmentConversion";
    static constexpr std::string_view BABY_PETS_PATH = "UI/Popups/Tutorial/PF_PopupInfoBabyPets";

    /// NONE resets the whole set.
    void SetFlag(StateFlag flag, bool value);
    bool GetFlag(StateFlag flag) const { return (m_stateFlags & flag) != 0; }
    void OnMenuScreenChanged(MenuScreen from, MenuScreen to);

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// Queues the popup at `path`; false when there is none to load.
    bool Enqueue(std::string_view path);

    int32_t m_stateFlags = NONE;
    MenuScreen m_previousScreen = MenuScreen::NONE;
    MenuScreen m_currentScreen = MenuScreen::NONE;
};

}  // namespace game
