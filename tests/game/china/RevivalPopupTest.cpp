/*
 * Runs the dragon revival feature in a live game and checks what its cards show, what a claim pays
 * and which screen follows. Tests mostly change the manager's mission data in place, open the
 * popup so that its cards are built from that data, then read child nodes by path or call the
 * cards' click handlers. Because the manager, the player's profile and the popups are shared
 * state, the order matters: data first, then the popup, then frames or game time for the row to
 * react. Two tests do without the popup: one drives the roster's widget directly, the other draws
 * rewards from a bare mission.
 */
#include "engine/base/Preferences.h"
#include "engine/base/Random.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/KPXModify.h"
#include "game/china/features/common/CNRewardPopup.h"
#include "game/china/features/revival/CNDragonRevivalIcon.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/revival/PopupDragonRevival.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/live/LiveFixture.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/leagues/LeaguesScreen.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/UIConstants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using KPX::MissionData;

// Gives the tests a connected game and short ways into the revival manager and the popup's node
// tree. The paths and component types used by the helpers must match the prefab.
class RevivalPopup : public LiveFixture {
protected:
    RevivalPopup() {
        // EXPECT rather than ASSERT, because googletest's fatal assertions return from the
        // function and cannot be used in a constructor. A connection that does not come up is
        // recorded as a failure, and the test body still runs.
        EXPECT_TRUE(RunUntil([] { return CNConnectionManager::SharedInstance()->IsConnected(); }));
        // A dragon of the small tier opens the first two discoveries.
        DragonManager::GetDragonData("dragon_crocodile")->Acquire(false);
    }

    static KPXDragonRevivalManager& revival() { return *KPXDragonRevivalManager::instance(); }
    // Hands out the manager's own list by reference, so a test that writes to an entry changes
    // what the next opened popup reads. After Crash, call it again for the reloaded state.
    static std::vector<MissionData>& discoveries() {
        return revival().dragonRevivalData().discoveryMissons.missionList;
    }

    // Stands in for a restart: popups go, the preferences are unloaded and the local driver is
    // loaded again. No save is requested here, so what a test checks afterwards has to have been
    // stored by the action under test.
    void Crash() {
        PopupManager::Clear(false);
        Preferences::Unload();
        PersistenceFacade::instance()->LocalDriver()->Load({});
        Settle();
    }

    // Clears the popups and gives that a frame before opening a new one, so two calls in a test
    // yield two separately built rows. The two frames at the end let the new cards set themselves
    // up before they are read. Cards taken from an earlier call should not be used after the next.
    Ptr<PopupDragonRevival> Open() {
        PopupManager::Clear(false);
        RunFrames(1);
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupDragonRevival::PATH);
        RunFrames(2);
        return popup->GetComponent<PopupDragonRevival>();
    }

    // Returns the cards in child order, chapter and discovery cards mixed, so front() is the first
    // card of the row.
    static std::vector<SceneObject*> Cards(const PopupDragonRevival& popup) {
        return popup.object().Find("window/row/viewport/content")->children();
    }
    // Keeps the cards that carry the given component and skips the rest, in row order. The result
    // is a snapshot: call it again once the row has been rebuilt.
    template <class Item>
    static std::vector<Ptr<Item>> Items(const PopupDragonRevival& popup) {
        std::vector<Ptr<Item>> items;
        for (SceneObject* card : Cards(popup))
            if (const Ptr<Item> item = card->GetComponent<Item>()) items.push_back(item);
        return items;
    }
    // Finds a card by its mission's id and not by its position, since chapter cards stand before
    // the discoveries. Gives nullptr when no card has that id.
    static Ptr<CNDragonRevivalItem> Discovery(const PopupDragonRevival& popup, int id) {
        for (const Ptr<CNDragonRevivalItem>& item : Items<CNDragonRevivalItem>(popup))
            if (item->mission()->id == id) return item;
        return nullptr;
    }
    // Asks for activeInHierarchy, so a node counts as hidden when any parent is off: with
    // "discover" switched off, "discover/start" is not shown either, whatever its own flag says.
    static bool Shown(const Component& item, std::string_view path) {
        return item.object().Find(path)->activeInHierarchy();
    }
    static std::string TextOf(const Component& item, std::string_view path) {
        return item.object().Find(path)->GetComponent<Text>()->text();
    }
    static std::string Get(std::string_view tid) { return LocalizationManager::SharedInstance()->Get(tid); }

    /// Chooses the discovery and sends the dragon, as the roster's select button does.
    static void Send(MissionData& mission, std::string_view dragon, std::string_view skin = {}) {
        // StartDragonDiscover is given no mission, just the dragon and skin, so the mission has to
        // be selected first.
        revival().setSelectedMissionData(&mission);
        revival().StartDragonDiscover(dragon, skin);
    }
};

TEST_F(RevivalPopup, TheRowHoldsTheChapterThenADiscoveryCardEachLockedByTier) {
    // 5400 seconds is 1 hour 30 minutes, and the card is expected to drop the 30 minutes. It is
    // set before Open so that the card is built with it.
    discoveries()[1].time = 5400;
    const Ptr<PopupDragonRevival> popup = Open();
    ASSERT_EQ(Items<CNChapterMissionItem>(*popup).size(), 1u);
    ASSERT_EQ(Items<CNDragonRevivalItem>(*popup).size(), discoveries().size());
    EXPECT_EQ(Cards(*popup).front()->GetComponent<CNChapterMissionItem>() != nullptr, true);
    EXPECT_EQ(TextOf(*popup, "window/title/label"), Get("TID_CN_CHAPTER_0"));
    // The first two ask for a small dragon, which the player owns; the third for a medium one.
    EXPECT_TRUE(Shown(*Discovery(*popup, 0), "discover/start"));
    EXPECT_FALSE(Shown(*Discovery(*popup, 0), "locked"));
    EXPECT_TRUE(Shown(*Discovery(*popup, 2), "locked"));
    // The tips are a whole sentence, so the test looks for the tier's name somewhere inside it.
    EXPECT_NE(TextOf(*Discovery(*popup, 2), "locked/tips").find(Get("TID_DRAGON_TIER_2_NAME")), std::string::npos);
    // An idle card tells how long its discovery takes in the largest unit alone.
    EXPECT_EQ(TextOf(*Discovery(*popup, 1), "discover/time"), "1 小时") << "an hour and a half";
}

// What a discovery may pay is written with the thousands' separators of numbers everywhere else.
TEST_F(RevivalPopup, ADiscoverysRangeOfCoinsIsWrittenAsNumbersAreEverywhere) {
    const Ptr<PopupDragonRevival> popup = Open();
    // Amounts under a thousand have no separator, so this range reads plainly. The upper end of
    // the next one, 1200, is where the comma appears.
    EXPECT_EQ(TextOf(*Discovery(*popup, 0), "rewards/base/label"), "300-600");
    EXPECT_EQ(TextOf(*Discovery(*popup, 1), "rewards/base/label"), "600-1,200");
}

TEST_F(RevivalPopup, AChapterCountAboveItsTargetIsLoweredAndItsRewardPaidOnceOverARestart) {
    KPX::MainMissionData& mission = *revival().currentChapterData()->currentMainMissionData();
    // Puts the count 5 past the target. Opening the popup is what lowers it: with a target of 3, a
    // count of 8 comes back to 3 and the bar reads 3/3.
    mission.currentCount = mission.targetCount + 5;
    const int64_t coins = user().coins();
    Ptr<PopupDragonRevival> popup = Open();
    const Ptr<CNChapterMissionItem> card = Items<CNChapterMissionItem>(*popup).front();
    EXPECT_EQ(mission.currentCount, mission.targetCount);
    EXPECT_EQ(TextOf(*card, "active/bar/label"), fmt::format("{}/{}", mission.targetCount, mission.targetCount));
    EXPECT_TRUE(Shown(*card, "active/claim"));
    EXPECT_FALSE(Shown(*card, "active/goTo"));
    card->OnBtnClaimRewardClick();
    // The sum is checked in coins, so it relies on the chapter's first mission paying coins.
    EXPECT_EQ(user().coins(), coins + mission.reward.amount);
    EXPECT_NE(PopupManager::GetOpenPopup("CN/Prefabs/Popups/PF_PopupReward"), nullptr);

    Crash();
    EXPECT_EQ(user().coins(), coins + mission.reward.amount);
    // The move to the next mission has survived the reload along with the coins. The card now
    // offers to go to that mission instead of a claim, so the reward already paid is not on offer
    // again.
    EXPECT_EQ(revival().currentChapterData()->mainMissionId, 1);
    popup = Open();
    EXPECT_TRUE(Shown(*Items<CNChapterMissionItem>(*popup).front(), "active/goTo"));
}

TEST_F(RevivalPopup, AChapterMissionsEggIsOpenedAtOnceWhileTheChapterGoesOn) {
    KPX::MainMissionData& mission = *revival().currentChapterData()->currentMainMissionData();
    mission.currentCount = mission.targetCount;
    mission.reward.type = "Eggs";
    mission.reward.icon = "icon_egg_premium";
    // Makes sure that missions remain in the chapter after this one. The chapter's last claim
    // leads to a celebration instead, which would be a different case.
    ASSERT_FALSE(revival().IsCurrentChapterCompleted());
    Items<CNChapterMissionItem>(*Open()).front()->OnBtnClaimRewardClick();
    RunFrames(2);
    EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), MenuScreen::OPEN_EGG)
        << "not kept for the chapter's celebration";
}

TEST_F(RevivalPopup, AChapterCardShowsItsRewardsIconAndAmountAnEggAtItsOwnSizeScaledDown) {
    KPX::MainMissionData& mission = *revival().currentChapterData()->currentMainMissionData();
    struct Kind {
        std::string_view type;
        std::string_view icon;
        std::string path;
        float scale;
    };
    // Coins and gems share one icon folder and are drawn at full scale. Egg icons come from
    // another folder and are drawn at 0.4 of their size.
    const Kind kinds[] = {
        {"Coins", "icon_shop_coins_2", UIConstants::SHOP_ICONS_PATH() + "icon_shop_coins_2", 1.f},
        {"Gems", "icon_shop_gems_2", UIConstants::SHOP_ICONS_PATH() + "icon_shop_gems_2", 1.f},
        {"Eggs", "icon_egg_premium", UIConstants::EGG_ICONS_PATH() + "icon_egg_premium", 0.4f},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.type);
        mission.reward.type = std::string(kind.type);
        mission.reward.icon = std::string(kind.icon);
        mission.reward.amount = 7;
        // Opens the popup anew for each kind, since the card has to be built after the reward was
        // changed.
        const Ptr<CNChapterMissionItem> card = Items<CNChapterMissionItem>(*Open()).front();
        const Image& icon = *card->object().Find("active/reward/icon")->GetComponent<Image>();
        const std::shared_ptr<Sprite> sprite = Resources::Load<Sprite>(kind.path);
        // Without this check a wrong path would give a null sprite, which would equal the icon of
        // a card that had failed to load it too.
        ASSERT_TRUE(sprite);
        // Compares pointers, so the card and the test must be handed the same loaded sprite, not
        // two equal copies.
        EXPECT_EQ(icon.sprite(), sprite);
        EXPECT_FLOAT_EQ(icon.transform().localScale().x, kind.scale);
        EXPECT_EQ(TextOf(*card, "active/reward/label"), "x 7");
    }
}

TEST_F(RevivalPopup, AChaptersLastClaimPaysClosesTheRowAndCelebratesTheChapterOnTheRewardsScreen) {
    // Kept as a reference because its address is compared further down, after the manager has gone
    // on to the next chapter.
    KPX::ChapterData& first = *revival().currentChapterData();
    ASSERT_FALSE(revival().IsTheLastChapter());
    while (!first.IsLastMission()) revival().CheatCurrentChapterNextMission();
    // Fetched after the loop, because each cheat step changes which mission is current. Taken
    // earlier, it would be one that the chapter has already passed.
    KPX::MainMissionData& mission = *first.currentMainMissionData();
    mission.currentCount = mission.targetCount;
    mission.reward.type = "Coins";
    mission.reward.amount = 7;
    const int64_t coins = user().coins();
    Items<CNChapterMissionItem>(*Open()).front()->OnBtnClaimRewardClick();
    // A full second rather than a few frames, to let the popup close and the menu change screens.
    RunFor(1.0);
    EXPECT_EQ(user().coins(), coins + 7);
    EXPECT_EQ(revival().previousCompletedChapterData(), &first) << "on to the next chapter";
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupDragonRevival::PATH), nullptr);
    EXPECT_EQ(PopupManager::GetOpenPopup("CN/Prefabs/Popups/PF_PopupReward"), nullptr) << "the celebration instead";
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    EXPECT_EQ(menu.currentScreen(), MenuScreen::LEAGUES_REWARD);
    const Ptr<LeaguesRewardScreen> rewards =
        menu.GetScreenData(MenuScreen::LEAGUES_REWARD)->ui->GetComponent<LeaguesRewardScreen>();
    // The rewards screen belongs to the leagues as well, so being on it is not enough. This flag
    // tells which of the two it is celebrating.
    EXPECT_TRUE(rewards->isDragonRevival()) << "the chapter's celebration, not a season's";
}

TEST_F(RevivalPopup, TheLastChapterClaimedLeavesOnlyTheCompletedCardWithTheAllDoneBadge) {
    // Two steps lead from the starting chapter to the last one, which the assertion below
    // confirms. If chapters are added, more steps are needed here.
    revival().CheatNextChapter();
    revival().CheatNextChapter();
    KPX::ChapterData& last = *revival().currentChapterData();
    ASSERT_TRUE(revival().IsTheLastChapter());
    while (!last.IsLastMission()) revival().CheatCurrentChapterNextMission();
    KPX::MainMissionData& mission = *last.currentMainMissionData();
    mission.currentCount = mission.targetCount;
    const Ptr<PopupDragonRevival> popup = Open();
    // In the last chapter the row starts with two chapter cards. The first is the one to claim,
    // and after the claim a single card is left.
    ASSERT_EQ(Items<CNChapterMissionItem>(*popup).size(), 2u);
    Items<CNChapterMissionItem>(*popup).front()->OnBtnClaimRewardClick();
    RunFrames(2);
    EXPECT_NE(InstanceManager::menuSceneController()->currentScreen(), MenuScreen::LEAGUES_REWARD)
        << "no chapter follows to celebrate";
    EXPECT_NE(PopupManager::GetOpenPopup(PopupDragonRevival::PATH), nullptr);
    // Asked for again because the claim rebuilds the chapter cards.
    const std::vector<Ptr<CNChapterMissionItem>> chapters = Items<CNChapterMissionItem>(*popup);
    ASSERT_EQ(chapters.size(), 1u);
    EXPECT_TRUE(Shown(*chapters.front(), "complete"));
    EXPECT_TRUE(Shown(*chapters.front(), "allComplete"));
    EXPECT_EQ(TextOf(*popup, "window/title/label"), Get(last.title));
    // Later news of the revival leaves that card alone, and writes the last chapter's title afresh.
    popup->object().Find("window/title/label")->GetComponent<Text>()->setText("");
    // The title was blanked just before, so finding it again proves that the update wrote it.
    // Otherwise a title that was merely left alone would pass as well.
    Messenger::Broadcast<MessengerEvents::DRAGON_REVIVAL_UPDATE>();
    RunFrames(2);
    ASSERT_EQ(Items<CNChapterMissionItem>(*popup).size(), 1u);
    EXPECT_TRUE(Shown(*Items<CNChapterMissionItem>(*popup).front(), "allComplete"));
    EXPECT_EQ(TextOf(*popup, "window/title/label"), Get(last.title));
}

TEST_F(RevivalPopup, IdleCardsOfferTheFreeThenTheAdStartUntilEverySlotIsTaken) {
    MissionData& first = discoveries()[0];
    MissionData& second = discoveries()[1];
    // The first pass allows ads and the second does not. The flag is static and outlives the pass,
    // so it is set before any card is built.
    for (const bool ads : {true, false}) {
        SCOPED_TRACE(ads);
        PlatformChannelSDKManager::isNeedAD = ads;
        // Frees the slots taken in the pass before, so that both passes begin with two free
        // starts.
        revival().Reset();
        Send(first, "dragon_baby");
        Send(second, "dragon_crocodile");
        Ptr<PopupDragonRevival> popup = Open();
        // Both free slots are taken: the others show the ad start, or the inactive button without ads.
        const Ptr<CNDragonRevivalItem> idle = Discovery(*popup, 2);
        // The dragon is acquired after the card was built, so UpdateState has to be called for the
        // card to take the new owner's state into account.
        DragonManager::GetDragonData("dragon_bug")->Acquire(false);
        idle->UpdateState();
        EXPECT_EQ(Shown(*idle, "discover/ad"), ads);
        EXPECT_FALSE(Shown(*idle, "discover/start"));
        EXPECT_EQ(Shown(*idle, "discover/busy"), !ads);
        if (!ads) EXPECT_EQ(TextOf(*idle, "discover/busy/label"), Get("TID_CN_DISCMISSIONS_BTM_NAME03"));
        if (ads) {
            // Marks this start as made through an ad, so it takes the ad slot and not a free one.
            // The next idle card then has neither start left and shows the busy button.
            discoveries()[2].isAdsDiscover = true;
            Send(discoveries()[2], "dragon_crocodile");
            const Ptr<CNDragonRevivalItem> next = Discovery(*Open(), 3);
            DragonManager::GetDragonData("dragon_classic")->Acquire(false);
            next->UpdateState();
            EXPECT_FALSE(Shown(*next, "discover/ad"));
            EXPECT_TRUE(Shown(*next, "discover/busy"));
        }
    }
    // Puts the shared flag back, or tests that run later in the same process would find ads
    // switched off.
    PlatformChannelSDKManager::isNeedAD = true;
}

TEST_F(RevivalPopup, ADiscoveryDoneForTheDayOffersNoStart) {
    MissionData& mission = discoveries()[2];
    mission.currentDiscoverCount = mission.dailyMax;
    // Owning a fitting dragon rules out the tier lock, so the daily count is what keeps the start
    // away.
    DragonManager::GetDragonData("dragon_bug")->Acquire(false);
    const Ptr<CNDragonRevivalItem> card = Discovery(*Open(), 2);
    EXPECT_FALSE(Shown(*card, "discover/start"));
    EXPECT_FALSE(Shown(*card, "discover/ad"));
    EXPECT_TRUE(Shown(*card, "discover/busy"));
    // The busy button serves for more than one reason, and its label tells them apart: this text
    // for the daily limit, the one ending in NAME03 when the slots are taken.
    EXPECT_EQ(TextOf(*card, "discover/busy/label"), Get("TID_CN_DISCMISSIONS_BTM_NAME06"));
}

TEST_F(RevivalPopup, ADiscoveryThatEndsWhileTheRowIsOpenTurnsToItsClaimWhichPaysOnce) {
    MissionData& mission = discoveries()[0];
    Send(mission, "dragon_baby");
    const Ptr<PopupDragonRevival> popup = Open();
    const Ptr<CNDragonRevivalItem> card = Discovery(*popup, 0);
    EXPECT_TRUE(Shown(*card, "discover/bar"));
    EXPECT_FALSE(Shown(*card, "reward"));
    // Goes two seconds past the end, so the check does not hang on the exact second. The popup
    // stays open, which shows that the card turns by itself.
    Pass(TimeSpan::FromSeconds(mission.time + 2));
    EXPECT_TRUE(Shown(*card, "reward"));
    EXPECT_FALSE(Shown(*card, "discover"));
    const int64_t coins = user().coins();
    const int64_t gems = user().pc();
    // A copy, since the claim ends the discovery while the type and amount are still needed
    // afterwards.
    const KPX::RewardData base = *mission.currentBaseRewardData();
    card->OnBtnClaimRewardClick();
    // The base reward is drawn at random, so the test looks at the balance that matches its type.
    // What is due is buffAmount(), not the raw amount.
    const int64_t paid = base.type == "Coins" ? user().coins() - coins : user().pc() - gems;
    EXPECT_EQ(paid, base.buffAmount());
    // A second click on the same card. The balance after the reload must still show one payment,
    // and the day's count must be 1 rather than 2.
    card->OnBtnClaimRewardClick();
    Crash();
    EXPECT_EQ(base.type == "Coins" ? user().coins() - coins : user().pc() - gems, base.buffAmount());
    EXPECT_EQ(discoveries()[0].startDiscoverTime, 0);
    EXPECT_EQ(discoveries()[0].currentDiscoverCount, 1);
}

TEST_F(RevivalPopup, ADiscoverysEggIsTheOneItShowsAndPaysNoCurrencyAndTheRowMakesWayForIt) {
    Send(discoveries()[0], "dragon_baby");
    MissionData& mission = discoveries()[0];
    ASSERT_FALSE(mission.baseReward.empty());
    // Which entry was drawn is not known here, so all of them are turned into eggs. Whichever
    // index the mission holds, its reward is then an egg.
    for (KPX::RewardData& reward : mission.baseReward) {
        reward.type = "Eggs";
        reward.icon = "icon_egg_premium";
    }
    // Whatever special reward was drawn, gems now: the condition unmet, it plays no part.
    for (KPX::RewardData& reward : mission.specialReward) {
        reward.type = "Gems";
        reward.icon = "icon_shop_gems_2";
    }
    const Ptr<PopupDragonRevival> popup = Open();
    Pass(TimeSpan::FromSeconds(mission.time + 2));
    const Ptr<CNDragonRevivalItem> card = Discovery(*popup, 0);
    ASSERT_TRUE(Shown(*card, "reward"));
    ASSERT_EQ(card->mission()->currentBaseRewardData()->type, "Eggs");
    const int64_t coins = user().coins();
    const int64_t gems = user().pc();
    card->OnBtnClaimRewardClick();
    EXPECT_EQ(user().coins(), coins);
    EXPECT_EQ(user().pc(), gems);
    const Ptr<PopupController> told = PopupManager::GetOpenPopup(CNRewardPopup::PATH);
    ASSERT_TRUE(told);
    std::vector<std::string> names;
    // The reward popup has other texts too, so the names are picked by their node's name. The
    // egg's name needs to be among them, not to be the only one.
    for (const Text* name : told->object().GetComponentsInChildren<Text>())
        if (name->object().name() == "name") names.push_back(name->text());
    // The name is looked up by "egg_premium", which is the icon's name without its "icon_" prefix.
    EXPECT_THAT(names, testing::Contains(KPXModify::eggName("egg_premium")));
    RunFor(1);
    EXPECT_FALSE(PopupManager::GetOpenPopup(PopupDragonRevival::PATH)) << "the row makes way for the egg";
    EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), MenuScreen::OPEN_EGG);
}

TEST_F(RevivalPopup, AStartClosesTheRowAndAsksTheRosterForADragon) {
    bool asked = false;
    Messenger::AddListener<MessengerEvents::DRAGON_REVIVAL_TRIGGER>([&] { asked = true; });
    const Ptr<PopupDragonRevival> popup = Open();
    Discovery(*popup, 1)->OnBtnDiscoverClick();
    RunFor(1.0);
    EXPECT_TRUE(asked);
    // The click leaves the discovery selected in the manager, and that is what StartDragonDiscover
    // depends on once the roster has supplied a dragon.
    EXPECT_EQ(revival().selectedMissionData(), &discoveries()[1]);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupDragonRevival::PATH), nullptr);
}

TEST_F(RevivalPopup, TheGoToOfADiscoverMissionScrollsTheRowToItsDiscovery) {
    revival().CheatNextChapter();
    KPX::MainMissionData& mission = *revival().currentChapterData()->currentMainMissionData();
    ASSERT_EQ(mission.type, MainMissionType::DISCOVER);
    // Each pair holds a condition and the discovery expected for it. The "3" in the first leads to
    // index 3, while "99" matches no discovery and falls back to index 0.
    for (const auto& [condition, index] :
         std::vector<std::pair<std::vector<std::string>, int>>{{{"special", "3"}, 3}, {{"99"}, 0}}) {
        mission.extraCondition = condition;
        const Ptr<PopupDragonRevival> popup = Open();
        const size_t chapters = Items<CNChapterMissionItem>(*popup).size();
        Items<CNChapterMissionItem>(*popup).front()->OnBtnGoToClick();
        RunFor(1.0);
        // The content moves left, hence the minus, by one step for each card before the target.
        // With one chapter card, index 3 gives -4 steps and the fallback to 0 gives -1 step.
        EXPECT_FLOAT_EQ(popup->object().Find("window/row/viewport/content")->transform().localPosition().x,
                        -PopupDragonRevival::CARD_STEP * static_cast<float>(index + chapters));
    }
}

TEST_F(RevivalPopup, TheRostersWordOnADragonSaysWhetherItIsAwayOrCanGoOnTheChosenDiscoveryAndWhyNot) {
    SceneObject& widget = *Resources::LoadTemplate(CNDragonDiscoverState::PATH)->Instantiate();
    CNDragonDiscoverState& state = *widget.GetComponent<CNDragonDiscoverState>();
    // Reads the node's own flag, unlike Shown, so the state of its parents does not count.
    const auto shown = [&](std::string_view path) { return widget.Find(path)->activeSelf(); };
    const auto said = [&] { return widget.Find("unavailable/desc")->GetComponent<Text>()->text(); };
    const auto show = [&](std::string_view sku, bool selecting) {
        state.SetCurrentDragonData(DragonManager::GetDragonData(sku), selecting);
        RunFrames(1);
    };
    MissionData& mission = discoveries()[0];
    // A dragon of the tier that the discovery asks for, owned.
    std::string fit;
    // Takes the first classic dragon whose tier name equals the mission's condition and acquires
    // it. The tier is compared as text because the mission stores it as a string.
    for (const std::shared_ptr<IDragonData>& dragon : DragonManager::GetDragonsByOrder(DragonType::CLASSIC)) {
        if (EnumName(dragon->tier()) != mission.baseRewardConditions) continue;
        dragon->Acquire(false);
        fit = dragon->sku();
        break;
    }
    ASSERT_FALSE(fit.empty());

    // Before a discovery is chosen, only whether the dragon is away and whether the roster is choosing.
    widget.Find("unavailable/desc")->GetComponent<Text>()->setText("-");
    // The dash written above is a marker: reading it back shows that the widget left the
    // description untouched.
    show(fit, true);
    EXPECT_FALSE(shown("discovering"));
    EXPECT_TRUE(shown("unavailable"));
    EXPECT_EQ(said(), "-");
    show(fit, false);
    EXPECT_FALSE(shown("unavailable"));

    revival().setSelectedMissionData(&mission);
    // Draws the skin for the special reward. The expected text below needs that skin's name, so
    // the draw must come before the lookup.
    mission.RandomSpecialRewardCondition();
    const Definition skin = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES,
                                                                                mission.specialRewardCondition());
    const std::string skinName = skin ? Get(skin->Get("tidName")) : std::string();
    const auto localize = [](std::string_view tid, std::vector<std::string> parameters = {}) {
        return LocalizationManager::SharedInstance()->Localize(tid, parameters);
    };
    show(fit, true);
    EXPECT_EQ(said(), localize("TID_CN_DISCMISSIONS_SPEC_CON02", {skinName})) << "it may go, without the skin";
    // A dragon of another tier, owned or not.
    const std::shared_ptr<IDragonData> other = DragonManager::GetDragonData("dragon_crocodile");
    // Guards the next check: if this dragon had the tier asked for, the message about the wrong
    // tier would not be due.
    ASSERT_NE(EnumName(other->tier()), mission.baseRewardConditions);
    show("dragon_crocodile", true);
    // The tier's name key is built from the condition, so TIER_2 would give
    // TID_DRAGON_TIER_2_NAME.
    EXPECT_EQ(said(), localize("TID_CN_DISCMISSIONS_DRAGON_CON01",
                               {Get("TID_DRAGON_" + mission.baseRewardConditions + "_NAME")}));
    // Looks for the first dragon not owned yet, whatever its tier. One is enough, hence the break.
    for (const std::shared_ptr<IDragonData>& dragon : DragonManager::GetDragonsByOrder(DragonType::CLASSIC)) {
        if (dragon->isOwned()) continue;
        show(dragon->sku(), true);
        EXPECT_EQ(said(), localize("TID_CN_DISCMISSIONS_DRAGON_NOTOWNED")) << dragon->sku();
        break;
    }

    // Sent away, it says so and nothing more.
    Send(mission, fit);
    widget.Find("unavailable/desc")->GetComponent<Text>()->setText("-");
    show(fit, true);
    EXPECT_TRUE(shown("discovering"));
    EXPECT_FALSE(shown("unavailable"));
    EXPECT_EQ(said(), "-");
}

// Needs neither the fixture nor a connection, as the draw works on a mission filled in by hand.
TEST(RevivalDraws, AMissionsBaseRewardIsDrawnByItsShareOfTheRollsFromOneTo99) {
    MissionData mission;
    const auto reward = [](std::string type, float rate) {
        KPX::RewardData data;
        data.type = std::move(type);
        data.rate = rate;
        return data;
    };
    // The base rewards are drawn from 1 to 99: the first covers the roll of 1 alone, the second the rest.
    mission.baseReward = {reward("Coins", 0.01f), reward("Gems", 0.98f)};
    // A fixed seed makes the 2000 draws the same on each run, so the tolerance below cannot fail
    // by chance from one run to the next.
    Random::Seed(63);
    std::array<int, 2> drawn{};
    for (int i = 0; i < 2000; ++i) {
        mission.GenerateBaseRewardData();
        // Also protects the next line, which uses the index in an array of two.
        ASSERT_TRUE(mission.baseRewardIndex == 0 || mission.baseRewardIndex == 1);
        ++drawn[mission.baseRewardIndex];
    }
    // One roll in 99 gives about 20 of 2000, so 8 to 32 is accepted. Were the first reward to
    // cover two rolls, about 40 would be drawn and the check would fail.
    EXPECT_NEAR(drawn[0], 2000 / 99, 12);
}

}  // namespace
}  // namespace game
