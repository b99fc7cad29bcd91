#include "engine/device/Native.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/startup/LoadingSceneController.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ShopEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/popups/PopupCustomizer.h"
#include "game/menus/shop/OfferPopups.h"
#include "game/menus/shop/ShopController.h"
#include "game/menus/shop/ShopReferral.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/net/GameServerManager.h"
#include "game/shop/ReferralManager.h"
#include "game/shop/offers/OfferPackKinds.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"
#include "game/ui/text/Localizer.h"
#include "standin/backend/Backend.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using State = OfferPackReferralReward::State;

/// The shop's referral offer has the milestones 1, 3 and 5: coins, gems and an egg.
class ReferralTest : public RewardsFixture {
protected:
    ReferralTest() { WaitForMenu(); }

    // Returns the uid the server gave, which is also the key of the player's record in the
    // referrals document. The wait is checked with EXPECT because ASSERT can't be used in a
    // function that returns a value.
    std::string LogIn() {
        GameServerManager::SharedInstance()->Auth({});
        EXPECT_TRUE(RunUntil([] { return GameServerManager::SharedInstance()->IsLoggedIn(); }));
        return GameServerManager::SharedInstance()->GetLatestUID();
    }
    // Writes straight into the backend's store without a request, so the game knows nothing of it
    // until it fetches the info.
    static void SetOnServer(const std::string& uid, std::string json) {
        standin::Backend::current()->WithStore(
            [&](standin::Store& store) { store.Document("referrals").Set(uid, TestJson(json)); });
    }
    // Waits for the number of unlocked rewards, not for the answer itself. The caller passes what
    // the total should unlock: 4 friends reach the milestones 1 and 3, so 2. The extra frames let
    // the listeners react.
    void FetchInfo(size_t unlocked) {
        ReferralManager::instance()->GetInfoFromServer();
        ASSERT_TRUE(RunUntil([&] { return user().unlockedReferralRewards.size() == unlocked; }));
        RunFrames(2);
    }
    // The offer must be set before the popup opens, and the frames after it let the icons and
    // slots be built. The reference belongs to the popup, so use it only while that popup exists.
    PopupShopReferral& OpenPopup() {
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupShopReferral::PATH);
        EXPECT_TRUE(popup);
        const Ptr<PopupShopReferral> referral = popup->GetComponent<PopupShopReferral>();
        referral->InitFromOfferPack(OffersManager::GetActiveReferralOffer());
        popup->Open();
        RunFrames(4);
        return *referral;
    }
    // Instances carry a suffix, so the name is cut at the bracket: "friendActive(Clone)" becomes
    // "friendActive". A name without a bracket is kept whole.
    static std::vector<std::string> Icons(const PopupShopReferral& popup) {
        std::vector<std::string> names;
        for (const SceneObject* icon : popup.friendsProgressionBar()->children())
            names.push_back(icon->name().substr(0, icon->name().find('(')));
        return names;
    }
    static std::vector<State> SlotStates(const PopupShopReferral& popup) {
        std::vector<State> states;
        for (const SceneObject* slot : popup.rewardsContainer()->children())
            states.push_back(slot->GetComponent<OfferItemSlotReferral>()->state());
        return states;
    }
    /// The rewards still on the stack and those that the reward screen has already handed out.
    static size_t Granted() {
        // The gems come as 30 and the coins as 2000, so whole division turns balances into a
        // number of rewards. With 2000 coins paid out and the gems still on the stack, the result
        // is 1 + 0 + 1 = 2. This holds only for a player who began with nothing and earned nothing
        // else.
        return user().rewardStack().size() + static_cast<size_t>(user().pc() / 30 + user().coins() / 2000);
    }
    static std::string CounterText(const PopupShopReferral& popup) {
        return popup.object().Find("window/body/counter/text")->GetComponent<Text>()->text();
    }
};

TEST_F(ReferralTest, TheFriendsOfTheRoundLightTheirIconsAndTheCounterStartsAgainAfterTheLastReward) {
    ASSERT_TRUE(OffersManager::GetActiveReferralOffer());
    // The count starts again after five friends, but a full round stays on show: 5 and 10 friends
    // both read 5 / 5, and only the sixth friend brings back 1 / 5. Highlighted icons stand at the
    // milestones 1, 3 and 5, plain active ones at 2 and 4. The colour does not follow the shown
    // number alone: 2 / 5 is white, while 1 / 5 in the second round is not.
    const struct {
        int friends;
        std::string text;
        std::vector<std::string> icons;
    } cases[] = {
        {0,
         "<color=#ffffff>0 / 5",
         {"friendHighlighted", "friendDisabled", "friendDisabled", "friendDisabled", "friendDisabled"}},
        {2,
         "<color=#ffffff>2 / 5",
         {"friendHighlighted", "friendActive", "friendDisabled", "friendDisabled", "friendDisabled"}},
        {5,
         "<color=#ffd23c>5 / 5",
         {"friendHighlighted", "friendActive", "friendHighlighted", "friendActive", "friendHighlighted"}},
        {6,
         "<color=#ffd23c>1 / 5",
         {"friendHighlighted", "friendDisabled", "friendDisabled", "friendDisabled", "friendDisabled"}},
        {10,
         "<color=#ffd23c>5 / 5",
         {"friendHighlighted", "friendActive", "friendHighlighted", "friendActive", "friendHighlighted"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.friends);
        // Set on the user directly, so this test needs neither login nor server.
        user().totalReferrals = c.friends;
        PopupShopReferral& popup = OpenPopup();
        // Only the friends reached show lit: the first icon is the disabled one when none has come.
        std::vector<std::string> expected = c.icons;
        if (c.friends == 0) expected[0] = "friendDisabled";
        EXPECT_EQ(Icons(popup), expected);
        EXPECT_EQ(CounterText(popup), c.text);
        // The old popup must be gone before the next case opens its own, hence the frames after
        // closing.
        popup.GetComponent<PopupController>()->Close(true);
        RunFrames(30);
    }
}

TEST_F(ReferralTest, RewardsUnderTheirFriendsAreClaimedOnceAndKeptOverARestart) {
    const std::string uid = LogIn();
    // Four friends pass the milestones 1 and 3 but not 5, so two rewards are unlocked and the
    // third slot stays unavailable.
    SetOnServer(uid, "{'total': 4}");
    FetchInfo(2);
    EXPECT_EQ(user().totalReferrals, 4);

    PopupShopReferral& popup = OpenPopup();
    EXPECT_EQ(SlotStates(popup),
              (std::vector<State>{State::READY_TO_CLAIM, State::READY_TO_CLAIM, State::NOT_AVAILABLE}));
    // Each slot stands over the middle of its friend's icon. With five icons, friend n is at (n -
    // 0.5) / 5: 0.1 for the first, 0.5 for the third and 0.9 for the fifth.
    const auto anchors = [&](size_t i) {
        return popup.rewardsContainer()->children()[i]->GetComponent<RectTransform>()->anchorMin().x;
    };
    EXPECT_FLOAT_EQ(anchors(0), 0.1f);
    EXPECT_FLOAT_EQ(anchors(1), 0.5f);
    EXPECT_FLOAT_EQ(anchors(2), 0.9f);
    // While a reward waits, the claim button takes the place of both invite buttons.
    EXPECT_TRUE(popup.buttonClaim()->activeSelf());
    EXPECT_FALSE(popup.buttonInvite()->activeSelf());
    EXPECT_FALSE(popup.buttonInviteMore()->activeSelf());

    popup.OnClaimButton();
    // Checked before any frame runs: the loading popup has to cover the shop as soon as the claim
    // is sent.
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupLoading::PATH_LITE));
    ASSERT_TRUE(
        RunUntil([] { return InstanceManager::menuSceneController()->currentScreen() == MenuScreen::PENDING_REWARD; }));
    EXPECT_TRUE(user().unlockedReferralRewards.empty());
    // Granted() counts the stack and the balances together, so it doesn't matter how far the
    // reward screen has already got.
    EXPECT_EQ(Granted(), 2u);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupShopReferral::PATH));

    // The server has nothing more to give: a second claim grants nothing.
    FetchInfo(0);
    ReferralManager::instance()->ReclaimAllFromServer();
    RunFrames(30);
    EXPECT_EQ(Granted(), 2u);

    // Proves that the rewards were saved and are not granted again on loading.
    ReloadSave();
    EXPECT_EQ(Granted(), 2u);
    FetchInfo(0);
    PopupShopReferral& again = OpenPopup();
    // The first two slots now show as claimed, and with nothing waiting the invite button is back.
    EXPECT_EQ(SlotStates(again), (std::vector<State>{State::CLAIMED, State::CLAIMED, State::NOT_AVAILABLE}));
    EXPECT_TRUE(again.buttonInvite()->activeSelf());
    EXPECT_FALSE(again.buttonClaim()->activeSelf());
}

TEST_F(ReferralTest, InvitingShowsThePlayersOwnLinkAndAFailedClaimSaysWhy) {
    const std::string uid = LogIn();
    PopupShopReferral& popup = OpenPopup();
    // The link stays hidden until the player has asked to invite.
    EXPECT_FALSE(popup.inviteLinkText()->object().activeSelf());
    popup.OnInviteButton();
    EXPECT_TRUE(popup.inviteAlreadyPressed());
    EXPECT_TRUE(popup.buttonInviteMore()->activeSelf());
    EXPECT_FALSE(popup.buttonInvite()->activeSelf());
    EXPECT_EQ(Icons(popup).size(), 5u);  // drawn again, not twice
    // The link carries the uid from LogIn(), so a friend who opens it names this player as the
    // inviter.
    EXPECT_NE(popup.inviteLinkText()->GetComponent<Text>()->text().find("gorvland://invite?invitedby=" + uid),
              std::string::npos);

    // The fault hits only the claim request. The loading popup must still close, a feedback text
    // must appear, and the referral popup must stay open so that the player can try again.
    standin::Backend::current()->SetFault({standin::Backend::Fault::Kind::Status, "/api/referral/reclaimAll", 500});
    popup.OnClaimButton();
    ASSERT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupLoading::PATH_LITE); }));
    EXPECT_TRUE(popup.object().Find("UIFeedbackText"));
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupShopReferral::PATH));
}

TEST_F(ReferralTest, AFriendStartingFromTheLinkIsCountedOnceForTheInviter) {
    LogIn();
    // Stands for a link opened on the device: the message carries its parameters already split
    // into a map.
    Messenger::Broadcast<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(
        std::map<std::string, std::string>{{"invitedby", "inviter-7"}});
    RunFrames(2);
    ASSERT_TRUE(RunUntil([] { return user().referralState == ReferralState::REFERRAL_CONFIRMED; }));
    EXPECT_EQ(user().referrerUserId, "inviter-7");
    // A few more frames give a repeated request the time to show up before the requests are
    // counted.
    RunFrames(10);
    int total = 0;
    standin::Backend::current()->WithStore(
        [&](standin::Store& store) { total = store.Document("referrals")["inviter-7"]["total"].AsInt(); });
    // The inviter had no record before, so the server starts one and counts this friend as 1.
    EXPECT_EQ(total, 1);
    EXPECT_EQ(standin::Backend::current()->CountRequests("/api/referral/markReferral"), 1);
}

TEST_F(ReferralTest, AnInviterIsTakenFromTheSavedProfileOrFromALinkThatNamesOne) {
    using S = ReferralState;
    // A link counts only if its invitedby has a value, wherever it stands among the parameters. A
    // referrer already saved wins over the link: 100004 stays although the link names 100009. Once
    // the referral is confirmed, no link is read any more and nothing changes.
    const struct {
        S state;
        std::string referrer;
        std::string link;
        bool read;
        S after;
        std::string referrerAfter;
    } cases[] = {
        {S::UNKNOWN, "", "", false, S::UNKNOWN, ""},
        {S::UNKNOWN, "", "gorvland://invite", false, S::UNKNOWN, ""},
        {S::UNKNOWN, "", "gorvland://invite?campaign=spring", false, S::UNKNOWN, ""},
        {S::UNKNOWN, "", "gorvland://invite?invitedby=&campaign=spring", false, S::UNKNOWN, ""},
        {S::UNKNOWN, "", "gorvland://invite?campaign=spring&invitedby=100009", true, S::PENDING_CONFIRMATION, "100009"},
        {S::UNKNOWN, "100004", "gorvland://invite?invitedby=100009", true, S::PENDING_CONFIRMATION, "100004"},
        {S::REFERRAL_CONFIRMED, "100004", "gorvland://invite?invitedby=100009", false, S::REFERRAL_CONFIRMED, "100004"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.referrer + " " + c.link);
        user().referralState = c.state;
        user().referrerUserId = c.referrer;
        // The loading scene keeps the link's parameters, and ReadReferralLink picks them up from
        // there, so this call must come first.
        LoadingSceneController::OnDynamicLinksDataReceived(LoadingSceneController::LinkParameters(c.link));
        EXPECT_EQ(ReferralManager::instance()->ReadReferralLink(), c.read);
        EXPECT_EQ(user().referralState, c.after);
        EXPECT_EQ(user().referrerUserId, c.referrerAfter);
    }
}

// A friend's install is told to the server only once the identity services know the player.
TEST_F(ReferralTest, AReferralIsToldOnlyOnceTheIdentityServicesKnowThePlayer) {
    using standin::Phone;
    LogIn();
    const auto marks = [] { return standin::Backend::current()->CountRequests("/api/referral/markReferral"); };
    // The identity services forget the player, and cannot make a session again for now.
    Phone::current()->SetAnswer(Phone::Request::Identity, Phone::Answer::No);
    // The empty profile id wipes the known one. The phone's refusal is set before it, as a new
    // session could otherwise bring the id back.
    Native::Send(standin::FRAMEWORK_ROOT, "OnPellservicesSession", R"({"profileId": ""})");
    RunFrames(1);
    ASSERT_TRUE(GVTrackingManager::Instance()->GetVXAProfileID().empty());
    // Only the difference from here on matters, so requests made earlier don't disturb the check.
    const int before = marks();
    user().referrerUserId = "100777";
    user().referralState = ReferralState::PENDING_CONFIRMATION;
    RunFor(5);
    // Checked again after the wait: if the profile had come back meanwhile, an unchanged count
    // would prove nothing.
    ASSERT_TRUE(GVTrackingManager::Instance()->GetVXAProfileID().empty());
    EXPECT_EQ(marks(), before);
    EXPECT_EQ(user().referralState, ReferralState::PENDING_CONFIRMATION);
    // Once they know the player again, it is told.
    Phone::current()->SetAnswer(Phone::Request::Identity, Phone::Answer::Yes);
    Native::Send(standin::FRAMEWORK_ROOT, "OnPellservicesSession", R"({"profileId": "profile-1", "sessionId": "s"})");
    ASSERT_TRUE(RunUntil([&] { return marks() > before; }));
    EXPECT_TRUE(RunUntil([] { return user().referralState == ReferralState::REFERRAL_CONFIRMED; }));
}

TEST_F(ReferralTest, AConfirmationIsSentAgainUntilTheServerAnswersAndOnlyOnceAfterwards) {
    const std::string uid = LogIn();
    const auto marks = [] { return standin::Backend::current()->CountRequests("/api/referral/markReferral"); };
    // Every confirmation is answered with 503. Three requests show that the game keeps trying, and
    // the state stays pending so that the referral is not lost.
    standin::Backend::current()->SetFault({standin::Backend::Fault::Kind::Status, "/api/referral/markReferral", 503});
    user().referrerUserId = "100777";
    user().referralState = ReferralState::PENDING_CONFIRMATION;
    ASSERT_TRUE(RunUntil([&] { return marks() >= 3; }));
    EXPECT_EQ(user().referralState, ReferralState::PENDING_CONFIRMATION);

    // An empty fault lets the backend answer normally again, and the next attempt gets through.
    standin::Backend::current()->SetFault({});
    ASSERT_TRUE(RunUntil([] { return user().referralState == ReferralState::REFERRAL_CONFIRMED; }));
    // Taken after the confirmation, so any request in the following 20 frames would be one too
    // many.
    const int sent = marks();
    RunFrames(20);
    EXPECT_EQ(marks(), sent);

    // A player who names themselves is answered "result": false, which is an answer too: nobody is counted.
    user().referralState = ReferralState::UNKNOWN;
    // The referrer is cleared along with the state: a confirmed state takes no link, and a saved
    // referrer would win over the one in the link.
    user().referrerUserId.clear();
    Messenger::Broadcast<MessengerEvents::INCOMING_DEEPLINK_NOTIFICATION>(
        std::map<std::string, std::string>{{"invitedby", uid}});
    ASSERT_TRUE(RunUntil([] { return user().referralState == ReferralState::REFERRAL_CONFIRMED; }));
    // Starts at -1, so that the 0 expected below can only have been read from the store.
    int total = -1;
    standin::Backend::current()->WithStore(
        [&](standin::Store& store) { total = store.Document("referrals")[uid]["total"].AsInt(); });
    EXPECT_EQ(total, 0);
}

TEST_F(ReferralTest, AClaimOfNothingKnownHereClosesTheWaitAndWithoutAnOfferNothingIsAsked) {
    const std::string uid = LogIn();
    SetOnServer(uid, "{'total': 1}");
    int claimed = 0;
    int answers = 0;
    // The two messages are counted apart: every response adds to answers, but only one that brings
    // known rewards adds to claimed.
    Messenger::AddListener<MessengerEvents::REFERRAL_REWARDS_CLAIMED>([&] { ++claimed; });
    Messenger::AddListener<MessengerEvents::REFERRAL_REWARDS_CLAIM_RESPONSE_RECEIVED>(
        [&](const std::shared_ptr<const Error>&) { ++answers; });

    // The server grants the coins of the first friend, which this game has not heard of yet.
    standin::Backend::current()->SetFault({standin::Backend::Fault::Kind::Status, "/api/referral/getInfo", 500});
    PopupShopReferral& popup = OpenPopup();
    popup.OnClaimButton();
    // The response is counted although nothing was granted, and it is what closes the loading
    // popup. Without it the player would wait for ever.
    ASSERT_TRUE(RunUntil([&] { return answers == 1; }));
    RunFrames(5);
    EXPECT_EQ(claimed, 0);
    EXPECT_EQ(Granted(), 0u);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupLoading::PATH_LITE));
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupShopReferral::PATH));
    PopupManager::Clear(false);
    RunFrames(3);

    // With no popup left to hand them out, what the server grants is on the reward stack and saved all the same.
    standin::Backend::current()->SetFault({});
    // Writes the record afresh, so that the first friend's reward can be unlocked and claimed once
    // more. This time FetchInfo makes it known to the game before the claim.
    SetOnServer(uid, "{'total': 1}");
    FetchInfo(1);
    ReferralManager::instance()->ReclaimAllFromServer();
    ASSERT_TRUE(RunUntil([&] { return answers == 2; }));
    EXPECT_EQ(claimed, 1);
    ReloadSave();
    // Read after the reload, so the one reward counted here comes from the save and not just from
    // memory.
    EXPECT_EQ(Granted(), 1u);

    const Shared<OfferPackReferral> offer = OffersManager::GetActiveReferralOffer();
    ASSERT_TRUE(offer);
    // The offer only stops being the active one after the refresh, so both steps are needed before
    // the check.
    offer->ForceStateChange(OfferPack::State::EXPIRED);
    OffersManager::instance()->Refresh();
    ASSERT_FALSE(OffersManager::GetActiveReferralOffer());
    // Counts by the path that the info, claim and mark requests share, so none of them can slip
    // by.
    const auto asked = [] { return standin::Backend::current()->CountRequests("/api/referral/"); };
    const int before = asked();
    ReferralManager::instance()->GetInfoFromServer();
    ReferralManager::instance()->ReclaimAllFromServer();
    RunFrames(20);
    EXPECT_EQ(asked(), before);
    // Without an offer the claim ends quietly: no request goes out, and listeners get no response
    // either.
    EXPECT_EQ(answers, 2);
}

TEST_F(ReferralTest, ThePillShowsTheRewardToClaimAndOpensThePopup) {
    const std::string uid = LogIn();
    // Three friends reach the milestones 1 and 3, and the first is already claimed, so only one
    // reward is left to unlock.
    SetOnServer(uid, "{'total': 3, 'claimedAt': 1}");
    FetchInfo(1);
    const Ptr<SceneObject> source = Resources::LoadTemplate("UI/Shop/Pills/PF_ShopPillReferral");
    ASSERT_TRUE(source);
    const Ptr<SceneObject> copy = source->Instantiate();
    const Ptr<ShopReferralPill> pill = copy->GetComponent<ShopReferralPill>();
    pill->InitFromOfferPack(OffersManager::GetActiveReferralOffer());
    RunFrames(3);
    EXPECT_TRUE(copy->Find("claim")->activeSelf());
    EXPECT_FALSE(copy->Find("invite")->activeSelf());
    ASSERT_TRUE(pill->offerItemSlot()->item());
    EXPECT_EQ(pill->offerItemSlot()->item()->type(), "pc");  // the gems of the third friend wait
    EXPECT_EQ(copy->Find("counter/text")->GetComponent<Text>()->text(), "<color=#ffd23c>3 / 5");

    // The pill's claim button opens the popup and keeps hold of it in popupReferralInstall; the
    // claim itself is left to the popup.
    pill->OnClaimButton();
    RunFrames(3);
    ASSERT_TRUE(pill->popupReferralInstall);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupShopReferral::PATH));
    // The copy was made by hand and is not a popup, so clearing the popups would not remove it.
    copy->Destroy();
    PopupManager::Clear(false);
    RunFrames(3);
}

}  // namespace
}  // namespace game
