/*
 * Drives the settings popup's options tab in a running game and checks what the player sees
 * against the quality settings held by FeatureSettingsManager. The main fixture keeps the opened
 * popup so that its lookups work on it, and a listener counts quality broadcasts to tell a level
 * merely chosen from one applied. Game time is stepped by hand, which lets the tests look at the
 * busy veil between its phases. Further tests cover the extra rows, the notch margin and a second
 * options layout. The last one starts its game on a device with little memory, where no choice is
 * left.
 */
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/china/platform/KPXTool.h"
#include "game/core/events/Broadcaster.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/popups/PopupSettings.h"
#include "game/profile/SaveFixture.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/popups/SimplePopups.h"

namespace game {
namespace {

// Counts quality broadcasts for as long as it lives. It registers its own address, so the
// destructor must take it off again before the test's stack frame goes. The tests create it after
// setting the starting level, which keeps that setup out of the count.
struct ProfileChanges : Trackable, IBroadcastListener {
    ProfileChanges() { Broadcaster::AddListener(BroadcastEventType::QUALITY_PROFILE_CHANGED, this); }
    ~ProfileChanges() override { Broadcaster::RemoveListener(BroadcastEventType::QUALITY_PROFILE_CHANGED, this); }
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { ++count; }
    int count = 0;
};

/// The options tab of the settings popup as the menu opens it.
class SettingsOptions : public SaveFixture {
protected:
    PopupController& Open() {
        m_popup = PopupManager::OpenPopupInstant(PopupSettings::PATH);
        RunFor(1);
        return *m_popup;
    }
    // Searches the whole popup by name, so Open must have run first. A missing object throws with
    // its name, which lets callers chain on the reference without a null check.
    SceneObject& Find(std::string_view name) const {
        const Ptr<SceneObject> found = m_popup->object().FindDescendant(name);
        if (!found) throw std::runtime_error(fmt::format("the settings have no {}", name));
        return *found;
    }
    Slider& slider() const { return *Find("quality").Find("slider")->GetComponent<Slider>(); }
    // The label counts from one while the slider counts from zero: value 0 reads "1".
    std::string shownLevel() const { return Find("quality").Find("value")->GetComponent<Text>()->text(); }
    void Close() {
        m_popup->Close(false);
        RunFor(2);
    }

    Ptr<PopupController> m_popup;
};

TEST_F(SettingsOptions, TheQualitySliderOffersTheDevicesLevelsAndAppliesAChangeOnlyAsItCloses) {
    FeatureSettingsManager& quality = *FeatureSettingsManager::instance();
    const int highest = quality.GetMaxProfileLevelSupported();
    // With at least 2, the starting level highest - 1 is neither the lowest nor the top one, so
    // moving the slider to 0 is a real change.
    ASSERT_GT(highest, 1) << "a device with several levels to choose from";
    FeatureSettingsManager::SetUserProfileLevel(highest - 1);
    ProfileChanges changes;
    Open();
    // Levels run from 0 to highest inclusive. With highest 3 the slider ends at 3, starts at 2 and
    // the label reads "3".
    EXPECT_EQ(slider().maxValue(), static_cast<float>(highest));
    EXPECT_EQ(slider().value(), static_cast<float>(highest - 1));
    EXPECT_TRUE(Find("quality").GetComponent<CanvasGroup>()->interactable());
    EXPECT_EQ(shownLevel(), std::to_string(highest));
    // One separator stands between neighbouring levels: highest 3 means four levels, so separators
    // 0 to 2 show and 3 is hidden.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Find("ticks").transform().child(i)->object().activeSelf(), i < highest) << "separator " << i;

    // Moved and brought back before closing: nothing to apply.
    slider().setValue(0.f);
    EXPECT_EQ(shownLevel(), "1");
    // The choice is recorded as the slider moves, while the broadcast waits for the popup to
    // close. Moving back therefore has to restore the recorded level too.
    EXPECT_EQ(quality.GetUserProfileLevel(), 0);
    slider().setValue(static_cast<float>(highest - 1));
    Close();
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);

    // A new level is applied under the busy veil once the popup closes, and the veil lifts again.
    Open();
    slider().setValue(0.f);
    EXPECT_EQ(changes.count, 0) << "nothing is applied while the popup is open";
    // Closes directly instead of through Close(), whose two seconds would run past the whole veil.
    // The checks fall at about 0.4, 0.6, 0.9 and 1.1 seconds after closing.
    m_popup->Close(false);
    RunFor(0.4);
    EXPECT_NE(BusyScreen::state(), BusyScreen::State::HIDDEN);
    EXPECT_EQ(changes.count, 0) << "the veil stands half a second before the level is applied";
    RunFor(0.2);
    EXPECT_EQ(changes.count, 1);
    RunFor(0.3);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::VISIBLE) << "and half a second after";
    RunFor(0.2);
    // At this moment the veil need only have left VISIBLE; HIDDEN is asked for two seconds later,
    // which leaves room for it to fade.
    EXPECT_NE(BusyScreen::state(), BusyScreen::State::VISIBLE);
    RunFor(2);
    // Still one after the veil has gone, so the level was applied once and not again as the veil
    // lifted.
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(FeatureSettingsManager::GetCurrentProfileLevel(), 0);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);

    // Once closed, the slider speaks to the tab no more.
    slider().setValue(static_cast<float>(highest));
    EXPECT_EQ(quality.GetUserProfileLevel(), 0);
}

TEST_F(SettingsOptions, TheEditionsRowsLeadToThePrivacyPolicyAndTheExchangeCodesBelowTheSwitches) {
    Open();
    EXPECT_FALSE(Find("Blood").activeSelf());
    const Transform& list = Find("list").transform();
    std::vector<std::string> rows;
    for (int i = 0; i < list.childCount(); ++i) rows.push_back(list.child(i)->object().name());
    // The whole list is compared, so an added, missing or reordered row fails here.
    EXPECT_EQ(rows,
              (std::vector<std::string>{"rows", "quality", "Broads(Clone)", "ExchangeOptions(Clone)", "Kefu(Clone)"}));
    // std::pair turns both literals into const char*, which gives the two entries one type, as the
    // braced list requires.
    for (const auto& [row, popup] :
         {std::pair("Broads(Clone)", "PF_PopupPrivacy"), std::pair("ExchangeOptions(Clone)", "PF_PopupExchange")}) {
        SCOPED_TRACE(row);
        // Invoking the click event runs its listeners directly, with no pointer input involved.
        Find(row).Find("Button")->GetComponent<Button>()->onClick().Invoke();
        RunFor(1);
        const Ptr<PopupController> opened = PopupManager::GetOpenPopup(popup);
        ASSERT_TRUE(opened);
        opened->Close(true);
        RunFor(1);
    }
}

TEST_F(SettingsOptions, OnANotchedScreenThePanelStandsClearOfTheNotch) {
    OnPlainAndNotchedScreens([&](bool notch) {
        // Loaded but not yet opened, so the offsets read below are the layout's own and serve as
        // the baseline for what opening changes.
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupSettings::PATH);
        const Ptr<RectTransform> panel = RectTransform::Of(*popup->object().Find("window"));
        const Vec2 min = panel->offsetMin();
        const Vec2 max = panel->offsetMax();
        popup->Open();
        RunFor(1);
        EXPECT_FLOAT_EQ(panel->offsetMin().x, min.x + (notch ? KPXTool::NOTCH_MARGIN : 0.f));
        // The right edge moves inward by subtracting, the left by adding, so on a notched screen
        // the panel narrows by twice the margin and stays centred.
        EXPECT_FLOAT_EQ(panel->offsetMax().x, max.x - (notch ? KPXTool::NOTCH_MARGIN : 0.f));
        popup->Close(true);
        RunFor(1);
    });
}

TEST_F(SettingsOptions, ALanguageRowAmongTheGameplayOptionsGivesWayToTheFireAndDeletionRows) {
    // A layout of the options that lists its gameplay options one a row, with a notifications row.
    PackageTemplate("test/PF_OptionsLayout", R"({'components': {'PopupSettingsOptionsTab': {'adultGroup': 'adult'}},
        'children': {
          'Layout': {'children': {'TopLayout': {'children': {'GameplayOptionsContainer': {'children': {
            'GameplayOptions': {'children': {'Content': {'children': {'Language': {}}}}}}}}}}},
          'adult': {'children': {'Blood': {}}},
          'Notifications': {}}})");
    // The layout is instantiated on its own, without a popup around it, and the frames run next
    // let the tab's component rearrange the rows.
    const Ptr<SceneObject> tab = Resources::LoadTemplate("test/PF_OptionsLayout")->Instantiate();
    RunFrames();
    const Ptr<SceneObject> content = tab->Find("Layout/TopLayout/GameplayOptionsContainer/GameplayOptions/Content");
    EXPECT_FALSE(content->Find("Language")->activeSelf());
    EXPECT_FALSE(tab->Find("Notifications")->activeSelf());
    EXPECT_FALSE(tab->Find("adult/Blood")->activeSelf());
    ASSERT_TRUE(content->Find("CNFire(Clone)"));
    const Ptr<SceneObject> deletion = content->Find("DeleteGameData(Clone)");
    ASSERT_TRUE(deletion);
    EXPECT_EQ(deletion->transform().localPosition(), Vec3::zero);
    deletion->Find("Button")->GetComponent<Button>()->onClick().Invoke();
    RunFor(1);
    EXPECT_TRUE(PopupManager::GetOpenPopup(PopupAskDelete::PATH));
}

/// A device with too little memory for any level but the lowest.
class SettingsOnASmallDevice : public StartedGameFixture {
protected:
    // The start is put off so that the memory size, 600 MiB, is in place before the game starts
    // and settles the highest level.
    SettingsOnASmallDevice() : StartedGameFixture(Start::Later) {
        Device::SetFacts({.memoryBytes = int64_t{600} << 20});
        StartGame();
    }
};

TEST_F(SettingsOnASmallDevice, TheQualitySliderStandsLockedAtOneOfOneAndClosingAppliesNothing) {
    ASSERT_EQ(FeatureSettingsManager::instance()->GetMaxProfileLevelSupported(), 0);
    FeatureSettingsManager::SetUserProfileName("");
    ProfileChanges changes;
    const Ptr<PopupController> popup = PopupManager::OpenPopupInstant(PopupSettings::PATH);
    RunFor(1);
    SceneObject& quality = *popup->object().FindDescendant("quality");
    Slider& slider = *quality.Find("slider")->GetComponent<Slider>();
    // Level 0 is the only one, yet the slider runs to 1 and stands at its end. The label reads "1"
    // here, whereas on a device with several levels value 1 reads "2".
    EXPECT_EQ(slider.maxValue(), 1.f);
    EXPECT_EQ(slider.value(), 1.f);
    EXPECT_FALSE(quality.GetComponent<CanvasGroup>()->interactable());
    EXPECT_EQ(quality.Find("value")->GetComponent<Text>()->text(), "1");
    const Transform& ticks = quality.FindDescendant("ticks")->transform();
    // The first separator shows although the highest level is 0, so the rule i < highest does not
    // hold for a locked slider.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ticks.child(i)->object().activeSelf(), i == 0) << "separator " << i;
    // Moved for all that, it makes no choice, and so closing has nothing to apply.
    slider.setValue(0.f);
    // -1 means no level is chosen. A 0 here would mean that the move had been recorded as a choice
    // of the lowest level.
    EXPECT_EQ(FeatureSettingsManager::instance()->GetUserProfileLevel(), -1);
    popup->Close(false);
    // Two seconds is well past the half second after which a changed level would be applied, so a
    // late broadcast would be counted.
    RunFor(2);
    EXPECT_EQ(changes.count, 0);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);
}

}  // namespace
}  // namespace game
