// A piece of the menu shown only for some dragons or on some screens: what it asks of the dragon and the screen, how it
// shows itself without an animator, and how it keeps its animator from showing it. And one shown only after some of
// the lessons.
#include "game/menus/common/MenuShowConditionally.h"

#include "engine/scene/SceneObject.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/common/TutorialComponents.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/SaveFixture.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {
namespace {

using Screen = MenuScreen;

class MenuShowConditionallyTest : public SaveFixture {
protected:
    /// On a new object, with those settings.
    Ptr<MenuShowConditionally> Make(const std::string& settings, const std::string& more = "") {
        return MakeTemplate("{'components': {" + more + "'MenuShowConditionally': {" + settings + "}}}")
            .Instantiate()
            ->GetComponent<MenuShowConditionally>();
    }
};

TEST_F(MenuShowConditionallyTest, ItAsksTheDragonsLockStateOrderAndTypeAndTheScreen) {
    // A new player owns the first dragon, may earn the second, has the third still out of reach and sees the devil's
    // shadow.
    const std::string special = DragonManager::GetDragonsByOrder(DragonType::SPECIAL).front()->sku();
    ASSERT_EQ(DragonManager::GetDragonData("dragon_crocodile")->lockState(), DragonLockState::LOCKED);
    ASSERT_EQ(DragonManager::GetDragonData("dragon_bug")->lockState(), DragonLockState::LOCKED_UNAVAILABLE);
    ASSERT_EQ(DragonManager::GetDragonData("dragon_devil")->lockState(), DragonLockState::SHADOW);
    struct Case {
        std::string settings;
        std::string sku;
        Screen screen;
        bool shown;
    };
    const std::string dragons = "'checkSelectedDragon': true";
    const std::string screens = "'checkScreens': true, 'targetScreens': ['PETS', 'SKINS']";
    const Case cases[] = {
        {dragons, "dragon_baby", Screen::PETS, true},
        {dragons, "dragon_crocodile", Screen::PETS, false},
        {dragons, "dragon_devil", Screen::PETS, false},
        {dragons + ", 'showIfShadow': true", "dragon_devil", Screen::PETS, true},
        {dragons + ", 'showIfShadow': true", "dragon_crocodile", Screen::PETS, false},
        {dragons + ", 'showIfLocked': true", "dragon_crocodile", Screen::PETS, true},
        {dragons + ", 'showIfLocked': true", "dragon_bug", Screen::PETS, true},
        {dragons + ", 'showIfLocked': true, 'showIfOwned': false", "dragon_baby", Screen::PETS, false},
        {dragons + ", 'hideForDragons': 'NONE', 'showIfOwned': false", "dragon_devil", Screen::PETS, true},
        {dragons + ", 'hideForDragons': 'FIRST'", "dragon_baby", Screen::PETS, false},
        {dragons + ", 'hideForDragons': 'FIRST_AND_LAST'", "dragon_baby", Screen::PETS, false},
        {dragons + ", 'hideForDragons': 'ALL'", "dragon_baby", Screen::PETS, false},
        {dragons + ", 'hideForDragons': 'NONE', 'showOnlyForType': 'SPECIAL'", "dragon_baby", Screen::PETS, false},
        {dragons + ", 'hideForDragons': 'NONE', 'showOnlyForType': 'SPECIAL'", special, Screen::PETS, true},
        {dragons, "no_such_dragon", Screen::PETS, true},
        {"", "dragon_devil", Screen::PETS, true},
        {screens, "dragon_baby", Screen::PETS, false},
        {screens, "dragon_baby", Screen::DRAGON_SELECTION, true},
        {screens, "dragon_baby", Screen::NONE, false},
        {screens + ", 'mode': 'SHOW_ON_TARGET_SCREENS'", "dragon_baby", Screen::SKINS, true},
        {screens + ", 'mode': 'SHOW_ON_TARGET_SCREENS'", "dragon_baby", Screen::DRAGON_SELECTION, false},
        {screens + ", 'mode': 'SHOW_ON_TARGET_SCREENS'", "dragon_baby", Screen::NONE, false},
        {dragons + ", " + screens, "dragon_crocodile", Screen::DRAGON_SELECTION, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.settings + " for " + test.sku + " on " + std::string(EnumName(test.screen)));
        const Ptr<MenuShowConditionally> element = Make(test.settings);
        EXPECT_EQ(element->Check(test.sku, test.screen), test.shown);
        element->object().Destroy();
    }

    // A condition of another component has its say too.
    const Ptr<MenuShowConditionally> element = Make("");
    element->externalChecks.emplace_back([](const std::string& sku, Screen) { return sku != "dragon_baby"; });
    EXPECT_FALSE(element->Check("dragon_baby", Screen::PETS));
    EXPECT_TRUE(element->Check("dragon_crocodile", Screen::PETS));
}

TEST_F(MenuShowConditionallyTest, WithoutAnAnimatorItComesAndGoesAfterItsDelaysAndTheLatestRequestWins) {
    const Ptr<MenuShowConditionally> element = Make(
        "'targetDragonSku': 'dragon_crocodile', 'checkSelectedDragon': true, 'showIfLocked': true, "
        "'showIfOwned': false, 'showDelay': 0.5, 'hideDelay': 1");
    SceneObject& object = element->object();
    EXPECT_TRUE(object.activeSelf()) << "the first showing waits for nothing";

    const auto ask = [&](bool shown) { element->Apply({.show = shown}); };
    ask(false);
    RunFor(0.9);
    EXPECT_TRUE(object.activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(object.activeSelf());

    ask(true);
    RunFor(0.4);
    EXPECT_FALSE(object.activeSelf());
    RunFor(0.2);
    EXPECT_TRUE(object.activeSelf());

    // A hide asked for and then a show: the hide never comes.
    ask(false);
    RunFor(0.3);
    ask(true);
    RunFor(1.5);
    EXPECT_TRUE(object.activeSelf());

    // The dragon bought, the element that was only for locked dragons goes.
    DragonManager::GetDragonData("dragon_crocodile")->Acquire();
    RunFor(1.1);
    EXPECT_FALSE(object.activeSelf());
}

TEST_F(MenuShowConditionallyTest, ItKeepsItsAnimatorFromShowingItForADragonThatFailsItsConditions) {
    const Ptr<SceneObject> root =
        MakeTemplate(
            "{'components': {'MenuShowConditionally': {'targetAnimator': 'panel', 'targetDragonSku': "
            "'dragon_crocodile', 'checkSelectedDragon': true}}, 'children': {'panel': {'components': "
            "{'ShowHideAnimator': {'tweenType': 'FADE', 'tweenDuration': 0.2}}}}}")
            .Instantiate();
    ShowHideAnimator& animator = *root->Find("panel")->GetComponent<ShowHideAnimator>();
    RunFrames(1);
    EXPECT_FALSE(animator.visible());
    animator.Show(false);
    EXPECT_FALSE(animator.visible()) << "the crocodile is not owned yet";
    MenuShowConditionally& element = *root->GetComponent<MenuShowConditionally>();
    element.Apply({.show = true, .animate = false});
    EXPECT_TRUE(animator.visible()) << "what the element itself asks for is not refused";
    element.Apply({.show = false, .animate = false});
    EXPECT_FALSE(animator.visible());

    DragonManager::GetDragonData("dragon_crocodile")->Acquire();
    RunFor(0.5);
    EXPECT_TRUE(animator.visible()) << "bought, it shows itself";
    animator.Hide(false, false);
    animator.Show(false);
    EXPECT_TRUE(animator.visible()) << "and lets its animator show it again";
}

// Before its runs are played, a lesson's element shows for a player whose biggest dragon has its tier already.
TEST_F(MenuShowConditionallyTest, ALessonsElementShowsAfterItsRunsOrOnceTheBiggestDragonHasItsTierOrThePlayerAPet) {
    const auto shown = [this](std::string_view settings) {
        return MakeTemplate(
                   fmt::format("{{'components': {{'ShowOnTutorialStep': {{'targetRuns': 1000{}}}}}}}", settings))
            .Instantiate()
            ->activeSelf();
    };
    const std::string_view byTier = ", 'ignoreByDragonTier': true, 'dragonTier': ";
    EXPECT_FALSE(shown(""));
    EXPECT_TRUE(shown(fmt::format("{}'TIER_0'", byTier))) << "the first dragon's tier";
    EXPECT_FALSE(shown(fmt::format("{}'TIER_1'", byTier)));
    const Shared<IDragonData> crocodile = DragonManager::GetDragonData("dragon_crocodile");
    ASSERT_EQ(crocodile->tier(), DragonTier::TIER_1);
    crocodile->Acquire();
    EXPECT_TRUE(shown(fmt::format("{}'TIER_1'", byTier)));
    EXPECT_FALSE(shown(fmt::format("{}'TIER_2'", byTier)));
    EXPECT_TRUE(shown(", 'reverseMode': true"));
    // One that a pet makes needless shows once the player has any pet, whatever the runs.
    EXPECT_FALSE(shown(", 'ignoreByPet': true"));
    user().petCollection()->UnlockPet("pet_0");
    EXPECT_TRUE(shown(", 'ignoreByPet': true"));
    EXPECT_FALSE(shown(""));
}

}  // namespace
}  // namespace game
