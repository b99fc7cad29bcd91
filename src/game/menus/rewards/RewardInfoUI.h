#pragma once

#include "engine/scene/Component.h"
#include "game/meta/rewards/Reward.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace game {

class Localizer;
class PowerIcon;
class PowerTooltipTrigger;
class RarityTitleGroup;
class ShowHideAnimator;

/// How the panel shows one type of reward.
struct RewardTypeSetup {
    RECORD(RewardTypeSetup)
    std::string type;          ///< the reward's type code
    Ref<SceneObject> rootObj;  ///< active only while this type is shown
    std::string animTrigger;   ///< of the panel's animator; may be empty
    float animDuration = 1.f;  ///< seconds until `OnAnimFinished`
};

/// The text beside a 3D reward: the amount of a currency, a pet's name and rarity, a skin's or fire's name and power, a
/// dragon's name and stats, and a line for a duplicate's replacement.
class RewardInfoUI : public Component {
    CLASS(RewardInfoUI, Component)

public:
    using RewardTypeSetup = game::RewardTypeSetup;

    /// With no reward, nothing. `extraInfo` is the extra line; empty for none.
    void InitAndAnimate(const RewardPtr& rewardData, const std::string& extraInfo);
    /// The empty code hides every group.
    void SetRewardType(std::string_view rewardType);
    void Clear();
    void ShowSoulTextCN();

    // For animation events.
    void OnRewardSCIn() { PlaySFX(m_scSFX); }
    void OnRewardPCIn() { PlaySFX(m_pcSFX); }
    void OnRewardGoldenFragmentsIn() { PlaySFX(m_goldenFragmentsSFX); }
    /// Shares a pet, a skin or a dragon; the button stays hidden in this edition.
    void OnShareButton();
    void PlaySFX(const std::string& id);
    /// Tells a pet's power as one looks at it before wearing it; other rewards leave the trigger as it was.
    void OnPowerTooltipTriggerGetData(PowerTooltipTrigger* trigger);

    const std::string& goldenEggCompletedSFX() const { return m_goldenEggCompletedSFX; }
    void setGoldenEggCompletedSFX(std::string id) { m_goldenEggCompletedSFX = std::move(id); }
    Ptr<ShowHideAnimator> showHideAnimator();
    const RewardPtr& reward() const { return m_reward; }

    /// Once the entry has run its time.
    Event<> OnAnimFinished;

private:
    void OnCreate() override;
    void OnDestroy() override;
    void FillPet(const Metagame::Reward& reward);
    void FillDragon(const Metagame::Reward& reward);
    void OnAnimationFinished();

    std::vector<RewardTypeSetup> m_typeSetups;  ///< one for each type code
    Ref<Text> m_extraInfoText;
    Ref<SceneObject> m_shareButton;
    Ref<RarityTitleGroup> m_petRarityTitle;
    Ref<Localizer> m_petNameText;
    Ref<PowerTooltipTrigger> m_powerTooltipTrigger;
    Ref<Localizer> m_goldenFragmentTitle;
    Ref<Localizer> m_scTitle;
    Ref<Localizer> m_pcTitle;
    std::string m_goldenFragmentsSFX;
    std::string m_scSFX;
    std::string m_pcSFX;
    Ref<Localizer> m_skinTitle;
    Ref<PowerIcon> m_skinPower;
    Ref<Localizer> m_dragonName;
    Ref<Localizer> m_dragonDesc;
    Ref<SceneObject> m_dragonTierIconContainer;
    Ref<ShowHideAnimator> m_newPreysAnimator;
    Ref<Text> m_healthText;
    Ref<Text> m_energyText;
    Ref<Text> m_speedText;
    Ref<Localizer> m_fireTitle;
    Ref<PowerIcon> m_firePower;
    std::string m_goldenEggCompletedSFX;

    Ref<Animator> m_animator;
    Ref<ShowHideAnimator> m_showHideAnimator;
    RewardPtr m_reward;
};

}  // namespace game
