/*
 * Checks when the China gifts are due, what claiming them gives, and that the gift outlives a
 * sudden stop. ChinaGiftDue names the popup to show; a test opens it, clicks its claim button, and
 * reads the result from the user's wardrobe, the dragon roster and the preferences. The claim has
 * to put its own results on the disk, because the simulated crash reloads without asking for a
 * save. The last test reads the login road's bar and labels for a set of login days.
 */
#include "engine/base/Preferences.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/controls/Slider.h"
#include "game/china/features/ChinaClock.h"
#include "game/china/features/login/ChinaGifts.h"
#include "game/china/features/login/PopupLoginEvents.h"
#include "game/china/features/tutorial/CNTutorial_JXS.h"
#include "game/core/values/Prefs.h"
#include "game/live/LiveFixture.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

class ChinaGifts : public LiveFixture {
protected:
    /// Forgets all that is not on the disk.
    void Crash() {
        PopupManager::Clear(false);
        // Drops the preferences held in memory before the profile is loaded again. No save is
        // requested here, so whatever a test finds afterwards was written by the claim itself.
        Preferences::Unload();
        PersistenceFacade::instance()->LocalDriver()->Load({});
        Settle();
    }

    static Ptr<SceneObject> Road() {
        return Resources::LoadTemplate("CN/Prefabs/LabDragon/CNLabDragon")
            ->Instantiate(&PopupManager::canvas()->object(), Keep::Local);
    }

    // Works for a popup class that has a PATH and sits on the popup's own object. The two frames
    // let the popup start before its component is handed out.
    template <class Popup>
    Ptr<Popup> Open() {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(Popup::PATH);
        RunFrames(2);
        return popup->GetComponent<Popup>();
    }
};

// Two games played bring nothing and three bring the skin, until its mark is set. Login day 6 then
// makes the compensation due, until the dragon it gives is owned.
TEST_F(ChinaGifts, TheRosterOffersTheClassicSkinAfterTheSecondGameThenTheOwedHelicopter) {
    user().setGamesPlayed(2);
    EXPECT_EQ(ChinaGiftDue(), "");
    user().setGamesPlayed(3);
    EXPECT_EQ(ChinaGiftDue(), PopupDragonClassicSkinReward::PATH);
    Prefs::SetBoolPlayer(PopupDragonClassicSkinReward::CLAIMED_KEY, true);
    EXPECT_EQ(ChinaGiftDue(), "");
    Prefs::SetIntPlayer("loginDay", 6);
    EXPECT_EQ(ChinaGiftDue(), PopupCompensateLoginReward::PATH);
    DragonManager::GetDragonData(CNLabDragon::DRAGON)->Acquire(false);
    EXPECT_EQ(ChinaGiftDue(), "");
}

TEST_F(ChinaGifts, TheClassicSkinIsGivenWornAndKeptWithItsMarkOverAnAbruptStop) {
    user().setGamesPlayed(3);
    Open<PopupDragonClassicSkinReward>()->OnBtnClaimClickEvent();
    RunFor(1.0);
    EXPECT_EQ(PopupManager::GetOpenPopup(PopupDragonClassicSkinReward::PATH), nullptr);

    Crash();
    // The skin is read from the user and the mark from the preferences, and both must have reached
    // the disk. A mark without the skin would lose the gift, since a marked gift is no longer due;
    // a skin without the mark would be offered again.
    EXPECT_EQ(user().wardrobe()->GetSkinState(PopupDragonClassicSkinReward::SKIN), SkinState::OWNED);
    EXPECT_EQ(user().GetEquipedDisguise(PopupDragonClassicSkinReward::DRAGON), PopupDragonClassicSkinReward::SKIN);
    EXPECT_TRUE(Prefs::GetBoolPlayer(PopupDragonClassicSkinReward::CLAIMED_KEY));
    EXPECT_EQ(ChinaGiftDue(), "");
}

// The tips are due only between two events: claiming the skin switches them on, and getting its
// dragon switches them off.
TEST_F(ChinaGifts, TheClassicTipsShowWhileTheSkinWaitsForItsDragon) {
    EXPECT_FALSE(CNDragonClassicTips::Due());
    user().setGamesPlayed(3);
    Open<PopupDragonClassicSkinReward>()->OnBtnClaimClickEvent();
    EXPECT_TRUE(CNDragonClassicTips::Due());
    DragonManager::GetDragonData(PopupDragonClassicSkinReward::DRAGON)->Acquire(false);
    EXPECT_FALSE(CNDragonClassicTips::Due());
}

TEST_F(ChinaGifts, TheCompensationGivesTheHelicopterOnceAndKeepsIt) {
    Open<PopupCompensateLoginReward>()->OnBtnClaimClickEvent();
    RunFrames(2);
    // The dragon's own guided tour follows.
    EXPECT_TRUE(CNTutorial_JXS::Current());
    Crash();
    EXPECT_TRUE(DragonManager::IsDragonOwned(CNLabDragon::DRAGON));
}

TEST_F(ChinaGifts, TheRoadToTheHelicopterCountsTodaysLogin) {
    // The saved day counts from zero. With today's claim made, the road shows the day plus one (3
    // gives 4); without it, one more (3 gives 5). Day 0 shows 1 either way, and day 6 stops at 7,
    // where the bar is full and the label turns to claiming. The bar is the number shown divided
    // by 7.
    struct Case {
        int day;
        bool claimedToday;
        int shown;
        float bar;
        bool claimLabel;
    };
    // A new player is on day 1 before the first claim and after it, never on day 2 and then back on day 1.
    for (const Case& c :
         {Case{3, true, 4, 4 / 7.f, false}, Case{3, false, 5, 5 / 7.f, false}, Case{0, false, 1, 1 / 7.f, false},
          Case{0, true, 1, 1 / 7.f, false}, Case{6, false, 7, 1.f, true}}) {
        SCOPED_TRACE(c.day);
        // A claim time of 0 stands for no claim today.
        user().Save7dayLoginInfo(c.day, c.claimedToday ? ChinaClock::Now() : 0);
        if (c.day < 6) EXPECT_EQ(PopupLoginEvents::HasClaimedReward(), c.claimedToday);
        const Ptr<SceneObject> road = Road();
        RunFrames(2);
        EXPECT_EQ(road->Find("panel/bar")->GetComponent<Slider>()->value(), c.bar);
        EXPECT_EQ(road->Find("panel/bar/label")->GetComponent<Localizer>()->replacements(),
                  std::vector<std::string>{std::to_string(c.shown)});
        EXPECT_EQ(road->Find("panel/go/label")->GetComponent<Localizer>()->tid() == "TID_DAILY_LOGIN_CLAIM",
                  c.claimLabel);
        // Road() adds a new copy to the popup canvas each time, so the old one is removed before
        // the next case.
        road->Destroy();
    }
    // Once the dragon is owned there is nothing left to walk towards, and the road switches itself
    // off.
    DragonManager::GetDragonData(CNLabDragon::DRAGON)->Acquire(false);
    const Ptr<SceneObject> road = Road();
    RunFrames(1);
    EXPECT_FALSE(road->activeSelf());
}

}  // namespace
}  // namespace game
