/*
 * Drives the login rewards popup through a running game and checks what it pays, shows, saves and
 * reports. Most tests move the clock to a chosen day, open the popup, call its click handlers and
 * then read the user's balances and the active state of named scene parts. Two reward tracks share
 * the popup: seven days that advance by one per claim, and a weekly cycle that runs from Tuesday
 * to Monday. A daily claim moves the open popup on to the week, so the order of clicks decides
 * which track a click pays. Several tests change static or shared state and restore it before they
 * end.
 */
#include "engine/base/Preferences.h"
#include "engine/device/Device.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/analytics/ads/GameAds.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/login/CNLoginRewardConfig.h"
#include "game/china/features/login/PopupLoginEvents.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/platform/KPXManager.h"
#include "game/china/platform/channel/PaymentPopups.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/values/Prefs.h"
#include "game/dragon/portraits/ModelPortrait.h"
#include "game/live/LiveFixture.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/pets/PetPortraits.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceData.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

// The tests count on a user who has claimed nothing yet: the first claim is expected to land on
// day index 0.
class LoginEventsTest : public LiveFixture {
protected:
    LoginEventsTest() {
        // EXPECT rather than ASSERT, because GoogleTest's ASSERT macros return from the function
        // and cannot be used in a constructor. A connection that never comes is therefore recorded
        // as a failure, and the test body still runs.
        EXPECT_TRUE(RunUntil([] { return CNConnectionManager::SharedInstance()->IsConnected(); }));
    }

    /// To the next day at noon, or on to the given weekday.
    void PassUntil(std::optional<DayOfWeek> day = std::nullopt) {
        // Starts from tomorrow, so the clock moves on even when today is already the weekday asked
        // for. On a Tuesday, asking for Tuesday starts at Wednesday, and the loop adds six days to
        // reach the Tuesday a week later. Without a weekday, Monday 18:00 becomes Tuesday 12:00, a
        // step of 18 hours.
        DateTime then = ChinaClock::LocalNow().date().AddDays(1).AddHours(12);
        while (day && then.dayOfWeek() != *day) then = then.AddDays(1);
        // Pass takes a span, not a moment, so the target is turned into the distance from the
        // present.
        Pass(then - ChinaClock::LocalNow());
    }

    Ptr<PopupLoginEvents> Open() {
        // Clears what an earlier call left open, so a test can call Open again to see the popup
        // built from the present state. A pointer from before that call belongs to the old popup
        // and must be replaced by the result.
        PopupManager::Clear(false);
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupLoginEvents::PATH);
        // The popup gets two frames to set itself up before its parts are read.
        RunFrames(2);
        return popup->GetComponent<PopupLoginEvents>();
    }

    static Ptr<SceneObject> Part(const Ptr<PopupLoginEvents>& popup, std::string_view path) {
        return popup->object().Find(path);
    }

    static bool Claimable(const Ptr<PopupLoginEvents>& popup) {
        // The button must be both shown and pressable: either condition alone would let a hidden
        // or a greyed button count as a claim on offer.
        const Ptr<SceneObject> claim = Part(popup, "window/buttons/claim");
        return claim->activeSelf() && claim->GetComponent<Button>()->interactable();
    }

    static void SaveAndLoad() {
        // Saves first, then reads the local save back over the running state, so a claim kept only
        // in memory would be lost here as it would be by a restart.
        PersistenceFacade::instance()->Save_Request();
        PersistenceFacade::instance()->LocalDriver()->Load({});
    }
};

TEST_F(LoginEventsTest, TheSevenDaysMoveOnOnlyOnDaysWithAClaimAndPayEachDayOnce) {
    // Balances are compared with the value read beforehand, so the test does not depend on what a
    // new user starts with.
    const int64_t coins = user().coins();
    Ptr<PopupLoginEvents> popup = Open();
    ASSERT_TRUE(Part(popup, "window/body/Panel/Content/daily")->activeSelf());
    ASSERT_TRUE(Claimable(popup));
    popup->OnClaimClick();
    EXPECT_EQ(user().coins(), coins + 2000);
    EXPECT_TRUE(PopupLoginEvents::HasClaimedReward());
    // A second claim on the same day, here or after a restart, pays nothing.
    popup->OnClaimClick();
    // The reload must come before the popup is opened again, so that the new popup judges the day
    // by what was saved.
    SaveAndLoad();
    popup = Open();
    popup->OnClaimClick();
    EXPECT_EQ(user().coins(), coins + 2000);
    // The day is an index from 0: after the first day's claim it is 0, and after the second's it
    // is 1.
    EXPECT_EQ(user().cnLoginDay(), 0);

    // Days without a claim cost nothing: two days later it is the second day's reward.
    PassUntil();
    // The second step makes a whole day pass without a claim. The cycle still goes from index 0 to
    // index 1; if it followed the calendar, the card of index 2 would be the current one.
    PassUntil();
    EXPECT_FALSE(PopupLoginEvents::HasClaimedReward());
    const int64_t gems = user().pc();
    popup = Open();
    ASSERT_TRUE(Part(popup, "window/body/Panel/Content/daily")->activeSelf());
    EXPECT_TRUE(Part(popup, "window/body/Panel/Content/daily/Item0/SelectedState")->activeSelf());
    EXPECT_TRUE(Part(popup, "window/body/Panel/Content/daily/Item1/CurrentState")->activeSelf());
    // A popup on its way out, as a dragon's day closes it, stays on the seven days: a second tap there pays nothing.
    popup->object().SetActive(false);
    popup->OnClaimClick();
    popup->OnClaimClick();
    EXPECT_EQ(user().pc(), gems + 20);
    EXPECT_EQ(user().cnLoginDay(), 1);
}

TEST_F(LoginEventsTest, EveryCardShowsItsRewardAndTheSeventhDayGivesItsDragonAndLeavesOnlyTheWeek) {
    const std::shared_ptr<CNLoginRewardConfig>& config = KPXManager::instance()->loginRewardConfig();
    ASSERT_TRUE(config);
    ASSERT_EQ(config->dailyLoginRewardList().size(), 7u);
    ASSERT_EQ(config->weeklyLoginRewardList().size(), 7u);
    Ptr<PopupLoginEvents> popup = Open();
    // Captures the popup variable by reference, so after an assignment from Open the same lambda
    // looks into the new popup. The item number counts from 0 on the daily tab, while on the
    // weekly tab it is the weekday's number.
    const auto card = [&](std::string_view tab, int day, std::string_view part) {
        return Part(popup, fmt::format("window/body/Panel/Content/{}/Item{}", tab, day))->FindDescendant(part);
    };
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        // The heading counts from 1 where the card counts from 0: Item0 carries the number 1 and
        // Item6 the number 7.
        EXPECT_EQ(
            card("daily", day, "TitleTxt")->GetComponent<Text>()->text(),
            LocalizationManager::SharedInstance()->Localize("TID_LOGIN_REWARD_SUBTITLE", {std::to_string(day + 1)}));
        for (const std::string_view tab : {"daily", "weekly"}) {
            EXPECT_FALSE(card(tab, day, "DescTxt")->GetComponent<Text>()->text().empty()) << tab;
            EXPECT_TRUE(card(tab, day, "IconImage")->GetComponent<Image>()->sprite()) << tab;
        }
    }

    // The seventh day's dragon, the day after the sixth was claimed.
    const CNLoginRewardInfo& seventh = config->dailyLoginRewardList()[6];
    ASSERT_EQ(seventh.m_itemType, RechargeItemType::DragonType);
    const Shared<IDragonData> dragon = DragonManager::GetDragonData(seventh.m_itemID);
    // The dragon must not be owned beforehand, or the ownership check after the claim would prove
    // nothing.
    ASSERT_TRUE(dragon && !dragon->isOwned());
    // Writes index 5, the sixth day, as claimed at the present server time. That uses up today's
    // claim, so the clock has to move on a day before index 6 becomes the current card.
    user().Save7dayLoginInfo(5, CNConnectionManager::SharedInstance()->currentServerTime());
    PassUntil();
    popup = Open();
    EXPECT_TRUE(card("daily", 6, "CurrentState")->activeSelf());
    // Both tabs while a day is left, the week's heading alone after.
    const auto tabs = [&] {
        return std::tuple(Part(popup, "window/body/tabs/daily")->activeSelf(),
                          Part(popup, "window/body/tabs/weekly")->activeSelf(),
                          Part(popup, "window/body/tabs/weeklyOnly")->activeSelf());
    };
    // The tuple is in the order daily, weekly, weeklyOnly. The two-tab state and the lone heading
    // exclude each other, so all three values are compared at once.
    EXPECT_EQ(tabs(), std::tuple(true, true, false));
    popup->OnClaimClick();
    EXPECT_TRUE(dragon->isOwned());
    EXPECT_EQ(user().cnLoginDay(), 6);
    // The seventh is the last: from the next day on only the week is shown, also once the whole week is claimed, as
    // a Tuesday's claim claims it.
    PassUntil(DayOfWeek::Tuesday);
    popup = Open();
    EXPECT_EQ(tabs(), std::tuple(false, false, true));
    EXPECT_FALSE(Part(popup, "window/body/Panel/Content/daily")->activeSelf());
    EXPECT_TRUE(Part(popup, "window/body/Panel/Content/weekly")->activeSelf());
    // The argument 1 makes the plain claim, while 2 makes the doubled one. On Tuesday, the first
    // day of the cycle, no earlier day can be missing, so this one claim completes the week so
    // far.
    popup->OnClaimButtonClick(1);
    popup = Open();
    EXPECT_FALSE(Part(popup, "window/body/Panel/Content/daily")->activeSelf());
    EXPECT_TRUE(Part(popup, "window/body/Panel/Content/weekly")->activeSelf());
    // Moves on to Wednesday, which is unclaimed, so the advert button is on offer again.
    PassUntil();
    popup = Open();

    // The weekday doubled by its advert: its card bears the double's mark, not the plain claim's.
    ASSERT_TRUE(Part(popup, "window/buttons/ads")->activeSelf());
    Part(popup, "window/buttons/ads")->GetComponent<Button>()->Press();
    // The press only asks for the advert. The channel's answer is handed in here by the test, and
    // the game then gets time to act on it before the popup is opened anew.
    PlatformChannelSDKManager::ShareInstance()->PlatformChannelCallBack("10001;{}");
    RunFor(2);
    popup = Open();
    // The weekday's number is also the number of its card, with Sunday as 0: here Wednesday gives
    // Item3.
    const int weekday = static_cast<int>(ChinaClock::LocalNow().dayOfWeek());
    EXPECT_TRUE(card("weekly", weekday, "Doubled")->activeSelf());
    EXPECT_FALSE(card("weekly", weekday, "CurrentClaimed")->activeSelf());
}

TEST_F(LoginEventsTest, ARewardListLongerOrShorterThanTheSevenCardsFillsTheCardsBothHave) {
    const std::shared_ptr<CNLoginRewardConfig>& config = KPXManager::instance()->loginRewardConfig();
    ASSERT_TRUE(config);
    // The cast reaches the config's own vector instead of a copy, so the popups opened below are
    // filled from the changed list.
    auto& daily = const_cast<std::vector<CNLoginRewardInfo>&>(config->dailyLoginRewardList());
    auto& weekly = const_cast<std::vector<CNLoginRewardInfo>&>(config->weeklyLoginRewardList());
    // The loaded rules are shared with the tests to come, and are put back however this one ends.
    struct PutBack {
        // The reference has to stay declared before the copy: members are initialised in the order
        // of declaration, and the copy is taken through the reference. The destructor also runs
        // when a failed ASSERT leaves the test early.
        std::vector<CNLoginRewardInfo>& list;
        const std::vector<CNLoginRewardInfo> shipped = list;
        ~PutBack() { list = shipped; }
    } putDaily{daily}, putWeekly{weekly};
    const auto texts = [](const Ptr<PopupLoginEvents>& popup, std::string_view tab) {
        std::vector<std::string> said;
        // Reads seven cards whatever the length of the list, as the number of cards is fixed by
        // the popup and not by the rewards.
        for (int day = 0; day < 7; ++day)
            said.push_back(Part(popup, fmt::format("window/body/Panel/Content/{}/Item{}", tab, day))
                               ->FindDescendant("DescTxt")
                               ->GetComponent<Text>()
                               ->text());
        return said;
    };
    Ptr<PopupLoginEvents> popup = Open();
    // The texts of the unchanged lists are what the later openings are measured against.
    const std::vector<std::string> shownDaily = texts(popup, "daily");
    const std::vector<std::string> shownWeekly = texts(popup, "weekly");

    // An eighth reward on each list has no card and is shown nowhere.
    const CNLoginRewardInfo more{.m_itemID = "Coins", .m_itemCount = 99999, .m_iconName = "icon_shop_coins_2"};
    daily.push_back(more);
    weekly.push_back(more);
    popup = Open();
    EXPECT_EQ(texts(popup, "daily"), shownDaily);
    EXPECT_EQ(texts(popup, "weekly"), shownWeekly);

    // Six of each fill six cards; the seventh keeps what its card had.
    daily.resize(6);
    weekly.resize(6);
    popup = Open();
    const std::vector<std::string> sixDaily = texts(popup, "daily");
    const std::vector<std::string> sixWeekly = texts(popup, "weekly");
    // Compares the cards of index 0 to 5 only, the ones that still have a reward.
    EXPECT_EQ(std::vector(sixDaily.begin(), sixDaily.begin() + 6),
              std::vector(shownDaily.begin(), shownDaily.begin() + 6));
    EXPECT_EQ(std::vector(sixWeekly.begin(), sixWeekly.begin() + 6),
              std::vector(shownWeekly.begin(), shownWeekly.begin() + 6));
    // The seventh card must not show the seventh reward any more: a text equal to the earlier one
    // would mean that the removed entry still reached the card.
    EXPECT_NE(sixDaily[6], shownDaily[6]);
    EXPECT_NE(sixWeekly[6], shownWeekly[6]);
}

TEST_F(LoginEventsTest, OnceTheDayAndTheWeekdayAreClaimedTheSevenDaysShowTodaysCardAloneAsClaimed) {
    // Tuesday is chosen because it opens the cycle: with no missed day to make up, one weekly
    // claim leaves nothing to do there, and the popup returns to the seven days.
    PassUntil(DayOfWeek::Tuesday);
    const Ptr<PopupLoginEvents> popup = Open();
    // The same handler is called twice with different effects. The first click claims the day and
    // moves the popup to the week; the second claims the weekday and moves it back.
    popup->OnClaimClick();
    ASSERT_TRUE(Part(popup, "window/body/Panel/Content/weekly")->activeSelf());
    popup->OnClaimClick();
    ASSERT_TRUE(Part(popup, "window/body/Panel/Content/daily")->activeSelf());
    const auto claimedToday = [&popup](int day) {
        return Part(popup, fmt::format("window/body/Panel/Content/daily/Item{}", day))
            ->FindDescendant("CurrentClaimed")
            ->activeSelf();
    };
    EXPECT_TRUE(claimedToday(0));
    // The next day's card must stay unmarked, though today's claim has already moved the cycle
    // past index 0.
    EXPECT_FALSE(claimedToday(1));
}

TEST_F(LoginEventsTest, TheGuideKnowsOfAClaimOnTheDiskBeforeTheSaveThatHoldsIt) {
    // The key must be absent at the start, or finding it at the end would say nothing about this
    // claim.
    ASSERT_FALSE(Prefs::Has(CNTutorialManager::STEP4_OK_KEY));
    PersistenceLocalDriver& local = *PersistenceFacade::instance()->LocalDriver();
    // Lets earlier writes finish first, so that the wait after the claim concerns the save that
    // the claim itself sets off.
    local.FinishWriting();
    const Ptr<PopupLoginEvents> popup = Open();
    ASSERT_TRUE(Claimable(popup));
    popup->OnClaimClick();
    // The cut, once the save that holds the claim has reached the files: what was still on its way to the disk is
    // lost, and the files are read as a launch reads them.
    local.WaitForFiles();
    // Drops the preferences held in memory. Without this the check at the end could be met by a
    // value that never reached the disk.
    Preferences::Unload();
    // All the slots are checked, since a launch may read any of them and each has to hold the
    // claim.
    for (int slot = 0; slot < PersistenceLocalDriver::SAVE_PATHS_COUNT; ++slot) {
        PersistenceData data(local.Data().Key());
        ASSERT_EQ(data.Load(local.GetSlotPath(slot)), ELoadState::OK);
        // Parsed twice, because the login entry is stored in the profile as a string that itself
        // contains JSON. In it a claim time of "0" means that no claim was made.
        const Json login = Json::Parse(Json::Parse(data.ToString())["userProfile"]["cn7DayLogin"].AsString());
        EXPECT_NE(login["lastClaimTime"].AsString(), "0") << "slot " << slot << " holds no claim: " << login.ToString();
    }
    EXPECT_TRUE(Prefs::Has(CNTutorialManager::STEP4_OK_KEY))
        << "the guide would lead back to the login rewards for a claim already made";
}

TEST_F(LoginEventsTest, TheGuideSpeaksOfTheCloseAsSoonAsTheRewardOfItsClaimIsClosed) {
    CNTutorialManager& guide = CNTutorialManager::SharedInstance();
    // The guide is put on the step that waits for the claim, because the change to the next step
    // is what this test observes.
    guide.InitTutorialStep(CNTutorialStep::CNTUTORIAL_TIP_SIGN_1);
    const Ptr<PopupLoginEvents> popup = Open();
    ASSERT_TRUE(Claimable(popup));
    popup->OnClaimClick();
    RunFrames(2);
    const Ptr<CNRewardPopup> reward = Scenes::FindComponent<CNRewardPopup>();
    ASSERT_TRUE(reward);
    // The claim alone must not move the guide: while the reward is still open the step stays the
    // same, and only closing the reward advances it.
    EXPECT_EQ(guide.currentStep(), CNTutorialStep::CNTUTORIAL_TIP_SIGN_1);
    reward->GetComponent<PopupController>()->Close(true);
    RunFor(1);
    EXPECT_EQ(guide.currentStep(), CNTutorialStep::CNTUTORIAL_TIP_SIGN_2) << "without waiting for the hint's delay";
}

TEST_F(LoginEventsTest, AWeekdayDoubledByAnAdPaysTwiceAndAMissedDayOfTheCycleCanBeMadeUp) {
    PassUntil(DayOfWeek::Wednesday);
    // The seven days are taken for today, so the popup shows the week.
    user().Save7dayLoginInfo(6, CNConnectionManager::SharedInstance()->currentServerTime());
    const int64_t gems = user().pc();
    Ptr<PopupLoginEvents> popup = Open();
    ASSERT_TRUE(Part(popup, "window/body/Panel/Content/weekly")->activeSelf());
    EXPECT_TRUE(Part(popup, "window/buttons/ads")->activeSelf());
    // Its button asks for the advert that doubles the weekday.
    Part(popup, "window/buttons/ads")->GetComponent<Button>()->Press();
    EXPECT_EQ(GameAds::instance()->CurrentAdPurpose(), EAdPurpose::WEEKLY_DOUBLE_BONUS);
    // Tells whether the weekday's card offers to make the day up. It reads the popup variable at
    // the time of the call, so it follows each new opening.
    const auto makeUp = [&](int weekday) {
        return Part(popup, fmt::format("window/body/Panel/Content/weekly/Item{}/MissClickButton", weekday))
            ->activeSelf();
    };
    // A channel without adverts offers neither the double nor the making up.
    const bool ads = PlatformChannelSDKManager::isNeedAD;
    // Checked before the flag is changed: a failed ASSERT returns at once, and a return after the
    // change would leave the static flag false for later tests.
    ASSERT_TRUE(ads);
    PlatformChannelSDKManager::isNeedAD = false;
    popup = Open();
    EXPECT_FALSE(Part(popup, "window/buttons/ads")->activeSelf());
    EXPECT_FALSE(makeUp(2));
    PlatformChannelSDKManager::isNeedAD = ads;
    popup = Open();
    popup->OnClaimButtonClick(2);
    // Wednesday's plain prize is 5 gems, so the doubled claim pays 2 x 5 = 10.
    EXPECT_EQ(user().pc(), gems + 10);
    EXPECT_FALSE(Part(popup, "window/buttons/ads")->activeSelf()) << "a day claimed is doubled no more";
    // With true the question is about today's weekday only; with false it is about the whole cycle
    // up to today. Here Wednesday is claimed and Tuesday is not, so the two answers differ.
    EXPECT_TRUE(PopupLoginEvents::HasClaimedWeeklyReward(true));
    // Tuesday, the cycle's first day, was missed; Monday and Sunday belong to the cycle before.
    EXPECT_FALSE(PopupLoginEvents::HasClaimedWeeklyReward(false));
    EXPECT_TRUE(makeUp(2));
    EXPECT_FALSE(makeUp(1));
    EXPECT_FALSE(makeUp(0));
    const int64_t coins = user().coins();
    // Making a day up takes two calls in this order: the first picks the missed weekday, and the
    // claim that follows pays that day instead of today. Tuesday's prize is 1000 coins, so the
    // gems must stay as they were.
    popup->OnMissClaimButtonClick(2);
    popup->OnClaimButtonClick(1);
    EXPECT_EQ(user().coins(), coins + 1000);
    EXPECT_TRUE(PopupLoginEvents::HasClaimedWeeklyReward(false));
    EXPECT_EQ(user().pc(), gems + 10);

    // A new cycle on Tuesday starts every day afresh.
    PassUntil(DayOfWeek::Tuesday);
    popup = Open();
    // Today's weekday was claimed by making it up in the last cycle. That claim must not carry
    // over to the same weekday of the new one.
    EXPECT_FALSE(PopupLoginEvents::HasClaimedWeeklyReward(true));
    EXPECT_TRUE(Claimable(popup));
}

TEST_F(LoginEventsTest, EachClaimIsReportedWithItsDayOrItsWeekdaysNamePrizeAndWhetherItWasDoubledOrMadeUp) {
    const auto* tracking = dynamic_cast<const GVTrackingManagerImp*>(GVTrackingManager::Instance().get());
    ASSERT_TRUE(tracking);
    // Every report of those names since `from`, each as its values in the order they were added.
    const auto reports = [&](size_t from, std::string_view name) {
        std::vector<std::string> said;
        for (size_t i = from; i < tracking->eventQueue().size(); ++i) {
            const auto& event = tracking->eventQueue()[i];
            if (event.name != name) continue;
            std::string line;
            for (const auto& [key, value] : event.data) {
                // The id is left out, so the expected lines hold only the values that describe the
                // claim.
                if (key == "openid") continue;
                std::visit(
                    [&](const auto& held) {
                        using Held = std::decay_t<decltype(held)>;
                        // A value may be empty, held as monostate. It adds nothing to the line,
                        // and the branch must be settled at compile time because fmt would
                        // otherwise have to format that type too. The others add "key=value " with
                        // a trailing space, which the expected strings therefore end with.
                        if constexpr (!std::is_same_v<Held, std::monostate>) line += fmt::format("{}={} ", key, held);
                    },
                    value);
            }
            said.push_back(line);
        }
        return said;
    };
    PassUntil(DayOfWeek::Wednesday);
    // Taken after the clock has moved, so reports made while the days pass are not counted as the
    // claim's.
    size_t from = tracking->eventQueue().size();
    Ptr<PopupLoginEvents> popup = Open();
    popup->OnClaimClick();
    EXPECT_THAT(reports(from, "custom.game.sevendaylogin"),
                testing::ElementsAre("day=2 cumulativeDays=2 type=day amount=1 sku=reward_1_7 ad_viewed=false "));
    EXPECT_THAT(reports(from, "custom.game.cnlogin"), testing::ElementsAre("days=day1 "));
    EXPECT_TRUE(reports(from, "custom.game.weeklyloginprize").empty());

    // Then the week: Wednesday's gems doubled, and Tuesday's coins made up.
    from = tracking->eventQueue().size();
    ASSERT_TRUE(Part(popup, "window/body/Panel/Content/weekly")->activeSelf());
    popup->OnClaimButtonClick(2);
    popup->OnMissClaimButtonClick(2);
    popup->OnClaimButtonClick(1);
    // ElementsAre also checks the order, which is that of the claims: Wednesday, then Tuesday. The
    // doubled claim reports the plain amount of 5 and marks the doubling by adviewed=true,
    // although it pays 10.
    EXPECT_THAT(reports(from, "custom.game.weeklyloginprize"),
                testing::ElementsAre("days=Wednesday prize=CurrencyType amount=5 adviewed=true type=today ",
                                     "days=Tuesday prize=CurrencyType amount=1000 adviewed=false type=make-up "));
    EXPECT_TRUE(reports(from, "custom.game.sevendaylogin").empty());

    // The next day's claim is the second of the seven.
    PassUntil();
    from = tracking->eventQueue().size();
    Open()->OnClaimClick();
    EXPECT_THAT(reports(from, "custom.game.cnlogin"), testing::ElementsAre("days=day2 "));
}

TEST_F(LoginEventsTest, OnSundayTheWholeWeekIsTuesdayToSundayAndItsMissedDaysAreMadeUpAheadOfIt) {
    // Sunday is the case where the numbers and the cycle disagree: Tuesday to Saturday are 2 to 6,
    // followed by Sunday as 0 and Monday as 1. Today has the lowest number and yet comes after
    // five of the other days.
    PassUntil(DayOfWeek::Sunday);
    user().Save7dayLoginInfo(6, CNConnectionManager::SharedInstance()->currentServerTime());
    Ptr<PopupLoginEvents> popup = Open();
    ASSERT_TRUE(Part(popup, "window/body/Panel/Content/weekly")->activeSelf());
    popup->OnClaimButtonClick(1);
    EXPECT_TRUE(PopupLoginEvents::HasClaimedWeeklyReward(true));
    EXPECT_FALSE(PopupLoginEvents::HasClaimedWeeklyReward(false)) << "Tuesday to Saturday were missed";
    const auto makeUp = [&](int weekday) {
        return Part(popup, fmt::format("window/body/Panel/Content/weekly/Item{}/MissClickButton", weekday))
            ->activeSelf();
    };
    popup = Open();
    EXPECT_FALSE(makeUp(1)) << "Monday ends the cycle: it has not come yet";
    // The popup stays open through all five rounds, so it has to refresh its cards after a claim
    // by itself.
    for (int weekday = 2; weekday <= 6; ++weekday) {
        SCOPED_TRACE(weekday);
        EXPECT_TRUE(makeUp(weekday));
        // Asked before the round's claim: in the last round Tuesday to Friday are made up, and
        // Saturday alone still keeps the answer at false.
        EXPECT_FALSE(PopupLoginEvents::HasClaimedWeeklyReward(false));
        popup->OnMissClaimButtonClick(weekday);
        popup->OnClaimButtonClick(1);
        // The day made up is the one now marked as claimed, in place of today.
        const auto claimedNow = [&](int day) {
            return Part(popup, fmt::format("window/body/Panel/Content/weekly/Item{}", day))
                ->FindDescendant("CurrentClaimed")
                ->activeSelf();
        };
        EXPECT_TRUE(claimedNow(weekday));
        EXPECT_FALSE(claimedNow(0));
    }
    // Six days, Tuesday to Sunday, are enough. Monday is still ahead and must not count as missed.
    EXPECT_TRUE(PopupLoginEvents::HasClaimedWeeklyReward(false)) << "without Monday";
}

TEST_F(LoginEventsTest, ClosedWhileTheGuideLeadsItLendsTheHelicopterAndGoesOnWithItsLineAndAfterwardsOnlyCloses) {
    CNTutorialManager& guide = CNTutorialManager::SharedInstance();
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    // Both rounds set the step, the dragon and the menu's selection anew, since the guided round
    // leaves the lent dragon behind and the second would otherwise start from it.
    for (const bool guided : {true, false}) {
        SCOPED_TRACE(guided ? "while the guide leads" : "after it");
        guide.InitTutorialStep(guided ? CNTutorialStep::CNTUTORIAL_TIP_SIGN_2 : CNTutorialStep::END);
        user().CurrentDragon = "dragon_baby";
        menu.SetSelectedDragon("dragon_baby");
        // The line is static and outlives a round, so the unguided round would still find the
        // guided one's text without this.
        CNTutorialManager::dialogue.clear();
        Open()->OnBackButton();
        // Closing takes time, so the results are read only once the popup is gone from the
        // manager.
        EXPECT_TRUE(RunUntil([] { return !PopupManager::GetOpenPopup(PopupLoginEvents::PATH); }));
        const std::string lent = guided ? std::string(CNTutorialManager::HELICOPTER) : "dragon_baby";
        // The user's dragon and the menu's selection are separate values, and both have to change
        // together.
        EXPECT_EQ(user().CurrentDragon, lent);
        EXPECT_EQ(menu.selectedDragon(), lent);
        EXPECT_EQ(guide.currentStep(), guided ? CNTutorialStep::CNTUTORIAL_TALK_SIGN_2 : CNTutorialStep::END);
        EXPECT_EQ(CNTutorialManager::dialogue, guided ? "TID_CNTUTORIAL_TALK_SIGN_2" : "");
    }
}

TEST_F(LoginEventsTest, AfterTheGuideWasSkippedTheDaysOpenOnlyOnlineAndOfflineTheNetworksMessageTakesTheirPlace) {
    // Only being offline after a skipped guide keeps the popup from opening. While the guide is
    // not skipped it opens offline too, with the network message in place of the claim button.
    const struct {
        bool skipped, online, opens;
    } cases[] = {{false, true, true}, {false, false, true}, {true, true, true}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("skipped {}, online {}", c.skipped, c.online));
        PopupLoginEvents::forceSkipedTutorial = c.skipped;
        Device::SetReachability(c.online ? Reachability::LocalArea : Reachability::None);
        PopupManager::Clear(false);
        // Opened directly rather than through Open, which reads the login popup's component from
        // the result: in the last case that popup does not stay open.
        PopupManager::OpenPopupInstant(PopupLoginEvents::PATH);
        RunFrames(2);
        // The two checks are exact opposites, so one of the popups must be there and never both or
        // neither.
        EXPECT_EQ(PopupManager::GetOpenPopup(PopupLoginEvents::PATH) != nullptr, c.opens);
        EXPECT_EQ(PopupManager::GetOpenPopup(PopupNoNetwork::PATH) != nullptr, !c.opens);
        const Ptr<PopupController> shown = PopupManager::GetOpenPopup(PopupLoginEvents::PATH);
        if (!shown) continue;
        const Ptr<PopupLoginEvents> popup = shown->GetComponent<PopupLoginEvents>();
        const auto buttons = [&] {
            return std::pair(Part(popup, "window/buttons/claim")->activeSelf(),
                             Part(popup, "window/buttons/noNetwork")->activeSelf());
        };
        EXPECT_EQ(buttons(), std::pair(c.online, !c.online));
        // The guide's hint finds the connection back: the claim takes the message's place.
        popup->CheckConnOk();
        // The reachability is left as it was, so in the offline case it is the call itself that
        // swaps the buttons. Online it must change nothing.
        EXPECT_EQ(buttons(), std::pair(true, false));
    }
    // Both settings are static and outlast the test. The checks above are all EXPECTs, which do
    // not return, so a failure among them still leads here.
    PopupLoginEvents::forceSkipedTutorial = false;
    Device::SetReachability(Reachability::LocalArea);
}

/// The popup drawn, so that a pet's day shows the pet's portrait.
class DrawnLoginEventsTest : public StartedGameFixture {
protected:
    DrawnLoginEventsTest() : StartedGameFixture(Start::AtOnce, {.display = EngineOptions::Display::OffScreen}) {
        // Cleared before and after, so that this test draws its own portrait and leaves none to
        // later tests.
        PetPortraits::Clear();
        EXPECT_TRUE(RunUntil([] { return CNConnectionManager::SharedInstance()->IsConnected(); }));
    }
    ~DrawnLoginEventsTest() override { PetPortraits::Clear(); }
};

// Every day's picture stays inside its card and below the day's name; the pet's portrait takes the size its icon would
// have, where the portrait's own size is more than the card is wide.
TEST_F(DrawnLoginEventsTest, EachDaysPictureStaysInsideItsCardBelowItsName) {
    PopupManager::Clear(false);
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupLoginEvents::PATH);
    RunFrames(2);
    // Collected over the seven days and checked after the loop, because only some cards are meant
    // to show a portrait.
    bool portrait = false;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        const Ptr<SceneObject> card = popup->object().Find(fmt::format("window/body/Panel/Content/daily/Item{}", day));
        const RectTransform& frame = *RectTransform::Of(*card);
        const Ptr<SceneObject> icon = card->Find("IconImage");
        // Both rectangles are expressed in the card's own coordinates, which is what makes them
        // comparable with each other and with the card's frame.
        const Rect picture = RectTransform::Of(*icon)->RectIn(frame);
        const Rect title = RectTransform::Of(*card->Find("TitleTxt"))->RectIn(frame);
        EXPECT_GE(picture.xMin(), frame.rect().xMin());
        EXPECT_LE(picture.xMax(), frame.rect().xMax());
        // Heights grow upwards, so the picture's top is held against the title's lower edge, with
        // 10 units of overlap allowed: for a title that starts at 100 the picture may reach up to
        // 110.
        EXPECT_LE(picture.yMax(), title.yMin() + 10.f) << "over the day's name";
        const std::shared_ptr<Sprite> shown = icon->GetComponent<Image>()->sprite();
        // A portrait is recognised by the width of its sprite. Without this the layout checks
        // could pass on the pet's plain icon, and the larger portrait would go untested.
        portrait = portrait || (shown && shown->size().x == static_cast<float>(ModelPortrait::SIZE));
    }
    EXPECT_TRUE(portrait) << "the fifth day's pet shows its portrait";
}

}  // namespace
}  // namespace game
