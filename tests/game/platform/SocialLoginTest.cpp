/*
 * Checks logging in through the shared social manager, then the VXA login, the Weibo session and
 * the Apple sign-in each on their own. A VXA login can succeed only once VXAManager has a profile
 * id, which the tests bring about by calling Initialise and then StartSession; leaving those out,
 * or calling them late, is how waiting and time-outs are exercised. Answers are gathered in lists
 * or strings instead of flags, so a missing, repeated or misplaced answer fails the comparison
 * too.
 */
#include "engine/base/Preferences.h"
#include "game/GameFixture.h"
#include "game/analytics/identity/VXAManager.h"
#include "game/core/events/ProfileEvents.h"
#include "game/core/framework/KestioConstants.h"
#include "game/platform/social/SocialPlatformManager.h"
#include "game/platform/social/logins/SIWASupported.h"
#include "game/platform/social/logins/VXASocialPlatformManager.h"
#include "game/platform/social/logins/WeiboManager.h"
#include "game/profile/PersistenceUtils.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

class SocialLogin : public GameFixture {
protected:
    static SocialPlatformManager& social() { return *SocialPlatformManager::SharedInstance(); }

    // Appends each answer to m_results, so a test sees how many logins were answered as well as
    // how. The callback writes into the fixture and may run long after this returns.
    void LogIn(ESocialPlatform platform) {
        social().Login(platform, false, false,
                       [this](ELoginResult result, const std::string&) { m_results.push_back(result); });
    }

    std::vector<ELoginResult> m_results;
};

TEST_F(SocialLogin, UnderAgeProtectionThereIsNothingToLogInTo) {
    social().Init(true);
    LogIn(ESocialPlatform::VXA);
    // No frame runs between the login and this check, so the refusal has to come within the call.
    EXPECT_EQ(m_results, std::vector{ELoginResult::Error});
    EXPECT_FALSE(social().GetIsEnabled());
    EXPECT_EQ(social().CurrentPlatform_GetKey(), "None");
}

TEST_F(SocialLogin, TheIdentityServiceLogsInAndMergesAndOnlyTheLastRequestIsAnswered) {
    LogInToServer();
    social().Init(false);
    // Both requests are made before a session exists, so neither can be answered yet. When the id
    // arrives, one Ok is expected, not two: the second request takes the place of the first.
    LogIn(ESocialPlatform::VXA);
    LogIn(ESocialPlatform::VXA);
    VXAManager::SharedInstance()->Initialise("app", "build", "1", "sku", {}, 0);
    VXAManager::SharedInstance()->StartSession("{}");
    RunFor(4);
    EXPECT_EQ(m_results, std::vector{ELoginResult::Ok});
    EXPECT_EQ(social().CurrentPlatform_GetUserID(), VXAManager::SharedInstance()->GetProfileID());

    int profiles = 0;
    EXPECT_TRUE(social().CurrentPlatform_NeedsProfileInfoToBeUpdated());
    social().CurrentPlatform_GetSimpleProfileInfo([&](const auto&, const auto&) { ++profiles; });
    // The first read is given two frames to answer, and it also clears the need for an update. The
    // second read below gets no frames, so its count of 2 proves an answer within the call.
    RunFrames(2);
    EXPECT_EQ(profiles, 1);
    EXPECT_FALSE(social().CurrentPlatform_NeedsProfileInfoToBeUpdated());
    // Once read, the profile comes from the cache at once, without asking the platform again.
    social().CurrentPlatform_GetSimpleProfileInfo([&](const auto&, const auto&) { ++profiles; });
    EXPECT_EQ(profiles, 2);
}

TEST_F(SocialLogin, AMergeOffersTheCloudsProfileOrANewPlayersForAnAccountNeverPlayed) {
    social().Init(false);
    VXAManager::SharedInstance()->Initialise("app", "build", "1", "sku", {}, 0);
    VXAManager::SharedInstance()->StartSession("{}");
    // A new player's profile, but for the time at which it is made.
    const auto progress = [](const std::string& profile) {
        // Only these two parts are compared, joined as text. A cloud profile with userProfile
        // {"sc":5} and an empty dragons list becomes {"sc":5}[], which is what the first case
        // expects.
        const Json json = Json::Parse(profile);
        return json["userProfile"].ToString() + json["dragons"].ToString();
    };
    const std::string fresh = progress(PersistenceUtils::GetDefaultDataFromProfile().ToString());
    // The first case has a userProfile in its cloud data and is offered as it stands. The others
    // have a profile without one, an empty profile or no profile at all, and each is offered a new
    // player's. The popup type alone decides the result, as the first and last cases show: same
    // type, same result, different profile.
    const struct {
        PopupMergeType type;
        const char* cloud;
        ELoginResult result;
        std::string offered;
    } cases[] = {
        {PopupMergeType::POPUP_MERGE_LOCAL_OR_ONLINE_ACCOUNTS, R"({"profile":{"userProfile":{"sc":5},"dragons":[]}})",
         ELoginResult::MergeLocalOrOnlineAccount, R"({"sc":5}[])"},
        {PopupMergeType::POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITH_PROGRESS, R"({"profile":{"sc":0,"pc":0}})",
         ELoginResult::MergeDifferentAccountWithProgress, fresh},
        {PopupMergeType::POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITHOUT_PROGRESS, R"({"profile":{}})",
         ELoginResult::MergeDifferentAccountWithoutProgress, fresh},
        {PopupMergeType::POPUP_MERGE_LOCAL_OR_ONLINE_ACCOUNTS, "{}", ELoginResult::MergeLocalOrOnlineAccount, fresh},
    };
    for (const auto& [type, cloud, result, offered] : cases) {
        std::vector<std::pair<ELoginResult, std::string>> answers;
        social().Login(ESocialPlatform::VXA, false, false, [&](ELoginResult answer, const std::string& profile) {
            answers.emplace_back(answer, progress(profile));
        });
        // Logged in, it waits for the server to say how the accounts meet.
        RunFor(2);
        ASSERT_TRUE(social().IsLoggedIn(ESocialPlatform::VXA));
        EXPECT_TRUE(answers.empty()) << cloud;
        // Stands in for the server's verdict. The login must already be waiting for it, which is
        // why the logged-in state is asserted first and the answers are still empty.
        Messenger::Broadcast<MessengerEvents::MERGE_SHOW_POPUP_NEEDED>(type, Json::Object(), Json::Parse(cloud));
        RunFrames(1);
        EXPECT_EQ(answers, (std::vector<std::pair<ELoginResult, std::string>>{{result, offered}})) << cloud;
    }
}

TEST_F(SocialLogin, WithoutAProfileIdItFailsAfterTwentySeconds) {
    social().Init(false);
    LogIn(ESocialPlatform::VXA);
    // No session is started, so no id ever comes. The checks close in on the limit from both
    // sides: nothing after 19 seconds, one Error by 22.
    RunFor(19);
    EXPECT_TRUE(m_results.empty());
    RunFor(3);
    EXPECT_EQ(m_results, std::vector{ELoginResult::Error});
}

TEST_F(SocialLogin, TheIdentityLoginWaitsForTheProfileIdAndReportsEachLoginThatFindsIt) {
    // Joins a word for each call into one text, so the number and order of reports are compared
    // together.
    struct Heard : Trackable, VXASocialPlatformManager::Listener {
        void onLogInCompleted() override { text += "done "; }
        void onLogInFailed() override { text += "failed "; }
        std::string text;
    } heard;
    VXASocialPlatformManager login;
    login.AddListener(&heard);

    // With no id by its time-out it gives up, and says so once.
    login.LogIn(false, 2);
    // Runs well past the two second time-out, so a repeated report would show as a second "failed
    // ".
    RunFor(5);
    EXPECT_EQ(heard.text, "failed ");
    EXPECT_EQ(login.State(), VXASocialPlatformManager::EState::NotLoggedIn);
    heard.text.clear();

    // Without an id it asks once a second, and a logout meanwhile does not stop it.
    login.LogIn(false, 20);
    EXPECT_EQ(login.State(), VXASocialPlatformManager::EState::LoggingIn);
    RunFor(1.5);
    login.LogOut();
    VXAManager::SharedInstance()->Initialise("app", "build", "1", "sku", {}, 0);
    VXAManager::SharedInstance()->StartSession("{}");
    EXPECT_EQ(heard.text, "");
    // The session began between two of the once-a-second questions, and starting it reported
    // nothing by itself. Two seconds are enough for the next question to find the id.
    RunFor(2);
    ASSERT_FALSE(login.GetProfileID().empty());
    EXPECT_EQ(heard.text, "done ");
    EXPECT_TRUE(login.IsLoggedIn());

    // Once logged in, or with the id already there, it answers within the call.
    login.LogIn(false, 20);
    // The text is not cleared from here on, so each login adds one "done " to those before it,
    // with no frames run in between.
    EXPECT_EQ(heard.text, "done done ");
    login.LogOut();
    login.LogIn(false, 20);
    EXPECT_EQ(heard.text, "done done done ");
    EXPECT_EQ(login.GetUserID(), VXAManager::SharedInstance()->GetProfileID());
}

TEST_F(SocialLogin, AWeiboSessionInThePlainPreferencesIsUsedAndMovedOutOfThem) {
    Preferences::SetString("Weibo.LoginInfo", TestJson("{'token':'t','uid':'u','expiry':'9999999999'}").ToString());
    std::string kept;
    // Catches the credential as it is written to the phone's store; its second argument is the
    // value. It has to be in place before Initialise and LogIn, during which the session is moved.
    standin::Phone::current()->ProvideAction("KestioCredentials", "Set",
                                             [&](const Json& arguments) { kept = arguments[1].text(); });
    const Ptr<WeiboManager> weibo = WeiboManager::SharedInstance();
    weibo->Initialise("all");
    weibo->LogIn();
    EXPECT_EQ(weibo->GetAuthUserID(), "u");
    EXPECT_EQ(Json::Parse(kept)["token"].text(), "t");
    EXPECT_FALSE(Preferences::Has("Weibo.LoginInfo"));

    std::string loggedOut;
    standin::Phone::current()->ProvideAction(standin::FRAMEWORK, "WeiboManager_LogOut",
                                             [&](const Json& arguments) { loggedOut = arguments[0].text(); });
    weibo->LogOut();
    EXPECT_EQ(loggedOut, "t") << "the session's token is handed back";
    // The logout must have dropped the session for good: a new login does not bring the old one
    // back.
    weibo->LogIn();
    RunFrames(2);
    EXPECT_FALSE(weibo->IsLoggedIn());
}

TEST_F(SocialLogin, AppleIsAskedInFullOnlyOnce) {
    // A device on which the quick sign-in fails, the first one succeeds as "me" and a known
    // credential is still authorized. Each answers within the call, so no frames are needed, and
    // the order of the questions is kept in `calls`.
    struct Apple : ISIWAManager {
        explicit Apple(std::string& calls) : calls(calls) {}
        bool IsPlatformSupported() const override { return true; }
        void QuickSignIn(OnCredential, OnError error) override {
            calls += "quick ";
            error({});
        }
        void FirstSignIn(SignInOptions, OnCredential success, OnError) override {
            calls += "first ";
            success({"me"});
        }
        void GetCredentialState(const std::string& id, Callback<CredentialState> success, OnError) override {
            calls += id;
            success(CredentialState::Authorized);
        }
        void SetCredentialRevokedCallback(Callback<const std::string&> revoked) override { onRevoked = revoked; }
        void SignOut() override {}
        std::string& calls;
        Callback<const std::string&> onRevoked;
    };
    // What the listeners hear, a word for each.
    struct Heard : SIWAListener, Trackable {
        static std::string_view Name(SignInType type) {
            // Indexed by the numeric value of SignInType, so the names must stay in the order of
            // that enum.
            constexpr std::string_view NAMES[] = {"Silent", "Quick", "First"};
            return NAMES[static_cast<int>(type)];
        }
        void OnSigningIn(SignInType type) override { words.push_back(fmt::format("signing {}", Name(type))); }
        void OnSignedInSuccess(SignInType type, const SignInCredential& credential) override {
            words.push_back(fmt::format("in {} {}", Name(type), credential.UserId));
        }
        void OnSignedInError(SignInType type, const SignInError&) override {
            words.push_back(fmt::format("error {}", Name(type)));
        }
        void OnSignedOut() override { words.push_back("out"); }
        std::vector<std::string> words;
    } heard;
    std::string calls;
    auto manager = std::make_unique<Apple>(calls);
    // Taken before the pointer is moved into the facade, which owns the device from then on. It is
    // used later to revoke the credential, while the facade is still alive.
    Apple& device = *manager;
    SIWAFacade_Imp_Supported apple(std::move(manager), SignInOptions::None);
    apple.Notify_AddListener(&heard);
    // A silent attempt with no credential yet fails without asking the device. The next call falls
    // back from silent to quick to first, and the failures on the way are not reported. The third
    // finds "me" and only checks its state, hence "quick first me".
    apple.SignIn(true);
    EXPECT_FALSE(apple.IsSignedIn());
    apple.SignIn(false);
    apple.SignIn(false);
    EXPECT_EQ(calls, "quick first me");
    apple.SignOut();
    EXPECT_FALSE(apple.CanSignInSilently());
    EXPECT_EQ(std::exchange(heard.words, {}),
              (std::vector<std::string>{"signing Silent", "error Silent", "signing Silent", "signing Quick",
                                        "signing First", "in First me", "signing Silent", "in Silent me", "out"}));

    // A credential that the device revokes is forgotten as a sign-out is.
    apple.SignIn(false);
    ASSERT_TRUE(apple.CanSignInSilently());
    heard.words.clear();
    // Calls what the facade registered through SetCredentialRevokedCallback, with the id that is
    // signed in. The listener hears a single "out", just as after SignOut.
    device.onRevoked("me");
    EXPECT_FALSE(apple.CanSignInSilently());
    EXPECT_EQ(heard.words, std::vector<std::string>{"out"});
}

}  // namespace

}  // namespace game
