/*
 * Runs the ordinary daily rewards popup against the player's own week: which buttons show, what a
 * claim pays, when the popup closes and how the seventh day rolls over into a new week. Tests
 * rebuild the week with Reset and Generate, advance it with Reach, then open the popup and call
 * its handlers. The last test covers the menu icon, which needs no popup.
 */
#include "game/ContentFixture.h"
#include "game/app/InstanceManager.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/DailyRewardsPopupFixture.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/rewards/DailyRewardView.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {
namespace {

using State = DailyRewardView::State;

class PopupDailyRewardsTest : public DailyRewardsPopupFixture {
protected:
    DailyRewardsSequence& week() { return *user().dailyRewards(); }
    // Advances the week as it stands, so a test that needs day 0 as its start resets and generates
    // first.
    void Reach(int day) { DailyRewardsPopupFixture::Reach(week(), day); }
    PopupDailyRewards& Open() { return OpenPopup<PopupDailyRewards>(); }
};

TEST_F(PopupDailyRewardsTest, TheButtonsFollowTheDayTheRewardAndTheAds) {
    struct Case {
        int day;  // 0 coins, 1 gems, 3 an egg, 6 a pet, with the rules as shipped
        bool due;
        bool withoutAds;
        const char* buttons;
    };
    // Coins offer the ad or the free double, while the egg and the pet offer only the plain claim,
    // with or without ads. In the last case day 1 is collected too, which leaves only the dismiss
    // button.
    for (const Case& c :
         {Case{0, true, false, "collect ad"}, Case{0, true, true, "double"}, Case{3, true, false, "collect"},
          Case{3, true, true, "collect"}, Case{6, true, true, "collect"}, Case{1, false, false, "dismiss"}}) {
        SCOPED_TRACE(c.day);
        // The week belongs to the player and outlives each pass, so the days collected by the
        // previous case have to be cleared.
        week().Reset();
        week().Generate();
        Reach(c.day);
        if (!c.due) CollectNext(week());
        PlatformChannelSDKManager::isNeedAD = !c.withoutAds;
        PopupDailyRewards& popup = Open();
        EXPECT_EQ(Buttons(popup), c.buttons);
        m_popup->Close(true);
        // Lets the closing finish before the next case opens its popup.
        RunFrames(30);
    }
}

TEST_F(PopupDailyRewardsTest, ADayIsCollectedOnceAndTheNextWaitsForMidnight) {
    week().Reset();
    week().Generate();
    const int64_t coins = user().GetCurrency(Currency::SOFT);
    PopupDailyRewards& popup = Open();
    const auto& slots = popup.rewardSlots();
    ASSERT_EQ(slots.size(), 7u);
    EXPECT_EQ(slots[0]->state(), State::CURRENT);
    EXPECT_EQ(slots[1]->state(), State::IDLE);
    popup.OnCollectButton();
    // Only the first of these three calls may pay: the balance rises by 200, not 600, and slot 1
    // goes from idle to cooldown.
    popup.OnCollectButton();
    popup.OnBackButton();
    EXPECT_EQ(user().GetCurrency(Currency::SOFT), coins + 200);
    EXPECT_EQ(slots[0]->state(), State::COLLECTED);
    EXPECT_EQ(slots[1]->state(), State::COOLDOWN);
    // Coins go straight to the balance, so nothing is left waiting.
    EXPECT_TRUE(user().rewardStack().empty());
    RunFor(2);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupDailyRewards::PATH));

    // The same day only the goodbye shows, and the back key closes.
    PopupDailyRewards& again = Open();
    EXPECT_EQ(Buttons(again), "dismiss");
    // With nothing due, the back key only closes, and the total index stays at 1.
    again.OnBackButton();
    RunFor(1);
    EXPECT_EQ(week().totalRewardIdx(), 1);
    // A full day always crosses a midnight, whatever time the test started at.
    Pass(TimeSpan::FromDays(1));
    EXPECT_TRUE(week().CanCollectNextReward());
}

TEST_F(PopupDailyRewardsTest, APetGoesToTheWaitingRewardsAndTheSeventhDayStartsANewWeek) {
    week().Reset();
    week().Generate();
    Reach(6);
    Open().OnCollectButton();
    // The index wraps from 6 to 0 at the moment of the claim, while the popup is still open.
    EXPECT_EQ(week().rewardIdx(), 0);
    ASSERT_EQ(user().rewardStack().size(), 1u);
    EXPECT_EQ(user().rewardStack().back()->type(), "pet");
    RunFor(2);
    EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), MenuScreen::PENDING_REWARD);
    for (const DailyReward& day : week().rewards()) EXPECT_FALSE(day.collected);
}

TEST_F(PopupDailyRewardsTest, ACurrencyIsGrantedAtOnceAndOnlyTheSeventhDaysStartsTheNewWeeksDaysAgain) {
    // Rules that give gems on the seventh day, in place of the pet that ships.
    const Definition gems = std::make_shared<DefinitionNode>(DefinitionNode::Properties{
        {"sku", "daily_7"}, {"day", "7"}, {"priority", "0"}, {"type", "pc"}, {"amount", "30"}});
    // Put in before the loop, so each Generate below works from the changed rule.
    DefinitionsManager::SharedInstance()
        ->GetDefinitions(DefinitionsCategory::DAILY_REWARDS)
        ->insert_or_assign(gems->sku(), gems);
    struct Case {
        int day;
        Currency currency;
        int64_t amount;
        bool newWeek;
    };
    for (const Case& c :
         {Case{0, Currency::SOFT, 200, false}, Case{5, Currency::HARD, 10, false}, Case{6, Currency::HARD, 30, true}}) {
        SCOPED_TRACE(c.day);
        week().Reset();
        week().Generate();
        Reach(c.day);
        const int64_t before = user().GetCurrency(c.currency);
        PopupDailyRewards& popup = Open();
        // The days grow in when the popup opens. A second lets that end, so the scales below start
        // from exactly 1.
        RunFor(1);
        const auto& slots = popup.rewardSlots();
        ASSERT_EQ(slots.size(), 7u);
        // Reads the slots afresh on each call, so the same helper serves before, during and after
        // the animation.
        const auto scales = [&] {
            std::vector<float> scale;
            for (const Ref<DailyRewardView>& slot : slots) scale.push_back(slot->transform().localScale().x);
            return scale;
        };
        const std::vector<float> shown(7, 1.f);
        ASSERT_EQ(scales(), shown);

        popup.OnCollectButton();
        EXPECT_EQ(user().GetCurrency(c.currency), before + c.amount);
        EXPECT_TRUE(user().rewardStack().empty());
        EXPECT_EQ(week().rewardIdx(), c.newWeek ? 0 : c.day + 1);
        // After day 5 the next slot is 6. After day 6 it is slot 0 of the new week, as index 7
        // would be past the end.
        EXPECT_EQ(slots[c.newWeek ? 0 : c.day + 1]->state(), State::COOLDOWN);
        // A new week's days grow into place again, from the first frame.
        RunFrames(1);
        // Checks both ways: in a new week each day must be below 0.9, and otherwise none may be.
        for (const float scale : scales()) EXPECT_EQ(scale < 0.9f, c.newWeek) << scale;
        RunFor(0.3);
        EXPECT_EQ(scales(), shown);

        // The popup waits a second and a half for the flight, then closes by itself.
        RunFor(1.0);
        // About 1.3 seconds have passed since the claim, so the popup is still open; half a second
        // more takes it past its 1.5.
        EXPECT_TRUE(PopupManager::GetOpenPopup(PopupDailyRewards::PATH));
        RunFor(0.5);
        EXPECT_FALSE(PopupManager::GetOpenPopup(PopupDailyRewards::PATH));
        RunFrames(30);
    }
}

class DailyRewardsIconTest : public ContentFixture {};

TEST_F(DailyRewardsIconTest, TheMenusIconTakesItselfAwayAndNothingElse) {
    const Ref<SceneObject> menu =
        MakeTemplate("{'children': {'icon': {'components': {'DailyRewardsIcon': {}}}, 'play': {}}}").Instantiate();
    const Ref<SceneObject> icon = menu->Find("icon");
    RunFrames(2);
    // The reference turns false once its object is destroyed, which happens within the two frames
    // run above.
    EXPECT_FALSE(icon);
    // The menu must have survived before it can be searched for the icon's sibling.
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->Find("play"));
}

}  // namespace
}  // namespace game
