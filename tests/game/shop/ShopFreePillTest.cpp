// The shop's free pack: a gift for an advertisement, or for nothing when the game shows none, then a cooldown.
#include "engine/base/Preferences.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/ads/PopupAdBlocker.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/shop/RemoveAdsFeature.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/offers/OffersManager.h"
#include "game/ui/text/UIFeedbackText.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

// Puts one free-offer pill on the menu's canvas for each test and lets the tests name its buttons
// and labels by their path under it. The waiting is done in the constructor, so a test body starts
// with the menu settled and the pack active.
class ShopFreePillTest : public RewardsFixture {
protected:
    ShopFreePillTest() {
        WaitForMenu();
        const Definition def =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::OFFER_PACKS, "AdOfferCoins");
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        // The pack is made straight from its definition, so its state is set here by hand.
        pack->ChangeState(OfferPack::State::ACTIVE);
        m_canvas = Scenes::FindComponent<Canvas>();
        m_pill = Resources::LoadTemplate("UI/Shop/Pills/PF_ShopPillFree")->Instantiate(&m_canvas->object());
        m_pill->GetComponent<ShopBasePill>()->InitFromOfferPack(pack);
        // As long as the menu's first switch of screen takes to settle, after which it takes the next one.
        RunFor(MenuTransitionManager::TRANSITION_SAFETY_PERIOD + 0.1);
    }
    // Both are static settings that tests here change. The destructor runs even after a failed
    // ASSERT has ended the body early, so the next test starts from these values again.
    ~ShopFreePillTest() override {
        PlatformChannelSDKManager::isNeedAD = true;
        Device::SetReachability(Reachability::LocalArea);
    }

    // Builds a message of a code, a semicolon and an empty JSON object; the doubled braces print
    // single ones, so 10001 goes out as 10001;{}.
    static void ChannelSays(int code) {
        PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack(fmt::format("{};{{}}", code));
    }
    bool Shown(std::string_view path) const { return m_pill->Find(path)->activeInHierarchy(); }
    bool Takes(std::string_view button) const { return m_pill->Find(button)->GetComponent<Button>()->interactable(); }
    std::string Label(std::string_view button) const {
        return m_pill->Find(fmt::format("{}/label", button))->GetComponent<Text>()->text();
    }
    // The frame after the press lets the pill react before the test looks at it.
    void Press(std::string_view button) {
        m_pill->Find(button)->GetComponent<Button>()->Press();
        RunFrames(1);
    }
    /// The shop's timers, as it ticks them each second.
    void Tick() {
        m_pill->GetComponent<ShopBasePill>()->RefreshTimer();
        RunFrames(1);
    }
    /// A claim gives nothing at once: the coins wait on the reward stack, and the menu goes to the reward screen,
    /// which hands them out.
    void ExpectTheRewardScreenToHandThemOut() {
        // Waits up to 300 frames for either sign of the claim. Watching the coins too ends the
        // wait if they were paid straight to the profile, which the next check then reports.
        for (int frame = 0; frame < 300 && user().rewardStack().empty() && user().coins() == 0; ++frame) RunFrames(1);
        EXPECT_EQ(user().coins(), 0);
        ASSERT_EQ(user().rewardStack().size(), 1u);
        EXPECT_EQ(user().rewardStack().back()->amount(), 500);
        EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), MenuScreen::PENDING_REWARD);
        RunFor(2);
        EXPECT_EQ(user().coins(), 500);
        EXPECT_TRUE(user().rewardStack().empty());
    }
    /// The button shows the claim until it is claimed, then the time to the next, and takes no tap meanwhile.
    void ExpectCooldown(std::string_view button) {
        Tick();
        EXPECT_FALSE(Takes(button));
        EXPECT_TRUE(Shown("cooldown"));
        EXPECT_FALSE(Shown("slot"));
        EXPECT_NE(Label(button), LocalizationManager::SharedInstance()->Localize("TID_FREE_DAILY_REWARD_BUTTON"));
        // The exact time depends on the clock, so the check looks for the colon that a time has.
        EXPECT_NE(Label(button).find(':'), std::string::npos) << "the time left, as digits: " << Label(button);
        // Ends the cooldown without waiting for it; the Tick that follows makes the pill read the
        // new state.
        OffersManager::DEBUG_SkipFreeOfferCooldown();
        Tick();
        EXPECT_TRUE(Takes(button));
        EXPECT_FALSE(Shown("cooldown"));
        EXPECT_EQ(Label(button), LocalizationManager::SharedInstance()->Localize("TID_FREE_DAILY_REWARD_BUTTON"));
    }

    // Kept so that tests can put another pill beside the first, and can tell whether a message was
    // shown on this canvas.
    Ptr<Canvas> m_canvas;
    Ptr<SceneObject> m_pill;
};

TEST_F(ShopFreePillTest, AWatchedAdGivesTheCoinsAndStartsTheCooldownOnItsButton) {
    ASSERT_FALSE(OffersManager::isFreeOfferOnCooldown());
    EXPECT_TRUE(Shown("ad"));
    EXPECT_FALSE(Shown("free"));
    EXPECT_TRUE(Takes("ad"));
    Press("ad");
    // The test hands over the channel's two messages itself, in this order, after the press has
    // asked for the ad.
    ChannelSays(10001);
    ChannelSays(10004);
    ExpectTheRewardScreenToHandThemOut();
    EXPECT_TRUE(OffersManager::isFreeOfferOnCooldown());
    ExpectCooldown("ad");
}

TEST_F(ShopFreePillTest, WithoutAdsItIsClaimedAtOnceByItsOwnButton) {
    int adsAsked = 0;
    // Counts the requests that reach the phone, so the zero below means that no ad was asked for,
    // and not merely that none was seen.
    standin::Phone::current()->ProvideAction("KestioActivity", "callRewardVideoAds", [&](const Json&) { ++adsAsked; });
    // The pill was built while ads were on, so it is the Tick after this change that must swap its
    // buttons.
    PlatformChannelSDKManager::isNeedAD = false;
    Tick();
    EXPECT_FALSE(Shown("ad"));
    EXPECT_TRUE(Shown("free"));
    Press("free");
    EXPECT_EQ(Scenes::FindComponent<PopupAdBlocker>(), nullptr) << "no ad is tried";
    ExpectTheRewardScreenToHandThemOut();
    EXPECT_EQ(adsAsked, 0);
    ExpectCooldown("free");
}

TEST_F(ShopFreePillTest, ADailyGiftPastItsClaimsForTheDayAsksForNoAdAndGivesNothing) {
    int adsAsked = 0;
    standin::Phone::current()->ProvideAction("KestioActivity", "callRewardVideoAds", [&](const Json&) { ++adsAsked; });
    // Saves the claim state before the pill is built, so that the pill starts from it. The last
    // claim is set to now, in the running claim day, so the stored number of claims left stands
    // and is not renewed.
    const auto daily = [&](int claimsLeft) {
        Preferences::SetString(ShopDailyFreePill::LAST_CLAIM_KEY, std::to_string(ChinaClock::Now()));
        Preferences::SetInt(ShopDailyFreePill::PC_REMAINING_KEY, claimsLeft);
        const Definition def =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::OFFER_PACKS, "CNDailyAdOfferGems");
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        pack->ChangeState(OfferPack::State::ACTIVE);
        const Ptr<SceneObject> pill =
            Resources::LoadTemplate("CN/Prefabs/Shop/PF_ShopPillDailyFreeHC")->Instantiate(&m_canvas->object());
        pill->GetComponent<ShopDailyFreePill>()->InitFromOfferPack(pack);
        RunFrames(1);
        return pill->GetComponent<ShopDailyFreePill>();
    };
    const Ptr<ShopDailyFreePill> spent = daily(0);
    EXPECT_EQ(spent->remainingClaimTimes(), 0);
    // Calls the handler directly, so the refusal has to come from the handler and not from a
    // button that takes no taps.
    spent->OnAdButtonClick();
    RunFor(1);
    EXPECT_EQ(adsAsked, 0);
    EXPECT_TRUE(user().rewardStack().empty());

    // The same steps with one claim left do reach the phone, which shows that the zero above came
    // from the claim count and not from a request that could not get through.
    const Ptr<ShopDailyFreePill> left = daily(1);
    EXPECT_EQ(left->remainingClaimTimes(), 1);
    left->OnAdButtonClick();
    RunFor(1);
    EXPECT_EQ(adsAsked, 1);
}

TEST_F(ShopFreePillTest, OfflineTheAdIsNotTriedAndThePlayerIsToldWhy) {
    int adsAsked = 0;
    standin::Phone::current()->ProvideAction("KestioActivity", "callRewardVideoAds", [&](const Json&) { ++adsAsked; });
    Device::SetReachability(Reachability::None);
    // The game polls for its connection, so it learns of the loss at the next poll; a second more
    // than the period is sure to include one.
    RunFor(DeviceUtilsManager::INTERNET_REACHABILITY_POLL_PERIOD + 1);
    Press("ad");
    const Ptr<UIFeedbackText> said = Scenes::FindComponent<UIFeedbackText>();
    ASSERT_TRUE(said);
    EXPECT_EQ(said->text()->text(), LocalizationManager::SharedInstance()->Localize("TID_AD_ERROR"));
    // The pill's own word, on its canvas, before any ad is tried; the ads' own refusal would be on the popups' canvas.
    EXPECT_EQ(Canvas::Of(said->object()), m_canvas);
    EXPECT_EQ(Scenes::FindComponents<UIFeedbackText>().size(), 1u);
    RunFor(2);
    EXPECT_EQ(adsAsked, 0);
    EXPECT_EQ(user().coins(), 0);
    // A refused try costs the player nothing: no cooldown has begun, so the button must still take
    // taps.
    EXPECT_FALSE(OffersManager::isFreeOfferOnCooldown());
    EXPECT_TRUE(Takes("ad")) << "and may try again";
}

}  // namespace
}  // namespace game
