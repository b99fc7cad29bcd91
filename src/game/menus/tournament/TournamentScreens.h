#pragma once

#include "engine/scene/Component.h"
#include "game/live/data/ComunicationErrorCodes.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/rewards/IRewardScreen.h"
#include "game/profile/Currency.h"

namespace engine {
class Selectable;
class Slider;
class Text;
}  // namespace engine

namespace game {

class AssetsDownloadFlow;
class BaseIcon;
class Localizer;
class MenuDragonLoader;
class MetagameRewardView;
class ModifierIcon;
class PowerIcon;
class RankedRewardView;
class ResourcesFlow;
class TournamentLeaderboardView;
class TweenSequence;

/// What the three tournament screens share: fetching the reward once the time is up, and going to the reward screen.
class TournamentScreenBase : public Component {
    CLASS(TournamentScreenBase, Component)

public:
    bool waitingForRewards() const { return m_waitingRewardsData; }

protected:
    void OnDestroy() override;
    /// Asks for the rewards, behind the busy screen.
    void CollectOnExpiry();
    void ListenToRewards(bool listen);
    void OnRewardsReceived(int eventId, ComunicationErrorCodes code);
    /// What a screen does besides the feedback when the rewards do not come.
    virtual void OnRewardsError() {}
    /// A line that floats up over the screen and fades.
    void Feedback(std::string_view tid, float y) const;
    /// Whether the tournament's downloads are there; if not, offers them.
    bool ContentReady(AssetsDownloadFlow* flow) const;

    bool m_waitingRewardsData = false;
    float m_untilUpdate = 0.f;  // seconds of real time
};

/// The tournament's button on the title screen: the time until it starts or ends, a "new" banner until the player
/// joins, and the rewards once it is over.
class TournamentFeaturedIcon : public TournamentScreenBase {
    CLASS(TournamentFeaturedIcon, TournamentScreenBase)

public:
    enum class Variation { NORMAL, WELCOME_BACK };

    void RefreshData();
    bool RefreshVisibility();
    void RefreshTimer(bool checkExpiration);
    void OnPlayButton();
    void OnCollectButton();
    bool shown() const;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnStatesUpdated();
    void OnNewDefinition(int eventId, ComunicationErrorCodes code);

    Ref<SceneObject> m_root;
    Variation m_visualVariation = Variation::NORMAL;
    Ref<SceneObject> m_teasingGroup;
    Ref<Localizer> m_teasingTimerText;
    Ref<SceneObject> m_activeGroup;
    Ref<Text> m_activeTimerText;
    Ref<SceneObject> m_newBanner;
    Ref<SceneObject> m_rewardsGroup;
    Ref<TweenSequence> m_playButtonAnimation;
    bool m_waitingDefinition = false;
    bool m_welcomeBackActive = false;
    bool m_playButtonQuiet = false;
};

/// TOURNAMENT_INFO: the goal, the modifiers, the rewards before the player joins and the leaderboard after.
class TournamentInfoScreen : public TournamentScreenBase {
    CLASS(TournamentInfoScreen, TournamentScreenBase)

public:
    void OnShowPreAnimation();
    void OnHidePreAnimation();
    void Refresh();
    void UpdatePeriodic();
    void OnNextButton();
    void OnBackButton();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnNewDefinition(int eventId, ComunicationErrorCodes code);
    void OnRewardsError() override;

    Ref<Localizer> m_timerText;
    Ref<SceneObject> m_infoGroup;
    Ref<SceneObject> m_infoGroupLoading;
    Ref<Text> m_goalText;
    Ref<BaseIcon> m_goalIcon;
    std::vector<Ref<ModifierIcon>> m_modifier;
    Ref<SceneObject> m_mapContainer;
    Ref<Localizer> m_areaText;
    Ref<TournamentLeaderboardView> m_leaderboard;
    Ref<SceneObject> m_rewardsRoot;
    Ref<SceneObject> m_rewardsContainer;
    Ref<SceneObject> m_rewardTemplate;
    Ref<Selectable> m_playButton;
    bool m_waitingDefinition = false;
    bool m_waitingNetwork = false;
    bool m_updating = false;
};

/// TOURNAMENT_DRAGON_SETUP: the lent dragon, and the entrance: free once a day, else paid.
class TournamentBuildScreen : public TournamentScreenBase {
    CLASS(TournamentBuildScreen, TournamentScreenBase)

public:
    enum class Entrance { CURRENCY, FREE, WELCOME_BACK_CURRENCY, WELCOME_BACK_FREE, AD };

    void OnShowPreAnimation();
    void OnHidePreAnimation();
    void Refresh();
    void UpdatePeriodic();
    void OnStartPaying();
    Entrance shownEntrance() const { return m_shownEntrance; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnNewDefinition(int eventId, ComunicationErrorCodes code);
    void OnRewardsError() override;
    void ShowEntranceButton(Entrance entrance);
    void SendEntrance(const std::string& type, int64_t amount);
    void OnEntrance(ComunicationErrorCodes code, const std::string& type, int64_t amount);
    void OnPayAccepted(ResourcesFlow& flow);
    void Play(Currency currency);

    Ref<MenuDragonLoader> m_dragonLoader;
    Ref<Localizer> m_dragonName;
    Ref<Localizer> m_dragonSkin;
    std::vector<Ref<PowerIcon>> m_powerIcons;
    Ref<Text> m_goalText;
    std::vector<Ref<ModifierIcon>> m_modifier;
    Ref<SceneObject> m_enterCurrencyBtn;
    Ref<SceneObject> m_enterFreeBtn;
    Ref<SceneObject> m_enterWelcomeBackCurrencyBtn;
    Ref<SceneObject> m_enterWelcomeBackFreeBtn;
    Ref<SceneObject> m_enterAdBtn;
    Ref<SceneObject> m_nextFreeTimerGroup;
    Ref<Text> m_nextFreeTimer;
    Ref<Slider> m_nextFreeSlider;
    Shared<ResourcesFlow> m_purchaseFlow;
    bool m_hasFreeEntrance = false;
    bool m_listening = false;
    Entrance m_shownEntrance = Entrance::CURRENCY;
};

/// TOURNAMENT_REWARD: grants a finished tournament's rewards, then opens them one by one.
class TournamentRewardScreen : public IRewardScreen {
    CLASS(TournamentRewardScreen, IRewardScreen)

public:
    MenuScreen screenID() const override { return MenuScreen::TOURNAMENT_REWARD; }
    int numSteps() const override { return 4; }
    Ptr<ShowHideAnimator> GetStepScreen(int step) const override;

protected:
    void OnStartFlow() override;
    void OnLaunchNewStep(int prevStep, int newStep) override;

private:
    Ref<ShowHideAnimator> m_introScreen;
    Ref<ShowHideAnimator> m_rewardScreen;
    Ref<Text> m_titleText;
    Ref<Text> m_goalText;
    Ref<BaseIcon> m_tournamentIcon;
    Ref<TournamentLeaderboardView> m_leaderboard;
    /// What the player's place pays, shown with the final board before the rewards are opened.
    Ref<MetagameRewardView> m_myReward;
};

}  // namespace game
