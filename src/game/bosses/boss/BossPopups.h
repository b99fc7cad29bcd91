#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace game {

class PopupController;
class RewardsSettings;
class ShowHideAnimator;

/// Fills a container with one row for each reward of a level: its thumbnail, as the settings give one for its kind,
/// and its name and amount.
void FillRewardRows(Transform* container, std::string_view bossSku, int level, const RewardsSettings* settings);

/// The rewards of the three levels of a boss, and which of them are beaten.
class PopupInfoRewardsBoss : public Component {
    CLASS(PopupInfoRewardsBoss, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupInfoRewardsBoss";
    /// What the China edition puts in place of the ornament below the rewards.
    static constexpr std::string_view SKIN_TIPS_PATH = "prefab/CNBossRewardSkinTips";

    void Initialize(std::string_view bossSku);
    void OnCloseButton();

private:
    void OnCreate() override;
    void OnStart() override;

    std::array<Ref<SceneObject>, 3> m_ticks;
    std::array<Ref<Transform>, 3> m_rewardsContainers;
    std::shared_ptr<RewardsSettings> m_rewardsSettings;
    Ref<PopupController> m_popup;
};

/// The end of a boss run that did not win: the damage dealt with up to three stars, the coins, the boss's health left,
/// the phase reached and the time the portal stays open.
class PopupResultsBoss : public Component {
    CLASS(PopupResultsBoss, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/InGame/PF_PopupResultsBoss";
    static constexpr float REFRESH_FREQUENCY = 1.f;

    /// Of this run's damage, in percent of the level's health.
    static int StarsFor(float percent);
    void Refresh();
    void OnBackToMenuButton();
    int stars() const { return m_stars; }

private:
    void OnStart() override;
    Routine RefreshPortalTime();
    void ShowPortalTime();

    Ref<Image> m_bossAvatar;
    Ref<Image> m_bossAvatarSmall;
    Ref<Text> m_bossName;
    Ref<Text> m_bossLevelLabel;
    Ref<Text> m_phaseName;
    Ref<Text> m_bossHP;
    Ref<Text> m_damage;
    Ref<Text> m_coins;
    Ref<Text> m_portalTimeLeft;
    Ref<Slider> m_progressBar;
    std::array<Ref<SceneObject>, 3> m_stars3;
    std::array<Ref<SceneObject>, 3> m_starsEmpty;
    Ref<PopupController> m_popup;
    int m_level = 0;
    int m_stars = 0;
    std::string m_bossSku;
};

/// The boss beaten: its picture and, once claimed, the rewards of the level beaten.
class PopupBossDefeated : public Component {
    CLASS(PopupBossDefeated, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/InGame/PF_PopupBossDefeated";
    enum class State { REWARDS_NOT_CLAIMED, REWARDS_CLAIMED };

    void Refresh();
    void OnMainButton();
    State state() const { return m_state; }

private:
    void OnStart() override;

    Ref<Image> m_bossAvatar;
    Ref<Text> m_bossName;
    std::array<Ref<ShowHideAnimator>, 3> m_spotLights;
    std::array<Ref<ShowHideAnimator>, 3> m_rewardsTooltips;
    std::array<Ref<Transform>, 3> m_rewardsContainers;
    Ref<ShowHideAnimator> m_textBackToMenu;
    Ref<Text> m_buttonLabel;
    Ref<SceneObject> m_buttonGlow;
    std::shared_ptr<RewardsSettings> m_rewardsSettings;
    Ref<PopupController> m_popup;
    State m_state = State::REWARDS_NOT_CLAIMED;
    int m_level = 0;
    std::string m_bossSku;
};

}  // namespace game
