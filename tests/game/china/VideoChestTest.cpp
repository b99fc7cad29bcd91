/*
 * Tests the video chest from the draw to its effects: the walk of the light round the ring, the
 * choice by rates, the payment, the strip of buffs in the HUD, the daily reset and the tracking
 * text. The prize slots live in one list held by KPXAdsManager, which the tests change directly
 * and the popup and the strip then read. In the popup, opening the chest settles and pays the
 * prize at once, and the light that follows just shows it. Tests of saving therefore load the
 * local data again and compare it with what the game held.
 */
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/PointerEvent.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/features/videochests/PopupGameVideoChest.h"
#include "game/china/features/videochests/VideoChestBuff.h"
#include "game/content/LocalizationManager.h"
#include "game/live/LiveFixture.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using Steps = std::vector<PopupGameVideoChest::StepData>;

class VideoChest : public LiveFixture {
protected:
    // A reference to the manager's own list, not a copy, so writing to a slot changes what the
    // next draw, save or strip update sees.
    static std::vector<VideoChestReward>& board() { return KPXAdsManager::instance()->adsChestRewardList(); }

    /// Leaves only the plain currency slots to be won: the rate-based ones and the one-level skill won today, and
    /// every levelled skill at its highest level.
    static void OnlyPlainCurrencyLeft() {
        // Of the ten slots this leaves 2 and 6: three are marked as won here, and the five
        // levelled ones are set to their last level below. The last index is the number of amounts
        // less one, so a levelled slot needs at least one amount.
        for (const int won : {0, 5, 8}) board()[won].hasGet = true;
        for (const int levelled : {1, 3, 4, 7, 9})
            board()[levelled].index = static_cast<int>(board()[levelled].amounts.size()) - 1;
    }
};

TEST_F(VideoChest, TheLightRunsFastForFourPassesThenSlowsAndStopsOnThePrizeAfterTheSeventh) {
    for (const int target : {0, 3, 9}) {
        // Ten slots, starting from slot 6. The first step is the starting slot itself, which is
        // why the loop below begins at the second.
        const Steps steps = PopupGameVideoChest::BuildSteps(10, 6, target);
        ASSERT_GT(steps.size(), 2u);
        EXPECT_EQ(steps.front().index, 6);
        EXPECT_EQ(steps.back().index, target);
        int passes = 0;
        float slowWait = 0;
        for (size_t i = 1; i < steps.size(); ++i) {
            EXPECT_EQ(steps[i].index, (steps[i - 1].index + 1) % 10);
            // The pass is counted before the wait is checked, so the step that reaches slot 0 for
            // the fourth time is already a slow one. From slot 6 that is step 34, with 0.005
            // seconds. The next waits 0.010, and a run to slot 3 ends at step 67 with 0.17.
            if (steps[i].index == 0) ++passes;
            if (passes < 4) {
                EXPECT_FLOAT_EQ(steps[i].waitTime, 0.01f);
            } else {
                slowWait += 0.005f;
                // The waits are summed up in floats, so a small tolerance takes up the rounding.
                EXPECT_NEAR(steps[i].waitTime, slowWait, 1e-5);
            }
        }
        // In the lap after the seventh pass over slot 0; on slot 0 itself when that is the prize.
        EXPECT_EQ(passes, 7) << target;
    }
}

TEST_F(VideoChest, ARollFallsInTheRangeOfItsRatesWithTheLastBoundIncluded) {
    struct Case {
        std::vector<int> rates;
        int c;
        std::optional<int> range;
    };
    // With rates of 50, 30 and 20, rolls 0 to 49 fall in range 0, 50 to 79 in range 1 and 80 up in
    // range 2. A bound belongs to the next range, but the total of 100 has none after it and stays
    // in the last. If the rates add up to 90, a roll of 95 finds no range.
    for (const Case& row : std::vector<Case>{{{50, 30, 20}, 0, 0},
                                             {{50, 30, 20}, 49, 0},
                                             {{50, 30, 20}, 50, 1},
                                             {{50, 30, 20}, 80, 2},
                                             {{50, 30, 20}, 100, 2},
                                             {{50, 30, 10}, 90, 2},
                                             {{50, 30, 10}, 95, std::nullopt}}) {
        EXPECT_EQ(PopupGameVideoChest::RateRange(row.rates, row.c), row.range) << row.c;
    }
}

TEST_F(VideoChest, ThePrizeIsPaidAndSavedAtTheDrawSoThatAnAbruptEndKeepsIt) {
    OnlyPlainCurrencyLeft();
    // Opening for gems needs a balance that covers the cost. It is saved before the draw, so the
    // data loaded later starts from the same sum.
    user().EarnCurrency(Currency::HARD, 50, false, EEconomyGroup::UNKNOWN);
    PersistenceFacade::instance()->Save_Request(true);
    RunFrames(2);
    const int64_t coins = user().coins();
    const int64_t gems = user().pc();
    const Ptr<PopupController> controller = PopupManager::OpenPopupInstant(PopupGameVideoChest::PATH);
    RunFrames(2);
    const Ptr<PopupGameVideoChest> popup = controller->GetComponent<PopupGameVideoChest>();
    popup->OnBtnGemsOpenClick();
    RunFrames(1);
    ASSERT_TRUE(popup->hasOpenChest());
    ASSERT_TRUE(popup->lightRuns());
    const int won = popup->targetIndex();
    const int amount = popup->targetAmount();
    // The two slots that OnlyPlainCurrencyLeft keeps open, so the prize is money and can be read
    // from the balances.
    ASSERT_TRUE(won == 2 || won == 6) << won;
    ASSERT_GT(amount, 0);
    const bool inCoins = board()[won].type == "Coins";
    // The cost is taken from the gems whatever is won, and the prize goes to one of the two
    // balances. A prize of 5 gems, for example, leaves the coins alone and the gems at the old sum
    // less the cost plus 5.
    const auto expected = [&] {
        return std::pair(coins + (inCoins ? amount : 0),
                         gems - KPXAdsManager::instance()->videoChestGemsCost() + (inCoins ? 0 : amount));
    };
    // The light is still running at this point, so the payment cannot depend on its reaching the
    // prize.
    EXPECT_EQ(std::pair(user().coins(), user().pc()), expected());
    // The game ends before the light stops: what is on the disk has the prize, once.
    PopupManager::Clear(false);
    // Replaces the state in memory with the stored one. A prize that had not been saved would
    // vanish here, and one paid again on loading would show as too much.
    PersistenceFacade::instance()->LocalDriver()->Load({});
    EXPECT_EQ(std::pair(user().coins(), user().pc()), expected());
    EXPECT_TRUE(board()[won].hasGet);
}

TEST_F(VideoChest, EveryCurrencySlotOfTheRingShowsItsIconAndItsWordsFromTheFirstOn) {
    const Ptr<PopupController> controller = PopupManager::OpenPopupInstant(PopupGameVideoChest::PATH);
    RunFrames(2);
    int currencies = 0;
    for (int i = 0; i < static_cast<int>(board().size()); ++i) {
        const VideoChestReward& slot = board()[i];
        if (slot.type != "Coins" && slot.type != "Gems") continue;
        SCOPED_TRACE(i);
        ++currencies;
        const std::string path = fmt::format("window/ring/slot{}", i);
        EXPECT_EQ(controller->object().Find(path + "/Icon")->GetComponent<Image>()->sprite(),
                  Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + slot.icon));
        EXPECT_EQ(controller->object().Find(path + "/TextCount")->GetComponent<Text>()->text(),
                  LocalizationManager::SharedInstance()->Localize(slot.desc));
    }
    // Without this count, a board whose types had other names would skip all its slots and pass
    // unchecked.
    EXPECT_EQ(currencies, 4) << "slots 0, 2, 6 and 8";
}

TEST_F(VideoChest, TheLightEndsOnThePrizeAndBringsTheWayBack) {
    OnlyPlainCurrencyLeft();
    user().EarnCurrency(Currency::HARD, 50, false, EEconomyGroup::UNKNOWN);
    const Ptr<PopupController> controller = PopupManager::OpenPopupInstant(PopupGameVideoChest::PATH);
    RunFrames(2);
    const Ptr<PopupGameVideoChest> popup = controller->GetComponent<PopupGameVideoChest>();
    popup->OnBtnGemsOpenClick();
    RunFrames(1);
    // The way out is hidden while the light runs and comes back when it stops.
    EXPECT_FALSE(controller->object().Find("window/close")->activeSelf());
    // Read after the draw has paid, so any further change would be a second payment.
    const int64_t coins = user().coins();
    EXPECT_TRUE(RunUntil([&] { return !popup->lightRuns(); }));
    EXPECT_TRUE(controller->object().Find("window/close")->activeSelf());
    const std::string slot = fmt::format("window/ring/slot{}", popup->targetIndex());
    EXPECT_TRUE(controller->object().Find(slot + "/SelectedState")->activeSelf());
    EXPECT_TRUE(controller->object().Find(slot + "/FlashStateIcon")->activeSelf());
    // Showing the prize pays nothing more; a second open is refused.
    EXPECT_EQ(user().coins(), coins);
    popup->OnBtnGemsOpenClick();
    RunFrames(2);
    EXPECT_EQ(user().coins(), coins);
}

TEST_F(VideoChest, TheHUDStripShowsOneBuffWithItsLevelAndSeveralAsAListThatAPressOpens) {
    // The texts are compared in English below, so the language is fixed first.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    SceneObject& strip =
        *Resources::LoadTemplate(VideoChestBuff::PATH)->Instantiate(&PopupManager::canvas()->object(), Keep::Local);
    VideoChestBuff& buffs = *strip.GetComponent<VideoChestBuff>();
    const auto active = [&](std::string_view path) { return strip.Find(path)->activeSelf(); };
    const auto text = [&](std::string_view path) { return strip.Find(path)->GetComponent<Text>()->text(); };
    RunFrames(1);
    EXPECT_EQ(buffs.shown(), 0u);
    // Health at its second level.
    board()[1].index = 2;
    board()[1].isCurrentObtain = true;
    // Called by hand after the slots are changed, so that the checks need not wait for the strip
    // to notice.
    buffs.UpdateData();
    EXPECT_TRUE(active("One"));
    EXPECT_FALSE(active("Multiple"));
    EXPECT_EQ(text("desc"), "+15% health");
    // The icons count from 0 while this slot has index 2 at its second level, so the icon shown is
    // one below the index.
    EXPECT_TRUE(active("One/LevelGroup/IconLevel1"));
    EXPECT_FALSE(active("One/LevelGroup/IconLevel0"));
    // The score buff has one level, and shows the highest mark.
    board()[5].isCurrentObtain = true;
    buffs.UpdateData();
    EXPECT_FALSE(active("One"));
    EXPECT_TRUE(active("Multiple"));
    EXPECT_EQ(text("desc"), "Video chest boosts");
    // The rows follow the order of the board: slot 1, health, comes first and slot 5, the score,
    // second. A row without a buff stays hidden.
    EXPECT_TRUE(active("List/content/b0") && active("List/content/b1"));
    EXPECT_FALSE(active("List/content/b2"));
    EXPECT_EQ(text("List/content/b0/BuffText"), "+15% health");
    EXPECT_TRUE(active("List/content/b1/LevelGroup/IconLevel3"));
    EXPECT_EQ(RectTransform::Of(*strip.Find("List"))->sizeDelta(), (Vec2{480.f, 300.f}));
    EXPECT_EQ(RectTransform::Of(*strip.Find("List/content"))->sizeDelta(), (Vec2{440.f, 220.f}));
    EXPECT_FALSE(active("List"));
    PointerEvent press;
    // Called through the handler's interface, as the event system would. The list is open just for
    // as long as the press is held.
    static_cast<IPointerDownHandler&>(buffs).OnPointerDown(press);
    EXPECT_TRUE(active("List"));
    static_cast<IPointerUpHandler&>(buffs).OnPointerUp(press);
    EXPECT_FALSE(active("List"));
    // The test made the strip itself on the shared popup canvas, so it takes it away again at
    // once.
    strip.DestroyNow();
}

TEST_F(VideoChest, TheBoardWonTodayIsWonAgainFromTheTurnOfTheDayAndThatIsSaved) {
    KPXAdsManager& ads = *KPXAdsManager::instance();
    // The doubled braces are how fmt writes a single one. The refresh time is set to now, so the
    // saved board counts as today's and is not cleared on loading.
    ads.ProcessVideoChestSavedData(fmt::format(
        R"({{"lastRefreshTime": {}, "videoChests": {{"0": {{"hasGet": true}}, "1": {{"hasGet": true, "index": 2}}}}}})",
        ChinaClock::Now()));
    ASSERT_TRUE(board()[0].hasGet && board()[1].hasGet);
    ASSERT_EQ(board()[1].index, 2);
    RunFrames(2);
    EXPECT_TRUE(board()[0].hasGet && board()[1].hasGet) << "the same day";
    // Goes to half past midnight of the next day by the local clock: from 15:00, for example, that
    // is nine and a half hours.
    Pass(ChinaClock::LocalNow().date().AddDays(1).AddMinutes(30) - ChinaClock::LocalNow());
    for (const VideoChestReward& slot : board()) EXPECT_FALSE(slot.hasGet || slot.index != 0) << slot.icon;
    // What is on the disk is the new day's board, and the day has been counted once.
    board()[1].hasGet = true;
    RunFrames(2);
    EXPECT_TRUE(board()[1].hasGet);
    PersistenceFacade::instance()->LocalDriver()->Load({});
    EXPECT_FALSE(board()[0].hasGet || board()[1].hasGet);
    EXPECT_EQ(board()[1].index, 0);
}

TEST_F(VideoChest, TheRunsTrackingNamesTheSkillsWonForItWithoutTheirIconsPrefix) {
    EXPECT_EQ(KPXAdsManager::instance()->GetBuffStringForVXATracking(), "");
    for (const int won : {1, 2, 5}) board()[won].isCurrentObtain = true;
    board()[4].hasGet = true;  // won another day, not for this run
    // Slot 2 is marked as well but holds currency, so it has no name here. A comma follows each
    // name, the last one included.
    EXPECT_EQ(KPXAdsManager::instance()->GetBuffStringForVXATracking(), "power_health,score_up,");
}

}  // namespace
}  // namespace game
