/*
 * Plays the dragon hall's popups as a logged-in player: daily missions, the reward ladder with its
 * paid extra, the weekly palace and the experience packages. State lives in the shared hall
 * manager; tests change it there, refresh or reopen a popup, and read what its parts show. Claims
 * are made twice, by the button or by the handler under it, to see that they pay once. Crash then
 * drops what was not saved and loads the profile again, which shows whether a claim or a purchase
 * reached the disk. Exact sums rest on the ladder's rewards and on the level steps of 80, 90, 100,
 * 110 and 120 experience.
 */
#include "engine/base/Preferences.h"
#include "engine/base/Time.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/hall/HallPurchases.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/hall/PopupDragonHall.h"
#include "game/china/features/hall/PopupHallPackages.h"
#include "game/china/features/revival/CNDragonRevivalIcon.h"
#include "game/china/platform/channel/EventHandle.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/channel/PurchaseRoad.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/live/LiveFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using standin::Phone;

class HallPopups : public LiveFixture {
protected:
    // Logs the player in through the channel, since the tests below buy things. The phone's answer
    // to a payment is set beforehand, so a purchase goes through without further input. The
    // channel's component needs some frames before Login is called.
    HallPopups() {
        Phone::current()->SetAnswer(Phone::Request::Payment, Phone::Answer::Yes);
        Make<EventHandle>("ChannelSdk")->object().AddComponent<OriginQuick>();
        RunFrames(5);
        OriginQuick::Login();
        // EXPECT rather than ASSERT, because ASSERT returns from its function without a value and
        // cannot be used in a constructor.
        EXPECT_TRUE(RunUntil([] { return OriginQuick::QuickState == EQuickState::LoggedIn; }));
        // Puts a first state on the disk, so that Crash has a logged-in player's profile to load.
        PersistenceFacade::instance()->Save_Request();
        Settle();
    }

    static KPXDragonHallManager& hall() { return *KPXDragonHallManager::instance(); }

    /// Forgets all that is not on the disk.
    void Crash() {
        // Popups go first, as they show the state that is about to be replaced. Then unsaved
        // preferences are dropped, the profile is read from the disk and the orders are queried as
        // after a login. Tests look up their mission and popup again afterwards instead of using
        // pointers from before.
        PopupManager::Clear(false);
        Preferences::Unload();
        PersistenceFacade::instance()->LocalDriver()->Load({});
        PurchaseRoad::QueryOrder(PurchaseRoad::AFTER_LOGIN);
        Settle();
    }

    // Popup names both the path to open and the component to fetch, so the type must have a PATH
    // whose popup carries that component on its root object.
    template <class Popup>
    Ptr<Popup> Open() {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(Popup::PATH);
        RunFrames(2);
        return popup->GetComponent<Popup>();
    }

    // Gives null for a path that is not there. Shown, TextOf and Press use the result unchecked,
    // so they are meant for parts that must exist.
    static Ptr<SceneObject> Part(const Component& popup, std::string_view path) { return popup.object().Find(path); }
    // False also when only a parent is off. Where a part's own switch is meant, the tests ask
    // Part(...)->activeSelf() instead.
    static bool Shown(const Component& popup, std::string_view path) { return Part(popup, path)->activeInHierarchy(); }
    static std::string TextOf(const Component& popup, std::string_view path) {
        return Part(popup, path)->GetComponent<Text>()->text();
    }
    // Goes through the button, so a button that has been turned off does nothing. Tests that want
    // to get past the button call the popup's OnBtn handler instead.
    static void Press(const Component& popup, std::string_view path) {
        Part(popup, path)->GetComponent<Button>()->Press();
    }
    static std::string Localize(std::string_view tid) { return LocalizationManager::SharedInstance()->Localize(tid); }

    /// The daily mission row that shows this mission.
    static Ptr<DragonHallMissionItem> RowOf(const PopupDragonHall& popup, const HallMissionData* mission) {
        // Compares addresses, so the mission must come from the hall's present list. Children
        // without a mission item are skipped, and null means that no row shows the mission.
        for (SceneObject* row : Part(popup, "window/daily/list/viewport/content")->children()) {
            const Ptr<DragonHallMissionItem> item = row->GetComponent<DragonHallMissionItem>();
            if (item && item->mission() == mission) return item;
        }
        return nullptr;
    }
};

TEST_F(HallPopups, AMissionClaimedInTheHallPaysOnceAndIsKeptOverARestart) {
    HallMissionData* mission = hall().HasUnClaimedHallMission();
    ASSERT_TRUE(mission && mission->CanClaim());
    // The id is what finds the mission again after Crash, when the list has been loaded anew.
    const int id = mission->id;
    const int64_t coins = user().coins();
    Ptr<PopupDragonHall> popup = Open<PopupDragonHall>();
    EXPECT_EQ(popup->currentTabName(), "DailyMission");
    EXPECT_TRUE(Shown(*popup, "window/tabs/daily/badge"));
    Ptr<DragonHallMissionItem> row = RowOf(*popup, mission);
    ASSERT_TRUE(row);
    // Claimable missions come first.
    EXPECT_EQ(row->object().siblingIndex(), 0);
    Press(*row, "normal/claim");
    EXPECT_EQ(user().coins(), coins + mission->reward.amount);
    EXPECT_EQ(hall().hallExp(), mission->rewardExp);
    EXPECT_TRUE(Shown(*row, "claimed"));
    EXPECT_FALSE(Shown(*row, "normal/claim"));
    EXPECT_NE(PopupManager::GetOpenPopup("CN/Prefabs/Popups/PF_PopupReward"), nullptr);
    // The button is hidden by now, so the handler is called directly: the refusal to pay twice has
    // to lie in the claim itself and not only in the button.
    row->OnBtnClaimRewardClick();
    EXPECT_EQ(user().coins(), coins + mission->reward.amount);

    Crash();
    const auto sameMission = [&] {
        for (HallMissionData* other : hall().dailyMissionList()) {
            if (other->id == id) return other;
        }
        // The cast gives both returns of the lambda one type. A bare nullptr would not match the
        // pointer returned above it.
        return static_cast<HallMissionData*>(nullptr);
    };
    ASSERT_TRUE(sameMission());
    EXPECT_TRUE(sameMission()->hasClaimed);
    // Total experience equals this one mission's reward, so the claim was neither lost nor counted
    // again on loading.
    EXPECT_EQ(hall().hallExp(), sameMission()->rewardExp);
    EXPECT_EQ(user().coins(), coins + sameMission()->reward.amount);
    popup = Open<PopupDragonHall>();
    row = RowOf(*popup, sameMission());
    ASSERT_TRUE(row);
    EXPECT_FALSE(Shown(*row, "normal/claim"));
    // The second claim is tried once more after the restart, because hasClaimed now comes from the
    // disk and not from the click.
    row->OnBtnClaimRewardClick();
    EXPECT_EQ(user().coins(), coins + sameMission()->reward.amount);
}

TEST_F(HallPopups, TheTitlesLineOnTheHallGivesItsMissionsProgressInThousandsToOnePlace) {
    for (auto* list : {&hall().dailyMissionList(), &hall().weeklyMissionList()})
        for (HallMissionData* other : *list) other->currentCount = 0;
    HallMissionData* const mission = hall().HasUnClaimedHallMission();
    ASSERT_TRUE(mission);
    // Numbers that need rounding: 1260 becomes 1.3K, and 2550, which lies on the half, goes up to
    // 2.6K.
    mission->count = 2550;
    mission->currentCount = 1260;
    // The hall picks the mission for the line itself, so the new numbers must not have made it
    // choose another.
    ASSERT_EQ(hall().HasUnClaimedHallMission(), mission);
    const Ptr<SceneObject> icon =
        Resources::LoadTemplate(CNDragonRevivalIcon::PATH)->Instantiate(&PopupManager::canvas()->object(), Keep::Local);
    // Refreshes the icon before reading, so each call gives the line for the mission as it stands
    // now.
    const auto line = [&] {
        icon->GetComponent<CNDragonRevivalIcon>()->UpdateDragonHallState();
        return icon->Find("column/hall/button/desc")->GetComponent<Text>()->text();
    };
    const std::string title = LocalizationManager::SharedInstance()->Get(mission->title);
    EXPECT_EQ(line(), title + "\n1.3K/2.6K");
    mission->currentCount = 2550;
    EXPECT_EQ(line(), "<color=#50E569>" + title + "\n2.6K/2.6K</color>") << "green once it may be claimed";
}

TEST_F(HallPopups, AMissionCountsOnlyWhileOpenAndUnclaimedAddingOrReplacingUpToItsCount) {
    // The tier of the player's own dragon, so missions with this condition are open.
    const std::string owned(EnumName(DragonManager::CurrentDragon()->tier()));
    HallMissionData eggs{.type = HallMissionType::OPEN_EGG, .count = 6, .dragonCondition = owned};
    eggs.Report(2);
    eggs.Report(3);
    EXPECT_EQ(eggs.currentCount, 5) << "eggs opened add up";
    eggs.Report(4);
    // 5 + 4 would be 9, but the count of 6 is the ceiling.
    EXPECT_EQ(eggs.currentCount, 6) << "up to its count";
    HallMissionData coins{.type = HallMissionType::COLLECT_COINS, .count = 500, .dragonCondition = owned};
    coins.Report(300);
    coins.Report(200);
    // The later report replaces the earlier one even though it is lower. Added up, they would give
    // 500 and complete the mission.
    EXPECT_EQ(coins.currentCount, 200) << "a run's coins stand for themselves";

    HallMissionData claimed = eggs;
    // The copy starts full at 6, where the ceiling would hide any counting. Set back to 1, only
    // the claim can keep it from moving.
    claimed.currentCount = 1;
    claimed.hasClaimed = true;
    claimed.Report(2);
    EXPECT_EQ(claimed.currentCount, 1) << "claimed, it counts no more";
    HallMissionData locked{.type = HallMissionType::OPEN_EGG, .count = 6, .dragonCondition = "TIER_6"};
    // Makes sure that the fixture's player has no dragon of this tier, without which the check
    // below would mean nothing.
    ASSERT_FALSE(locked.IsOpen());
    locked.Report(2);
    EXPECT_EQ(locked.currentCount, 0) << "without a dragon of its tier, it does not count";
}

TEST_F(HallPopups, OnlyAReachedLevelsUnclaimedRewardsGlow) {
    const Ptr<PopupDragonHall> popup = Open<PopupDragonHall>();
    // The popup opens on another tab, so the ladder has to be chosen before its rows are read.
    popup->OnBtnHallClick();
    RunFrames(1);
    std::vector<SceneObject*> rows;
    // The list also holds children that are not levels, such as its head, and may hold rows that
    // are turned off. Neither kind is kept.
    for (SceneObject* row : Part(*popup, "window/ladder/list/viewport/content")->children())
        if (row->GetComponent<DragonNormalExpItem>() && row->activeSelf()) rows.push_back(row);
    ASSERT_GE(rows.size(), 2u);
    const auto glows = [](SceneObject* row, std::string_view path) { return row->Find(path)->activeSelf(); };
    const auto filled = [](SceneObject* row) {
        // The bar shows progress by the width of its fill, so an empty level has a width of
        // exactly 0.
        return RectTransform::Of(*row->Find("points/bar/fill"))->sizeDelta().x;
    };
    for (SceneObject* row : rows) {
        EXPECT_EQ(filled(row), 0.f) << "no experience yet";
        EXPECT_FALSE(glows(row, "base/glow"));
        EXPECT_FALSE(glows(row, "extra/slot0/glow")) << "a level not reached offers nothing yet";
        EXPECT_FALSE(glows(row, "extra/slot1/glow"));
    }
    // Exactly the price of the first level, which makes it reached with nothing left over.
    hall().AddDragonHallExp(80);
    // The hall was changed behind the popup's back, so it is told to refresh. The rows gathered
    // above are read again afterwards, so the refresh must refill the same objects.
    popup->RefreshAllState();
    EXPECT_TRUE(glows(rows[0], "base/glow"));
    EXPECT_TRUE(glows(rows[0], "extra/slot0/glow"));
    EXPECT_TRUE(glows(rows[0], "extra/slot1/glow"));
    // The second level is not reached, so its extra stays dark while both slots of the first one
    // glow.
    EXPECT_FALSE(glows(rows[1], "extra/slot0/glow"));
    EXPECT_GT(filled(rows[0]), 0.f);
    EXPECT_LT(filled(rows[1]), filled(rows[0])) << "the next level is only partly filled";
}

TEST_F(HallPopups, TheClaimButtonOffersTheUnlockOnceTheBaseRewardsAreClaimed) {
    Ptr<PopupDragonHall> popup = Open<PopupDragonHall>();
    popup->OnBtnHallClick();
    RunFrames(1);
    EXPECT_FALSE(Shown(*popup, "window/ladder/claim"));
    EXPECT_TRUE(Shown(*popup, "window/ladder/cantClaim"));

    // 270 experience pays for the first three levels exactly.
    hall().AddDragonHallExp(80 + 90 + 100);
    ASSERT_EQ(hall().GetDragonHallLevel(), 3);
    popup->RefreshAllState();
    EXPECT_TRUE(Shown(*popup, "window/ladder/claim"));
    EXPECT_EQ(TextOf(*popup, "window/ladder/claim/label"), Localize("TID_CN_DRAGONHALL_BTN01"));
    popup->OnBtnClaimClick();
    RunFrames(2);
    Ptr<PopupClaimDragonHallReward> claim =
        PopupManager::GetOpenPopup(PopupClaimDragonHallReward::PATH)->GetComponent<PopupClaimDragonHallReward>();
    EXPECT_TRUE(Shown(*claim, "window/base/unlocked"));
    const int64_t coins = user().coins();
    const int64_t gems = user().pc();
    Press(*claim, "window/base/unlocked/claim");
    // The base rewards of three levels come at once: 750 coins and 5 gems. The extras are not
    // paid, as the ladder's second half is still locked.
    EXPECT_EQ(user().coins(), coins + 250 + 500);
    EXPECT_EQ(user().pc(), gems + 5);
    // Turned off for the rest of the popup's life.
    Press(*claim, "window/base/unlocked/claim");
    EXPECT_EQ(user().coins(), coins + 250 + 500);
    // Closing takes time, and the hall underneath is read only after it.
    claim->OnBtnBackClick();
    RunFor(2);

    // Nothing left but what the unlock would give.
    EXPECT_TRUE(Shown(*popup, "window/ladder/claim"));
    // The same button now carries another label, since what remains needs the unlock first.
    EXPECT_EQ(TextOf(*popup, "window/ladder/claim/label"), Localize("TID_CN_DRAGONHALL_BTN06"));
    popup->OnBtnClaimClick();
    RunFrames(2);
    claim = PopupManager::GetOpenPopup(PopupClaimDragonHallReward::PATH)->GetComponent<PopupClaimDragonHallReward>();
    EXPECT_TRUE(Shown(*claim, "window/base/locked"));
    EXPECT_FALSE(Shown(*claim, "window/base/unlocked"));
    EXPECT_EQ(claim->normalRewards().size(), 2u);  // the gems and the coins of three levels' extras
    // The locked popup lists the whole extra ladder as what the purchase would bring, not just the
    // levels reached so far.
    EXPECT_EQ(claim->extraRewards().size(), hall().GetTotalExtraRewardList(true).size());

    // Paid for here: the ladder unlocks, the popup makes way and the hall shows it.
    const int64_t before = user().coins();
    Press(*claim, "window/group/unlock");
    // Long enough for the payment to go through the phone and come back, and for the claim popup
    // to close.
    RunFor(20);
    EXPECT_TRUE(hall().extraHallUnlocked());
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupClaimDragonHallReward::PATH), nullptr);
    EXPECT_FALSE(Shown(*popup, "window/ladder/list/viewport/content/head(Clone)/extra/unlock"));
    // Buying the unlock pays no coins by itself; the extras it opens still have to be claimed.
    EXPECT_EQ(user().coins(), before);
    Crash();
    // The unlock was saved when it was granted, so it is there without another purchase.
    EXPECT_TRUE(hall().extraHallUnlocked());
}

TEST_F(HallPopups, TheClaimPopupOffersWhatTheLadderLetsItsPlayerDo) {
    struct Case {
        // Added to what the earlier cases gave, so their order matters: the third adds 0 and still
        // stands at 270. The second claims nothing and so leaves its rewards for the third.
        int exp;
        bool unlocked;
        bool nothing, claim, groupClaim, groupUnlock, extraUnlock, group;
    };
    // At level 0 nothing is due; three levels up the base is claimed alone beside the extra's own unlock, and with the
    // extra bought both lists are claimed together.
    for (const Case& c : {Case{0, false, true, true, false, false, true, false},
                          Case{80 + 90 + 100, false, false, true, false, false, true, false},
                          Case{0, true, false, false, true, false, false, true}}) {
        SCOPED_TRACE(hall().GetDragonHallLevel());
        hall().AddDragonHallExp(c.exp);
        if (c.unlocked) hall().UnlockDragonExtraReward(true);
        const Ptr<PopupController> controller = PopupManager::LoadPopup(PopupClaimDragonHallReward::PATH);
        const Ptr<PopupClaimDragonHallReward> claim = controller->GetComponent<PopupClaimDragonHallReward>();
        int refreshed = 0;
        // The popup gets its data before it opens. The callback stands for the opener's refresh
        // and is counted here.
        claim->InitData(false, true, [&refreshed] { ++refreshed; });
        controller->Open();
        RunFrames(2);
        EXPECT_EQ(claim->normalRewards().empty(), c.nothing);
        // With nothing due, the note saying so appears and the claim button stays beside it, as in
        // the first case.
        EXPECT_EQ(Shown(*claim, "window/base/unlocked/nothing"), c.nothing);
        EXPECT_EQ(Shown(*claim, "window/base/unlocked/claim"), c.claim);
        EXPECT_EQ(Shown(*claim, "window/group/claim"), c.groupClaim);
        EXPECT_EQ(Shown(*claim, "window/group/unlock"), c.groupUnlock);
        EXPECT_EQ(Shown(*claim, "window/extra/unlock"), c.extraUnlock);
        // Asks for the group's own switch, which follows the purchase: it is off in the first two
        // cases and on once the extra is bought.
        EXPECT_EQ(Part(*claim, "window/group")->activeSelf(), c.group);
        if (c.groupClaim) {
            // Claimed together, without an egg among them: the popup stays, its button spent, and its opener refreshes.
            const int64_t coins = user().coins();
            Press(*claim, "window/group/claim");
            EXPECT_GT(user().coins(), coins);
            EXPECT_EQ(refreshed, 1);
            EXPECT_EQ(TextOf(*claim, "window/group/claim/label"), Localize("TID_CN_DRAGONHALL_EXPPACK01_BTN03"));
            const int64_t claimed = user().coins();
            // Pressed again, the spent button neither pays nor calls the opener a second time.
            Press(*claim, "window/group/claim");
            EXPECT_EQ(user().coins(), claimed);
            EXPECT_EQ(refreshed, 1);
        }
        claim->OnBtnBackClick();
        RunFor(2);
    }
}

TEST_F(HallPopups, AGroupClaimPaysEachKindAsItsSumAndItsEggsOnce) {
    // 500 experience, which reaches level 5 and with it an egg among the rewards, unlike the claim
    // at level 3 above.
    hall().AddDragonHallExp(80 + 90 + 100 + 110 + 120);
    hall().UnlockDragonExtraReward(true);
    // The hall has to be open behind the claim popup, because the egg is expected to close both.
    Open<PopupDragonHall>()->OnBtnHallClick();
    const Ptr<PopupController> controller = PopupManager::LoadPopup(PopupClaimDragonHallReward::PATH);
    const Ptr<PopupClaimDragonHallReward> claim = controller->GetComponent<PopupClaimDragonHallReward>();
    int refreshed = 0;  // the opener's refresh, as the hall's
    claim->InitData(false, true, [&refreshed] { ++refreshed; });
    controller->Open();
    RunFrames(2);
    EXPECT_TRUE(Shown(*claim, "window/group/claim"));
    const int64_t coins = user().coins();
    const int64_t gems = user().pc();
    const size_t stacked = user().rewardStack().size();
    Press(*claim, "window/group/claim");
    // Base coins come to 3000 and the extra's to 7500, paid together as 10500. The gems are 5 from
    // the base and 80 from the extra.
    EXPECT_EQ(user().coins(), coins + (250 + 500 + 1000 + 1250) + (750 + 1500 + 2250 + 3000));
    EXPECT_EQ(user().pc(), gems + 5 + (12 + 14 + 16 + 18 + 20));
    // The egg goes onto the reward stack once, to be opened later, while coins and gems are paid
    // directly.
    EXPECT_EQ(user().rewardStack().size(), stacked + 1);
    // The egg opens on the pending rewards: the hall has made way.
    RunFor(2);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupDragonHall::PATH), nullptr);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupClaimDragonHallReward::PATH), nullptr);
    EXPECT_EQ(refreshed, 0) << "the hall that would refresh is gone";
    EXPECT_TRUE(hall().UnClaimedBaseRewardList(true).empty());
    EXPECT_TRUE(hall().UnClaimedExtraRewardList(true).empty());
    // Opened again with all of it claimed, there is nothing to claim together.
    const Ptr<PopupController> again = PopupManager::LoadPopup(PopupClaimDragonHallReward::PATH);
    const Ptr<PopupClaimDragonHallReward> empty = again->GetComponent<PopupClaimDragonHallReward>();
    empty->InitData(false, true, {});
    again->Open();
    RunFrames(2);
    // The group stays on because the extra is bought; only its claim button goes when nothing is
    // due.
    EXPECT_TRUE(Part(*empty, "window/group")->activeSelf());
    EXPECT_FALSE(Shown(*empty, "window/group/claim"));
    EXPECT_TRUE(Shown(*empty, "window/base/unlocked/nothing"));
    empty->OnBtnBackClick();
    RunFor(2);
    Crash();
    // Asked again after the restart, so the claims must have been saved and not only held in
    // memory. The egg on the stack must neither vanish nor double.
    EXPECT_TRUE(hall().UnClaimedBaseRewardList(true).empty());
    EXPECT_TRUE(hall().UnClaimedExtraRewardList(true).empty());
    EXPECT_EQ(user().rewardStack().size(), stacked + 1);
}

TEST_F(HallPopups, ThePalaceIsOpenFromFridayUntilTheMondaysRefreshHour) {
    // Hours from the start of a Monday, China time, and whether the palace's week is on then.
    const int refresh = hall().refreshTime();
    const DateTime start = ChinaClock::LocalNow();
    // Turns a week that starts on Sunday with 0 into days since Monday: Monday 1 gives 0,
    // Wednesday 3 gives 2 and Sunday 0 gives 6.
    const int daysSinceMonday = (static_cast<int>(start.dayOfWeek()) + 6) % 7;
    // The next Monday, one to seven days ahead, so that every case lies in the future even when
    // the test runs on a Monday.
    const DateTime monday = start.date().AddDays(7 - daysSinceMonday);
    // The hours rise from case to case, since the clock is only moved forward. 0.01 of an hour is
    // 36 seconds, which tests each edge closely from both sides. 4 * 24 is the start of Friday,
    // and 6 * 24 + 23 is late on Sunday.
    const std::pair<double, bool> cases[]{
        {refresh - 0.01, true},          {refresh + 0.01, false},         {30, false},
        {4 * 24 - 0.01, false},          {4 * 24 + 0.01, true},           {6 * 24 + 23, true},
        {7 * 24 + refresh - 0.01, true}, {7 * 24 + refresh + 0.01, false}};
    for (const auto& [hours, open] : cases) {
        // Skips by the distance from the present moment, so time spent in earlier cases does not
        // add up.
        Time::SkipReal((monday.AddHours(hours) - ChinaClock::LocalNow()).totalSeconds());
        EXPECT_EQ(hall().IsWeeklyPalaceActive(), open) << hours;
    }
    // The time left runs to the next Monday's refresh hour.
    EXPECT_NEAR(static_cast<double>(hall().weeklyPalaceLeftRefreshTime()), 7 * 24 * 3600 - 36, 2);
}

TEST_F(HallPopups, APackageIsClaimedOnceAndAPaidOneOnlyAfterItsPayment) {
    Ptr<PopupBuyHallExpPackage> popup = Open<PopupBuyHallExpPackage>();
    const int64_t coins = user().coins();
    EXPECT_TRUE(Shown(*popup, "window/body/packages/free/claim"));
    EXPECT_TRUE(Shown(*popup, "window/body/packages/small/buy"));
    EXPECT_FALSE(Shown(*popup, "window/body/packages/small/claim"));
    popup->OnBtnFreeClaimClick();
    // The second call goes to the handler directly, so the claim itself has to refuse it.
    popup->OnBtnFreeClaimClick();
    EXPECT_EQ(user().coins(), coins + 1000);
    EXPECT_EQ(hall().hallExp(), 50);
    EXPECT_TRUE(Shown(*popup, "window/body/packages/free/claimed"));
    // Not paid for yet and its claim button is hidden, so even a direct call must give nothing.
    popup->OnBtnSmallClaimClick();
    EXPECT_EQ(user().coins(), coins + 1000);

    int updates = 0;
    // Added after the free claim, so only the updates that follow, those of the payment, are
    // counted.
    Messenger::AddListener<MessengerEvents::DRAGON_HALL_UPDATE>([&] { ++updates; });
    Press(*popup, "window/body/packages/small/buy");
    RunFor(20);
    EXPECT_EQ(updates, 1) << "the hall is told of the payment once";
    // The payment only marks the package as bought. Its rewards wait for the claim, which is why
    // the claim button takes the place of the buy button.
    EXPECT_TRUE(hall().smallIapPackage().hasBuy);
    EXPECT_TRUE(Shown(*popup, "window/body/packages/small/claim"));
    EXPECT_FALSE(Shown(*popup, "window/body/packages/small/buy"));
    const int64_t gems = user().pc();
    Press(*popup, "window/body/packages/small/claim");
    popup->OnBtnSmallClaimClick();
    EXPECT_EQ(user().coins(), coins + 1000 + 3000);
    EXPECT_EQ(user().pc(), gems + 10);
    // The 50 of the free package and 100 of the small one; the second click on the claim adds
    // nothing.
    EXPECT_EQ(hall().hallExp(), 150);
    EXPECT_TRUE(Shown(*popup, "window/body/packages/small/claimed"));
    // Once claimed, the package does not go back to being for sale.
    EXPECT_FALSE(Shown(*popup, "window/body/packages/small/buy"));

    // Reopened, it shows what is done.
    popup->OnBtnBackClick();
    RunFor(2);
    // A fresh popup has seen none of the clicks, so what it shows comes from the hall's own state.
    popup = Open<PopupBuyHallExpPackage>();
    EXPECT_TRUE(Shown(*popup, "window/body/packages/free/claimed"));
    EXPECT_TRUE(Shown(*popup, "window/body/packages/small/claimed"));
    // The package that was never bought is still offered, so the purchase of the small one did not
    // touch it.
    EXPECT_TRUE(Shown(*popup, "window/body/packages/normal/buy"));
}

}  // namespace
}  // namespace game
