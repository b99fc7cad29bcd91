/*
 * Stands the missions screen under a kit screen, takes the pill of its first mission and compares
 * what the pill shows with the mission's state and the player's counters. The tests change that
 * state through MissionManager, the mission or user(), and then call Refresh or one of the pill's
 * handlers before reading its objects. Expected texts come from Localized with the same id and
 * parameters, so no wording is written into the tests. A test about removal starts with
 * RemovableMission, because the mission a new player begins with cannot be removed.
 */
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/goals/MissionPill.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/rewards/ServerClock.h"
#include "game/meta/rewards/missions/Mission.h"
#include "game/meta/rewards/missions/MissionManager.h"
#include "game/platform/native/DeviceUtilsManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using enum MissionDifficulty;

std::string Localized(std::string_view tid, const std::vector<std::string>& parameters = {}) {
    return LocalizationManager::SharedInstance()->Localize(tid, parameters);
}

class MissionPillTest : public RewardsFixture {
protected:
    // The missions screen is made a child of the kit screen, and the frames run at the end give
    // both their first updates before a test reads the pill.
    MissionPillTest() {
        m_screen = Resources::LoadTemplate("UI/Kit/Screen")->Instantiate();
        const Ptr<SceneObject> screen =
            Resources::LoadTemplate("UI/Menu/Screens/PF_MissionsScreen")->Instantiate(m_screen.get());
        m_pill = screen->FindDescendant("Mission1")->GetComponent<MissionPill>().get();
        RunFrames();
    }

    // The path is relative to the pill and must lead to an object with a Text, as neither lookup
    // is checked.
    std::string TextOf(std::string_view path) const {
        return m_pill->object().Find(path)->GetComponent<Text>()->text();
    }
    // Reads the object's own flag and not its parents': "active/remove" can count as shown while
    // "active" itself is hidden.
    bool Shown(std::string_view path) const { return m_pill->object().Find(path)->activeSelf(); }
    // An empty string means that no feedback object stands under the screen.
    std::string Feedback() const {
        const Ptr<SceneObject> feedback = m_screen->FindDescendant("UIFeedbackText");
        return feedback ? feedback->GetComponentInChildren<Text>(true)->text() : std::string();
    }
    /// Replaces the first mission, which teaches and cannot be removed, by one that can.
    Shared<Mission> RemovableMission() {
        MissionManager::RemoveMission(EASY);
        MissionManager::SkipMission(EASY, -1, false, true);
        RunFrames();
        // Refreshed before mission() is read, so that the caller gets the mission that has taken
        // the first one's place.
        m_pill->Refresh();
        return m_pill->mission();
    }

    Ref<SceneObject> m_screen;
    Ref<MissionPill> m_pill;
};

TEST_F(MissionPillTest, AnActiveMissionTellsWhereItCountsAndATutorialOneCannotBeRemoved) {
    // The checks below hold for this mission alone, with its target of ten and its lack of any way
    // to remove it.
    ASSERT_EQ(m_pill->mission()->def()->sku(), "ftux1");
    EXPECT_TRUE(Shown("active/zone"));
    EXPECT_EQ(TextOf("active/zone/label"), Localized("TID_MISSIONS_ALL_MAP"));
    EXPECT_FALSE(Shown("active/dragon"));
    // One check for the three removal buttons: a single one showing makes the whole condition true
    // and fails it.
    EXPECT_FALSE(Shown("active/remove") || Shown("active/removePaid") || Shown("active/removeNoAds"));
    EXPECT_EQ(TextOf("active/progress/label"), Localized("TID_FRACTION", {"0", "10"})) << "the count and its target";
}

TEST_F(MissionPillTest, TheAdSkipTakesAQuarterOfAnHourOrWhatIsLeftOfIt) {
    const Shared<Mission> mission = m_pill->mission();
    // Put into cooldown directly, without playing the mission to its end.
    mission->ChangeState(MissionState::COOLDOWN);
    m_pill->Refresh();
    // Fifteen minutes to go: the ad takes fifteen off.
    EXPECT_EQ(TextOf("cooldown/skipAd/label"), Localized("TID_MISSIONS_SKIP_PARTIAL", {"15"}));
    // After this skip the ad's label names no minutes any more, and the paid skip costs 1.
    MissionManager::SkipMission(EASY, 1, true, false);
    m_pill->Refresh();
    EXPECT_EQ(TextOf("cooldown/skipAd/label"), Localized("TID_MISSIONS_SKIP_FREE"));
    EXPECT_EQ(TextOf("cooldown/skipPaid/price/label"), Localized("TID_MISSIONS_PRICE", {"1"}));
}

TEST_F(MissionPillTest, RemovalsAreCountedAgainstTheDaysAllowance) {
    const Shared<Mission> first = RemovableMission();
    ASSERT_TRUE(first && first->state() == MissionState::ACTIVE);
    ASSERT_EQ(first->def()->sku().find("ftux"), std::string::npos);
    // A known balance, so that what a removal costs can be read off exactly.
    user().SetCurrency(Currency::HARD, 100, 0);

    // Used up: the player is told to come back tomorrow, and nothing is spent or replaced.
    user().dailyRemoveMissionAdUses = 3;
    m_pill->OnRemoveMission();
    EXPECT_TRUE(PopupManager::GetOpenPopup("CN/Prefabs/Popups/PF_PopupTrySkipTomorrow"));
    EXPECT_EQ(m_pill->mission(), first);
    EXPECT_EQ(user().pc(), 100);
    // The popup of the refused removal is cleared so that the paid one starts with none open.
    PopupManager::Clear(false);

    // Paid for, it counts as one of the day's.
    user().dailyRemoveMissionAdUses = 1;
    // Taken before the removal, while this is still the pill's mission. The balance must then be
    // 100 less this cost, and the day's count must go from 1 to 2.
    const int cost = first->removeCostPC();
    m_pill->OnRemoveMission();
    EXPECT_EQ(user().pc(), 100 - cost);
    EXPECT_EQ(user().dailyRemoveMissionAdUses, 2);
    EXPECT_NE(m_pill->mission(), first);
}

TEST_F(MissionPillTest, TheRemovalForAnAdIsOfferedForTheDaysAllowanceAndAgainTheNextDay) {
    RemovableMission();
    struct Case {
        int used;  // of the three a day
        bool free;
    };
    // The limit is exclusive: with 0 or 2 used the ad is still offered, with 3 the paid button
    // takes its place, and 4 shows that a count past the allowance is treated like one that has
    // just reached it.
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, false}, Case{4, false}}) {
        SCOPED_TRACE(c.used);
        user().dailyRemoveMissionAdUses = c.used;
        m_pill->Refresh();
        EXPECT_EQ(Shown("active/remove"), c.free);
        EXPECT_EQ(Shown("active/removePaid"), !c.free);
        EXPECT_FALSE(Shown("active/removeNoAds"));
    }
    // A day on, the allowance is whole again, until the day after.
    user().dailyRemoveMissionAdTimestamp = ServerClock::Now();
    // The loop left the count at 4. With the timestamp no longer ahead of the clock, Refresh sets
    // the count to 0 and moves the timestamp one day on.
    m_pill->Refresh();
    EXPECT_EQ(user().dailyRemoveMissionAdUses, 0);
    EXPECT_TRUE(Shown("active/remove"));
    EXPECT_EQ(user().dailyRemoveMissionAdTimestamp, ServerClock::Now().AddDays(1));
    // Rules that set no allowance let every removal go for an ad.
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    // The rule is changed in the definition that the game itself reads, so its old value is kept
    // here and put back at the end.
    const std::string allowance = settings->Get("dailyAdsRemoveMissions");
    settings->SetValue("dailyAdsRemoveMissions", "0");
    // Five would be past the usual three, so the button can show only because an allowance of 0
    // means no limit.
    user().dailyRemoveMissionAdUses = 5;
    m_pill->Refresh();
    EXPECT_TRUE(Shown("active/remove"));
    settings->SetValue("dailyAdsRemoveMissions", allowance);
}

TEST_F(MissionPillTest, WithoutInternetNoAdIsAskedFor) {
    const Shared<Mission> mission = RemovableMission();
    Device::SetReachability(Reachability::None);
    DeviceUtilsManager::SharedInstance()->SetInternetReachabilityMode(EInternetReachabilityMode::UpdatePeriodically);
    // Offline, the request ends at the error text: the mission stays and no use is counted.
    m_pill->OnFreeRemoveMission();
    EXPECT_EQ(Feedback(), Localized("TID_AD_ERROR"));
    EXPECT_EQ(m_pill->mission(), mission);
    EXPECT_EQ(user().dailyRemoveMissionAdUses, 0);
    // Reachability is set by a static call and not through the fixture, so it is put back here.
    Device::SetReachability(Reachability::LocalArea);
}

}  // namespace
}  // namespace game
