/*
 * Plays ads through the game's providers with the answering side played by the test, and checks
 * who is told what, and when. Requests leave through GameAds, alone or behind the PopupAdBlocker
 * popup. The phone's handlers note them in m_requests, ChannelSays brings the answer back, and the
 * callbacks made by Note write the outcome to m_results. One ad runs at a time, so a pending
 * request must be answered before the next can start. Later tests swap the channel for the
 * mediation SDK, the dummy or the worldwide network, and step simulated time around their delays.
 */
#include <regex>
#include "engine/reflect/Enum.h"

#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/graphics/Image.h"
#include "game/GameFixture.h"
#include "game/analytics/ads/AdPopups.h"
#include "game/analytics/ads/GameAds.h"
#include "game/analytics/ads/MopubAdsManager.h"
#include "game/analytics/ads/OtherAdProviders.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/china/platform/channel/ChannelAds.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/LocalizationManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/UIFeedbackText.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;

class Ads : public GameFixture {
protected:
    /// The phone notes each request, and leaves the answer to the test.
    Ads() {
        // The handler runs long after the loop, so it keeps its own copy of the method name. A
        // noted request reads like "callRewardVideoAds 2", with the placement as its first
        // argument.
        for (const std::string method : {"callRewardVideoAds", "callInterstitialAds"}) {
            Phone::current()->ProvideAction("KestioActivity", method, [this, method](const Json& arguments) {
                m_requests.push_back(method + " " + arguments[0].text());
            });
        }
    }

    // Makes a callback that adds "who yes" or "who no" to m_results when it is called. As entries
    // are added in the order of the answers and not of the requests, comparing the whole list
    // checks order, missing answers and double answers at once.
    Callback<bool> Note(std::string who) {
        return [this, who](bool watched) { m_results.push_back(who + (watched ? " yes" : " no")); };
    }
    // Feeds the channel's reply in as "code;{}", the doubled braces being fmt's way to write plain
    // ones. In these tests 10001 ends a rewarded ad as watched, 10002 as failed, and 10004 closes
    // it, which counts as "no" unless 10001 came first.
    static void ChannelSays(int code) {
        PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack(fmt::format("{};{{}}", code));
    }

    using Texts = std::vector<std::string>;
    Texts m_requests;
    Texts m_results;
};

TEST_F(Ads, ASecondRequestFailsWithoutDisturbingTheFirst) {
    GameAds::instance()->ShowRewarded(EAdPurpose::REVIVE, Note("first"));
    // Refused on the spot, which is why "second no" stands before "first yes" in the results. The
    // pending purpose must stay REVIVE, or the first ad would be credited to the wrong one.
    GameAds::instance()->ShowRewarded(EAdPurpose::UPGRADE_MAP, Note("second"));
    EXPECT_EQ(GameAds::instance()->CurrentAdPurpose(), EAdPurpose::REVIVE);
    ChannelSays(10001);
    // A repeated success finds no request waiting and must not call the first callback again.
    ChannelSays(10001);
    GameAds::instance()->ShowInterstitial(Note("third"));
    ChannelSays(10002);
    EXPECT_EQ(m_results, (Texts{"second no", "first yes", "third no"}));
    // The refused request never reached the phone: placement 1, that of UPGRADE_MAP, is missing
    // from the list.
    EXPECT_EQ(m_requests, (Texts{"callRewardVideoAds 2", "callInterstitialAds 8"}));
}

TEST_F(Ads, EachPurposeAsksTheChannelForTheAdOfItsPlacement) {
    using enum EAdPurpose;
    // The numbers are not unique: the three daily bonuses share 6, two mission purposes share 0
    // and three others get -1. A purpose therefore cannot be worked out from the placement.
    const std::pair<EAdPurpose, int> placements[] = {
        {REVIVE, 2},
        {UPGRADE_MAP, 1},
        {REMOVE_MISSION, 0},
        {SKIP_MISSION_COOLDOWN, 0},
        {EVENT_SCORE_X2, -1},
        {DAILY_REWARD_DOUBLE, -1},
        {STORE_FREE_GEMS, 3},
        {INCUBATOR_COOLDOWN, 4},
        {WEEKLY_DOUBLE_BONUS, 5},
        {DAILY_BONUS_RANDOM, 6},
        {DAILY_BONUS_GEMS, 6},
        {DAILY_BONUS_COINS, 6},
        {DRAGON_REVIVAL, 7},
        {GAMEEND_DOUBLE, -1},
    };
    Texts expected;
    for (const auto& [purpose, placement] : placements) {
        GameAds::instance()->ShowRewarded(purpose, Note(std::string(EnumName(purpose))));
        // The answer frees the slot for the next pass. Without it the next request would be
        // refused and its entry would be missing from m_requests.
        ChannelSays(10001);
        expected.push_back(fmt::format("callRewardVideoAds {}", placement));
    }
    EXPECT_EQ(m_requests, expected);
}

TEST_F(Ads, ABlockerThatIsSweptAwayAnswersAndLetsTheNextAdPlay) {
    PopupAdBlocker::LaunchAd(true, EAdPurpose::REVIVE, Note("first"));
    // While the first blocker is up a second launch gives no popup and answers its caller with
    // "no" at once.
    EXPECT_FALSE(PopupAdBlocker::LaunchAd(true, EAdPurpose::REVIVE, Note("blocked")));
    // The channel has said nothing here, so the popup's removal alone has to answer the first
    // caller and give up the pending ad. Otherwise the next launch would be refused. The two
    // frames give the removal time to take effect.
    PopupManager::Clear(false);
    RunFrames(2);
    PopupAdBlocker::LaunchAd(true, EAdPurpose::BLESSING, Note("next"));
    ChannelSays(10001);
    RunFor(2);
    EXPECT_EQ(m_results, (Texts{"blocked no", "first no", "next yes"}));
    // BLESSING, which the placement table above does not list, also asks with -1.
    EXPECT_EQ(m_requests.back(), "callRewardVideoAds -1");
}

TEST_F(Ads, ClosingAnAdThatWasWatchedKeepsTheReward) {
    PopupAdBlocker::LaunchAd(true, EAdPurpose::REVIVE, Note("ad"));
    ChannelSays(10001);
    ChannelSays(10004);
    // Neither code answers the caller directly: the result is held until the popup has closed. The
    // later 10004 must not turn the "yes" already earned into a "no".
    EXPECT_TRUE(m_results.empty());
    RunFor(2);
    EXPECT_EQ(m_results, Texts{"ad yes"});
}

TEST_F(Ads, ASilentChannelCanBeCancelledAfterFiveSeconds) {
    const Ptr<PopupController> popup = PopupAdBlocker::LaunchAd(true, EAdPurpose::REVIVE, Note("ad"));
    const Ref<SceneObject> cancel = popup->object().FindDescendant("close");
    // Checks at 4.5 and 6 seconds bracket the five-second wait, leaving room for frame steps and
    // the popup's opening.
    RunFor(4.5);
    EXPECT_FALSE(cancel->activeSelf());
    RunFor(1.5);
    EXPECT_TRUE(cancel->activeSelf());
    // The message starts at the button and travels up its parents, so the handler has to sit on
    // the button or above it.
    cancel->SendUp("OnForceCancel");
    RunFor(1);
    EXPECT_EQ(m_results, Texts{"ad no"});
    // Cancelling must also clear the request in GameAds. An ad type left standing would block
    // later ads, since a pending one refuses the next.
    EXPECT_EQ(GameAds::instance()->GetAdType(), AdProvider::AdType::None);
}

TEST_F(Ads, AFailedAdSaysSoAndWaitsForItsWordsBeforeAnsweringWhileACancelledOneClosesInSilence) {
    // The expected sentences are English, so the language is fixed first.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    struct Case {
        bool rewarded;
        int channel;
        std::string_view said;  // none when empty
    };
    // A failed rewarded ad and a failed interstitial have different words. The third case closes a
    // rewarded ad unwatched and expects no message at all.
    for (const Case& c : {Case{true, 10002, "No video right now. Try again later!"},
                          Case{false, 10002, "The video could not be shown."}, Case{true, 10004, ""}}) {
        SCOPED_TRACE(c.said);
        m_results.clear();
        ASSERT_TRUE(PopupAdBlocker::LaunchAd(c.rewarded, EAdPurpose::REVIVE, Note("ad")));
        ChannelSays(c.channel);
        // One second is long enough for the silent case to close and answer, yet shorter than the
        // message lasts, which the check on its duration below makes sure of.
        RunFor(1);
        const std::vector<UIFeedbackText*> texts = Scenes::FindComponents<UIFeedbackText>();
        if (c.said.empty()) {
            EXPECT_TRUE(texts.empty());
            EXPECT_EQ(m_results, Texts{"ad no"});
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text()->text(), c.said);
        // In the middle of the screen, give or take its rise.
        const Ptr<RectTransform> canvas = RectTransform::Of(PopupManager::canvas()->object());
        // The text's rectangle is taken in the canvas's own space so that both centres can be
        // compared. The allowance is an eighth of the canvas height either way, because the text
        // moves while it shows.
        const Rect shown = RectTransform::Of(texts[0]->object())->RectIn(canvas->transform());
        EXPECT_NEAR(shown.center().y, canvas->rect().center().y, canvas->rect().height / 8);
        const float words = texts[0]->duration();
        ASSERT_GT(words, 1.f);
        EXPECT_TRUE(m_results.empty()) << "the answer waits for the message";
        // With the second already run, this takes the clock one second past the message's length,
        // by which time the caller must have its "no".
        RunFor(words);
        EXPECT_EQ(m_results, Texts{"ad no"});
        // Lets this case's message and popup go, because the next pass expects to find exactly one
        // text.
        RunFor(1);
    }
}

TEST_F(Ads, WithoutTheActivityTheMediationSdkShowsRewardedVideos) {
    // Takes away the handlers the fixture provided, so that requests go to AdMediation instead of
    // the channel.
    Native::Unregister("KestioActivity");
    AdMediationManager::Instance()->MediationInit();
    // Nothing has said yet that a rewarded video is ready, so this one fails. The constant
    // provided next changes that for the later request.
    GameAds::instance()->ShowRewarded(EAdPurpose::REVIVE, Note("unready"));
    Phone::current()->ProvideConstant("AdMediation", "isRewardedVideoReady", true);
    Phone::current()->ProvideAction("AdMediation", "showRewardedVideo",
                                    [](const Json&) { Native::Send("GameContext", "OnMediationReward", ""); });
    // Fails although a rewarded video is ready: this route has no interstitials to show.
    GameAds::instance()->ShowInterstitial(Note("interstitial"));
    GameAds::instance()->ShowRewarded(EAdPurpose::REVIVE, Note("ready"));
    RunFrames();
    EXPECT_EQ(m_results, (Texts{"unready no", "interstitial no", "ready yes"}));
}

TEST_F(Ads, TheMediationSdkStartsWithItsChannelsAccountOrTheDefaultOneAndNeverOnTwoChannels) {
    // The expected ids are read from the same settings the game uses, so the test holds whatever
    // accounts they contain.
    const auto settings = Resources::Load<AdMediationSettings>("AdMediationSettings");
    ASSERT_TRUE(settings);
    const struct {
        int channelType;
        std::string channel;
        bool starts;
    } cases[] = {
        {1319, "233", true}, {26615, "wdj", true}, {26556, "official", true}, {27, "4399", false}, {17, "vivo", false}};
    for (const auto& [channelType, channel, starts] : cases) {
        Texts started;
        std::string placement;
        Phone::current()->ProvideConstant("ChannelSdk", "channelType", channelType);
        // The handlers write to the locals of this pass, so they are provided anew each time,
        // before MediationInit calls them.
        Phone::current()->ProvideAction("AdMediation", "start", [&](const Json& arguments) {
            started.push_back(arguments[0].text() + " " + arguments[1].text());
        });
        Phone::current()->ProvideAction("AdMediation", "autoLoadRewardedVideo",
                                        [&](const Json& arguments) { placement = arguments[0].text(); });
        AdMediationManager::Instance()->MediationInit();
        const AdMediationSettings::Account& account = settings->For(channel);
        EXPECT_EQ(started, starts ? Texts{account.AppId + " " + account.AppKey} : Texts{}) << channel;
        EXPECT_EQ(placement, starts ? account.AdId : "") << channel;
    }
    // A channel without an account of its own takes the default one.
    EXPECT_NE(settings->For("233").AppId, settings->For("official").AppId);
    // Compares addresses: a channel without its own entry gets a reference to the very account of
    // "official", not an equal copy.
    EXPECT_EQ(&settings->For("official"), &settings->For("quick"));
}

TEST_F(Ads, InterstitialsSpareNewPlayersAndKeepTheirDistance) {
    GameAds& ads = *GameAds::instance();
    EXPECT_FALSE(ads.IsValidUserForInterstitials());
    // Ten finished games are enough to lift the new player's exemption.
    UsersManager::currentUser()->setGamesPlayed(10);
    EXPECT_TRUE(ads.IsValidUserForInterstitials());
    ads.ResetIntersitialCounter();
    for (int run = 1; run <= 6; ++run) {
        ads.ReduceRunsToInterstitial();
        // After a reset five runs are needed: false after runs 1 to 4, true after the fifth. The
        // sixth checks that counting past the limit does not close the gate again.
        EXPECT_EQ(ads.IsValidUserForInterstitials(), run >= 5);
    }
}

TEST_F(Ads, ThePlaceholderClosesAfterTenSeconds) {
    // Held by a Ref, which turns false once the popup is destroyed, as the last check needs. The
    // checks at 9.5 and 11 seconds bracket the ten.
    const Ref<PopupController> popup = PopupManager::OpenPopupInstant(PopupAdPlaceholder::PATH);
    RunFor(9.5);
    EXPECT_TRUE(popup->isReady());
    RunFor(1.5);
    EXPECT_FALSE(popup);
}

TEST_F(Ads, APromotionShowsTheFetchedPictureAndCallsBackOnClosing) {
    // The backend answers with this picture, so nothing has to exist at the address given to Init.
    // The odd size of 3 by 2 shows that the sprite is the fetched one and not a default.
    backend().SetFault(
        {.kind = standin::Backend::Fault::Kind::Status, .status = 200, .body = Texture(3, 2).EncodePng()});
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupAdvertisement::PATH);
    bool closed = false;
    popup->GetComponent<PopupAdvertisement>()->Init("http://127.0.0.1/picture.png", [&] { closed = true; });
    RunFor(1);
    EXPECT_EQ(popup->object().FindDescendant("picture")->GetComponent<Image>()->sprite()->size(), Vec2(3.f, 2.f));
    popup->GetComponent<PopupAdvertisement>()->OnBackButton();
    // Closing takes some frames, and the callback comes at its end, so the test runs until it has
    // been called.
    EXPECT_TRUE(RunUntil([&] { return closed; }));
}

TEST_F(Ads, TheDummyWaitsASecondAndPlaysForFour) {
    AdProviderDummy dummy;
    // Providers answer with three arguments, and this passes the first on to a Note callback.
    const auto note = [this](bool played, int, std::string_view) { Note("dummy")(played); };
    dummy.ShowRewarded(note);
    // The stopped request is answered "no", and the second starts its own full wait: 1 + 4 = 5
    // seconds, so nothing more has come at 4.8 and "yes" has by 5.3.
    dummy.StopWaitingToPlayAnAd();
    dummy.ShowRewarded(note);
    RunFor(4.8);
    EXPECT_EQ(m_results, Texts{"dummy no"});
    RunFor(0.5);
    EXPECT_EQ(m_results, (Texts{"dummy no", "dummy yes"}));
}

// The worldwide edition's network: each ad plays for a second and ends watched; between ads the rewarded one is asked
// for ahead, and the network's word on it is what counts.
TEST_F(Ads, TheWorldwideNetworkPlaysOneAdAtATimeAndAsksForTheNextAhead) {
    AdProviderMopub mopub;
    mopub.onVideoAdOpen = [this] { m_results.emplace_back("open"); };
    mopub.onVideoAdClosed = [this] { m_results.emplace_back("closed"); };
    mopub.Init(false, false);
    MopubAdsManager& network = *MopubAdsManager::SharedInstance();
    const auto note = [this](std::string who) {
        return [this, who](bool played, int, std::string_view) { Note(who)(played); };
    };

    mopub.ShowRewarded(note("first"));
    // Refused while the first plays, hence "second no" between "open" and "closed". A refused ad
    // fires neither of the two hooks.
    mopub.ShowInterstitial(note("second"));
    EXPECT_FALSE(mopub.IsWaitingToPlayAnAnd());
    RunFor(0.9);
    // At 0.9 seconds the ad still plays, and the next one is not asked for until it has ended.
    EXPECT_FALSE(network.requestingVideo());
    RunFor(0.2);
    EXPECT_EQ(m_results, (Texts{"open", "second no", "closed", "first yes"}));
    ASSERT_TRUE(network.requestingVideo()) << "the rewarded one, ahead";
    network.OnRewardedVideoLoaded();
    EXPECT_TRUE(network.IsRewardedReady());
    EXPECT_FALSE(network.IsNotRewardedReady());

    // What the network says of a play ends it at once.
    m_results.clear();
    mopub.ShowRewarded(note("unrewarded"));
    network.OnRewardedVideoShown();
    // Closed without a reward in between, so the play counts as unwatched. The next play gets the
    // reward message before the close and ends with "yes".
    network.OnRewardedVideoClosed();
    EXPECT_FALSE(network.IsRewardedReady());
    mopub.ShowRewarded(note("rewarded"));
    network.OnRewardedVideoShown();
    network.OnRewardedVideoReceivedReward();
    network.OnRewardedVideoClosed();
    mopub.ShowInterstitial(note("expired"));
    // An interstitial has no reward to wait for: expired means "no", shown means "yes".
    network.OnInterstitialExpired();
    mopub.ShowInterstitial(note("shown"));
    network.OnInterstitialShown();
    // Runs beyond the one-second play, so an ad the network has already ended would show up here
    // if its timer answered a second time.
    RunFor(1.5);
    EXPECT_EQ(m_results, (Texts{"open", "closed", "unrewarded no", "open", "closed", "rewarded yes", "open", "closed",
                                "expired no", "open", "closed", "shown yes"}));

    // A request that the network leaves unanswered ends with its time-out.
    ASSERT_TRUE(network.requestingVideo());
    // The request has been open for at most 1.5 seconds by now. Still waiting after 27 more and
    // given up after 29, it has a time-out between 27 and 30.5 seconds.
    RunFor(27);
    EXPECT_TRUE(network.requestingVideo());
    RunFor(2);
    EXPECT_FALSE(network.requestingVideo());
    network.OnRewardedVideoLoaded();
    EXPECT_FALSE(network.IsRewardedReady()) << "an answer to no request";

    // Asked straight, the network too closes a second video at once and lets the first play on.
    Texts straight;
    // Makes a callback that writes the play's result as a word after the name, keeping its own
    // copy of the name.
    const auto over = [&](std::string who) {
        return [&straight, who](MopubAdsManager::EPlayResult result) {
            straight.push_back(who + (result == MopubAdsManager::EPlayResult::PLAYED   ? " played"
                                      : result == MopubAdsManager::EPlayResult::CLOSED ? " closed"
                                                                                       : " timed out"));
        };
    };
    network.PlayRewarded(over("first"), 5.f);
    network.PlayNotRewarded(over("second"), 5.f);
    EXPECT_EQ(straight, (Texts{"second closed"}));
    RunFor(1.1);
    EXPECT_EQ(straight, (Texts{"second closed", "first played"}));
}

TEST_F(Ads, TheWorldwideNetworksAdUnitsAreChosenByBuildPlatformAndScreen) {
    using Platform = Globals::Platform;
    // Two builds, two platforms and two screen sizes with two ids each make 16 ids. insert gives
    // false for one seen before, so an id copied to a second place fails, as does one that is not
    // exactly 32 lowercase hex digits.
    std::set<std::string> seen;
    for (const bool release : {false, true}) {
        for (const Platform platform : {Platform::Android, Platform::iOS}) {
            for (const bool tablet : {false, true}) {
                const auto [rewarded, interstitial] = AdProviderMopub::AdUnitsFor(release, platform, tablet);
                for (const std::string& id : {rewarded, interstitial}) {
                    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
                    EXPECT_TRUE(seen.insert(id).second) << id;
                }
            }
        }
    }
    EXPECT_EQ(AdProviderMopub::AdUnitsFor(true, Platform::Amazon, false).rewarded, "");

    // The made-up device's screen is a tablet's at 96 dots an inch, and a phone's at 320.
    ASSERT_GT(std::hypot(Screen::Size().x, Screen::Size().y) / 96.f, 6.5f);
    MopubAdsManager& network = *MopubAdsManager::SharedInstance();
    // Init picks its ids by the build set in the settings, so the expectation follows the same
    // setting rather than assuming one.
    const bool release = KestioSettings::LoadOrDefault()->m_iBuildEnvironmentSelected ==
                         KestioConstants::eBuildEnvironments::BUILD_PRODUCTION;
    for (const auto& [dotsPerInch, tablet] : {std::pair{96.f, true}, {320.f, false}}) {
        // Changes the density in a copy of the facts and puts the whole set back, before the
        // provider is made and started, so that Init sees the new screen.
        DeviceFacts facts = Device::facts();
        facts.dotsPerInch = dotsPerInch;
        Device::SetFacts(facts);
        AdProviderMopub mopub;
        mopub.Init(false, false);
        const auto expected = AdProviderMopub::AdUnitsFor(release, Platform::Android, tablet);
        EXPECT_EQ(network.adUnitId(MopubAdsManager::EVideoType::REWARDED), expected.rewarded) << dotsPerInch;
        EXPECT_EQ(network.adUnitId(MopubAdsManager::EVideoType::NO_REWARDED), expected.interstitial) << dotsPerInch;
    }
    // The network is shared and still holds the ids of the last pass, so they are cleared before
    // the protected provider starts.
    network.Init({}, false, {}, false, 0);
    AdProviderMopub protectedOne;
    protectedOne.Init(true, false);
    EXPECT_EQ(network.adUnitId(MopubAdsManager::EVideoType::REWARDED), "") << "under age protection";
}

}  // namespace

}  // namespace game
