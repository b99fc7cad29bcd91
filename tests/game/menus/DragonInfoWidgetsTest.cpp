/*
 * Checks the small widgets that describe a dragon in the menu: the experience bar, tooltips, news
 * badges, the customise button, the special dragon's road, and the panels with stats, locks and
 * prices. Many are built from a short inline template that holds only the component and the
 * objects it refers to, while others are taken from the game's own templates or screens. A test
 * changes the profile, the roster or the definitions, and then calls the widget's refresh or
 * broadcasts the message it listens for. The widgets take their data from shared managers and from
 * the menu's selected dragon, so the menu has to be up before a test begins.
 */
#include "engine/animation/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/StartedGameFixture.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/text/StringUtils.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/CustomizationButtonController.h"
#include "game/menus/info/DragonTooltips.h"
#include "game/menus/info/DragonXPBar.h"
#include "game/menus/info/LockViews.h"
#include "game/menus/info/MenuDragonInfo.h"
#include "game/menus/info/SelectionBadges.h"
#include "game/menus/info/SpecialDragonBar.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/selection/MenuDragonSelector.h"
#include "game/menus/selection/MenuDragonSpecialPower.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/DragonDataClassic.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/DragonProgression.h"
#include "game/meta/roster/FireCollection.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/scroll/SnappingScrollRect.h"
#include "game/ui/text/UIFeedbackText.h"
#include "game/ui/widgets/SelectableButton.h"
#include "game/ui/widgets/UINotification.h"

namespace game {
namespace {

/// The small widgets around the roster's dragons, on bare objects in the started menu.
class DragonInfoWidgetsTest : public StartedGameFixture {
protected:
    // Waiting here means that each test finds the menu scene's controller and its selected dragon
    // in place.
    DragonInfoWidgetsTest() { WaitForMenu(); }

    static Definition Skin(std::string_view sku) {
        return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, sku);
    }
    /// The customise button with its three buttons, as a screen would lay it out.
    SceneObject& MakeCustomizeButton() {
        // One description serves all three buttons. Their order in the group, skins, pets, fire,
        // gives the indices 0, 1 and 2 that the selection is later compared with.
        static const std::string button =
            "{'rect': {'size': 50}, 'components': {'Image': {}, 'Button': {}, 'SelectableButton': {}, "
            "'ShowHideAnimator': {'tweenType': 'SCALE', 'tweenValue': 0}}}";
        return *MakeTemplate(
                    "{'rect': {'size': 100}, 'components': {'SelectableButtonGroup': {'buttons': ['skins', "
                    "'pets', 'fire']}, 'CustomizationButtonController': {'buttonSkins': 'skins', "
                    "'buttonPets': 'pets', 'buttonFireShop': 'fire', 'iconFolded': 'closed', "
                    "'iconUnfolded': 'open'}}, 'children': {'skins': " +
                    button + ", 'pets': " + button + ", 'fire': " + button + ", 'closed': {}, 'open': {}}}")
                    .Instantiate();
    }
    // Both the object and its Text have to exist, as neither lookup is checked. A part that may be
    // absent must be asserted by the caller first.
    static std::string TextOf(SceneObject& root, std::string_view path) {
        return root.Find(path)->GetComponent<Text>()->text();
    }
};

TEST_F(DragonInfoWidgetsTest, TheXPBarMarksEachInnerLevelAndEachSkinsLevelLitOnceReachedOrOwned) {
    const Ptr<DragonXPBar> bar =
        MakeTemplate(
            "{'rect': {'size': [900, 80]}, 'components': {'Slider': {}, 'DragonXPBar': {'xpBar': '.', 'levelText': "
            "'label', 'barSeparatorTemplate': {'template': 'UI/Menu/Selection/PF_XPBarSeparator'}, "
            "'barSeparatorsParent': 'marks', 'disguiseMarkerTemplate': {'template': "
            "'UI/Menu/Selection/PF_XPBarSkinMarker'}}}, 'children': {'marks': {'rect': 'fill'}, 'label': {'rect': {}, "
            "'components': {'Text': {}, 'Localizer': {}}}}}")
            .Instantiate()
            ->GetComponent<DragonXPBar>();
    // Ten levels, and skins that come at levels 0, 3 and 7.
    const auto crocodile = DragonDataClassic::From(DragonManager::GetDragonData("dragon_crocodile"));
    ASSERT_TRUE(bar && crocodile);
    DragonProgression& progression = *crocodile->progression();
    // The highest level is 9 counting from zero, which makes ten levels, nine steps along the bar
    // and eight boundaries inside it. The fractions and counts below all rest on this.
    ASSERT_EQ(progression.maxLevel(), 9);
    Wardrobe& wardrobe = *UsersManager::currentUser()->wardrobe();
    const auto localized = [](std::string_view tid, std::vector<std::string> parameters = {}) {
        return LocalizationManager::SharedInstance()->Localize(tid, parameters);
    };

    struct Case {
        int level;
        float progress;  // through the level
        bool lastSkinOwned;
        std::string text;
        int reachedLines;  // of the eight
        bool firstSkinLit, lastSkinLit;
        float filled;  // each level a ninth of the bar
    };
    // Take the case of level 4, half done: the text says 5 of 10, the bar is filled to 4.5 / 9 =
    // 0.5, the lines at 1/9 to 4/9 are reached, and of the skins only the one of level 3 is lit.
    // At the last level the text changes to the maximum and the bar is full.
    const Case cases[] = {
        {0, 0.f, false, localized("TID_LEVEL", {"1", "10"}), 0, false, false, 0.f},
        {4, 0.5f, false, localized("TID_LEVEL", {"5", "10"}), 4, true, false, 4.5f / 9.f},
        // An owned skin shows the reached look where the bar has not come yet.
        {1, 0.5f, true, localized("TID_LEVEL", {"2", "10"}), 1, false, true, 1.5f / 9.f},
        {8, 0.5f, false, localized("TID_LEVEL", {"9", "10"}), 8, true, true, 8.5f / 9.f},
        {9, 0.f, false, localized("TID_MAX_LEVEL"), 8, true, true, 1.f},
    };
    // The same bar is refreshed for every case, so the counts of marks also show that they are
    // reused and not added anew each time.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The progress is turned into experience inside the level's own range. If a range ran from
        // 100 to 300, a progress of 0.5 would load 100 + 200 * 0.5 = 200.
        const Range range = progression.GetXpRangeForLevel(c.level);
        progression.Load(range.min + (range.max - range.min) * c.progress, c.level);
        // The state is written in both directions, because the wardrobe keeps it from case to
        // case. Otherwise the skin owned in the third case would still be owned in the fourth.
        wardrobe.SetSkinState("dragon_crocodile_2", c.lastSkinOwned ? SkinState::OWNED : SkinState::LOCKED);
        bar->Refresh(*crocodile);
        EXPECT_EQ(bar->object().Find("label")->GetComponent<Text>()->text(), c.text);
        EXPECT_NEAR(bar->GetComponent<Slider>()->value(), c.filled, 1e-5f);

        // A line at each boundary between levels, 1/9 to 8/9, behind the skins' medals; the pool keeps two spare.
        std::vector<float> lines, skins;
        int spare = 0, reached = 0;
        std::vector<bool> lit;
        const Transform& marks = bar->transform().Find("marks")->transform();
        for (int i = 0; i < marks.childCount(); ++i) {
            SceneObject& mark = marks.child(i)->object();
            // A skin's marker is a kind of separator, so both are found as the base component, and
            // the cast tells them apart: it gives null for a plain line.
            const auto* const skin =
                dynamic_cast<DragonXPBarSkinMarker*>(mark.GetComponent<DragonXPBarSeparator>().get());
            // Marks that are switched off are the pool's spares. Only the lines among them are
            // counted, and none of them goes into the position checks.
            if (!mark.activeSelf()) {
                spare += skin ? 0 : 1;
                continue;
            }
            const float at = mark.GetComponent<RectTransform>()->anchorMin().x;
            // Both anchors share one x, so the mark stands at a fraction of the bar's width and
            // keeps its place when the bar is resized.
            EXPECT_EQ(mark.GetComponent<RectTransform>()->anchorMax().x, at);
            const bool on = mark.FindDescendant("on")->activeSelf();
            // Exactly one of the two looks may be on; both or neither would be wrong.
            EXPECT_NE(on, mark.FindDescendant("off")->activeSelf());
            if (skin) {
                // Together with the check on the lines below, this demands that all eight lines
                // come before the first medal among the children. As the messages tell, a mark
                // that comes later lies over one that comes earlier.
                EXPECT_TRUE(skins.size() == lines.size() || lines.size() == 8) << "a medal behind a line";
                skins.push_back(at);
                lit.push_back(on);
            } else {
                EXPECT_TRUE(skins.empty()) << "a line over a medal";
                lines.push_back(at);
                reached += on ? 1 : 0;
            }
        }
        ASSERT_EQ(lines.size(), 8u);
        // The lines may come out of the pool in any order, so they are sorted before being matched
        // with 1/9 to 8/9. The medals are not sorted, so their order is checked as well.
        std::ranges::sort(lines);
        for (int k = 1; k <= 8; ++k) EXPECT_NEAR(lines[k - 1], k / 9.f, 1e-6f) << k;
        EXPECT_EQ(spare, 2);
        EXPECT_EQ(reached, c.reachedLines);
        // Three skins give two medals: the one of level 0 is there from the start and gets no mark
        // on the bar.
        ASSERT_EQ(skins.size(), 2u);
        EXPECT_NEAR(skins[0], 3 / 9.f, 1e-6f);
        EXPECT_NEAR(skins[1], 7 / 9.f, 1e-6f);
        EXPECT_EQ(lit, (std::vector{c.firstSkinLit, c.lastSkinLit}));
    }
}

TEST_F(DragonInfoWidgetsTest, ALevelTooltipCountsLevelsFromOneAndHidesWhatTheSkinLacks) {
    SceneObject& tooltip = *Resources::LoadTemplate("UI/Menu/Selection/PF_MenuDragonLevelTooltip")->Instantiate();
    const Ptr<MenuDragonLevelTooltip> level = tooltip.GetComponent<MenuDragonLevelTooltip>();
    ASSERT_TRUE(level);

    // A skin with a power: its name, what the power does, and its stored level 3 as the fourth.
    level->Init(Skin("dragon_crocodile_1"));
    // The stored level counts from zero and the text from one, so a stored 3 has to be shown as 4.
    EXPECT_EQ(level->unlockLevel(), 3);
    EXPECT_EQ(TextOf(tooltip, "level"), "等级 4 解锁");
    EXPECT_TRUE(tooltip.Find("message")->activeSelf());
    // Only the presence of a text is asked for, so the description of the power can be reworded
    // freely.
    EXPECT_NE(TextOf(tooltip, "message"), "");
    EXPECT_TRUE(tooltip.Find("pictures/power")->activeSelf());

    // The dragon's own look brings no power, and comes with the first level.
    level->Init(Skin("dragon_crocodile_0"));
    EXPECT_EQ(TextOf(tooltip, "level"), "等级 1 解锁");
    EXPECT_FALSE(tooltip.Find("message")->activeSelf());
    EXPECT_FALSE(tooltip.Find("pictures/power")->activeSelf());
    EXPECT_TRUE(tooltip.Find("title")->activeSelf());
}

TEST_F(DragonInfoWidgetsTest, ADragonTooltipShowsTheTierMedalOnceAndIgnoresAnUnknownDragon) {
    SceneObject& tooltip = *MakeTemplate(
                                "{'rect': {'size': 100}, 'components': {'DragonInfoTooltip': {'tierIconContainer': "
                                "'tier', 'titleText': 'title'}}, 'children': {'tier': {'rect': {'size': 100}}, "
                                "'title': {'rect': {'size': 100}, 'components': {'Text': {}}}}}")
                                .Instantiate();
    const Ptr<DragonInfoTooltip> info = tooltip.GetComponent<DragonInfoTooltip>();
    info->InitWithDragon("dragon_bug");
    // The second, identical call is the point: it must replace the medal in the container and not
    // add another beside it.
    info->InitWithDragon("dragon_bug");
    const auto& medals = tooltip.Find("tier")->children();
    ASSERT_EQ(medals.size(), 1U);
    // Only the start of the name is compared, because an instantiated object carries a suffix
    // after its template's name.
    EXPECT_TRUE(medals.front()->name().starts_with("PF_Tier2")) << medals.front()->name();
    EXPECT_EQ(TextOf(tooltip, "title"), "嗡嗡");

    // For a sku that the roster does not know, the tooltip keeps what it showed: the title and the
    // single medal of the dragon before.
    info->InitWithDragon("dragon_nobody");
    EXPECT_EQ(TextOf(tooltip, "title"), "嗡嗡");
    EXPECT_EQ(tooltip.Find("tier")->children().size(), 1U);
}

TEST_F(DragonInfoWidgetsTest, TheSkinBadgeTellsOfAnUnseenSkinOfTheSelectedDragon) {
    UserProfile& profile = *UsersManager::currentUser();
    EXPECT_FALSE(MenuDragonSkinUINotification::HasSomethingNew());
    profile.wardrobe()->SetSkinState("dragon_crocodile_1", SkinState::NEW);
    EXPECT_FALSE(MenuDragonSkinUINotification::HasSomethingNew());  // another dragon's
    profile.wardrobe()->SetSkinState("dragon_baby_1", SkinState::NEW);
    EXPECT_TRUE(MenuDragonSkinUINotification::HasSomethingNew());
    // Out of the menu no dragon is selected, and there is no news.
    InstanceManager::menuSceneController()->object().DestroyNow();
    EXPECT_FALSE(MenuDragonSkinUINotification::HasSomethingNew());
}

TEST_F(DragonInfoWidgetsTest, TheFireShopBadgeTellsOfAnUnseenFire) {
    FireCollection& fires = *UsersManager::currentUser()->fireCollection();
    // No fire may be new at the start, or the badge would already have a reason of its own and the
    // check below would say nothing about this fire.
    for (const auto& [sku, fire] : fires.fireDefs()) ASSERT_NE(fires.GetFireState(sku), FireState::NEW) << sku;
    EXPECT_FALSE(MenuDragonFireShopUINotification::HasSomethingNew());
    fires.SetFireState("fire_ice", FireState::NEW);
    EXPECT_TRUE(MenuDragonFireShopUINotification::HasSomethingNew());
    fires.SetFireState("fire_ice", FireState::AVAILABLE);
    EXPECT_FALSE(MenuDragonFireShopUINotification::HasSomethingNew()) << "once seen";
}

TEST_F(DragonInfoWidgetsTest, ThePetsBadgeWantsAnEmptySlotAndAPetToPutInIt) {
    UserProfile& profile = *UsersManager::currentUser();
    const auto baby = DragonManager::GetDragonData("dragon_baby");
    // A dragon without slots could never want a pet, so the test would pass for the wrong reason
    // further down.
    ASSERT_FALSE(baby->pets().empty());
    EXPECT_FALSE(MenuDragonPetUINotification::HasSomethingNew());  // no pet owned
    profile.petCollection()->UnlockPet("pet_1");
    EXPECT_TRUE(MenuDragonPetUINotification::HasSomethingNew());
    // The same pet goes into every slot. That is enough here, since the badge asks whether a slot
    // is empty and not which pet fills it.
    for (size_t slot = 0; slot < baby->pets().size(); ++slot) baby->pets()[slot] = "pet_1";
    EXPECT_FALSE(MenuDragonPetUINotification::HasSomethingNew());  // every slot taken
    // However many more pets wait.
    for (const char* pet : {"pet_2", "pet_3", "pet_4", "pet_5"}) profile.petCollection()->UnlockPet(pet);
    // There are now more pets than slots, so at least one is certainly left over, and the badge
    // must still stay off.
    ASSERT_GT(profile.petCollection()->unlockedPetsCount(), static_cast<int>(baby->pets().size()));
    EXPECT_FALSE(MenuDragonPetUINotification::HasSomethingNew());
    // A dragon not owned has nothing to fill, however empty its slots.
    const auto crocodile = DragonManager::GetDragonData("dragon_crocodile");
    // These three asserts leave ownership as the only difference: the crocodile has slots, its
    // first is empty, and there are pets to put in. Only the fact that it is not owned can keep
    // the badge off.
    ASSERT_FALSE(crocodile->isOwned());
    ASSERT_FALSE(crocodile->pets().empty());
    ASSERT_TRUE(crocodile->pets().front().empty());
    InstanceManager::menuSceneController()->SetSelectedDragon("dragon_crocodile");
    EXPECT_FALSE(MenuDragonPetUINotification::HasSomethingNew());
    // Out of the menu no dragon is selected.
    InstanceManager::menuSceneController()->SetSelectedDragon("dragon_baby");
    // Emptying a slot brings the badge back first, so that the answer after the menu is gone
    // cannot be blamed on full slots.
    baby->pets().front().clear();
    EXPECT_TRUE(MenuDragonPetUINotification::HasSomethingNew());
    InstanceManager::menuSceneController()->object().DestroyNow();
    EXPECT_FALSE(MenuDragonPetUINotification::HasSomethingNew());
}

TEST_F(DragonInfoWidgetsTest, TheBadgesWaitForTheSecondRunAndStayOffADisabledButton) {
    UserProfile& profile = *UsersManager::currentUser();
    // An owned pet gives the badge a standing reason to show, so whatever hides it below is the
    // tutorial step or the disabled button.
    profile.petCollection()->UnlockPet("pet_1");
    SceneObject& button =
        *MakeTemplate(
             "{'rect': {'size': 100}, 'components': {'Image': {}, 'Button': {}, "
             "'MenuDragonPetUINotification': {'notification': 'badge', 'targetButton': '.'}}, "
             "'children': {'badge': {'rect': {'size': 50}, 'components': {'UINotification': {'tweenType': 'SCALE', "
             "'tweenValue': 0}}}}}")
             .Instantiate();
    const Ptr<UINotification> badge = button.Find("badge")->GetComponent<UINotification>();
    const Ptr<MenuDragonPetUINotification> pets = button.GetComponent<MenuDragonPetUINotification>();
    RunFor(0.5);
    profile.SetTutorialStepCompleted(TutorialStep::SECOND_RUN, false);
    // The badge is asked to refresh by hand after each change, and half a second is run here
    // because it scales in and out.
    pets->Refresh();
    RunFor(0.5);
    EXPECT_FALSE(badge->visible());

    profile.SetTutorialStepCompleted(TutorialStep::SECOND_RUN, true);
    pets->Refresh();
    RunFor(0.5);
    EXPECT_TRUE(badge->visible());

    button.GetComponent<Button>()->setInteractable(false);
    pets->Refresh();
    // No frame is run before this check: on a disabled button the badge has to count as hidden as
    // soon as the refresh returns.
    EXPECT_FALSE(badge->visible());
}

TEST_F(DragonInfoWidgetsTest, APowerLevelShowsWhatItAddsToTheModelAndAClassicDragonHasOnlyTheFirst) {
    // The list has one entry per power level: index 0 brings the crest, index 1 the crown and a
    // model parameter written as "name:value". The objects stand beside the model and not under
    // it, so they have to be found outside of it.
    SceneObject& stand = *MakeTemplate(
                              "{'children': {'model': {'components': {'Animator': {'controller': 'MenuDragon'}, "
                              "'MenuDragonPreview': {'sku': 'dragon_baby'}, "
                              "'MenuDragonSpecialPower': {'elementsPerPowerLevel': ["
                              "{'element': [{'type': 'ExtraObject', 'name': 'crest'}]}, "
                              "{'element': [{'type': 'ExtraObject', 'name': 'crown'}, {'type': 'AnimParam', 'name': "
                              "'AltAnimation:2'}]}]}}}, 'props': {'children': {'crest': {}, 'crown': {}}}}}")
                              .Instantiate();
    // After the start only index 0 is on. The model is that of a classic dragon, which has no
    // further power levels.
    RunFor(0.1);
    const Ptr<MenuDragonSpecialPower> power = stand.Find("model")->GetComponent<MenuDragonSpecialPower>();
    EXPECT_TRUE(stand.Find("props/crest")->activeSelf());
    EXPECT_FALSE(stand.Find("props/crown")->activeSelf());

    power->EnablePowerLevel(1, true);
    EXPECT_TRUE(stand.Find("props/crown")->activeSelf());
    Animator& animator = *stand.Find("model")->GetComponent<Animator>();
    EXPECT_EQ(animator.GetInt("AltAnimation"), 2) << "and sets its model's parameter";
    // The parameter gets a value that no level sets, so that a write during the removal of the
    // level would show. Only the crown may go; the 5 stays.
    animator.SetInt("AltAnimation", 5);
    power->EnablePowerLevel(1, false);
    EXPECT_EQ(animator.GetInt("AltAnimation"), 5) << "which taking the level away leaves";
    EXPECT_FALSE(stand.Find("props/crown")->activeSelf());
    // The second level is turned on again before the first is taken away. The levels are
    // independent, so the crown has to outlast the crest.
    power->EnablePowerLevel(1, true);
    power->EnablePowerLevel(0, false);
    EXPECT_FALSE(stand.Find("props/crest")->activeSelf());
    // The list has only the indices 0 and 1. An index past its end must be ignored and leave the
    // crown as it was.
    power->EnablePowerLevel(7, false);  // beyond the list
    EXPECT_TRUE(stand.Find("props/crown")->activeSelf());
}

TEST_F(DragonInfoWidgetsTest, TheCustomiseButtonFoldsAtStartAndFollowsTheScreensItLeadsTo) {
    UserProfile& profile = *UsersManager::currentUser();
    SceneObject& root = MakeCustomizeButton();
    // The button folds when it starts, and half a second lets its three choices scale away before
    // their visibility is read.
    RunFor(0.5);
    const Ptr<CustomizationButtonController> customise = root.GetComponent<CustomizationButtonController>();
    EXPECT_FALSE(customise->unfolded());
    EXPECT_TRUE(root.Find("closed")->activeSelf());
    EXPECT_FALSE(root.Find("open")->activeSelf());
    EXPECT_FALSE(root.Find("pets")->GetComponent<ShowHideAnimator>()->visible());

    // The step is reopened so that its completion further down can only come from the arrival at
    // the pets screen.
    profile.SetTutorialStepCompleted(TutorialStep::CUSTOMIZE_BUTTON_NEW, false);
    // The message alone is sent and the menu does not move. Of the three screens it can lead to,
    // pets is the second, hence the selected index 1 after it.
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_END>(MenuScreen::DRAGON_SELECTION, MenuScreen::PETS);
    EXPECT_TRUE(customise->unfolded());
    EXPECT_EQ(root.GetComponent<SelectableButtonGroup>()->selectedIdx(), 1);
    EXPECT_TRUE(root.Find("open")->activeSelf());
    EXPECT_TRUE(profile.IsTutorialStepCompleted(TutorialStep::CUSTOMIZE_BUTTON_NEW));

    // The missions are not among the screens that the button leads to, so it folds up and drops
    // its selection.
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_END>(MenuScreen::PETS, MenuScreen::MISSIONS);
    EXPECT_FALSE(customise->unfolded());
    EXPECT_EQ(root.GetComponent<SelectableButtonGroup>()->selectedIdx(), SelectableButtonGroup::NO_SELECTION_IDX);
}

TEST_F(DragonInfoWidgetsTest, TheCustomiseButtonOpensWhatHasNewsOnceItsRunHasComeAndTheSkinsOtherwise) {
    using Target = CustomizationButtonController::Target;
    UserProfile& profile = *UsersManager::currentUser();
    SceneObject& root = MakeCustomizeButton();
    RunFor(0.5);
    const Ptr<CustomizationButtonController> customise = root.GetComponent<CustomizationButtonController>();
    // Without any news the skins are the answer, so this is also what the button falls back on
    // while the pets are not open yet.
    EXPECT_EQ(customise->ChooseScreen(), Target::SKINS);

    profile.petCollection()->UnlockPet("pet_1");
    // The limit is tried on both sides: one run short of it the waiting pet is ignored, and
    // exactly at it the button leads to the pets.
    profile.setGamesPlayed(GameSettings::ENABLE_PETS_AT_RUN() - 1);
    EXPECT_EQ(customise->ChooseScreen(), Target::SKINS);
    profile.setGamesPlayed(GameSettings::ENABLE_PETS_AT_RUN());
    EXPECT_EQ(customise->ChooseScreen(), Target::PETS);

    // An unseen skin comes before the pets.
    profile.setGamesPlayed(std::max(GameSettings::ENABLE_PETS_AT_RUN(), GameSettings::ENABLE_DISGUISES_AT_RUN()));
    // By now enough runs are played for both the pets and the skins to be open, and the unlocked
    // pet is still waiting. The new skin therefore wins by its rank and not because the pets were
    // out of reach.
    profile.wardrobe()->SetSkinState("dragon_baby_1", SkinState::NEW);
    EXPECT_EQ(customise->ChooseScreen(), Target::SKINS);
}

TEST_F(DragonInfoWidgetsTest, TheLockedFireShopCountsTheRunsLeftInTheSingularForOne) {
    UserProfile& profile = *UsersManager::currentUser();
    SceneObject& canvas = *InstanceManager::menuSceneController()->GetUICanvasGO();
    SceneObject& root = MakeCustomizeButton();
    // The button is moved under the menu's canvas, and this is where the feedback text is then
    // looked for.
    root.transform().SetParent(&canvas.transform(), Keep::Local);
    RunFor(0.5);
    const Ptr<CustomizationButtonController> customise = root.GetComponent<CustomizationButtonController>();
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");  // whose plural differs
    const int needed = GameSettings::ENABLE_FIRE_SHOP_AT_RUN();
    // Up to four runs are subtracted from this number, so it has to be greater than 4 for the
    // count of games played to stay above zero.
    ASSERT_GT(needed, 4);
    for (const auto& [left, text] : std::vector<std::pair<int, std::string>>{{1, "Play 1 more run to open this"},
                                                                             {4, "Play 4 more runs to open this"}}) {
        // The games played are set backwards from the limit: with needed - 1 the text has to say
        // "1 more run", and with needed - 4 it says "4 more runs".
        profile.setGamesPlayed(needed - left);
        customise->OnClickOnDisabledFireShopButton();
        const Ptr<UIFeedbackText> feedback = canvas.GetComponentInChildren<UIFeedbackText>();
        ASSERT_TRUE(feedback) << left;
        EXPECT_EQ(feedback->text()->text(), text);
        // Four seconds let the feedback disappear. Otherwise the next search could find the old
        // text, and the last check, which expects none, would fail.
        RunFor(4.0);
    }
    profile.setGamesPlayed(needed);
    // With the required runs played there is nothing left to count, so the same handler shows no
    // text.
    customise->OnClickOnDisabledFireShopButton();
    EXPECT_FALSE(canvas.GetComponentInChildren<UIFeedbackText>());
}

TEST_F(DragonInfoWidgetsTest, ASpecialDragonsRoadHasAMarkPerLevelWithItsTiersAndSkillsAndOwnsThoseReached) {
    SceneObject& popup = *Resources::LoadTemplate("UI/Popups/Menu/PF_PopupSpecialDragonInfo")->Instantiate();
    RunFor(0.1);
    const Ptr<SpecialDragonBar> bar = popup.GetComponentInChildren<SpecialDragonBar>(true);
    ASSERT_TRUE(bar);
    // Thirty levels, tiers at 5, 10, 15 and 20, skills at 8, 18 and 28, the first level reached.
    bar->BuildUsingDebugValues();
    ASSERT_EQ(bar->placedCount(), 30);
    // The index counts from zero: the tier at level 5 stands at index 4 and the skill at level 8
    // at index 7. Index 5 is level 6, a plain mark, which guards against being off by one.
    EXPECT_TRUE(dynamic_cast<SpecialDragonBarTierElement*>(bar->GetElementAtLevel(4).get()));
    EXPECT_TRUE(dynamic_cast<SpecialDragonBarSkillElement*>(bar->GetElementAtLevel(7).get()));
    EXPECT_FALSE(dynamic_cast<SpecialDragonBarTierElement*>(bar->GetElementAtLevel(5).get()));
    EXPECT_EQ(bar->GetElementAtLevel(0)->state(), SpecialDragonBarElement::State::OWNED);
    EXPECT_EQ(bar->GetElementAtLevel(1)->state(), SpecialDragonBarElement::State::LOCKED);
    // Thirty marks have the indices 0 to 29, so 30 and -1 both lie just outside and have to give
    // null.
    EXPECT_FALSE(bar->GetElementAtLevel(30));
    EXPECT_FALSE(bar->GetElementAtLevel(-1));
    // Marks stand left to right in level order.
    for (int i = 1; i < 30; ++i)
        EXPECT_LT(bar->GetElementAtLevel(i - 1)->transform().localPosition().x,
                  bar->GetElementAtLevel(i)->transform().localPosition().x);

    // One more level makes two reached, and the mark at index 1 changes from locked to owned.
    bar->AddLevel();
    EXPECT_EQ(bar->GetElementAtLevel(1)->state(), SpecialDragonBarElement::State::OWNED);
    bar->SetLevel(30);
    // Adding a level at the maximum of 30 must do nothing: the text stays at its wording for the
    // highest level, and no thirty-first mark is placed.
    bar->AddLevel();
    EXPECT_EQ(TextOf(popup, "window/body/road/bar/level"), "满级");
    EXPECT_EQ(bar->placedCount(), 30);
}

TEST_F(DragonInfoWidgetsTest, ASnapPointOfAScrollListSelectsTheDragonOfItsPreview) {
    SceneObject& point =
        *MakeTemplate(
             "{'rect': {'size': 100}, 'components': {'ScrollRectSnapPoint': {}}, 'children': {'model': "
             "{'components': {'MenuDragonPreview': {'sku': 'dragon_crocodile'}}}}}")
             .Instantiate();
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // The snap point carries no sku itself. The selector has to find it in the preview below the
    // point.
    menu->dragonSelector()->OnScrollSelectedDragonChanged(point.GetComponent<ScrollRectSnapPoint>().get());
    EXPECT_EQ(menu->selectedDragon(), "dragon_crocodile");
    // A null point, as when the list has nothing selected, leaves the earlier choice in place.
    menu->dragonSelector()->OnScrollSelectedDragonChanged(nullptr);
    EXPECT_EQ(menu->selectedDragon(), "dragon_crocodile");
}

TEST_F(DragonInfoWidgetsTest, TheOtherStatsFollowTheDragonSelected) {
    SceneObject& panel = *MakeTemplate(
                              "{'rect': {}, 'components': {'MenuDragonOtherStats': {'healthText': 'health', "
                              "'scaleText': 'size'}}, 'children': {'health': {'rect': {}, 'components': {'Text': {}}}, "
                              "'size': {'rect': {}, 'components': {'Text': {}}}}}")
                              .Instantiate();
    // The panel gets a frame to start before the message is sent, as a message that comes before
    // it listens would be lost.
    RunFrames(1);
    // Two dragons are sent one after the other, so the second round shows that the texts follow
    // the selection and do not just keep their first values.
    for (const char* sku : {"dragon_crocodile", "dragon_baby"}) {
        SCOPED_TRACE(sku);
        Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(std::string(sku));
        const auto dragon = DragonManager::GetDragonData(sku);
        // The health is shown without decimals and the size with two, both in the game's own
        // number format, so separators agree with the current language.
        EXPECT_EQ(TextOf(panel, "health"), StringUtils::FormatNumber(static_cast<double>(dragon->maxHealth()), 0));
        EXPECT_EQ(TextOf(panel, "size"), StringUtils::FormatNumber(static_cast<double>(dragon->scale()), 2));
    }
    // If both the expected and the shown text were empty, the comparisons above would pass; this
    // rules that out.
    EXPECT_NE(TextOf(panel, "health"), "");
}

TEST_F(DragonInfoWidgetsTest, AConditionalButtonIsUsableByTheSelectedDragonsStateKindAndTheRunsPlayed) {
    struct Case {
        const char* what;
        const char* fields;
        const char* sku;
        bool usable;
    };
    // With three games played, a button that unlocks at run 4 is still locked and one that unlocks
    // at run 3 is already open: reaching the number is enough.
    UsersManager::currentUser()->setGamesPlayed(3);
    for (const Case& c : {Case{"owned, locked if owned", "'lockIfOwned': true", "dragon_baby", false},
                          Case{"owned, locked if locked", "'lockIfLocked': true", "dragon_baby", true},
                          Case{"not owned, locked if owned", "'lockIfOwned': true", "dragon_crocodile", true},
                          Case{"classic, locked if classic", "'lockIfClassic': true", "dragon_baby", false},
                          Case{"classic, locked if special", "'lockIfSpecial': true", "dragon_baby", true},
                          Case{"before its run", "'unlockAtRun': 4", "dragon_baby", false},
                          Case{"from its run", "'unlockAtRun': 3", "dragon_baby", true}}) {
        SCOPED_TRACE(c.what);
        // Each case sets a single field of the component, spliced into the template, so the result
        // can be laid to that one condition.
        SceneObject& button = *MakeTemplate(std::string("{'rect': {}, 'components': {'Image': {}, 'Button': {}, "
                                                        "'MenuDragonLockButtonConditionally': {") +
                                            c.fields + "}}}")
                                   .Instantiate();
        RunFrames(1);
        Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(std::string(c.sku));
        EXPECT_EQ(button.GetComponent<Button>()->interactable(), c.usable);
        // The button is removed before the next case, so that it does not answer the following
        // message as well.
        button.DestroyNow();
    }
}

TEST_F(DragonInfoWidgetsTest, ASelectedDragonLoaderShowsTheCurrentDragonAndTheNextOnceItIsConfirmed) {
    // The placeholder is scaled by 3, which is neither the loader's own scale nor the one expected
    // of the preview. Should the preview take it over, the check for a scale of one at the end
    // would show it.
    SceneObject& stage = *MakeTemplate(
                              "{'components': {'MenuSelectedDragonLoader': {'resetDragonScale': true}}, "
                              "'children': {'placeholder': {'scale': [3, 3, 3]}}}")
                              .Instantiate();
    RunFrames(1);
    const MenuSelectedDragonLoader& loader = *stage.GetComponent<MenuSelectedDragonLoader>();
    ASSERT_TRUE(loader.dragonPreview());
    EXPECT_EQ(loader.dragonPreview()->name(), "PF_DragonBabyMenu(Clone)");
    EXPECT_FALSE(stage.Find("placeholder")) << "the preview takes the place of what stood there";
    EXPECT_EQ(stage.children().size(), 1u);

    // The profile is changed before the message goes out, because the loader shows the user's
    // current dragon and would otherwise find the old one.
    UsersManager::currentUser()->CurrentDragon = std::string("dragon_crocodile");
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_CONFIRMED>(std::string("dragon_crocodile"));
    RunFrames(1);
    ASSERT_TRUE(loader.dragonPreview());
    EXPECT_EQ(loader.dragonPreview()->name(), "PF_DragonCrocodileMenu(Clone)");
    // The earlier preview has to be gone once the new one stands: one child, not two.
    EXPECT_EQ(stage.children().size(), 1u);
    EXPECT_EQ(loader.dragonPreview()->transform().localScale(), Vec3::one);
    EXPECT_EQ(loader.dragonPreview()->transform().localPosition(), Vec3());
}

// The hint under a dragon that waits for another names that dragon in the language the player has just chosen.
TEST_F(DragonInfoWidgetsTest, TheDragonToGrowFirstIsNamedAgainInANewLanguage) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    menu.GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    menu.SetSelectedDragon("dragon_classic");
    // The panel changes over with animations, so some frames pass before its buttons are looked
    // for.
    RunFrames(30);
    const Ptr<SceneObject> buttons =
        menu.GetScreenData(MenuScreen::DRAGON_SELECTION)->ui->object().FindDescendant("UnlockButtonsClassic");
    ASSERT_TRUE(buttons);
    const Ptr<SceneObject> hint = buttons->Find("Unavailable");
    ASSERT_TRUE(hint);
    // The hint shows only while the selected dragon waits for another one. If it were hidden, its
    // text would prove nothing.
    ASSERT_TRUE(hint->activeInHierarchy());
    const auto shown = [&] { return hint->GetComponent<Text>()->text(); };
    // Setting the language does not by itself redraw the texts on screen. The broadcast is what
    // tells them to build themselves again, and one frame follows before they are read.
    const auto speak = [&](std::string_view language) {
        LocalizationManager::SharedInstance()->SetLanguage(language);
        Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
        RunFrames(1);
    };
    speak("lang_chinese");
    EXPECT_NE(shown().find("嗡嗡"), std::string::npos) << shown();
    speak("lang_english");
    EXPECT_NE(shown().find("Thrum"), std::string::npos) << shown();
    // The old name has to be gone too, so a hint that only added the new name to its text would
    // fail.
    EXPECT_EQ(shown().find("嗡嗡"), std::string::npos) << shown();
}

// A dragon that only a recharge gives is locked until owned, and its panel points to the recharge instead of a price.
TEST_F(DragonInfoWidgetsTest, ARechargeOnlyDragonShowsTheWayToTheRechargeInsteadOfItsPrices) {
    MenuSceneController& menu = *InstanceManager::menuSceneController();
    menu.GoToScreen(MenuScreen::DRAGON_SELECTION, true);
    menu.SetSelectedDragon("dragon_classic");
    RunFrames(30);
    SceneObject& screen = menu.GetScreenData(MenuScreen::DRAGON_SELECTION)->ui->object();
    const Ptr<MenuDragonClassicInfo> panel = screen.GetComponentInChildren<MenuDragonClassicInfo>(true);
    const Ptr<SceneObject> buttons = screen.FindDescendant("UnlockButtonsClassic");
    ASSERT_TRUE(panel && buttons);
    // The row is written out by hand with just the fields needed here, and is put into the shared
    // definitions so that lookups by sku find it. The dragon's data is then made straight from the
    // row, without entering the roster.
    const Definition row = std::make_shared<DefinitionNode>(DefinitionNode::Properties{
        {"sku", "dragon_red"}, {"type", "normal"}, {"tier", "tier_2"}, {"tidName", "TID_DRAGON_RED_NAME"}});
    DefinitionsManager::SharedInstance()
        ->GetDefinitions(DefinitionsCategory::DRAGONS)
        ->insert_or_assign("dragon_red", row);
    const Shared<IDragonData> red = IDragonData::CreateFromDef(row);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->lockState(), DragonLockState::LOCKED);
    // A path that does not exist counts as not shown, so the checks on prices also hold where a
    // button is absent. The whole chain of parents has to be active.
    const auto shows = [&](std::string_view path) {
        const Ptr<SceneObject> part = buttons->Find(path);
        return part && part->activeInHierarchy();
    };
    // The data object is handed over directly. The roster does not know this dragon, and a refresh
    // by its sku would leave the panel as it was.
    panel->Refresh(red, true);
    RunFrames(30);
    ASSERT_TRUE(buttons->Find("CNDarkDragonGroup(Clone)"));
    EXPECT_TRUE(shows("CNDarkDragonGroup(Clone)"));
    EXPECT_TRUE(shows("CNDarkDragonGroup(Clone)/ButtonRecharge"));
    EXPECT_FALSE(shows("CNDarkDragonGroup(Clone)/ButtonPackage"));
    EXPECT_EQ(TextOf(*buttons, "CNDarkDragonGroup(Clone)/DragonInfoText"),
              LocalizationManager::SharedInstance()->Get("TID_CN_DARK_DRAGON_TIPS"));
    for (const std::string_view price : {"ButtonUnlockSC", "ButtonUnlockPC", "Unavailable"})
        EXPECT_FALSE(shows(price)) << price;

    // Another dragon has its prices back and no such group; the group is made once.
    const Shared<IDragonData> classic = DragonManager::GetDragonData("dragon_crocodile");
    panel->Refresh(classic, true);
    RunFrames(30);
    EXPECT_FALSE(buttons->Find("CNDarkDragonGroup(Clone)")->activeSelf());
    // Which of the three is right depends on the state of the dragon, so it is enough that one of
    // them is back.
    EXPECT_TRUE(shows("ButtonUnlockSC") || shows("ButtonUnlockPC") || shows("Unavailable"));
    panel->Refresh(red, true);
    RunFrames(30);
    EXPECT_TRUE(buttons->Find("CNDarkDragonGroup(Clone)")->activeSelf());

    // Once owned, the dragon needs no recharge any more, so its group has to go although the
    // dragon shown is still the same.
    red->Acquire(false);
    EXPECT_EQ(red->lockState(), DragonLockState::OWNED);
    panel->Refresh(red, true);
    RunFrames(30);
    EXPECT_FALSE(buttons->Find("CNDarkDragonGroup(Clone)")->activeSelf());
    int groups = 0;
    // The comparison adds 1 for each child of that name and 0 for any other. After four refreshes,
    // three of them with this dragon, there may still be only one group, so it was reused and not
    // made again.
    for (const SceneObject* child : buttons->children()) groups += child->name() == "CNDarkDragonGroup(Clone)";
    EXPECT_EQ(groups, 1);
    // A dragon that the roster does not know leaves the panels as they are.
    const Ptr<MenuDragonSpecialInfo> special = screen.GetComponentInChildren<MenuDragonSpecialInfo>(true);
    ASSERT_TRUE(special);
    // The classic and the special panel are both tried with an unknown sku. Neither may bring back
    // the recharge group that was just hidden.
    for (MenuDragonInfo* info :
         {static_cast<MenuDragonInfo*>(panel.get()), static_cast<MenuDragonInfo*>(special.get())})
        info->Refresh("dragon_nobody", 0.f, true);
    EXPECT_FALSE(buttons->Find("CNDarkDragonGroup(Clone)")->activeSelf());
    // The definitions are shared, so the added row is taken out again and does not turn up in
    // later tests.
    DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::DRAGONS)->erase("dragon_red");
}

TEST_F(DragonInfoWidgetsTest, ADragonOnSaleShowsItsPriceBeforeTheSaleAndSaysItIsOnSale) {
    SceneObject& unlock = *MakeTemplate(R"({'rect': {}, 'components': {'MenuDragonUnlockClassicDragon': {'scRoot': 'sc',
        'scPriceSetup': {'priceText': 'sc/price', 'previousPriceText': 'sc/was', 'actionText': 'sc/action',
                         'toActivateOnDiscount': ['sc/sale']}}},
        'children': {'sc': {'rect': {}, 'children': {'price': {'rect': {}, 'components': {'Text': {}}},
            'was': {'rect': {}, 'components': {'Text': {}}},
            'action': {'rect': {}, 'components': {'Text': {}, 'Localizer': {}}}, 'sale': {}}}}})")
                               .Instantiate();
    // The first dragon is raised as far as it goes, which makes the crocodile available to buy.
    // The assert below confirms it, since a dragon that is still locked would have no price to
    // show.
    DragonDataClassic::From(DragonManager::GetDragonData("dragon_baby"))->progression()->LevelUp(99);
    const Shared<IDragonData> crocodile = DragonManager::GetDragonData("dragon_crocodile");
    ASSERT_EQ(crocodile->lockState(), DragonLockState::AVAILABLE);
    // The full price is read before the sale is applied, so that it can serve both as the earlier
    // price and as the base of the reduced one.
    const int64_t price = crocodile->GetPrice(Currency::SOFT);
    const Shared<Modifier> sale =
        Modifier::CreateFromJson(TestJson("{'type': 'economy', 'target': 'dragon_price', 'param1': 'dragon_crocodile', "
                                          "'param2': '-20', 'param3': 'sc'}"));
    MenuDragonUnlockClassicDragon& panel = *unlock.GetComponent<MenuDragonUnlockClassicDragon>();
    const auto shows = [&](std::string_view path) { return unlock.Find(path)->activeSelf(); };

    sale->Apply();
    panel.Refresh(crocodile, false);
    RunFrames();
    // A sale of -20 leaves four fifths of the price: 1000 would become 800. The multiplication
    // comes before the whole-number division, because price / 5 * 4 could lose up to 4 units
    // first.
    EXPECT_EQ(TextOf(unlock, "sc/price"),
              UIConstants::GetIconString(price * 4 / 5, Currency::SOFT, UIConstants::IconAlignment::LEFT));
    EXPECT_EQ(TextOf(unlock, "sc/was"), StringUtils::FormatNumber(price));
    EXPECT_EQ(TextOf(unlock, "sc/action"), LocalizationManager::SharedInstance()->Get("TID_DRAGON_GET_NOW_DISCOUNT"));
    EXPECT_TRUE(shows("sc/was") && shows("sc/sale"));

    // The sale is taken back and the same panel refreshed, so the old price, the sale mark and the
    // discount wording all have to disappear again. Removing it also ends its effect on dragon
    // prices.
    sale->Remove();
    panel.Refresh(crocodile, false);
    RunFrames();
    EXPECT_EQ(TextOf(unlock, "sc/price"),
              UIConstants::GetIconString(price, Currency::SOFT, UIConstants::IconAlignment::LEFT));
    EXPECT_EQ(TextOf(unlock, "sc/action"), LocalizationManager::SharedInstance()->Get("TID_DRAGON_GET_NOW"));
    EXPECT_FALSE(shows("sc/was") || shows("sc/sale"));
}

}  // namespace
}  // namespace game
