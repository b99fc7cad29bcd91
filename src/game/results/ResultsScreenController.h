#pragma once

#include "engine/base/Color.h"
#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class NumberTextAnimator;
class ResultsScreenController;
class ResultsSceneSetup;
class ShowHideAnimator;
class TweenSequence;

/// The steps of the results, by the slot that each fills in the controller's table.
enum class ResultsStep {
    INIT,
    INTRO,
    SCORE,
    REWARDS,
    COLLECTIBLES,
    MISSIONS,
    XP,
    TRACKING,
    APPLY_REWARDS,
    SKIN_UNLOCKED,
    DRAGON_UNLOCKED,
    GLOBAL_EVENT_CONTRIBUTION,
    GLOBAL_EVENT_NO_CONTRIBUTION,
    TOURNAMENT_COINS,
    TOURNAMENT_SCORE,
    TOURNAMENT_LEADERBOARD,
    TOURNAMENT_INVALID_RUN,
    TOURNAMENT_SYNC,
    LEAGUE_SCORE,
    LEAGUE_LEADERBOARD,
    LEAGUE_SYNC,
    PAUSE,
    CLUSTERING,
    SOLO_QUEST,
    COUNT,
};

/// One part of the results. It says whether it has something to show when the flow reaches it, and hands on with
/// `OnFinished`.
class ResultsScreenStep : public Component {
    CLASS(ResultsScreenStep, Component)

public:
    virtual void Init(ResultsScreenController* controller, ResultsStep stepID);
    virtual void Launch();
    virtual void ShowSummary();
    virtual void HideSummary();
    virtual bool MustBeDisplayed() { return true; }

    BoundEvent<> OnFinished;

protected:
    virtual void DoInit() {}
    virtual void DoLaunch() {}
    ResultsScreenController& controller() const { return *m_controller; }

    bool m_darkScreen = false;
    Color m_darkScreenColor{0.f, 0.f, 0.f, 0.5f};
    Ref<ResultsScreenController> m_controller;
    ResultsStep m_stepID = ResultsStep::INIT;
};

/// A step that plays a timeline, which a tap may skip.
class ResultsScreenSequenceStep : public ResultsScreenStep {
    CLASS(ResultsScreenSequenceStep, ResultsScreenStep)

public:
    void Init(ResultsScreenController* controller, ResultsStep stepID) override;
    void Launch() override;
    virtual void OnSkip() {}
    virtual void OnContinue() {}
    virtual void OnSequenceFinished();
    void OnTapToContinue();

protected:
    void ShowTapToContinue(bool animate);
    void PauseSequence();
    void PlaySequence();

    bool m_skipAllowed = true;
    Ref<ShowHideAnimator> m_tapToContinue;
    Ref<TweenSequence> m_sequence;
    bool m_skipped = false;
};

/// Adds the run's coins and bonuses to the profile, and processes the missions, collectibles and skins.
class ResultsScreenStepApplyRewards : public ResultsScreenStep {
    CLASS(ResultsScreenStepApplyRewards, ResultsScreenStep)

protected:
    void DoLaunch() override;
};

/// Counts the run.
class ResultsScreenStepTracking : public ResultsScreenStep {
    CLASS(ResultsScreenStepTracking, ResultsScreenStep)

protected:
    void DoLaunch() override;
};

/// Asks for the player's offer cluster at the run that the settings name.
class ResultsScreenStepClustering : public ResultsScreenStep {
    CLASS(ResultsScreenStepClustering, ResultsScreenStep)

public:
    bool MustBeDisplayed() override;

protected:
    void DoLaunch() override;
};

/// The bar that sums the run up as the steps fill it in.
class ResultsScreenSummary : public Component {
    CLASS(ResultsScreenSummary, Component)

public:
    void InitSummary();
    void ShowElement(ShowHideAnimator* element, bool animate);
    void ShowTime(float seconds, bool animate);
    void ShowScore(int64_t score);
    void ShowCoins(int64_t coins, bool bonusApplied);
    void ShowGoldenFragments(int64_t amount);
    void ShowCollectibles(int chests, bool egg);
    void ShowMissions(int missions);
    void SetChests(int collectedChests);
    void SetEgg(int collectedEggs);

private:
    void OnCreate() override;

    Ref<Text> m_timeText;
    Ref<Text> m_scoreText;
    Ref<Text> m_coinsText;
    Ref<Text> m_goldenFragmentsText;
    Ref<Text> m_chestsText;
    Ref<Text> m_eggsText;
    Ref<Text> m_missionsText;
    Ref<Image> m_chestsIcon;
    Ref<Image> m_eggsIcon;
    Ref<ShowHideAnimator> m_timeAnim;
    Ref<ShowHideAnimator> m_scoreAnim;
    Ref<ShowHideAnimator> m_coinsAnim;
    Ref<ShowHideAnimator> m_goldenFragmentsAnim;
    Ref<ShowHideAnimator> m_collectiblesAnim;
    Ref<ShowHideAnimator> m_missionsAnim;
    Color m_coinsBonusColor = Color::green;
    Color m_coinsDefaultColor = Color::white;
    /// Kept clear of a notch once, however often the summary starts over.
    bool m_notchFitted = false;
};

/// Runs the results as a row of steps chosen for the run, then returns to the menu.
class ResultsScreenController : public Component {
    CLASS(ResultsScreenController, Component)

public:
    using Step = ResultsStep;
    static constexpr std::string_view NAME = "SC_ResultsScreen";

    void StartFlow(ResultsSceneSetup* scene);
    /// After the guided second and third runs, the lent dragon goes back: the player's own is current again and the
    /// classic dragon loses the skin it was lent, unless the player has been given it.
    static void Round2End();
    static void Round3End();
    /// None for an empty slot.
    Ptr<ResultsScreenStep> GetStep(Step step) const;
    int CheckNextStep() { return CheckNextStep(m_stepIdx); }
    /// The index in the active order of the next step to show, or the order's length.
    int CheckNextStep(int stepIdx);
    void LaunchNextStep();
    void OnStepFinished();
    void GoToMenu();

    // What the steps read of the run.
    int64_t score() const;
    int64_t coins() const;
    int survivalBonus() const;
    float time() const;
    int64_t highScore() const;
    bool isHighScore() const;

    Ptr<ResultsScreenSummary> summary() const { return m_summary; }
    Ptr<ResultsSceneSetup> scene() const { return m_scene; }
    bool eggFound() const { return m_eggFound; }
    int64_t multipliedCoinsExtra() const { return m_multipliedCoinsExtra; }
    void setMultipliedCoinsExtra(int64_t coins) { m_multipliedCoinsExtra = coins; }
    int64_t totalCoins() const { return m_totalCoins; }
    void setTotalCoins(int64_t coins) { m_totalCoins = coins; }
    int64_t totalPc() const { return m_totalPc; }
    void setTotalPc(int64_t pc) { m_totalPc = pc; }
    int64_t totalGf() const { return m_totalGf; }
    void setTotalGf(int64_t gf) { m_totalGf = gf; }
    const std::vector<Step>& activeSequence() const { return m_activeSequence; }
    int stepIdx() const { return m_stepIdx; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<ResultsScreenSummary> m_summary;
    /// The balances on show from the first step on, before any step counts them up.
    Ref<NumberTextAnimator> m_coinsCounter;
    Ref<NumberTextAnimator> m_pcCounter;
    std::map<Step, Ref<ResultsScreenStep>> m_steps;
    std::vector<Step> m_tournamentStepsSequence;
    std::vector<Step> m_defaultStepsSequence;
    std::vector<Step> m_specialDragonStepsSequence;
    Ref<ResultsSceneSetup> m_scene;
    int m_stepIdx = -1;
    std::vector<Step> m_activeSequence;
    int64_t m_multipliedCoinsExtra = 0;
    bool m_eggFound = false;
    int64_t m_totalCoins = 0;
    int64_t m_totalPc = 0;
    int64_t m_totalGf = 0;
};

}  // namespace game
