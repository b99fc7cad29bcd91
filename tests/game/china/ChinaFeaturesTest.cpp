/*
 * Plays the features of the China build on a live game and checks what their managers hold
 * afterwards. The tests push progress through singleton managers, move time on, and often send the
 * state through a save and a load before reading it back. The managers and the player's
 * preferences are shared state, and references taken at the start of a test are used again after a
 * load, so the order of progress, save, load and check matters. The event tests schedule a list,
 * ask the server for it and settle before they look an event up by its ID.
 */
#include <fmt/core.h>

#include "engine/base/Preferences.h"
#include "engine/reflect/Enum.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/events/CNEventManager.h"
#include "game/china/features/hall/KPXDragonHallManager.h"
#include "game/china/features/offers/KPXRandomPackageManager.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/videochests/KPXAdsManager.h"
#include "game/china/platform/server/CNConnectionManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/values/Prefs.h"
#include "game/live/LiveFixture.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/UIConstants.h"

namespace game {

namespace {

class ChinaFeaturesTest : public LiveFixture {
protected:
    // Starts from tomorrow's date, so the jump is always forward and never lands on today, even
    // when today is the weekday asked for. It covers one to seven calendar days: from Wednesday
    // 12:00, Saturday at 12 is 72 hours away, and from there Monday at 4 is 40 hours away.
    void PassUntil(DayOfWeek day, int hour) {
        DateTime then = ChinaClock::LocalNow().date().AddDays(1).AddHours(hour);
        while (then.dayOfWeek() != day) then = then.AddDays(1);
        Pass(then - ChinaClock::LocalNow());
    }

    // Writes the profile and reads it back into the same running managers, without clearing memory
    // in between. A test that must prove that a value came from the save has to reset its manager
    // between the two steps, as the one on pet souls does.
    static void SaveAndLoad() {
        PersistenceFacade::instance()->Save_Request();
        PersistenceFacade::instance()->LocalDriver()->Load({});
    }
};

// Twenty counts of fire on a Wednesday earn 30 for the hall and nothing for the palace. The claims
// made on the Saturday are worth 90 and go to both, so the hall moves from 30 to 120 and the
// palace from 0 to 90.
TEST_F(ChinaFeaturesTest, TheHallCountsTheWeekAndThePalaceOnlyTheWeekend) {
    KPXDragonHallManager& hall = *KPXDragonHallManager::instance();
    SaveAndLoad();
    PassUntil(DayOfWeek::Wednesday, 12);
    hall.UpdateDragonHallMission(HallMissionType::TRIGGER_FIRE, 20);
    EXPECT_FALSE(hall.HasUnClaimedWeeklyMission());
    // The dereference relies on the 20 counts above having finished a mission.
    hall.ClaimDragonHallMission(*hall.HasUnClaimedHallMission());
    EXPECT_EQ(std::pair(hall.hallExp(), hall.palaceExp()), std::pair(30, 0));

    PassUntil(DayOfWeek::Saturday, 12);
    hall.UpdateDragonHallMission(HallMissionType::TRIGGER_FIRE, 20);
    // Saves the daily missions in reverse, so the load has to give each its own progress back
    // whatever the order of the list.
    std::ranges::reverse(hall.dailyMissionList());
    SaveAndLoad();
    // Claims one mission at a time until neither the daily nor the weekly kind has one waiting.
    // The condition guards the dereference in the body.
    while (hall.HasUnClaimedDailyMission() || hall.HasUnClaimedWeeklyMission())
        hall.ClaimDragonHallMission(*hall.HasUnClaimedHallMission());
    EXPECT_EQ(std::pair(hall.hallExp(), hall.palaceExp()), std::pair(120, 90));
    EXPECT_EQ(hall.GetDragonPalaceLevel(), 1);
    EXPECT_TRUE(hall.HasUnClaimedHallReward());

    // The palace does not close at midnight: at 04:00 on Monday it is still active with 3600
    // seconds left, which puts the turn of the week at 05:00. Passing that last hour must clear
    // the hall's points.
    PassUntil(DayOfWeek::Monday, 4);
    EXPECT_TRUE(hall.IsWeeklyPalaceActive());
    EXPECT_NEAR(hall.weeklyPalaceLeftRefreshTime(), 3600, 2);
    Pass(TimeSpan::FromHours(1));
    EXPECT_EQ(hall.hallExp(), 0);
}

// Loads lists of 200 entries with indices of 50 and 9, beyond what the configuration holds, and
// requires the managers to be left with usable data.
TEST_F(ChinaFeaturesTest, SavesThatDoNotFitTheConfigurationDoNoHarm) {
    Json list = Json::Object();
    for (int i = 0; i < 200; ++i)
        list.Set(std::to_string(i), TestJson("{'currentCount': 1, 'index': 50, 'startDiscoverTime': 5, "
                                             "'baseRewardIndex': 9, 'specialConditionIndex': 9}"));
    // One text holds the same list under four keys and goes to the three managers alike, so a
    // manager may also meet keys that it has no use for.
    const std::string saved =
        Json::Object({{"dailyList", list}, {"hallList", list}, {"discoveryDataList", list}, {"videoChests", list}})
            .ToString();
    KPXDragonHallManager::instance()->ProcessDragonHallSavedData(saved);
    KPXAdsManager::instance()->ProcessVideoChestSavedData(saved);
    KPXDragonRevivalManager::instance()->ProcessDragonRevivalSavedData(saved);

    const KPX::MissionData& discovery =
        KPXDragonRevivalManager::instance()->dragonRevivalData().discoveryMissons.missionList[0];
    // A reward index of 9 must still yield a reward, while a condition index of 9 reads as an
    // empty condition.
    EXPECT_NE(discovery.currentBaseRewardData(), nullptr);
    EXPECT_EQ(discovery.specialRewardCondition(), "");
    EXPECT_EQ(KPXAdsManager::instance()->adsChestRewardList()[1].buffValue(), 30);
}

// Completes a chapter by devouring, then follows one discovery from its start to its claim. Ten
// cows leave no chapter reward waiting; ten sheep bring it.
TEST_F(ChinaFeaturesTest, ACompletedChapterRaisesWhatADiscoveryPays) {
    KPXDragonRevivalManager& revival = *KPXDragonRevivalManager::instance();
    revival.UpdateChapterMission(MainMissionType::DEVOUR, "Cow", "", 10);
    EXPECT_FALSE(revival.HasUnClaimedChapterReward());
    revival.UpdateChapterMission(MainMissionType::DEVOUR, "Sheep", "", 10);
    EXPECT_TRUE(revival.HasUnClaimedChapterReward());
    while (!revival.previousCompletedChapterData()) revival.GenerateNextChapterData();
    // The reward is built here from a type and an amount alone, so the raise from 15 to 17 has to
    // come from the shared state that the completed chapter has changed.
    EXPECT_EQ((KPX::RewardData{.type = "Coins", .amount = 15}).buffAmount(), 17);

    KPX::MissionData& discovery = revival.dragonRevivalData().discoveryMissons.missionList[0];
    // The condition is drawn first because it is then handed to the start call as its second
    // argument, which is how the special condition comes out complete below.
    discovery.RandomSpecialRewardCondition();
    // The start call names no mission, so the selected one has to be set before it.
    revival.setSelectedMissionData(&discovery);
    revival.StartDragonDiscover("dragon_baby", discovery.specialRewardCondition());
    // The chapter reward is expected as soon as the discovery starts, before its time has run.
    EXPECT_TRUE(revival.HasUnClaimedChapterReward());
    // Saved in the middle of the discovery. The reference to the mission is read again below, so
    // the load has to fill the mission list in place instead of replacing its elements.
    SaveAndLoad();
    EXPECT_FALSE(revival.HasUnClaimDiscoverReward());
    Pass(TimeSpan::FromSeconds(discovery.time));
    EXPECT_TRUE(revival.HasUnClaimDiscoverReward() && discovery.specialConditionComplete);
    revival.ClaimDiscoverReward(discovery);
    EXPECT_EQ(revival.currentDiscoverCount(), 0);
}

// Levels are held from zero but the mission counts them from one: level() 1 gives a count of 2,
// and the target of 3 is met at level() 2. The test reports nothing to the manager, so gaining
// experience must itself drive the count.
TEST_F(ChinaFeaturesTest, AMissionToRaiseADragonCountsTheLevelItReachesFromOne) {
    KPXDragonRevivalManager& revival = *KPXDragonRevivalManager::instance();
    // Rewrites the running mission in place, so the outcome does not depend on which mission the
    // chapter begins with.
    KPX::MainMissionData& mission = *revival.currentChapterData()->currentMainMissionData();
    mission.type = MainMissionType::DRAGON_LEVELUP;
    mission.dragonCondition = "dragon_baby";
    mission.extraCondition.clear();
    mission.currentCount = 0;
    mission.targetCount = 3;
    DragonProgression& progression =
        *DragonDataClassic::From(DragonManager::GetDragonData("dragon_baby"))->progression();
    // Adds just the experience missing to the lower edge of the level. With a minimum of 100 and
    // 30 already held, it would add 70.
    progression.AddXp(progression.GetXpRangeForLevel(1).min - progression.xp(), true);
    ASSERT_EQ(progression.level(), 1);
    EXPECT_EQ(mission.currentCount, 2) << "the second level, as the player reads it";
    EXPECT_FALSE(revival.HasUnClaimedChapterReward());
    progression.AddXp(progression.GetXpRangeForLevel(2).min - progression.xp(), true);
    EXPECT_EQ(mission.currentCount, 3);
    EXPECT_TRUE(revival.HasUnClaimedChapterReward());
}

// Task 1 and the first chest of event '1' share a number, so their claim marks must not share a
// key. After a save and a load the task has to come back claimed and the chest unclaimed.
TEST_F(ChinaFeaturesTest, AChestAndATaskOfOneNumberAreClaimedApart) {
    Schedule("chinaEvents", R"([{'eventID': '1', 'eventEnd': $9, 'eventDailyReset': true,
        'eventList': [{'subEventID': 1, 'subEventType': 20, 'subEventCount': 1}],
        'extraReward': [{'extraRewardConditionAmount': 1}, {'extraRewardConditionAmount': 2}]}])");
    // The key joins the event's ID and the chest's number, counted from one, so it marks
    // extraList[1]. It is set before the events are received and must show on them once they have
    // arrived.
    Prefs::SetBoolPlayer("1_2_claim", true);
    CNEventManager::CheckLoginForDays();
    CNConnectionManager::SharedInstance()->ReqEventData();
    Settle();
    CNEventManager& events = *CNEventManager::SharedInstance();
    const auto event = events.GetEventByID("1");
    EXPECT_TRUE(event->extraList[1].hasClaimed);

    events.OnKill("Sheep");
    EXPECT_TRUE(events.HasCanClaimEvent());
    // Sets the mark directly, so no reward is paid; only its way through the save and the load is
    // tested.
    event->subList[0].hasClaimed = true;
    events.SaveEventProgress();
    events.LoadEventProgress();
    EXPECT_TRUE(event->subList[0].hasClaimed);
    EXPECT_FALSE(event->extraList[0].hasClaimed);
    // The server's clock set back a day resets nothing: the ticks wait until it has caught up with the last one.
    ASSERT_EQ(event->subList[0].currentSubEventCount, 1);
    CNConnectionManager& server = *CNConnectionManager::SharedInstance();
    // Kept so that the clock can be put back exactly. The count of 1 must survive both the step
    // back and the return, as no new day has begun.
    const int64_t now = server.currentServerTime();
    server.SetClock(now - 86'400);
    RunFrames(3);
    EXPECT_EQ(event->subList[0].currentSubEventCount, 1);
    server.SetClock(now);
    RunFrames(3);
    EXPECT_EQ(event->subList[0].currentSubEventCount, 1);
    // A whole day forward is a new day for an event with eventDailyReset, so its count falls from
    // 1 to 0.
    Pass(TimeSpan::FromDays(1));
    EXPECT_EQ(event->subList[0].currentSubEventCount, 0);
}

TEST_F(ChinaFeaturesTest, EveryHuntingTaskCountsCreaturesThatTheRulesHold) {
    // One task of each hunting kind, from the dragons to the ghosts: a kind whose creatures no rule describes could
    // never be finished.
    std::string tasks;
    // Relies on the hunting kinds being consecutive in the enumeration. The check for 13 tasks
    // below fails when a kind is added to or taken from this range. The type also serves as the
    // task's ID, which keeps the IDs distinct.
    for (int type = static_cast<int>(CNSubEventType::EVENT_TYPE_DEVOUR_DRAGON);
         type <= static_cast<int>(CNSubEventType::EVENT_TYPE_DEVOUR_GHOST); ++type) {
        // Doubled braces are how fmt writes a single one. The first task gets no comma before it,
        // so the joined text stays a valid list.
        tasks += fmt::format("{}{{'subEventID': {}, 'subEventType': {}, 'subEventCount': 1000}}",
                             tasks.empty() ? "" : ",", type, type);
    }
    Schedule("chinaEvents", "[{'eventID': '1', 'eventEnd': $9, 'eventList': [" + tasks + "]}]");
    CNConnectionManager::SharedInstance()->ReqEventData();
    Settle();
    CNEventManager& events = *CNEventManager::SharedInstance();
    const auto event = events.GetEventByID("1");
    ASSERT_TRUE(event);
    ASSERT_EQ(event->subList.size(), 13U);

    // Reported before the other creatures, so the bird count of 1 can come only from the finch.
    events.OnKill("Finch");
    const auto count = [&](CNSubEventType type) {
        return std::ranges::find(event->subList, type, &CNSubEvent::subEventType)->currentSubEventCount;
    };
    EXPECT_EQ(count(CNSubEventType::EVENT_TYPE_DEVOUR_BIRD), 1) << "a finch is a bird";
    for (const Definition& creature :
         DefinitionsManager::SharedInstance()->GetDefinitionsList(DefinitionsCategory::ENTITIES))
        events.OnKill(creature->sku());
    // The bird task already has 1 from the finch, so it must go beyond 1 to show that the rules'
    // creatures counted; for the other kinds one creature is enough.
    for (const CNSubEvent& task : event->subList)
        EXPECT_GT(task.currentSubEventCount, task.subEventType == CNSubEventType::EVENT_TYPE_DEVOUR_BIRD ? 1 : 0)
            << EnumName(task.subEventType) << " counts no creature of the rules";
}

// One event ends in 3600 seconds and the other outlasts the test. After 50 minutes both are there
// and no refresh was heard; after 70 the short one is gone with one refresh; after 71 the count is
// still 1, so later checks must not signal the same removal again.
TEST_F(ChinaFeaturesTest, AnEventIsDroppedOnceItsEndHasPassedAndTheListenersAreToldOnce) {
    const std::string inAnHour = std::to_string(ChinaClock::Now() + 3600);
    Schedule("chinaEvents", Strings::Replace(R"([{'eventID': 'short', 'eventEnd': END,
        'eventList': [{'subEventID': 1, 'subEventType': 20, 'subEventCount': 1}]},
        {'eventID': 'long', 'eventEnd': $9, 'eventList': [{'subEventID': 1, 'subEventType': 20, 'subEventCount': 1}]}])",
                                             "END", inAnHour));
    CNConnectionManager::SharedInstance()->ReqEventData();
    Settle();
    CNEventManager& events = *CNEventManager::SharedInstance();
    struct Listener : Trackable {
        int refreshes = 0;
    } listener;
    // Registered after the list has arrived and settled, so only later changes are counted.
    events.RegisterEvent(&listener, CNEventSignal::EVENT_REFRESH, {&listener, [&] { ++listener.refreshes; }});

    Pass(TimeSpan::FromMinutes(50));
    EXPECT_TRUE(events.GetEventByID("short") && events.GetEventByID("long"));
    EXPECT_EQ(listener.refreshes, 0);
    Pass(TimeSpan::FromMinutes(20));
    EXPECT_FALSE(events.GetEventByID("short"));
    EXPECT_TRUE(events.GetEventByID("long"));
    EXPECT_EQ(listener.refreshes, 1);
    Pass(TimeSpan::FromMinutes(1));
    EXPECT_EQ(listener.refreshes, 1) << "nothing else has changed";
}

TEST_F(ChinaFeaturesTest, WhatWasClaimedStaysClaimedOnANewDeviceRestoredFromTheCopy) {
    Schedule("chinaEvents", R"([{'eventID': 'daily', 'eventEnd': $9, 'eventDailyReset': true,
        'eventList': [{'subEventID': 1, 'subEventType': 20, 'subEventCount': 1}]},
        {'eventID': 'week', 'eventEnd': $9, 'eventList': [{'subEventID': 1, 'subEventType': 20, 'subEventCount': 1}],
        'extraReward': [{'extraRewardConditionAmount': 1}]}])");
    CNEventManager& events = *CNEventManager::SharedInstance();
    const auto receive = [&] {
        CNConnectionManager::SharedInstance()->ReqEventData();
        Settle();
    };
    // An event that is not there counts as unclaimed. all_of is true for an empty list, so
    // 'daily', which has no chests, is judged by its task alone, while 'week' needs its chest
    // claimed too.
    const auto claimed = [&](std::string_view id) {
        const auto event = events.GetEventByID(id);
        return event && event->subList[0].hasClaimed &&
               std::ranges::all_of(event->extraList, &CNExtraReward::hasClaimed);
    };
    receive();
    events.OnKill("Sheep");
    for (const auto& event : events.eventDataList()) {
        event->subList[0].hasClaimed = true;
        for (CNExtraReward& chest : event->extraList) chest.hasClaimed = true;
    }
    // Has to come before the copy is made, so that the marks set directly on the events above are
    // part of it.
    events.SaveEventProgress();
    const Json copy = user().ToJson();

    // Another device knows nothing of the claims but the copy, whether it is restored before the events arrive or
    // after; the day's login, counted where the copy was made, does not start the daily event again.
    for (const bool restoredFirst : {true, false}) {
        // Empties the preferences in both rounds, so the second cannot live on what the first
        // restored.
        Preferences::DeleteAll();
        if (restoredFirst) user().CNOverride(copy);
        receive();
        if (!restoredFirst) user().CNOverride(copy);
        EXPECT_TRUE(claimed("daily") && claimed("week")) << restoredFirst;
        // What was claimed must not be offered again either.
        EXPECT_FALSE(events.HasCanClaimEvent()) << restoredFirst;
    }

    // Restored a day later, the daily event is the new day's; the week's claims still hold.
    Pass(TimeSpan::FromDays(1));
    // The events are not requested again after the day has passed, so the restore has to act on
    // those already in memory.
    Preferences::DeleteAll();
    user().CNOverride(copy);
    EXPECT_FALSE(events.GetEventByID("daily")->subList[0].hasClaimed);
    EXPECT_TRUE(claimed("week"));
}

// Two packages are drawn. Naming the dragon of one removes just that one, leaving 1 of 2; the
// passing day then clears the rest and gives the free draw back.
TEST_F(ChinaFeaturesTest, DrawnPackagesWaitUntilTheDayTurnsOrTheirDragonIsOwned) {
    KPXRandomPackageManager& valley = *KPXRandomPackageManager::instance();
    valley.AddRandomPackage(valley.canyonPackageDataList()[4], -1);
    const std::string dragon =
        valley.AddRandomPackage(valley.canyonPackageDataList()[0], 0)->currentCondition()->dragon;
    SaveAndLoad();
    // The used draw has to come through the save, otherwise a restart would give a second one on
    // the same day.
    EXPECT_FALSE(valley.hasFreeLottery());
    valley.RemovePackageIfDragonUnlock(dragon);
    EXPECT_EQ(valley.currentPackageList().size(), 1u);
    Pass(TimeSpan::FromDays(1));
    EXPECT_TRUE(valley.hasFreeLottery() && !valley.hasActivePackage());
}

TEST_F(ChinaFeaturesTest, TheValleysBadgeCallsForAPackageBoughtAndNotForOneStillForSale) {
    KPXRandomPackageManager& valley = *KPXRandomPackageManager::instance();
    const auto package = valley.AddRandomPackage(valley.canyonPackageDataList()[0], 0);
    ASSERT_TRUE(package && !package->CanFreeClaim());
    EXPECT_FALSE(valley.HasUnClaimedPackageReward()) << "for sale";
    // Reads like a question but changes the package's state: the badge is off before this call and
    // on after it.
    valley.HasBuyRandomPackage(package);
    EXPECT_TRUE(valley.HasUnClaimedPackageReward()) << "bought, its reward waits";
}

TEST_F(ChinaFeaturesTest, EveryValleyPackageShowsAPictureOfWhatItPays) {
    // A picture that is not there leaves the slot's own, a gem, on a package of coins.
    const std::vector<CanyonPackageData>& wheel = KPXRandomPackageManager::instance()->canyonPackageDataList();
    // The exact count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(wheel.size(), 10u);
    for (const CanyonPackageData& package : wheel) {
        SCOPED_TRACE(package.id);
        EXPECT_NE(Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + package.icon), nullptr) << package.icon;
        // A package of a type other than coins is expected to show gems.
        EXPECT_TRUE(package.icon.find(package.type == "Coins" ? "coins" : "gems") != std::string::npos)
            << package.type << " " << package.icon;
    }
}

TEST_F(ChinaFeaturesTest, EveryDragonOfferOfTheValleyHasThePicturesItsPanelShows) {
    const std::vector<CanyonPackageData>& packages = KPXRandomPackageManager::instance()->canyonPackageDataList();
    ASSERT_FALSE(packages.empty());
    // Counted so that the test cannot pass when no package has an offer to look at.
    int offers = 0;
    for (const CanyonPackageData& package : packages) {
        for (const CanyonConditionData& offer : package.conditions) {
            ++offers;
            EXPECT_TRUE(Resources::Load<Sprite>("CN/UI/Icon/" + offer.icon)) << offer.icon;
            EXPECT_TRUE(Resources::Load<Sprite>("CN/UI/exchange/" + offer.dragon)) << offer.dragon;
        }
    }
    EXPECT_GT(offers, 0);
    // The coins that come with a special dragon's offer.
    EXPECT_TRUE(Resources::Load<Sprite>(UIConstants::SHOP_ICONS_PATH() + "icon_shop_coins_8"));
}

// Of the 40 souls added, 7 remain at the highest level, so the levels cost 33 together. The first
// skill value then stands at 2.1 times its starting value: 10 would become 21.
TEST_F(ChinaFeaturesTest, SoulsBuyEveryLevelAndRaiseThePower) {
    PetSoulManager& souls = *PetSoulManager::instance();
    PetSoulData& pet = *souls.GetPetSoulDataWithSku("pet_0");
    const float plain = pet.GetSkillBuffParams(0, 0)[0];
    EXPECT_FALSE(pet.CanLevelUp());
    souls.AddSoulForPet("pet_0", 40, false);
    while (pet.CanLevelUp()) souls.PetLevelUp(pet);
    // What comes back is the save's: nothing of it is left in memory before the load.
    PersistenceFacade::instance()->Save_Request();
    souls.Reset();
    // Shows that the reset took the level away, so the maximum found after the load can come only
    // from the save. The same reference is used throughout, so the reset and the load must both
    // change the pet in place.
    ASSERT_FALSE(pet.IsMaxLevel());
    PersistenceFacade::instance()->LocalDriver()->Load({});
    EXPECT_TRUE(pet.IsMaxLevel());
    EXPECT_EQ(pet.currentSoul, 7);
    EXPECT_FLOAT_EQ(pet.GetSkillBuffParams(0, 0)[0], plain * 2.1f);
}

}  // namespace

}  // namespace game
