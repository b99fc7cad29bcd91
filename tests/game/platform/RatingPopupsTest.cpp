/*
 * Drives the rating, feedback and survey popups through their button handlers and checks what each
 * answer leaves behind: another popup, a player preference or an opened link. A popup is opened
 * straight from its PATH, its handler is called, and RunFor lets the consequences happen before
 * anything is read. Putting a question off leaves its KEY_CHECK true, while a final answer turns
 * it false.
 */
#include "engine/device/Device.h"
#include "game/core/values/Prefs.h"
#include "game/platform/consent/RatingPopups.h"
#include "game/profile/SaveFixture.h"

namespace game {
namespace {

class RatingPopups : public SaveFixture {
protected:
    template <class T>
    static Ptr<T> Open() {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(T::PATH);
        return popup ? popup->GetComponent<T>() : nullptr;
    }
    static bool IsOpen(std::string_view path) { return PopupManager::GetOpenPopup(path); }
};

TEST_F(RatingPopups, LikingTheGameLeadsToTheRatingAndNotLikingItToTheFeedback) {
    Open<PopupAskLikeGame>()->OnYes();
    RunFor(1);
    EXPECT_TRUE(IsOpen(PopupAskRateUs::PATH));
    PopupManager::Clear(false);
    RunFrames();
    Open<PopupAskLikeGame>()->OnNo();
    RunFor(1);
    EXPECT_TRUE(IsOpen(PopupAskFeedback::PATH));
    EXPECT_FALSE(IsOpen(PopupAskLikeGame::PATH));
}

TEST_F(RatingPopups, PuttingTheRatingOffWaitsTwoDaysTwiceAndThenAYear) {
    Prefs::SetBoolPlayer(PopupAskRateUs::KEY_CHECK, true);
    const DateTime now = DateTime::Now();
    // Each wait is measured from the one `now` taken before the loop, so the rounds give about 2,
    // 2 and 365 days; a running total would give 4 in the second round, outside the 1.1 day
    // tolerance.
    for (const double days : {2.0, 2.0, 365.0}) {
        Open<PopupAskRateUs>()->OnLater();
        RunFor(1);
        const double waited = (Prefs::GetDateTimePlayer(PopupAskRateUs::KEY_FUTURE_DATE) - now).totalDays();
        EXPECT_NEAR(waited, days, 1.1) << days;
    }
    EXPECT_EQ(Prefs::GetIntPlayer(PopupAskRateUs::KEY_LATER), 3);
    EXPECT_TRUE(Prefs::GetBoolPlayer(PopupAskRateUs::KEY_CHECK));
}

TEST_F(RatingPopups, RatingWritingOrRefusingEndsTheQuestions) {
    for (int choice = 0; choice < 3; ++choice) {
        // The round before left this false, so without setting it again the later rounds would
        // pass even if their answer wrote nothing.
        Prefs::SetBoolPlayer(PopupAskRateUs::KEY_CHECK, true);
        if (choice == 0) Open<PopupAskRateUs>()->OnYes();
        if (choice == 1) Open<PopupAskFeedback>()->OnYes();
        if (choice == 2) Open<PopupAskFeedback>()->OnNeverAskAgain();
        RunFor(1);
        EXPECT_FALSE(Prefs::GetBoolPlayer(PopupAskRateUs::KEY_CHECK, true)) << choice;
    }
}

TEST_F(RatingPopups, TheSurveyOpensItsAddressForThisPlayerAndRemembersItsAnswer) {
    const Ptr<PopupAskSurvey> survey = Open<PopupAskSurvey>();
    EXPECT_EQ(survey->SurveyUrl().find(PopupAskSurvey::USER_ID_PLACEHOLDER), std::string::npos);
    Prefs::SetBoolPlayer(PopupAskSurvey::KEY_CHECK, true);
    survey->OnLater();
    RunFor(1);
    EXPECT_TRUE(Prefs::GetBoolPlayer(PopupAskSurvey::KEY_CHECK));
    const Ptr<PopupAskSurvey> again = Open<PopupAskSurvey>();
    const std::string address = again->SurveyUrl();
    again->OnYes();
    RunFor(1);
    EXPECT_FALSE(Prefs::GetBoolPlayer(PopupAskSurvey::KEY_CHECK, true));
    EXPECT_EQ(Device::LastLink(), address);
    EXPECT_TRUE(address.starts_with("https://"));
}

}  // namespace
}  // namespace game
