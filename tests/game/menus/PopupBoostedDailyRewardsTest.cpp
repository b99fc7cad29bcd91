/*
 * Opens the boosted daily rewards popup at a chosen point of welcome back's week, presses its
 * handlers directly, and checks the buttons, the player's balance, the waiting rewards and the
 * week's own index. A test changes the rules first if it needs to, then creates and advances the
 * week, and opens the popup last. The welcome back manager, the definitions and the ad flag are
 * reached through shared statics, so a test sets what it depends on instead of relying on an
 * earlier pass.
 */
#include "engine/resources/Resources.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/menus/DailyRewardsPopupFixture.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/popups/PopupBoostedDailyRewards.h"
#include "game/menus/rewards/DailyRewardView.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/ui/fx/UIGradient.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using State = DailyRewardView::State;
using standin::Phone;

/// Welcome back's week, as its rules ship (600 coins, 12 gems, an egg, 1200 coins, 20 gems, 2000 coins, an egg), unless
/// a test gives its seventh day another reward.
class PopupBoostedDailyRewardsTest : public DailyRewardsPopupFixture {
protected:
    PopupBoostedDailyRewardsTest() { welcome().InitFromDefinitions(); }

    static WelcomeBackManager& welcome() { return *WelcomeBackManager::instance(); }
    // Dereferences the week without a check, so it needs a week that exists. Reach creates one
    // before it calls this.
    static DailyRewardsSequence& week() { return *welcome().boostedDailyRewards(); }

    // Replaces the definition stored under the row's sku, or adds it if there is none. Call it
    // before Reach, so the new rule is in place when the week is created.
    static void SeventhDay(const std::string& type, const std::string& amount, const std::string& rewardSku = "") {
        const Definition row = std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "boosted_7"},
                                                                                           {"day", "7"},
                                                                                           {"priority", "0"},
                                                                                           {"type", type},
                                                                                           {"amount", amount},
                                                                                           {"rewardSku", rewardSku}});
        DefinitionsManager::SharedInstance()
            ->GetDefinitions(DefinitionsCategory::BOOSTED_DAILY_REWARDS)
            ->insert_or_assign(row->sku(), row);
    }

    /// A new week, whose days before `day` are collected, each as it fell due.
    void Reach(int day) {
        // A fresh week for each call keeps the days collected by an earlier loop pass out of the
        // next one.
        welcome().CreateBoostedSevenDayLogin();
        // The qualified name is needed because this one-argument Reach hides the fixture's
        // two-argument one.
        DailyRewardsPopupFixture::Reach(week(), day);
    }

    PopupBoostedDailyRewards& Open() { return OpenPopup<PopupBoostedDailyRewards>(); }

    void Close() {
        // The popup may already have closed by itself. The frames that follow let the closing
        // finish before another popup is opened.
        if (m_popup) m_popup->Close(true);
        RunFrames(30);
    }

    static int SlotsShown(const PopupDailyRewards& popup) {
        // A missing slot is skipped before its object is asked for, so only slots that exist and
        // are active count.
        return static_cast<int>(std::ranges::count_if(
            popup.rewardSlots(), [](const Ref<DailyRewardView>& slot) { return slot && slot->object().activeSelf(); }));
    }
};

TEST_F(PopupBoostedDailyRewardsTest, TheButtonsFollowTheDayTheRewardAndTheAdsAndTheLastDayHasNoAd) {
    // A seventh day of coins, which could be doubled: the daily rewards' popup would offer its ad there.
    SeventhDay("sc", "3000");
    struct Case {
        int day;  // 0 and 3 coins, 2 an egg, 6 coins
        bool due;
        bool withoutAds;
        const char* buttons;
    };
    // With ads, day 0 offers the plain claim beside the ad; without ads, one button gives the
    // multiple at once. The egg on day 2 can't be multiplied, and day 6 offers only the plain
    // claim with either flag, though it holds coins here.
    for (const Case& c :
         {Case{0, true, false, "collect ad"}, Case{0, true, true, "double"}, Case{3, true, true, "double"},
          Case{2, true, false, "collect"}, Case{6, true, false, "collect"}, Case{6, true, true, "collect"},
          Case{1, false, false, "dismiss"}}) {
        SCOPED_TRACE(c.day);
        Reach(c.day);
        // For day 1, Reach collects day 0 and this collects day 1 as well, so the popup opens with
        // nothing due.
        if (!c.due) CollectNext(week());
        PlatformChannelSDKManager::isNeedAD = !c.withoutAds;
        PopupBoostedDailyRewards& popup = Open();
        EXPECT_EQ(Buttons(popup), c.buttons);
        EXPECT_EQ(SlotsShown(popup), 7);
        Close();
    }
}

TEST_F(PopupBoostedDailyRewardsTest, TheDoubleButtonsClaimWelcomeBacksMultipleOfTheBoostedDay) {
    // The button text and the sums below are worked out from this multiplier.
    ASSERT_EQ(welcome().boostedDailyRewardAdMultiplier(), 3);
    Reach(0);
    // The answer has to be in place before the ad is requested by OnAdButton.
    Phone::current()->SetAnswer(Phone::Request::Ad, Phone::Answer::Yes);
    const int64_t coins = user().GetCurrency(Currency::SOFT);
    PopupBoostedDailyRewards& popup = Open();
    // Both buttons must carry the number, whichever of them the ad flag puts on show.
    for (const Ptr<SceneObject>& button : {popup.doubleAdButton(), popup.doubleButton()}) {
        const Ptr<Localizer> label = button->GetComponentInChildren<Localizer>(true);
        EXPECT_EQ(label->tid(), "TID_DAILY_LOGIN_CLAIM_MULTIPLIER");
        EXPECT_EQ(label->replacements(), std::vector<std::string>{"3"});
    }
    EXPECT_EQ(popup.rewardSlots()[0]->state(), State::CURRENT);
    popup.OnAdButton();
    // The ad's answer arrives in a later frame, so the test waits for the balance to move, up to a
    // limit.
    ASSERT_TRUE(RunUntil([&] { return user().GetCurrency(Currency::SOFT) != coins; }, 300));
    // Day 0 is worth 600 coins, so the claim adds 1800.
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), coins + 3 * 600);
    EXPECT_EQ(week().totalRewardIdx(), 1);
    EXPECT_EQ(user().dailyRewards()->totalRewardIdx(), 0) << "the daily rewards' own week is left alone";
    RunFor(2);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupBoostedDailyRewards::PATH));

    // Without ads the second day's gems are tripled for free.
    Pass(TimeSpan::FromDays(1));
    PlatformChannelSDKManager::isNeedAD = false;
    const int64_t gems = user().GetCurrency(Currency::HARD);
    PopupBoostedDailyRewards& free = Open();
    ASSERT_EQ(Buttons(free), "double");
    free.OnMultiplierButton();
    // The second press must pay nothing: the gems rise by 36, not 72, and the week moves on by one
    // day only.
    free.OnMultiplierButton();
    EXPECT_EQ(user().GetCurrency(Currency::HARD), gems + 3 * 12);
    EXPECT_EQ(week().totalRewardIdx(), 2);
}

TEST_F(PopupBoostedDailyRewardsTest, WithoutARunningWeekNothingShowsAndNothingIsPaid) {
    // No week at all, and a week whose seven days are all collected, which would otherwise start again.
    for (const bool finished : {false, true}) {
        SCOPED_TRACE(finished);
        // Ending any week first makes the unfinished pass start with none at all.
        welcome().EndBoostedSevenDayLogin();
        if (finished) {
            Reach(7);
            // The finished week would still hand out a reward if asked, while the manager no
            // longer calls it active. The popup has to follow the manager, or an eighth reward
            // would be paid.
            ASSERT_TRUE(week().CanCollectNextReward());
        }
        ASSERT_FALSE(welcome().IsBoostedDailyRewardActive());
        const int64_t coins = user().GetCurrency(Currency::SOFT);
        PopupBoostedDailyRewards& popup = Open();
        EXPECT_EQ(Buttons(popup), "");
        EXPECT_EQ(SlotsShown(popup), 0);
        // The handlers are called although no button shows, including the ad's success callback,
        // and none of them may pay.
        popup.OnMultiplierButton();
        popup.OnAdRewardCallback(true);
        popup.OnCollectButton();
        RunFor(1);
        EXPECT_FALSE(PopupManager::GetOpenPopup(PopupBoostedDailyRewards::PATH));
        EXPECT_EQ(user().GetCurrency(Currency::SOFT), coins);
        EXPECT_TRUE(user().rewardStack().empty());
        // Checked only for the finished week, since the other pass has no week to dereference.
        if (finished) EXPECT_EQ(week().totalRewardIdx(), 7);
    }
}

TEST_F(PopupBoostedDailyRewardsTest, ASeventhDayPetGoesToTheWaitingRewardsAndEndsTheWeek) {
    SeventhDay("pet", "1", "pet_6");
    Reach(6);
    PopupBoostedDailyRewards& popup = Open();
    EXPECT_EQ(Buttons(popup), "collect");
    // With a reward due, the back key collects it instead of just dismissing the popup.
    popup.OnBackButton();
    // Stops the test here if the stack is empty, because back() on an empty container is
    // undefined.
    ASSERT_EQ(user().rewardStack().size(), 1u);
    EXPECT_EQ(user().rewardStack().back()->type(), "pet");
    EXPECT_EQ(user().rewardStack().back()->sku(), "pet_6");
    // The week ends as soon as the seventh day is collected, before the popup has closed.
    EXPECT_FALSE(welcome().IsBoostedDailyRewardActive());
    RunFor(2);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupBoostedDailyRewards::PATH));
    EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), MenuScreen::PENDING_REWARD);
}

TEST_F(PopupBoostedDailyRewardsTest, TheDaysWearTheColoursOfTheirOwnSettings) {
    Reach(1);
    const PopupBoostedDailyRewards& popup = Open();
    const auto own = Resources::Load<BoostedDailyRewardViewSettings>(BoostedDailyRewardViewSettings::PATH);
    const auto plain = Resources::Load<DailyRewardViewSettings>(DailyRewardViewSettings::PATH);
    ASSERT_TRUE(own && plain);
    // If both settings had the same colour, the frame check below would pass even with the wrong
    // ones loaded.
    ASSERT_NE(own->currentGradient.bottomLeft, plain->currentGradient.bottomLeft);
    for (const Ref<DailyRewardView>& slot : popup.rewardSlots()) {
        ASSERT_TRUE(dynamic_cast<BoostedDailyRewardView*>(slot.get()));
        EXPECT_TRUE(dynamic_cast<const BoostedDailyRewardViewSettings*>(&slot->settings()));
    }
    // Reach(1) has collected day 0, so slot 1 is the one due today and wears the current gradient.
    DailyRewardView& today = *popup.rewardSlots()[1];
    ASSERT_EQ(today.state(), State::CURRENT);
    const Ptr<UIGradient> frame = today.object().Find("frame")->GetComponent<UIGradient>();
    EXPECT_EQ(frame->gradient().bottomLeft, own->currentGradient.bottomLeft);
    EXPECT_EQ(popup.rewardSlots()[0]->state(), State::COLLECTED);
}

}  // namespace
}  // namespace game
