#pragma once

#include "engine/scene/Component.h"
#include "game/menus/popups/PopupInfoPet.h"
#include "game/meta/rewards/Reward.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

class Localizer;
class MetagameRewardView;
class ShowHideAnimator;

/// The rewards that the sibling game sent: the first of them, and a button that collects them all into the waiting
/// rewards.
class PopupXPromoIncomingReward : public Component {
    CLASS(PopupXPromoIncomingReward, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupXPromoIncomingReward";
    static constexpr std::string_view WELCOME_TID = "TID_XPROMO_REWARD_POPUP_DESC";
    static constexpr std::string_view WELCOME_ALT_TID = "TID_XPROMO_REWARD_POPUP_ALTERNATIVE_DESC";
    static constexpr std::string_view WELCOME_FTUX_TID = "TID_XPROMO_REWARD_POPUP_FTUX_DESC";

    /// Starts the flow of the waiting rewards, without its intro, on the menu's screen for them.
    static void GoToPendingRewards();

    const RewardPtr& reward() const { return m_reward; }

    void OnOpenPreAnimation();
    void OnOpenPostAnimation();
    void OnClosePreAnimation();
    void OnCollectButton();

private:
    void OnCreate() override;

    Ref<Localizer> m_descriptionText;
    Ref<MetagameRewardView> m_rewardView;
    Ref<ShowHideAnimator> m_rewardViewAnim;
    RewardPtr m_reward;
};

/// The pet given to a player who has the sibling game.
class PopupPloskfinPetReward : public PopupInfoPet {
    CLASS(PopupPloskfinPetReward, PopupInfoPet)

public:
    static constexpr std::string_view PATH = "UI/Popups/OtherInfo/PF_PopupPloskfinPetReward";
    static constexpr std::string_view PET_SKU = "pet_68";

    void OnOpenPreAnimation() override;
    void OnClosePostAnimation() override;
    void OnCollectButton();

private:
    void OnCreate() override;

    bool m_collected = false;
};

}  // namespace game
