#pragma once

#include "game/live/data/ComunicationErrorCodes.h"
#include "game/results/ResultsScreenController.h"

namespace game {

class GVSeasonData;
class LeagueIcon;
class Localizer;
class NumberTextAnimator;

/// A run's score against the player's best of the league's season.
class ResultsScreenStepLeagueScore : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepLeagueScore, ResultsScreenSequenceStep)

public:
    bool MustBeDisplayed() override;
    void OnShowNewHighScore();
    void DoSummary();

protected:
    void DoLaunch() override;

private:
    Ref<NumberTextAnimator> m_scoreText;
    Ref<Localizer> m_highScoreText;
    Ref<TweenSequence> m_newHighScoreAnim;
    bool m_newHighScore = true;
};

/// The league's leaderboard after the score went through.
class ResultsScreenStepLeagueLeaderboard : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepLeagueLeaderboard, ResultsScreenSequenceStep)

public:
    bool MustBeDisplayed() override;
    /// Waits for a tap, with the leaderboard in view.
    void OnHold();

protected:
    void DoInit() override;

private:
    Ref<LeagueIcon> m_leagueIcon;
};

/// Sends the run's score to the league, with a retry or a way out when that fails.
class ResultsScreenStepLeagueSync : public ResultsScreenStep {
    CLASS(ResultsScreenStepLeagueSync, ResultsScreenStep)

public:
    bool MustBeDisplayed() override;
    void SendScore();
    void OnLeagueScoreSent(ComunicationErrorCodes code);
    void InitErrorPanel(ComunicationErrorCodes error);
    void OnRetryButton();
    void OnDismissButton();
    bool hasBeenDismissed() const { return m_hasBeenDismissed; }

    /// The season runs, the player has the runs and the dragon for it.
    static bool LeagueCondition();

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    void OnFrame() override;

    Ref<ShowHideAnimator> m_busyPanel;
    Ref<ShowHideAnimator> m_errorPanel;
    Ref<Localizer> m_titleText;
    Ref<Localizer> m_messageText;
    bool m_updateEnabled = false;
    bool m_hasBeenDismissed = false;
};

}  // namespace game
