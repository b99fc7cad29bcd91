#pragma once

#include "engine/scene/Component.h"
#include "game/meta/rewards/Reward.h"

namespace game {

class MetagameRewardView;

/// The gift of those who registered before the launch: a pet, eggs, fragments, gems and coins, collected once.
class PopupPreRegRewards : public Component {
    CLASS(PopupPreRegRewards, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/OtherInfo/PF_PopupPreRegRewards";

    void OnOpenPreAnimation();
    void OnCollectButton();
    const std::vector<RewardPtr>& rewards() const { return m_rewards; }

private:
    void OnCreate() override;
    static void ShowMenuCanvas(bool show);

    Ref<MetagameRewardView> m_petRewardSlot;
    Ref<MetagameRewardView> m_egg1RewardSlot;
    Ref<MetagameRewardView> m_egg2RewardSlot;
    Ref<MetagameRewardView> m_gfRewardSlot;
    Ref<MetagameRewardView> m_pcRewardSlot;
    Ref<MetagameRewardView> m_scRewardSlot;
    std::vector<RewardPtr> m_rewards;
    bool m_collected = false;
};

}  // namespace game
