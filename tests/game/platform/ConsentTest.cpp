/*
 * Checks how the consent manager learns a country's rules, decides which restrictions and popups
 * apply, and keeps the server informed of the player's consents. The fixture is itself the
 * manager's listener and gathers what it hears in one string, which AskCountry hands back and
 * clears. Faults set on the backend replace the answers of one address at a time, by status or by
 * body. Time is driven by the tests, so retries and late replies are checked by running for set
 * numbers of seconds.
 */
#include "engine/http/Http.h"
#include "game/GameFixture.h"
#include "game/platform/consent/GDPRManager.h"

namespace game {
namespace {

using enum standin::Backend::Fault::Kind;

class Consent : public GameFixture, public GDPRListenerBase {
protected:
    Consent() { Launch(); }

    static GDPRManager& consent() { return *GDPRManager::SharedInstance(); }

    // The constructor calls this, and a test has to call it again after RestartEngine, so that the
    // manager is initialised and the fixture is listening to it.
    void Launch() {
        TickServerClients();
        RunFrames();
        consent().Initialise(true);
        consent().AddListener(this);
    }

    /// With no body, the built-in server's own answer.
    std::string AskCountry(std::string body = {}) {
        // A body is served with status 200 even when it is malformed, so a broken answer has to be
        // noticed from its content and not from its status.
        backend().SetFault({.kind = body.empty() ? None : Status, .only = "/gdpr/", .status = 200, .body = body});
        consent().RequestCountryAndAge();
        RunFrames(5);
        // Takes the text and clears it, so that each call returns only the notices of its own
        // request.
        return std::exchange(m_heard, "");
    }

    void onGDPRInfoReceivedFromServer(const std::string& country, int age, bool required) override {
        // Appended and not assigned, so that a second notice for the same request would lengthen
        // the text and fail the comparison.
        m_heard += fmt::format("{} {} {}", country, age, required);
    }
    void onGDPRInfoResponseError(int code) override { m_heard += fmt::format("error {}", code); }

    std::string m_heard;
};

TEST_F(Consent, TheCountrysRulesComeFromTheServerAndAreRemembered) {
    // The built-in server names CN with a limit of -1 and no consent required, so neither
    // restriction applies.
    EXPECT_EQ(AskCountry(), "CN -1 false");
    EXPECT_FALSE(consent().IsAgeRestrictionEnabled() || consent().IsConsentRestrictionEnabled());
    EXPECT_EQ(AskCountry(R"({"childAt": 16, "consentRequired": true, "inCountry": "DE"})"), "DE 16 true");
    // The JSON is cut short, so it is reported as an error although the status is 200. The rules
    // for DE stay in force, and the checks after the restart build on them.
    EXPECT_EQ(AskCountry(R"({"childAt": 1)"), "error 200");
    consent().SetUserAge(17);

    RestartEngine();
    Launch();
    // After the restart consent is still required and unanswered, so its popup is due. The stored
    // age of 17 meets the limit of 16, so the age is not asked.
    EXPECT_TRUE(consent().IsConsentPopupNeededToBeShown());
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown());
    // The limit goes from 16 to 18, above the stored 17. Reading the answer uses it up, so the
    // same call returns false the second time.
    AskCountry(R"({"childAt": 18})");
    EXPECT_TRUE(consent().IsAgePopupNeededToBeShown());
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown());
}

TEST_F(Consent, TheServerEndsUpWithTheLatestConsents) {
    // Given before any login and before the restart, so they must be stored to reach the server at
    // all.
    consent().SetUserConsentGiven(true, true);
    RestartEngine();
    Launch();
    backend().SetFault({.kind = Status, .only = "/privacy/", .status = 500});
    LogInToServer();
    // Four seconds is less than the wait before a retry, so the refused request is counted once.
    RunFor(4);
    EXPECT_EQ(backend().CountRequests("tracking=1&marketing=1"), 1);

    backend().SetFault({});
    // A second of latency leaves a request under way long enough for the consent to change while
    // its reply is awaited.
    Http::SetLatency(1);
    ASSERT_TRUE(RunUntil(
        [] { return consent().NotifyConsentState() == GDPRManager::ENotifyConsentState::WaitingForServerResponse; }));
    consent().SetUserTrackingConsentGiven(false);
    RunFor(1.5);
    // The reply to the older request has arrived after 1.5 seconds, but it confirms a consent that
    // is no longer current, so there is still something to sync.
    EXPECT_TRUE(consent().GetNeedsToSyncConsentWithServer());
    RunFor(1.5);
    // The second request carries the latest pair, tracking 0 and marketing 1, and its success ends
    // the sync.
    EXPECT_EQ(backend().CountRequests("tracking=0&marketing=1"), 1);
    EXPECT_FALSE(consent().GetNeedsToSyncConsentWithServer());
}

// The country's address takes these failures, and the listeners hear of each; the rules known before stay.
TEST_F(Consent, EachFailureOfTheCountrysAddressReachesTheListeners) {
    EXPECT_EQ(AskCountry(R"({"childAt": 16, "consentRequired": true, "inCountry": "DE"})"), "DE 16 true");
    for (const int status : {404, 499, 500, 503}) {
        backend().SetFault({.kind = Status, .only = "/gdpr/", .status = status});
        consent().RequestCountryAndAge();
        RunFrames(5);
        EXPECT_EQ(std::exchange(m_heard, ""), fmt::format("error {}", status));
        EXPECT_EQ(consent().GetCachedUserCountryByIP(), "DE");
    }
}

// Each answer that the consent's address takes other than a success has it sent again five seconds later.
TEST_F(Consent, EachRefusalOfTheConsentsIsTriedAgainFiveSecondsLater) {
    LogInToServer();
    for (const int status : {400, 404, 499, 500, 503}) {
        backend().SetFault({.kind = Status, .only = "/privacy/", .status = status});
        // Even statuses give the consent and odd ones withdraw it, so the loop sets true, true,
        // false, true, false.
        consent().SetUserTrackingConsentGiven(status % 2 == 0);
        // Long enough for the refusal to arrive, and short of the five seconds after which the
        // consent is sent again.
        RunFor(2);
        EXPECT_EQ(consent().NotifyConsentState(), GDPRManager::ENotifyConsentState::WaitingToNotifyServer) << status;
        EXPECT_TRUE(consent().GetNeedsToSyncConsentWithServer()) << status;
    }
    backend().SetFault({});
    // Six seconds cover the wait of five and the exchange itself.
    RunFor(6);
    EXPECT_EQ(consent().NotifyConsentState(), GDPRManager::ENotifyConsentState::InSync);
    EXPECT_FALSE(consent().GetNeedsToSyncConsentWithServer());
}

TEST_F(Consent, TheRestrictionsFollowTheCountrysRulesThePlayersAgeAndTheConsentsGiven) {
    // Six inputs, from enabled to marketing, are followed by the four expected answers. NONE in a
    // consent column means that the consent is not set for that row.
    struct Case {
        bool enabled;
        int limit;
        int age;
        bool required;
        int tracking;
        int marketing;
        bool ageRestricted;
        int ageToCheck;
        bool consentRestricted;
        bool consentPopup;
    };
    constexpr int NONE = GDPRManager::UNKNOWN;
    // Under a limit of 13, an unknown age and 12 are restricted, while 13 and 14 are not. Without
    // a limit, or with the feature off, no age is checked. Required consent restricts until at
    // least one of the two is given. With both refused the restriction stays, but the popup is not
    // due, since the question has been answered.
    const Case cases[] = {
        {true, 13, NONE, false, NONE, NONE, true, 13, false, false},
        {true, 13, 12, false, NONE, NONE, true, 13, false, false},
        {true, 13, 13, false, NONE, NONE, false, 13, false, false},
        {true, 13, 14, false, NONE, NONE, false, 13, false, false},
        {true, NONE, 5, false, NONE, NONE, false, NONE, false, false},
        {false, 13, 5, true, NONE, NONE, false, NONE, false, false},
        {true, NONE, NONE, true, NONE, NONE, false, NONE, true, true},
        {true, NONE, NONE, true, 1, 1, false, NONE, false, false},
        {true, NONE, NONE, true, 1, 0, false, NONE, false, false},
        {true, NONE, NONE, true, 0, 1, false, NONE, false, false},
        {true, NONE, NONE, true, 0, 0, false, NONE, true, false},
    };
    for (const Case& c : cases) {
        const std::string what =
            fmt::format("{} {} {} {} {} {}", c.enabled, c.limit, c.age, c.required, c.tracking, c.marketing);
        consent().SetGDPRFeatureEnabled(c.enabled);
        consent().SetDataFromLocal("DE", c.limit, c.required, false);
        consent().SetUserAge(c.age);
        // The loop does not unset a consent, so the rows with NONE have to come before those that
        // give answers.
        if (c.tracking != NONE) consent().SetUserTrackingConsentGiven(c.tracking == 1);
        if (c.marketing != NONE) consent().SetUserMarketingConsentGiven(c.marketing == 1);
        EXPECT_EQ(consent().IsAgeRestrictionEnabled(), c.ageRestricted) << what;
        EXPECT_EQ(consent().GetAgeToCheck(), c.ageToCheck) << what;
        EXPECT_EQ(consent().IsConsentRestrictionEnabled(), c.consentRestricted) << what;
        EXPECT_EQ(consent().IsConsentPopupNeededToBeShown(), c.consentPopup) << what;
    }
}

TEST_F(Consent, ARaisedAgeLimitAsksTheAgeOnceAgainAndALoweredOneDoesNot) {
    consent().SetGDPRFeatureEnabled(true);
    consent().SetDataFromLocal("DE", 13, false, true);
    consent().SetUserAge(14);
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown());
    // The limit rises above the stored 14. The first query reports it and uses it up, and the
    // second finds nothing left to ask.
    consent().SetDataFromLocal("DE", 16, false, true);
    EXPECT_TRUE(consent().IsAgePopupNeededToBeShown());
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown());
    // A local limit that changes either way asks again, one that stays does not.
    consent().SetDataFromLocal("DE", 16, false, true);
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown());
    consent().SetDataFromLocal("DE", 15, false, true);
    EXPECT_TRUE(consent().IsAgePopupNeededToBeShown());
    // From the server: a lower limit changes nothing, a higher one asks again.
    AskCountry(R"({"childAt": 15, "consentRequired": false, "inCountry": "DE"})");
    consent().SetUserAge(14);
    // 14 is below the limit of 15 and still no popup is due: once an age is known, the popup
    // follows changes of the limit and not the age itself.
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown());
    AskCountry(R"({"childAt": 18, "consentRequired": false, "inCountry": "DE"})");
    EXPECT_TRUE(consent().IsAgePopupNeededToBeShown());
    AskCountry(R"({"childAt": 18, "consentRequired": false, "inCountry": "DE"})");
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown()) << "the same limit again";
    // A reply without a limit lifts it, though it tells the number there was; one without a country names none.
    EXPECT_EQ(AskCountry(R"({"consentRequired": true})"), "-- 18 true");
    EXPECT_EQ(consent().GetAgeToCheck(), GDPRManager::UNKNOWN);
    EXPECT_FALSE(consent().IsAgeRestrictionEnabled());
    // An array is valid JSON but not the object that is needed, so it counts as an error despite
    // its status of 200.
    EXPECT_EQ(AskCountry(R"([1])"), "error 200");
}

TEST_F(Consent, AModifierHidesItsObjectOnlyFromChildrenOfItsCountries) {
    SceneObject& button = MakeTemplate("{'components': {'GDPRModifier': {'countries': 'COPPA'}}}");
    // Only US at 12 is hidden. 13 equals the limit and is no longer a child, and DE lies outside
    // the countries that the modifier names.
    for (const auto& [country, age, shown] : {std::tuple("US", 12, false), {"US", 13, true}, {"DE", 12, true}}) {
        consent().SetDataFromLocal(country, 13, false, false);
        consent().SetUserAge(age);
        // A new copy is made once the country and age are set, and its state is read at once, so
        // the modifier has to decide during instantiation.
        EXPECT_EQ(button.Instantiate()->activeSelf(), shown) << country << age;
    }
}

}  // namespace
}  // namespace game
