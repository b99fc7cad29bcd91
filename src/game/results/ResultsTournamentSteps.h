#pragma once

#include "game/live/data/ComunicationErrorCodes.h"
#include "game/results/ResultsScreenController.h"

namespace engine {
class Text;
}

namespace game {

class BaseIcon;
class BaseQuestManager;
class GVTournamentManager;
class Localizer;
class NumberTextAnimator;
class ParticlesTrailFX;

/// A tournament run's coins: it has no survival bonus.
class ResultsScreenStepTournamentCoins : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepTournamentCoins, ResultsScreenSequenceStep)

public:
    void OnCoinsTransfer();
    void OnSkip() override;

protected:
    void DoLaunch() override;

private:
    Ref<NumberTextAnimator> m_coinsText;
    Ref<Transform> m_coinsSpawnPoint;
    Ref<NumberTextAnimator> m_coinsCounter;
    Ref<NumberTextAnimator> m_pcCounter;
    Ref<ParticlesTrailFX> m_coinsFX;
};

/// A valid tournament run's score, against the best so far, in the tournament's own units.
class ResultsScreenStepTournamentScore : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepTournamentScore, ResultsScreenSequenceStep)

public:
    bool MustBeDisplayed() override;
    void OnShowNewHighScore();
    void OnSetScoreText(NumberTextAnimator* animator);

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    Ref<NumberTextAnimator> m_scoreText;
    Ref<Localizer> m_highScoreText;
    Ref<TweenSequence> m_newHighScoreAnim;
};

/// Why a tournament run did not count, and the time left to try again.
class ResultsScreenStepTournamentInvalidRun : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepTournamentInvalidRun, ResultsScreenSequenceStep)

public:
    bool MustBeDisplayed() override;
    void UpdateTimeRemaining();

protected:
    void DoLaunch() override;

private:
    void OnFrame() override;

    Ref<BaseIcon> m_goalIcon;
    Ref<Text> m_goalText;
    Ref<Text> m_countdownText;
    float m_counter = 1.f;  // seconds to the next refresh
};

/// The tournament's leaderboard, after the score went through.
class ResultsScreenStepTournamentLeaderboard : public ResultsScreenSequenceStep {
    CLASS(ResultsScreenStepTournamentLeaderboard, ResultsScreenSequenceStep)

public:
    bool MustBeDisplayed() override;
    /// Waits for a tap, with the leaderboard in view.
    void OnHold();

protected:
    void DoInit() override;

private:
    Ref<Text> m_runScoreText;
};

/// Sends the run to the live events: a tournament run's score, with its rewards applied first, or a normal run's
/// contribution to the quest. On a failure the player tries again or gives up.
class ResultsScreenStepTournamentSync : public ResultsScreenStep {
    CLASS(ResultsScreenStepTournamentSync, ResultsScreenStep)

public:
    bool MustBeDisplayed() override;
    void SendScore();
    void OnRetryButton();
    void OnDismissButton();

    bool hasBeenDismissed() const { return m_hasBeenDismissed; }

protected:
    void DoInit() override;
    void DoLaunch() override;

private:
    void OnDestroy() override;
    void OnTournamentScoreSent(ComunicationErrorCodes code);
    void OnQuestScoreSent(ComunicationErrorCodes code);
    void Listen(bool listen);

    Ref<ShowHideAnimator> m_busyPanel;
    Ref<ShowHideAnimator> m_errorPanel;
    bool m_hasBeenDismissed = false;
    GVTournamentManager* m_tournament = nullptr;
    BaseQuestManager* m_quest = nullptr;
};

}  // namespace game
