#pragma once

#include "engine/base/Color.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/values/Range.h"
#include "game/live/data/ComunicationErrorCodes.h"
#include "game/live/data/DragonBuild.h"
#include "game/live/leagues/GVSeasonData.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/MenuScreenScene.h"
#include "game/menus/rewards/IRewardScreen.h"
#include "game/ui/scroll/PinnedPlayerScrollRect.h"
#include "game/ui/widgets/UISelectorTemplate.h"
#include "game/ui/widgets/UITooltip.h"

namespace engine {
class Graphic;
class Image;
class Text;
}  // namespace engine

namespace game {

class AnimatedRankedRewardView;
class MetagameRewardView;
class GVLeagueController;
class GVLeagueData;
class Localizer;
class MenuTrophyLoader;
class PetShortInfo;
class UISpriteAddressablesLoader;

namespace KPX {
struct ChapterData;
}

/// A league's icon and name.
class LeagueIcon : public Component {
    CLASS(LeagueIcon, Component)

public:
    void InitFromDefinition(Definition leagueDef, bool animate);
    void Init(const std::string& tidName, const std::string& icon);

private:
    Ref<Image> m_leagueIcon;
    Ref<Localizer> m_nameText;
    Definition m_leagueDef;
};

/// One league of the ladder, for the selector.
struct LeagueSelectorItem {
    bool CanBeSelected() const { return true; }
    Ptr<GVLeagueData> leagueData;
};

/// Browses the ladder, with arrows that hide at its ends.
class LeagueSelector : public UISelectorTemplate<Shared<LeagueSelectorItem>> {
    CLASS(LeagueSelector, UISelectorTemplate<Shared<LeagueSelectorItem>>)

public:
    void SelectLeague(const GVLeagueData* league);
    Ptr<GVLeagueData> selectedLeague() const;

protected:
    void SelectItemInternal(int index, bool looped) override;

private:
    Ref<ShowHideAnimator> m_prevButtonAnim;
    Ref<ShowHideAnimator> m_nextButtonAnim;
};

/// The leagues screen's 3D set: the trophy of the league on show.
class LeaguesScene : public MenuScreenScene {
    CLASS(LeaguesScene, MenuScreenScene)

public:
    void LoadTrophy(const GVLeagueData& league, bool force);
    void UnloadTrophy();
    Ptr<MenuTrophyLoader> trophyLoader() const { return m_trophyLoader; }

private:
    void OnCreate() override { UnloadTrophy(); }

    Ref<MenuTrophyLoader> m_trophyLoader;
};

/// One of the leagues screen's panels.
class LeaguesScreenPanel : public Component {
    CLASS(LeaguesScreenPanel, Component)

public:
    virtual void Refresh() {}
    Ptr<ShowHideAnimator> anim() const;

    int panelId = 0;
    bool darkBackground() const { return m_darkBackground; }

protected:
    bool m_darkBackground = false;
};

/// The season: the player's league, the ladder to browse with each league's trophy and rewards, and its times.
class LeaguesPanelActive : public LeaguesScreenPanel {
    CLASS(LeaguesPanelActive, LeaguesScreenPanel)

public:
    enum Mode { JOINED = 2, NOT_JOINED = 4, TEASING = 8, WAITING_RESULTS = 16 };
    struct ModeObject {
        RECORD(ModeObject)
        Ref<SceneObject> target;
        int showModes = 0;
    };

    void Refresh() override;
    Ptr<GVLeagueData> defaultLeague() const;
    void RefreshSelectedLeagueInfo();
    void RefreshRewardsInfo(const GVLeagueData& league);
    void UpdatePeriodic();
    Mode mode() const { return m_mode; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnSelectedLeagueChanged(Shared<LeagueSelectorItem> before, Shared<LeagueSelectorItem> after);
    void ShowLeague(Image* icon, Localizer* name, const GVLeagueData* league);

    std::vector<ModeObject> m_modeObjects;
    Ref<Image> m_joinedLeagueIcon;
    Ref<Localizer> m_joinedLeagueNameText;
    Ref<Image> m_notJoinedLeagueIcon;
    Ref<Localizer> m_notJoinedLeagueNameText;
    Ref<Localizer> m_teasingTitleText;
    Ref<Image> m_teasingLeagueIcon;
    Ref<Localizer> m_teasingLeagueNameText;
    Ref<Text> m_teasingTimerText;
    Ref<Image> m_teasingTimerBar;
    Range m_teasingTimeBarAngleRange{0.f, 360.f};
    Ref<LeagueSelector> m_leagueSelector;
    Ref<Localizer> m_leagueSelectorNameText;
    Ref<ShowHideAnimator> m_currentLeagueIndicator;
    Ref<SceneObject> m_rewardsContainer;
    Ref<SceneObject> m_rewardTemplate;
    std::vector<Ref<AnimatedRankedRewardView>> m_rewardViews;
    Mode m_mode = JOINED;
    bool m_refreshRewardView = false;
    float m_untilUpdate = 0.f;
};

class LeaguesScreenController;

/// The rewards of a finished season could not be fetched.
class LeaguesPanelRetryRewards : public LeaguesScreenPanel {
    CLASS(LeaguesPanelRetryRewards, LeaguesScreenPanel)

public:
    void SetError(ComunicationErrorCodes code);

private:
    Ref<Localizer> m_errorText;
};

/// What went wrong with the season, and a way to try again.
class LeaguesPanelError : public LeaguesScreenPanel {
    CLASS(LeaguesPanelError, LeaguesScreenPanel)

public:
    enum class ErrorGroup { NETWORK, SEASON, REWARDS, FINALIZE };

    void SetErrorGroup(ErrorGroup group);
    void OnRetryButton();
    ErrorGroup errorGroup() const { return m_errorGroup; }

private:
    Ref<Localizer> m_titleText;
    Ref<Localizer> m_messageText;
    Ref<LeaguesScreenController> m_leaguesScreenController;
    ErrorGroup m_errorGroup = ErrorGroup::NETWORK;
    ComunicationErrorCodes m_errorCode = ComunicationErrorCodes::NO_ERROR;
};

/// LEAGUES: the player's season, on the panel that its state and the connection call for.
class LeaguesScreenController : public Component {
    CLASS(LeaguesScreenController, Component)

public:
    enum class Panel { ERROR, ACTIVE_SEASON, LOADING, COUNT };
    static constexpr float PERIODIC_UPDATE_INTERVAL = 0.25f;

    void OnShowPreAnimation();
    void OnHidePreAnimation();
    void Refresh();
    void SelectPanel();
    void SetActivePanel(Panel panel, bool animate);
    void UpdatePeriodic();
    void RefreshLiveData();
    void RefreshSeasonData();
    void RetryRewardsButton();
    Panel activePanel() const { return m_activePanel; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnStatesUpdated();
    bool shown() const;

    std::vector<Ref<LeaguesScreenPanel>> m_panels;
    Ref<ShowHideAnimator> m_darkScreen;
    Panel m_activePanel = Panel::LOADING;
    bool m_rewardsScreenPending = false;
    bool m_rewardsScreenAlreadyLaunched = false;
    bool m_periodic = false;
    float m_untilUpdate = 0.f;
};

/// Introduces the leagues, once.
class PopupLeaguesUnlocked : public Component {
    CLASS(PopupLeaguesUnlocked, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupLeaguesUnlocked";

    static bool Check();
    void Init(MenuScreen sourceScreen) { m_sourceScreen = sourceScreen; }
    void OnOpenPreAnimation();
    void OnGoToLeaguesButton();

private:
    MenuScreen m_sourceScreen = MenuScreen::PLAY;
};

enum class LeagueLeaderboardAreas { Promotion, Default, Demotion };

struct LeaguesLeaderboardPillData {
    GVLiveData::Leaderboard::Record record;
    Shared<Metagame::Reward> reward;
    LeagueLeaderboardAreas area = LeagueLeaderboardAreas::Default;
};

/// Who a line of a league's leaderboard is: the player's place, the dragon with its level, stats and pets; or that the
/// dragon needs a newer game.
class LeaguesPlayerInfoTooltip : public UITooltip, public IBroadcastListener {
    CLASS(LeaguesPlayerInfoTooltip, UITooltip)

public:
    using UITooltip::Init;
    void Init(const GVLiveData::Leaderboard::Record& record);

private:
    void OnEnable() override;
    void OnDisable() override;
    /// The place is told in the words of the language, which may change while it shows.
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    std::optional<GVLiveData::Leaderboard::Record> m_record;
    Ref<SceneObject> m_playerInfoLayout;
    Ref<SceneObject> m_updateNeededLayout;
    Ref<Text> m_playerNameText;
    Ref<Text> m_rankText;
    Ref<Localizer> m_dragonNameText;
    Ref<Text> m_dragonLevelText;
    Ref<UISpriteAddressablesLoader> m_dragonIconLoader;
    Ref<Text> m_healthText;
    Ref<Text> m_energyText;
    Ref<Text> m_speedText;
    std::vector<Ref<PetShortInfo>> m_petSlots;
    Ref<SceneObject> m_noPetsMessage;
};

/// A line of a league's leaderboard: place, name, score, dragon and the reward that the place earns, coloured by zone.
class LeaguesLeaderboardPill : public ScrollRectItem<LeaguesLeaderboardPillData> {
    CLASS(LeaguesLeaderboardPill, ScrollRectItem<LeaguesLeaderboardPillData>)

public:
    struct TintableGraphic {
        RECORD(TintableGraphic)
        std::vector<Ref<Graphic>> targets;
        std::vector<Color> colors;
        void Tint(int colorIndex) const;
    };

    void InitWithData(const LeaguesLeaderboardPillData& data) override;
    void Animate(int) override {}
    const std::optional<LeaguesLeaderboardPillData>& lastUsedData() const { return m_lastUsedData; }
    void SetupTooltip(LeaguesPlayerInfoTooltip* tooltip) { m_tooltip = tooltip; }
    /// Fills the tooltip with this line and shows it.
    void OpenTooltip();
    Ptr<Button> scrollToButton() const { return m_scrollToButton; }

private:
    Ref<LeaguesPlayerInfoTooltip> m_tooltip;
    Ref<Button> m_scrollToButton;
    Ref<Text> m_nameText;
    Ref<Text> m_scoreText;
    Ref<Text> m_rankText;
    TintableGraphic m_rankBGImage;
    TintableGraphic m_pillBGImage;
    Ref<Image> m_rewardIcon;
    Ref<Text> m_rewardText;
    Ref<Image> m_dragonIcon;
    Ref<Text> m_levelText;
    std::optional<LeaguesLeaderboardPillData> m_lastUsedData;
};

/// The list, with the player's own line kept in sight at its edges.
class LeaguesScrollRect : public PinnedPlayerScrollRect<LeaguesLeaderboardPill, LeaguesLeaderboardPillData> {
    CLASS(LeaguesScrollRect, PinnedPlayerScrollRect<LeaguesLeaderboardPill, LeaguesLeaderboardPillData>)

public:
    void SetupTooltip(LeaguesPlayerInfoTooltip* tooltip) { m_tooltip = tooltip; }
    Ptr<LeaguesPlayerInfoTooltip> tooltip() const { return m_tooltip; }

protected:
    void OnPillCreated(LeaguesLeaderboardPill* pill) override;
    Ptr<Button> PlayerPillButton(LeaguesLeaderboardPill& pill) override;

private:
    Ref<LeaguesPlayerInfoTooltip> m_tooltip;
};

/// The leaderboard of the player's league.
class LeaguesLeaderboardView : public Component {
    CLASS(LeaguesLeaderboardView, Component)

public:
    void Refresh();
    void ToggleLoading(bool on);
    static std::vector<ScrollRectItemData<LeaguesLeaderboardPillData>> Items(GVSeasonData& season);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

    Ref<LeaguesScrollRect> m_scrollList;
    Ref<LeaguesPlayerInfoTooltip> m_tooltip;
    Ref<SceneObject> m_loadingIcon;
    Ref<SceneObject> m_scrollGroup;
    std::vector<Ref<SceneObject>> m_pillTemplates;
    bool m_waitingForLeaderboard = false;
};

/// LEAGUES_REWARD: the season's result, its reward granted once, and the way back to the leagues.
class LeaguesRewardScreen : public IRewardScreen, public IBroadcastListener {
    CLASS(LeaguesRewardScreen, IRewardScreen)

public:
    enum class CustomStep { SEASON_RESULT = 5, NUM_STEPS = 6 };

    MenuScreen screenID() const override { return MenuScreen::LEAGUES_REWARD; }
    int numSteps() const override { return static_cast<int>(CustomStep::NUM_STEPS); }
    Ptr<ShowHideAnimator> GetStepScreen(int step) const override;
    void OnCollectRewardsButton();
    void OnContinueButton() override;
    void OnSwitchLeagueInfo();
    void RefreshLeagueInfo(const GVLeagueData* league);
    /// Turns the started flow into the celebration of a dragon revival chapter just completed: its number, the next
    /// one's, and a way back to the roster instead of the leagues. The league's texts come back at its end.
    void InitChapterCompleteUI(const KPX::ChapterData& chapter);
    /// Back to the league's texts and rings after a chapter.
    void ResetUI();
    static void ToggleObjects(const std::vector<Ref<SceneObject>>& objects, bool on);

    bool isDragonRevival() const { return m_isDragonRevival; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnStartFlow() override;
    int SelectNextStep() override;
    void OnLaunchNewStep(int prevStep, int newStep) override;

private:
    /// The player's place in the season's league, in the words of the language in use.
    void RefreshRank();
    void ShowChapter(const KPX::ChapterData& chapter);
    void RefreshChapterRank();
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    Ref<ShowHideAnimator> m_introScreen;
    Ref<ShowHideAnimator> m_resultScreen;
    Ref<ShowHideAnimator> m_rewardScreen;
    Ref<Localizer> m_leagueNameText;
    Ref<Text> m_rankText;
    Ref<Image> m_leagueIcon;
    std::vector<Ref<SceneObject>> m_resultTexts;  ///< promotion, demotion, no change
    /// What the collect button collects: the season's reward, named on the result before it is taken.
    Ref<MetagameRewardView> m_reward;

    // The chapter's celebration, found by name when it starts, and the league's looks to restore after it.
    bool m_isDragonRevival = false;
    Ref<Localizer> txtIntroResult;
    Ref<SceneObject> btnGetRewardObj;
    Ref<Localizer> txtRankInfo;
    Ref<Localizer> txtBtnConfirm;
    Ref<Localizer> txtResultPromotion;
    Ref<Localizer> txtResultNeutral;
    Ref<Localizer> txtResultDemotion;
    Ref<SceneObject> innerRingObj;
    Ref<SceneObject> ringObj;
    std::string m_introResultTid;
    std::string m_rankInfoTid;
    std::string m_btnConfirmTid;
    std::string m_promotionTid;
    std::string m_neutralTid;
    Vec2 m_innerRingSize;
    Vec2 m_ringSize;
    Vec3 m_innerRingPosition;
    Vec3 m_ringPosition;
    int m_chapterRankNumber = 0;
};

}  // namespace game
