/*
 * Opens the game's information popups by path in the started menu and checks what they show, when
 * they appear and what closing them reports. Popups are opened at once with OpenPopupInstant,
 * except the hatchlings one, which goes through its own ShowPopup and has to queue. The checks
 * share the popup manager, the current user's tutorial steps, the tracking event queue and the
 * game settings definition. Each case therefore sets the steps it depends on, and a changed
 * setting is put back at the end.
 */
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/analytics/GVTrackingManagerImp.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/time/TimeUtils.h"
#include "game/menus/popups/PopupInfoBabyPets.h"
#include "game/menus/popups/PopupInfoChests.h"
#include "game/menus/popups/PopupInfoDropChance.h"
#include "game/menus/popups/PopupInfoFirstUX.h"
#include "game/menus/popups/PopupInfoGoldenFragments.h"
#include "game/menus/popups/PopupInfoMap.h"
#include "game/menus/popups/PopupInfoNotices.h"
#include "game/profile/PersistenceUtils.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {
namespace {

class InfoPopupsTest : public StartedGameFixture {
protected:
    InfoPopupsTest() { WaitForMenu(); }

    // Closes from the last popup opened back to the first. The run after each close gives the
    // popup time to leave the list, since the loop ends when that list is empty.
    void CloseAll() {
        while (!PopupManager::openedPopups().empty()) {
            PopupManager::openedPopups().back()->Close(true);
            RunFor(1);
        }
    }
};

// Each instantiation is a plain function with the same signature, which lets the table below pair
// a path with a component type without a common base for the components.
template <class T>
bool Has(PopupController& popup) {
    return popup.GetComponent<T>() != nullptr;
}

TEST_F(InfoPopupsTest, EveryInformationPopupOpensFromItsPathWithItsOwnComponent) {
    // PopupInfoMissions stands here twice because two paths lead to the same component; every
    // other row has a component of its own.
    const std::vector<std::pair<std::string_view, bool (*)(PopupController&)>> popups = {
        {PopupInfoChests::PATH, &Has<PopupInfoChests>},
        {PopupInfoDropChance::PATH, &Has<PopupInfoDropChance>},
        {PopupInfoEggDropChance::PATH, &Has<PopupInfoEggDropChance>},
        {PopupInfoEgg::PATH, &Has<PopupInfoEgg>},
        {PopupInfoGoldenFragments::PATH, &Has<PopupInfoGoldenFragments>},
        {PopupInfoBabyPets::PATH, &Has<PopupInfoBabyPets>},
        {PopupInfoMap::PATH, &Has<PopupInfoMap>},
        {PopupInfoMissions::PATH, &Has<PopupInfoMissions>},
        {PopupInfoMissions::PATH_SPECIAL, &Has<PopupInfoMissions>},
        {PopupInfoTiers::PATH, &Has<PopupInfoTiers>},
        {PopupInfoDragonBonus::PATH, &Has<PopupInfoDragonBonus>},
        {PopupInfoPets::PATH, &Has<PopupInfoPets>},
        {PopupInfoFireShop::PATH, &Has<PopupInfoFireShop>},
        {PopupInfoControls::PATH, &Has<PopupInfoControls>},
        {PopupInfoFireRush::PATH, &Has<PopupInfoFireRush>},
        {PopupInfoSkins::PATH, &Has<PopupInfoSkins>},
        {PopupInfoIAP::PATH, &Has<PopupInfoIAP>},
        {PopupInfoReward::PATH, &Has<PopupInfoReward>},
        {PopupInfoTryTomorrow::PATH, &Has<PopupInfoTryTomorrow>},
        {PopupInfoTrySkipTomorrow::PATH, &Has<PopupInfoTrySkipTomorrow>},
        {PopupExtraRewardList::PATH, &Has<PopupExtraRewardList>},
    };
    for (const auto& [path, has] : popups) {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(path);
        // A null popup has to end the case here, as the next line dereferences it.
        ASSERT_TRUE(popup) << path;
        EXPECT_TRUE(has(*popup)) << path;
        // Every text it shows is in the language's table.
        RunFor(1);
        for (Localizer* text : popup->object().GetComponentsInChildren<Localizer>(true))
            if (!text->tid().empty())
                EXPECT_FALSE(LocalizationManager::SharedInstance()->Get(text->tid()).empty())
                    << path << " " << text->tid();
        // Leaves nothing open, so the next path is not opened on top of this popup.
        CloseAll();
    }
}

TEST_F(InfoPopupsTest, TheMapInformationTellsHowLongARevealLasts) {
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupInfoMap::PATH);
    ASSERT_TRUE(popup);
    RunFor(1);
    // The expected text is built from the same unlock time the game reads, so this part holds
    // whatever the setting is. The 3 limits the wording to three units.
    const std::string duration =
        TimeUtils::FormatTime(PersistenceUtils::MapUnlockTime().totalSeconds(),
                              TimeUtils::EFormat::WORDS_WITHOUT_0_VALUES, 3, TimeUtils::EPrecision::DAYS);
    EXPECT_FALSE(duration.empty());
    EXPECT_EQ(popup->object().Find("window/body/message2")->GetComponent<Localizer>()->text()->text(),
              LocalizationManager::SharedInstance()->Localize("TID_INFO_MAP_TIMER", {duration}));

    // A reveal of a day, two hours, three minutes and four seconds is told to the minute.
    const Definition settings =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::SETTINGS, "gameSettings");
    ASSERT_TRUE(settings);
    const std::string minutes = settings->Get("miniMapTimer");
    // The setting is in minutes, hence the division: 86400 + 7200 + 180 + 4 = 93784 seconds, or
    // about 1563.07 minutes. Days, hours and minutes use up the three units, so the four seconds
    // drop out of the text.
    settings->SetValue("miniMapTimer", fmt::format("{}", (86400 + 2 * 3600 + 3 * 60 + 4) / 60.0));
    // The popup is closed and opened anew, so the text checked is one filled in after the setting
    // changed.
    popup->Close(false);
    RunFor(1);
    const Ptr<PopupController> again = PopupManager::OpenPopupInstant(PopupInfoMap::PATH);
    RunFor(1);
    EXPECT_EQ(again->object().Find("window/body/message2")->GetComponent<Localizer>()->text()->text(),
              LocalizationManager::SharedInstance()->Localize("TID_INFO_MAP_TIMER", {"1 天 2 小时 3 分钟"}));
    // The definition belongs to the shared manager, so the old value is written back for whatever
    // reads it next.
    settings->SetValue("miniMapTimer", minutes);
}

TEST_F(InfoPopupsTest, TheHatchlingsInformationWaitsBehindAnOpenPopupAndIsToldOnce) {
    UserProfile& user = *UsersManager::currentUser();
    // The step must be open at the start; otherwise its completion below would prove nothing about
    // ShowPopup.
    user.SetTutorialStepCompleted(TutorialStep::BABY_PETS_INFO, false);
    const Ptr<PopupController> first = PopupManager::OpenPopupInstant(PopupInfoPets::PATH);
    ASSERT_TRUE(first);
    PopupInfoBabyPets::ShowPopup();
    // The step is marked when the popup is requested, while it is still waiting behind the first
    // one.
    EXPECT_TRUE(user.IsTutorialStepCompleted(TutorialStep::BABY_PETS_INFO));
    RunFor(1);
    ASSERT_EQ(PopupManager::openedPopups().size(), 1u);
    EXPECT_EQ(PopupManager::openedPopups()[0].get(), first.get());
    first->Close(true);
    RunFor(2);
    // Closing the first popup is enough to bring up the waiting one; nothing asks for it a second
    // time.
    ASSERT_EQ(PopupManager::openedPopups().size(), 1u);
    EXPECT_TRUE(PopupManager::openedPopups()[0]->GetComponent<PopupInfoBabyPets>());
}

TEST_F(InfoPopupsTest, ClosingTheTiersOrMissionsInformationIsAFirstSessionStepUntilItsLessonIsPassed) {
    auto& tracking = dynamic_cast<GVTrackingManagerImp&>(*GVTrackingManager::Instance());
    // The session must have started before events are counted, so that the queue is already in use
    // by a running session.
    ASSERT_TRUE(RunUntil([&] { return tracking.state() == GVTrackingManagerImp::EState::SessionStarted; }, 300));
    UserProfile& user = *UsersManager::currentUser();
    // Returns how many events with this step name the close itself adds. The queue's size is noted
    // just before Close and the new entries are read before time runs on, so older events are not
    // counted.
    const auto closeAndCount = [&](std::string_view path, std::string_view stepName) {
        const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(path);
        // An ASSERT returns without a value and cannot stand in a lambda that returns int, so a
        // failed open is reported and then counted as 0.
        EXPECT_TRUE(popup) << path;
        if (!popup) return 0;
        RunFor(1);
        const size_t before = tracking.eventQueue().size();
        popup->Close(true);
        int found = 0;
        for (size_t i = before; i < tracking.eventQueue().size(); ++i)
            if (const TrackingValue* step = tracking.eventQueue()[i].Find("stepName"))
                if (const auto* name = std::get_if<std::string>(step); name && *name == stepName) ++found;
        RunFor(1);
        return found;
    };
    // With both steps open each close is reported once; with both completed, further down, neither
    // is. The two are switched together, so this does not show which step governs which popup.
    user.SetTutorialStepCompleted(TutorialStep::MISSIONS_INFO, false);
    user.SetTutorialStepCompleted(TutorialStep::SECOND_RUN, false);
    EXPECT_EQ(closeAndCount(PopupInfoTiers::PATH, "07.close_tier_popup"), 1);
    EXPECT_EQ(closeAndCount(PopupInfoMissions::PATH, "09.close_missions_popup"), 1);
    user.SetTutorialStepCompleted(TutorialStep::MISSIONS_INFO, true);
    user.SetTutorialStepCompleted(TutorialStep::SECOND_RUN, true);
    EXPECT_EQ(closeAndCount(PopupInfoTiers::PATH, "07.close_tier_popup"), 0);
    EXPECT_EQ(closeAndCount(PopupInfoMissions::PATH_SPECIAL, "09.close_missions_popup"), 0);
}

}  // namespace
}  // namespace game
