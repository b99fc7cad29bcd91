#pragma once

#include "engine/base/Color.h"
#include "engine/tween/Tween.h"
#include "game/core/events/Broadcaster.h"
#include "game/menus/MenuScreen.h"
#include "game/meta/rewards/Reward.h"
#include "game/profile/Currency.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class ScrollView;
class Slider;
class Sprite;
class Text;
class TweenPlayer;
}  // namespace engine

namespace game {

class IDragonData;
class MenuBonusChallenges;
class RewardsSettings;
class ShowHideAnimator;
class UIColorFX;
class UINotification;
class UISpriteAddressablesLoader;

/// One pill of the bonus challenges' row: a challenge with its dragon and stars, or the feature's reward.
class BonusChallengeMenuPill : public Component {
    CLASS(BonusChallengeMenuPill, Component)

public:
    enum class PillState { Available, Locked };

    /// What the rules say of the challenge.
    struct ChallengeInfo {
        int m_totalStars = 0;
        int m_costHC = 0;
        int m_costSC = 0;
        int m_minStarsRequired = 0;
        std::string m_dragonSku;
        int m_challengeGoal = 0;
        std::string m_tidChallengeObjective;
        int m_countdown = 0;
        std::string m_tidChallengeTitle;
    };

    void LoadDefinition();
    void Refresh();
    void SetLocked();
    void SetUnlocked();
    void Select();
    void Deselect();
    bool IsReward() const { return m_isReward; }
    const std::string& GetSku() const { return m_sku; }
    PillState GetPillState() const { return m_pillState; }
    const ChallengeInfo& GetChallengeInfo() const { return m_challengeInfo; }
    std::shared_ptr<Sprite> GetDragonIcon() const { return m_dragonSprite; }
    bool IsDragonIconLoadedCompleted() const { return m_spriteLoadingCompleted; }
    Ptr<Button> GetButton() const { return m_button; }
    Currency GetCurrency() const { return m_challengeInfo.m_costHC != 0 ? Currency::HARD : Currency::SOFT; }
    int GetPrice() const { return m_challengeInfo.m_costHC != 0 ? m_challengeInfo.m_costHC : m_challengeInfo.m_costSC; }

private:
    void OnCreate() override;
    void TweenColors(float brightness, float saturation, float contrast);

    std::string m_sku;
    bool m_isReward = false;
    PillState m_pillState = PillState::Locked;
    ChallengeInfo m_challengeInfo;
    Ref<Button> m_button;
    Ref<ShowHideAnimator> m_equippedFrame;
    Ref<SceneObject> m_equippedFX;
    Ref<UIColorFX> m_iconFX;
    Ref<Image> m_icon;
    Ref<SceneObject> m_lockedGroup;
    Ref<SceneObject> m_starsGroup;
    Ref<SceneObject> m_infoGameobject;
    Ref<Text> m_starsCounter;
    Color m_colorStarsNotCompleted = Color::white;
    Color m_colorStarsCompleted{0.45f, 0.9f, 0.3f, 1.f};
    std::shared_ptr<Sprite> m_dragonSprite;
    bool m_spriteLoadingCompleted = false;
    bool m_definitionLoaded = false;
    Ref<MenuBonusChallenges> m_screen;
    Tween m_brightness;
    Tween m_saturation;
    Tween m_contrast;
};

/// BONUS_CHALLENGES: the six challenges and the feature's reward in a row, the stars gathered towards that reward,
/// and a panel of the chosen challenge, from which it is paid for and played.
/// A small pill of one challenge: the dragon that flies it and the reward tokens it gives.
class BonusChallengePill : public Component {
    CLASS(BonusChallengePill, Component)

public:
    const std::string& sku() const { return m_sku; }
    void setSku(std::string sku) { m_sku = std::move(sku); }
    bool isUpdated() const { return m_isUpdated; }
    void Refresh();

private:
    void OnCreate() override;

    std::string m_sku = "challenge1";
    Ref<Text> m_rewardText;
    Ref<UISpriteAddressablesLoader> m_dragonIconSprite;
    bool m_isUpdated = false;
};

class MenuBonusChallenges : public Component, public IBroadcastListener {
    CLASS(MenuBonusChallenges, Component)

public:
    static constexpr std::string_view FEATURE_SKU = "bonus_level_feature";
    static constexpr std::string_view ALT_REWARD_PET = "pet_76";
    static constexpr std::string_view VICTORY_POPUP = "UI/Popups/Message/PF_PopupBossPortalVictory";

    /// "altRewards" for a player who owns the pet that the pet rewards give, else "petRewards".
    static std::vector<std::string> RewardSkus();

    bool IsAllChallengesUnlocked() const;
    void Refresh();
    void RefreshChallengeInfo();
    void RefreshPlayButtonImage();
    void OnUpdateRewardPercentage();
    void OnSelectPill(int index);
    void OnSelectPill(BonusChallengeMenuPill* pill);
    void OnPillSelected();
    void RedeemReward();
    void ConsumeStars();
    void Purchase();
    /// The play button.
    void OnPlayButton() { Purchase(); }
    /// What the reward is.
    void OnRewardInfoButton();
    void Purchase(Currency currency, int cost, const std::string& challengeSku);
    void LoadBonusLevel(const std::string& challengeSku);
    void LaunchVictoryPopup();
    void CloseChallengeInfo();
    void FadeInCurtain();
    void FadeOutCurtain();
    void OnBackButton();
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;
    /// What the screen does each time it is shown: the panel closed, the pills refreshed, the last open one chosen.
    void OnShow();

    bool challengeInfoOpened() const { return m_challengeInfoOpened; }
    int totalRewardStars() const { return m_totalRewardStars; }
    Ptr<BonusChallengeMenuPill> currentPill() const { return m_currentPill; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    Routine ScrollToLastPill();

    std::vector<Ref<BonusChallengeMenuPill>> m_pills;
    Ref<BonusChallengeMenuPill> m_currentPill;
    int m_lastPill = 0;
    int m_totalRewardStars = 0;
    int m_currentRewardProgress = 0;
    bool m_challengeInfoOpened = false;
    MenuScreen m_goToScreen = MenuScreen::NONE;

    Ref<Button> m_rewardButton;
    Ref<TweenPlayer> m_rewardButtonAnimation;  // its pulse, while the reward waits to be claimed
    Ref<Text> m_rewardProgress;
    Ref<Slider> m_rewardProgressSlider;
    Ref<SceneObject> m_rewardGlowButton;
    Ref<SceneObject> m_rewardTick;
    Ref<Transform> m_rewardContainer;
    Ref<SceneObject> m_rewardPreviewTemplate;
    std::shared_ptr<RewardsSettings> m_rewardsSettings;
    Ref<SceneObject> m_rewardsContent;

    Ref<SceneObject> m_challengeInfo;
    Ref<CanvasGroup> m_challengeInfoCurtain;
    Ref<Text> m_challengeTitle;
    Ref<Text> m_challengeStarsCollected;
    Ref<Text> m_challengeObjective;
    Ref<Text> m_challengeTime;
    Ref<Image> m_dragonIcon;
    Ref<SceneObject> m_dragonIconFrame;
    Ref<SceneObject> m_unlockedGroup;
    Ref<SceneObject> m_lockedGroup;
    Ref<Text> m_minStarsRequiredText;
    Ref<Button> m_playButton;
    Ref<Image> m_playImage;
    Ref<SceneObject> m_playText;
    Ref<Text> m_priceText;
    Ref<SceneObject> m_priceLock;
    std::shared_ptr<Sprite> m_spritePC;
    std::shared_ptr<Sprite> m_spriteSC;
    Ref<ScrollView> m_scrollRect;

    Tween m_sliderTween;
    Tween m_counterTween;
    Tween m_curtainTween;
    Tween m_panelTween;
};

/// The menu's way to the bonus challenges, shown once the player has played enough or owns a big enough dragon.
class MenuBonusButton : public Component {
    CLASS(MenuBonusButton, Component)

public:
    void Refresh();
    void OnClick();

private:
    void OnCreate() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override;
    void OnDragonAcquired(const std::shared_ptr<IDragonData>&) { Refresh(); }

    Ref<ShowHideAnimator> m_animatorTarget;
    Definition configDef;
    Ref<class MenuDragonBonusUINotification> m_bonusUINotification;
};

/// The "new" badge of the bonus button, until it is first tapped.
class MenuDragonBonusUINotification : public Component {
    CLASS(MenuDragonBonusUINotification, Component)

public:
    void Refresh();
    bool HasSomethingNew() const;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDragonSelected(const std::string& dragonSku) { Refresh(); }

    Ref<UINotification> m_notification;
    Ref<Button> m_targetButton;
    bool m_isEnabled = false;
    int m_unlockTeaserRun = 6;
    int m_unlockTier = 4;
};

/// What the feature's reward is, and how many stars it takes.
class PopupInfoRewardsBonus : public Component {
    CLASS(PopupInfoRewardsBonus, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupInfoRewardsBonus";

    void Initialize();

private:
    void OnCreate() override;
    void OnEnable() override;

    Ref<Transform> m_rewardsContainer1;
    Ref<Transform> m_rewardsContainer2;
    Ref<SceneObject> m_rewardPreviewTemplate;
    std::shared_ptr<RewardsSettings> m_rewardsSettings;
    Ref<SceneObject> m_rewardGroup1;
    Ref<SceneObject> m_rewardGroup2;
    std::vector<Ref<Text>> m_rewardCounterText;
    int m_totalRewardTokens = 0;
};

}  // namespace game
