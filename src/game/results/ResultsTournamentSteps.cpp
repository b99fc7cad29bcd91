/*
 * Runs the parts of the results screen that depend on live events: a tournament run's coins, its
 * score or the notice that it did not count, the leaderboard, and the sending of the score. The
 * steps keep little state of their own and read the run's score and validity from the tournament
 * manager, and coin totals from the shared controller. Validity splits the flow, since the score
 * and leaderboard steps need a valid run and the notice an invalid one. The sync step also serves
 * quests, and its dismissed flag is read back by the leaderboard step.
 */
#include "game/results/ResultsTournamentSteps.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "game/app/GameSettings.h"
#include "game/app/SceneController.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/time/TimeUtils.h"
#include "game/hud/scoring/RewardManager.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/GVTournamentManager.h"
#include "game/live/events/Quests.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/motion/TweenSequence.h"
#include "game/ui/text/ComposedText.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/NumberTextAnimator.h"

namespace game {

DESCRIBE(ResultsScreenStepTournamentCoins, m_coinsText, m_coinsSpawnPoint, m_coinsCounter, m_pcCounter, OnCoinsTransfer)
DESCRIBE(ResultsScreenStepTournamentScore, m_scoreText, m_highScoreText, m_newHighScoreAnim, OnShowNewHighScore)
DESCRIBE(ResultsScreenStepTournamentInvalidRun, m_goalIcon, m_goalText, m_countdownText)
DESCRIBE(ResultsScreenStepTournamentLeaderboard, m_runScoreText, OnHold)
DESCRIBE(ResultsScreenStepTournamentSync, m_busyPanel, m_errorPanel, OnRetryButton, OnDismissButton)

namespace {

using enum ComunicationErrorCodes;

GVTournamentManager& Tournament() {
    return GVLiveDataManager::tournament();
}

void SetCounter(NumberTextAnimator* counter, int64_t value, bool animate) {
    // An unassigned counter is skipped, so callers pass their references without checking them.
    if (counter) counter->SetValue(value, animate);
}

void Show(ShowHideAnimator* panel, bool show, bool animate) {
    if (panel) panel->ForceSet(show, animate);
}

/// The server says that the event is gone: what the player did there no longer counts.
bool MeansEventGone(ComunicationErrorCodes code) {
    // The codes for an event that is merely over are left out, because the tournament and quest
    // handlers treat those differently.
    return code == EVENT_NOT_FOUND || code == EVENT_IS_NOT_VALID || code == EVENT_TTL_EXPIRED;
}

}  // namespace

// Coins

void ResultsScreenStepTournamentCoins::DoLaunch() {
    // The counter must take the old total before the run's coins are added to the controller. With
    // a total of 1000 and 250 coins earned, it starts at 1000, the controller moves to 1250, and
    // OnCoinsTransfer later animates up to that. Each launch adds the coins again.
    SetCounter(m_coinsCounter, controller().totalCoins(), false);
    SetCounter(m_pcCounter, controller().totalPc(), false);
    controller().setTotalCoins(controller().totalCoins() + controller().coins());
    if (m_coinsText) m_coinsText->SetValue(controller().coins(), true);
}

void ResultsScreenStepTournamentCoins::OnCoinsTransfer() {
    SetCounter(m_coinsCounter, controller().totalCoins(), true);
    // After a skip the counter still gets its value, but no trail is launched.
    if (m_skipped || !m_coinsSpawnPoint || !m_coinsCounter) return;
    const Ptr<Canvas> canvas = GetComponentInParents<Canvas>();
    const Vec3 lift{0.f, 0.f, -0.5f};
    m_coinsFX = ParticlesTrailFX::LoadAndLaunch(ParticlesTrailFX::COINS, canvas ? &canvas->transform() : nullptr,
                                                m_coinsSpawnPoint->position() + lift,
                                                m_coinsCounter->transform().position() + lift)
                    .get();
    // The trail lasts half as long as the count, so a count of 2 seconds gives a trail of 1
    // second.
    if (m_coinsFX) m_coinsFX->setTotalDuration(m_coinsCounter->duration() * 0.5f);
}

void ResultsScreenStepTournamentCoins::OnSkip() {
    // Jumps to the total that DoLaunch already raised, so a skip before the transfer still shows
    // the run's coins.
    SetCounter(m_coinsCounter, controller().totalCoins(), false);
    if (m_coinsFX) m_coinsFX->object().Destroy();
    m_coinsFX = nullptr;
}

// Score

bool ResultsScreenStepTournamentScore::MustBeDisplayed() {
    return Tournament().WasLastRunValid();
}

void ResultsScreenStepTournamentScore::DoInit() {
    // Every value shown during the count goes through the tournament's formatter, not just the
    // final one.
    if (m_scoreText) m_scoreText->setCustomTextSetter({this, &ResultsScreenStepTournamentScore::OnSetScoreText});
}

void ResultsScreenStepTournamentScore::OnSetScoreText(NumberTextAnimator* animator) {
    if (const Ptr<Text> text = animator->GetComponent<Text>())
        text->setText(Tournament().FormatScore(animator->currentValue()));
}

void ResultsScreenStepTournamentScore::DoLaunch() {
    if (m_scoreText) m_scoreText->SetValue(0, Tournament().GetRunScore());
    const bool record = Tournament().IsNewBestScore();
    if (m_highScoreText) {
        // The previous best is shown only when the run did not beat it. Its own text id is reused
        // as the template, with the formatted best score as the parameter.
        m_highScoreText->object().SetActive(!record);
        if (!record)
            m_highScoreText->Localize(m_highScoreText->tid(), {Tournament().FormatScore(Tournament().GetBestScore())});
    }
    if (m_newHighScoreAnim) m_newHighScoreAnim->object().SetActive(false);
}

void ResultsScreenStepTournamentScore::OnShowNewHighScore() {
    // Without a new best score the celebration stays hidden, as DoLaunch left it.
    if (!Tournament().IsNewBestScore() || !m_newHighScoreAnim) return;
    m_newHighScoreAnim->object().SetActive(true);
    m_newHighScoreAnim->Launch();
}

// Invalid run

bool ResultsScreenStepTournamentInvalidRun::MustBeDisplayed() {
    // The exact opposite of the score step's condition, so a run gets one of the two steps and not
    // both.
    return !Tournament().WasLastRunValid();
}

void ResultsScreenStepTournamentInvalidRun::DoLaunch() {
    if (m_goalText) ComposedText::Show(*m_goalText, [] { return Tournament().GetDescription(); });
    if (m_goalIcon) {
        m_goalIcon->LoadIcon(Tournament().tournamentData().tournamentDef().m_goal.m_icon);
        m_goalIcon->object().SetActive(true);
    }
    // The text is filled at once, and the first refresh from OnFrame follows a second later.
    m_counter = 1.f;
    UpdateTimeRemaining();
}

void ResultsScreenStepTournamentInvalidRun::OnFrame() {
    // Unscaled time keeps the countdown moving even when game time is slowed or stopped.
    m_counter -= Time::UnscaledDelta();
    if (m_counter > 0.f) return;
    UpdateTimeRemaining();
    // The overshoot is dropped: at 0.01 left, a frame of 0.03 gives -0.02, and the wait restarts
    // at 1. The shown time does not drift, because each refresh reads the remaining time anew.
    m_counter = 1.f;
}

void ResultsScreenStepTournamentInvalidRun::UpdateTimeRemaining() {
    if (!m_countdownText) return;
    // An event that has already ended shows zero, not a negative time.
    const double seconds = std::max(0.0, Tournament().data().remainingTime().totalSeconds());
    m_countdownText->setText(TimeUtils::FormatTime(seconds, TimeUtils::EFormat::ABBREVIATIONS, 3));
}

// Leaderboard

bool ResultsScreenStepTournamentLeaderboard::MustBeDisplayed() {
    const Ptr<ResultsScreenStep> step = controller().GetStep(ResultsStep::TOURNAMENT_SYNC);
    // If the sync step is absent or of another type the cast gives null, which counts as not
    // dismissed, and validity alone decides.
    if (const auto* sync = dynamic_cast<ResultsScreenStepTournamentSync*>(step.get()); sync && sync->hasBeenDismissed())
        return false;
    return Tournament().WasLastRunValid();
}

void ResultsScreenStepTournamentLeaderboard::OnHold() {
    PauseSequence();
    ShowTapToContinue(true);
}

void ResultsScreenStepTournamentLeaderboard::DoInit() {
    if (m_runScoreText) m_runScoreText->setText(Tournament().FormatScore(Tournament().GetRunScore()));
}

// Sync

void ResultsScreenStepTournamentSync::DoInit() {
    m_tournament = nullptr;
    m_quest = nullptr;
    // At most one manager is set, and the rest of the step branches on which one it is. In any
    // other scene mode both stay null and the step is not displayed.
    if (SceneController::mode() == SceneMode::DEFAULT) m_quest = &GVLiveDataManager::quest();
    if (SceneController::mode() == SceneMode::TOURNAMENT) m_tournament = &Tournament();
    // Must follow the choice of manager, since Listen subscribes only for the one that is set.
    Listen(true);
    Show(m_busyPanel, false, false);
    Show(m_errorPanel, false, false);
    m_hasBeenDismissed = false;
}

bool ResultsScreenStepTournamentSync::MustBeDisplayed() {
    const int played = UsersManager::currentUser()->gamesPlayed();
    if (m_quest) {
        // With a threshold of 3, quests need 4 games played, while the tournament check below
        // needs 3. A quest must also be running, active and unexpired, and the run must have
        // scored.
        return played - 1 >= GameSettings::ENABLE_QUESTS_AT_RUN() && m_quest->EventExists() && m_quest->IsRunning() &&
               m_quest->isActive() && m_quest->data().remainingTime().totalSeconds() > 0 && m_quest->GetRunScore() > 0;
    }
    return m_tournament && played >= GameSettings::ENABLE_TOURNAMENTS_AT_RUN();
}

void ResultsScreenStepTournamentSync::DoLaunch() {
    if (m_tournament) {
        // A run that broke the tournament's rules earns and sends nothing.
        if (!m_tournament->WasLastRunValid()) return OnFinished.Invoke();
        // Rewards are applied and a save requested here, not in SendScore, so that a retry sends
        // the score again without paying twice.
        RewardManager::ApplyEndOfGameRewards(controller().multipliedCoinsExtra());
        PersistenceFacade::instance()->Save_Request(true);
    }
    SendScore();
}

void ResultsScreenStepTournamentSync::SendScore() {
    Show(m_errorPanel, false, true);
    Show(m_busyPanel, true, true);
    if (m_quest) m_quest->Contribute(static_cast<float>(m_quest->GetRunScore()), 1.f, false, false);
    if (m_tournament) m_tournament->SendScore(static_cast<int>(m_tournament->GetRunScore()));
}

void ResultsScreenStepTournamentSync::OnTournamentScoreSent(ComunicationErrorCodes code) {
    if (!m_tournament) return;
    Show(m_busyPanel, false, true);
    // A tournament that is over is closed like one that is gone, and the step finishes without
    // offering a retry.
    if (MeansEventGone(code) || code == TOURNAMENT_IS_OVER) {
        m_tournament->ForceFinishByError();
        return OnFinished.Invoke();
    }
    if (code == NO_ERROR) return OnFinished.Invoke();
    // Any other failure leaves the step unfinished until the player retries or dismisses.
    Show(m_errorPanel, true, true);
}

void ResultsScreenStepTournamentSync::OnQuestScoreSent(ComunicationErrorCodes code) {
    if (!m_quest) return;
    Show(m_busyPanel, false, true);
    if (MeansEventGone(code)) {
        m_quest->ForceFinishByError();
        return OnFinished.Invoke();
    }
    if (code == QUEST_IS_OVER) {
        // Unlike a quest that is gone, one that is over is not forced to finish: its definition is
        // requested again.
        m_quest->RequestDefinition(true);
        return OnFinished.Invoke();
    }
    if (code == NO_ERROR) return OnFinished.Invoke();
    Show(m_errorPanel, true, true);
}

void ResultsScreenStepTournamentSync::OnRetryButton() {
    SendScore();
}

void ResultsScreenStepTournamentSync::OnDismissButton() {
    // Set before OnFinished, because the leaderboard step reads it when deciding whether to
    // appear.
    m_hasBeenDismissed = true;
    Show(m_errorPanel, false, true);
    OnFinished.Invoke();
}

void ResultsScreenStepTournamentSync::Listen(bool listen) {
    const Callback<ComunicationErrorCodes> tournament{this, &ResultsScreenStepTournamentSync::OnTournamentScoreSent};
    const Callback<ComunicationErrorCodes> quest{this, &ResultsScreenStepTournamentSync::OnQuestScoreSent};
    // Both listeners are removed first, whichever mode is active, so calling this again does not
    // register a handler twice.
    Messenger::RemoveListener<MessengerEvents::TOURNAMENT_SCORE_SENT>(tournament);
    Messenger::RemoveListener<MessengerEvents::QUEST_SCORE_SENT>(quest);
    if (!listen) return;
    if (m_tournament) Messenger::AddListener<MessengerEvents::TOURNAMENT_SCORE_SENT>(tournament);
    if (m_quest) Messenger::AddListener<MessengerEvents::QUEST_SCORE_SENT>(quest);
}

void ResultsScreenStepTournamentSync::OnDestroy() {
    // Otherwise the messenger would keep callbacks bound to a destroyed step.
    Listen(false);
}

}  // namespace game
