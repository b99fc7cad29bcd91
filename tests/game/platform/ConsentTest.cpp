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

    void Launch() {
        TickServerClients();
        RunFrames();
        consent().Initialise(true);
        consent().AddListener(this);
    }

    /// With no body, the built-in server's own answer.
    std::string AskCountry(std::string body = {}) {
        backend().SetFault({.kind = body.empty() ? None : Status, .only = "/gdpr/", .status = 200, .body = body});
        consent().RequestCountryAndAge();
        RunFrames(5);
        return std::exchange(m_heard, "");
    }

    void onGDPRInfoReceivedFromServer(const std::string& country, int age, bool required) override {
        m_heard += fmt::format("{} {} {}", country, age, required);
    }
    void onGDPRInfoResponseError(int code) override { m_heard += fmt::format("error {}", code); }

    std::string m_heard;
};

TEST_F(Consent, TheCountrysRulesComeFromTheServerAndAreRemembered) {
    EXPECT_EQ(AskCountry(), "CN -1 false");
    EXPECT_FALSE(consent().IsAgeRestrictionEnabled() || consent().IsConsentRestrictionEnabled());
    EXPECT_EQ(AskCountry(R"({"childAt": 16, "consentRequired": true, "inCountry": "DE"})"), "DE 16 true");
    EXPECT_EQ(AskCountry(R"({"childAt": 1)"), "error 200");
    consent().SetUserAge(17);

    RestartEngine();
    Launch();
    EXPECT_TRUE(consent().IsConsentPopupNeededToBeShown());
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown());
    AskCountry(R"({"childAt": 18})");
    EXPECT_TRUE(consent().IsAgePopupNeededToBeShown());
    EXPECT_FALSE(consent().IsAgePopupNeededToBeShown());
}

TEST_F(Consent, TheServerEndsUpWithTheLatestConsents) {
    consent().SetUserConsentGiven(true, true);
    RestartEngine();
    Launch();
    backend().SetFault({.kind = Status, .only = "/privacy/", .status = 500});
    LogInToServer();
    RunFor(4);
    EXPECT_EQ(backend().CountRequests("tracking=1&marketing=1"), 1);

    backend().SetFault({});
    Http::SetLatency(1);
    ASSERT_TRUE(RunUntil(
        [] { return consent().NotifyConsentState() == GDPRManager::ENotifyConsentState::WaitingForServerResponse; }));
    consent().SetUserTrackingConsentGiven(false);
    RunFor(1.5);
    EXPECT_TRUE(consent().GetNeedsToSyncConsentWithServer());
    RunFor(1.5);
    EXPECT_EQ(backend().CountRequests("tracking=0&marketing=1"), 1);
    EXPECT_FALSE(consent().GetNeedsToSyncConsentWithServer());
}

TEST_F(Consent, AModifierHidesItsObjectOnlyFromChildrenOfItsCountries) {
    SceneObject& button = MakeTemplate("{'components': {'GDPRModifier': {'countries': 'COPPA'}}}");
    for (const auto& [country, age, shown] : {std::tuple("US", 12, false), {"US", 13, true}, {"DE", 12, true}}) {
        consent().SetDataFromLocal(country, 13, false, false);
        consent().SetUserAge(age);
        EXPECT_EQ(button.Instantiate()->activeSelf(), shown) << country << age;
    }
}

}  // namespace
}  // namespace game
