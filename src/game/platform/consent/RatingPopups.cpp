/*
 * Leads the player from "do you like the game" to a store rating or to feedback, and separately
 * offers a survey. Each answer closes its popup first, then opens the next step or records the
 * outcome in the player's preferences and analytics. The rating and feedback popups share one
 * check flag, whereas the survey has its own. These popups only write the flags and dates; they do
 * not decide here when to appear.
 */
#include "game/platform/consent/RatingPopups.h"

#include "engine/base/Strings.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/analytics/TrackingPersistenceSystem.h"
#include "game/app/GameSettings.h"
#include "game/core/framework/MiscUtils.h"
#include "game/core/values/Prefs.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

constexpr int LATER_BEFORE_A_YEAR = 2;  // times the player may put the rating off by two days
constexpr float SURVEY_DELAY = 0.15f;   // real seconds before the browser opens

void Close(Component& popup) {
    // A popup object without a controller is left open, and the rest of the answer still runs.
    if (const Ptr<PopupController> controller = popup.GetComponent<PopupController>()) controller->Close(true);
}

void Rated(ERateThisAppResult result) {
    GVTrackingManager::Instance()->Notify_RateThisApp(result);
}

void Surveyed(EPopupSurveyAction action) {
    GVTrackingManager::Instance()->Notify_PopupSurveyShown(action);
}

}  // namespace

DESCRIBE(PopupAskLikeGame, OnYes, OnNo)
DESCRIBE(PopupAskRateUs, OnYes, OnLater, OnNeverAskAgain)
DESCRIBE(PopupAskFeedback, OnYes, OnNeverAskAgain)
DESCRIBE(PopupAskSurvey, m_surveyUrl, OnYes, OnNo, OnLater)

void PopupAskLikeGame::OnYes() {
    Close(*this);
    PopupManager::OpenPopupInstant(PopupAskRateUs::PATH);
}

void PopupAskLikeGame::OnNo() {
    Close(*this);
    PopupManager::OpenPopupInstant(PopupAskFeedback::PATH);
}

void PopupAskRateUs::OnYes() {
    Close(*this);
    DeviceUtilsManager::SharedInstance()->OpenMarketForRating("", false);
    Rated(ERateThisAppResult::Yes);
    // Clearing the flag marks the question as settled. `OnLater` leaves it alone and sets a date
    // instead.
    Prefs::SetBoolPlayer(KEY_CHECK, false);
}

void PopupAskRateUs::OnLater() {
    Close(*this);
    const int later = Prefs::GetIntPlayer(KEY_LATER) + 1;
    const DateTime now = DateTime::Now();
    // `later` already includes this tap. Starting from 0, the first and second taps give 1 and 2,
    // so two days each; the third gives 3, which is over 2, so a year. The counter is not reset
    // here, so later taps also give a year.
    Prefs::SetDateTimePlayer(KEY_FUTURE_DATE, later > LATER_BEFORE_A_YEAR ? now.AddYears(1) : now.AddDays(2));
    Rated(ERateThisAppResult::Later);
    Prefs::SetIntPlayer(KEY_LATER, later);
}

void PopupAskRateUs::OnNeverAskAgain() {
    Close(*this);
    Rated(ERateThisAppResult::No);
    Prefs::SetBoolPlayer(KEY_CHECK, false);
}

void PopupAskFeedback::OnYes() {
    Close(*this);
    // A player who would rather write is no rating.
    Rated(ERateThisAppResult::No);
    // This is the rating popup's key, so choosing feedback settles the rating question as well.
    Prefs::SetBoolPlayer(PopupAskRateUs::KEY_CHECK, false);
    MiscUtils::SendFeedbackEmail();
}

void PopupAskFeedback::OnNeverAskAgain() {
    Close(*this);
    Rated(ERateThisAppResult::No);
    Prefs::SetBoolPlayer(PopupAskRateUs::KEY_CHECK, false);
}

void PopupAskSurvey::OnEnable() {
    const auto& counters = GVTrackingManager::Instance()->trackingPersistenceSystem();
    // Recorded whenever the popup is enabled, whatever the player answers, with 0 when there are
    // no session counters.
    Prefs::SetIntPlayer(KEY_LAST_SESSION, counters ? static_cast<int>(counters->SessionCount()) : 0);
}

std::string PopupAskSurvey::SurveyUrl() const {
    return Strings::Replace(m_surveyUrl, USER_ID_PLACEHOLDER, GVTrackingManager::Instance()->GetVXAProfileID());
}

void PopupAskSurvey::OnYes() {
    Close(*this);
    Prefs::SetBoolPlayer(KEY_CHECK, false);
    Surveyed(EPopupSurveyAction::Yes);
    GameSettings::OpenUrl(SurveyUrl(), SURVEY_DELAY);
}

void PopupAskSurvey::OnNo() {
    Close(*this);
    Prefs::SetBoolPlayer(KEY_CHECK, false);
    Surveyed(EPopupSurveyAction::No);
}

// Leaves the check flag as it is, so the session number stored by `OnEnable` is the only trace in
// the preferences.
void PopupAskSurvey::OnLater() {
    Close(*this);
    Surveyed(EPopupSurveyAction::Later);
}

}  // namespace game
