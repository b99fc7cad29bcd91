#include "game/results/ResultsLeagueSteps.h"

#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "game/app/GameSettings.h"
#include "game/core/text/StringUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/leagues/GVLeagueController.h"
#include "game/live/leagues/GVLeagueData.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/net/GameServerManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/motion/TweenSequence.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/text/NumberTextAnimator.h"

namespace game {

DESCRIBE(ResultsScreenStepLeagueScore, m_scoreText, m_highScoreText, m_newHighScoreAnim, OnShowNewHighScore, DoSummary)
DESCRIBE(ResultsScreenStepLeagueLeaderboard, m_leagueIcon, OnHold)
DESCRIBE(ResultsScreenStepLeagueSync, m_busyPanel, m_errorPanel, m_titleText, m_messageText, OnRetryButton,
         OnDismissButton)

namespace {

using enum ComunicationErrorCodes;

GVSeasonData& Season() {
    return GVLiveDataManager::league().season();
}

void Show(ShowHideAnimator* panel, bool show, bool animate) {
    if (panel) panel->ForceSet(show, animate);
}

}  // namespace

bool ResultsScreenStepLeagueSync::LeagueCondition() {
    const auto dragon = DragonManager::CurrentDragon();
    return Season().IsRunning() &&
           UsersManager::currentUser()->gamesPlayed() >= GameSettings::ENABLE_LEAGUES_AT_RUN() && dragon &&
           dragon->tier() >= GVLiveDataManager::league().GetMinimumTierToShowLeagues();
}

// Score

bool ResultsScreenStepLeagueScore::MustBeDisplayed() {
    return ResultsScreenStepLeagueSync::LeagueCondition();
}

void ResultsScreenStepLeagueScore::DoLaunch() {
    const int64_t score = controller().score();
    if (m_scoreText) m_scoreText->SetValue(0, score);
    const Ptr<GVLeagueData> league = Season().currentLeague();
    const int64_t best = league ? league->leaderboard().playerScore() : 0;
    m_newHighScore = best < score && Season().IsRunning();
    if (m_highScoreText) {
        const bool hide = m_newHighScore || !Season().IsRunning();
        m_highScoreText->object().SetActive(!hide);
        if (!hide) m_highScoreText->Localize(m_highScoreText->tid(), {StringUtils::FormatNumber(best)});
    }
    if (m_newHighScoreAnim) m_newHighScoreAnim->object().SetActive(false);
}

void ResultsScreenStepLeagueScore::OnShowNewHighScore() {
    if (!m_newHighScore || !m_newHighScoreAnim) return;
    m_newHighScoreAnim->object().SetActive(true);
    m_newHighScoreAnim->Launch();
}

void ResultsScreenStepLeagueScore::DoSummary() {
    if (controller().summary()) controller().summary()->ShowScore(controller().score());
}

// Leaderboard

bool ResultsScreenStepLeagueLeaderboard::MustBeDisplayed() {
    const auto* sync = dynamic_cast<ResultsScreenStepLeagueSync*>(controller().GetStep(ResultsStep::LEAGUE_SYNC).get());
    if (sync && sync->hasBeenDismissed()) return false;
    return ResultsScreenStepLeagueSync::LeagueCondition();
}

void ResultsScreenStepLeagueLeaderboard::DoInit() {
    if (const Ptr<GVLeagueData> league = Season().currentLeague(); league && m_leagueIcon)
        m_leagueIcon->Init(league->tidName(), league->icon());
}

void ResultsScreenStepLeagueLeaderboard::OnHold() {
    PauseSequence();
    ShowTapToContinue(true);
}

// Sync

void ResultsScreenStepLeagueSync::DoInit() {
    Show(m_busyPanel, false, false);
    Show(m_errorPanel, false, false);
    m_updateEnabled = false;
    m_hasBeenDismissed = false;
}

bool ResultsScreenStepLeagueSync::MustBeDisplayed() {
    return LeagueCondition();
}

void ResultsScreenStepLeagueSync::DoLaunch() {
    SendScore();
}

void ResultsScreenStepLeagueSync::SendScore() {
    Show(m_errorPanel, false, true);
    Show(m_busyPanel, true, true);
    Season().SetScore(controller().score(), true);
    m_updateEnabled = true;
}

void ResultsScreenStepLeagueSync::OnFrame() {
    if (!m_updateEnabled) return;
    const GVLiveData::State state = Season().scoreDataState();
    if (state != GVLiveData::State::VALID && state != GVLiveData::State::ERROR) return;
    m_updateEnabled = false;
    OnLeagueScoreSent(Season().scoreDataError());
}

void ResultsScreenStepLeagueSync::OnLeagueScoreSent(ComunicationErrorCodes) {
    Show(m_busyPanel, false, true);
    if (Season().scoreDataState() == GVLiveData::State::VALID) return OnFinished.Invoke();
    const ComunicationErrorCodes error = Season().scoreDataError();
    if (error == OTHER_ERROR || error == LDATA_NOT_FOUND || error == SEASON_NOT_FOUND) {
        GVLiveDataManager::instance()->RequestMyLiveData(false);
        return OnDismissButton();
    }
    if (error == LEAGUEDEF_NOT_FOUND || error == USER_LEAGUE_NOT_FOUND || error == SEASON_IS_NOT_ACTIVE) {
        GVLiveDataManager::instance()->ForceRequestLeagues(false);
        return OnDismissButton();
    }
    InitErrorPanel(error);
    Show(m_errorPanel, true, true);
}

void ResultsScreenStepLeagueSync::InitErrorPanel(ComunicationErrorCodes error) {
    const bool offline =
        Device::reachability() == Reachability::None || !GameServerManager::SharedInstance()->IsLoggedIn();
    if (error == NET_ERROR || offline) {
        if (m_titleText) m_titleText->Localize("TID_LEAGUES_OFFLINE_TITLE");
        if (m_messageText) m_messageText->Localize("TID_LEAGUES_OFFLINE_MESSAGE");
        return;
    }
    if (m_titleText) m_titleText->Localize("TID_EVENT_RESULTS_UNKNOWN_ERROR");
    if (m_messageText) m_messageText->Localize("TID_REWARD_AMOUNT", {std::to_string(ErrorCodeEnumToInt(error)), ""});
}

void ResultsScreenStepLeagueSync::OnRetryButton() {
    SendScore();
}

void ResultsScreenStepLeagueSync::OnDismissButton() {
    m_hasBeenDismissed = true;
    Show(m_errorPanel, false, true);
    OnFinished.Invoke();
}

}  // namespace game
