/*
 * Checks how a power's icon presents its power: in a short description, in the tooltip its trigger
 * opens, on the badge for a pet's soul rank, and in a row filled from a whole dragon. Every icon
 * gets its content from definitions, through InitFromDefinition or, for a row,
 * InitPowerIconsWithDragonData. Icons are filled again and again within a test, so the tests also
 * show that nothing of an earlier filling stays behind. The soul ranks and the scene mode are
 * shared state outside the icons, set by the tests before the icons read them.
 */
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/info/PowerTooltips.h"
#include "game/meta/roster/DragonDataSpecial.h"

namespace game {
namespace {

class PowerIconTest : public StartedGameFixture {
protected:
    PowerIconTest() { WaitForMenu(); }

    // Shorthand for a lookup by category and sku. The views are copied into strings for the call.
    static Definition Get(std::string_view category, std::string_view sku) {
        return DefinitionsManager::SharedInstance()->GetDefinition(std::string(category), std::string(sku));
    }
};

TEST_F(PowerIconTest, APetsPowerShowsItsValuesInItsShortDescription) {
    // Holds only the description text, so the icon is filled here with none of its other parts
    // wired up.
    SceneObject& icon = *MakeTemplate(
                             "{'components': {'PowerIcon': {'shortDescriptionText': 'desc'}}, 'rect': {'size': 100}, "
                             "'children': {'desc': "
                             "{'rect': {'size': 100}, 'components': {'Text': {}}}}}")
                             .Instantiate();
    const Ptr<PowerIcon> power = icon.GetComponent<PowerIcon>();
    ASSERT_TRUE(power);
    power->InitFromDefinition(Get(DefinitionsCategory::POWERUPS, "hp"), Get(DefinitionsCategory::PETS, "pet_1"), false,
                              false, PowerIcon::Mode::PET);
    const std::string shown = icon.Find("desc")->GetComponent<Text>()->text();
    // The value must have been written in and the raw "%U" marker must be gone. Either check alone
    // would let a half-filled text through.
    EXPECT_NE(shown.find("10"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("%U"), std::string::npos) << shown;
}

TEST_F(PowerIconTest, ATapOnAPowerTellsItInFullWithThePowerOfTheIconTappedLast) {
    // On the menu's canvas, as the reward screens hold it.
    SceneObject& row = *MakeTemplate("{'rect': {'size': 800}}")
                            .Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
    // Makes an icon from the game's own template under the shared row, so that it has a canvas
    // above it when its tooltip opens.
    const auto icon = [&](std::string_view power, std::string_view pet) {
        SceneObject& made = *Resources::LoadTemplate("UI/Menu/Common/PF_PowerIcon")->Instantiate(&row);
        const Ptr<PowerIcon> shown = made.GetComponent<PowerIcon>();
        shown->InitFromDefinition(Get(DefinitionsCategory::POWERUPS, power), Get(DefinitionsCategory::PETS, pet), false,
                                  false, PowerIcon::Mode::PET);
        return shown;
    };
    const Ptr<PowerIcon> first = icon("hp", "pet_1");
    ASSERT_TRUE(first->trigger());
    first->trigger()->OpenTooltip();
    RunFor(0.5);
    // The trigger hands out a general tooltip. The cast gives null for any other kind, which the
    // assertion below catches before the tooltip is used.
    const Ptr<PowerTooltip_Generic> tooltip = dynamic_cast<PowerTooltip_Generic*>(first->trigger()->tooltip().get());
    ASSERT_TRUE(tooltip);
    EXPECT_TRUE(tooltip->object().activeInHierarchy());
    const auto text = [&](std::string_view child) {
        return tooltip->object().Find(child)->GetComponent<Text>()->text();
    };
    const Definition hp = Get(DefinitionsCategory::POWERUPS, "hp");
    EXPECT_EQ(text("title"), LocalizationManager::SharedInstance()->Localize(hp->Get("tidName")));
    EXPECT_NE(text("message").find("10"), std::string::npos) << text("message");
    EXPECT_EQ(text("message").find("%U"), std::string::npos) << text("message");
    EXPECT_EQ(tooltip->powerIcon()->powerDef(), hp);

    // The same tooltip, reopened by another icon's trigger, follows that icon.
    first->trigger()->CloseTooltip();
    RunFor(0.5);
    // Fills the same icon with another power between two openings. The tooltip object must be the
    // one from before, yet its own icon must now hold the new power, so its content has to be set
    // at each opening and not just when it is made.
    first->InitFromDefinition(Get(DefinitionsCategory::POWERUPS, "speed"), Get(DefinitionsCategory::PETS, "pet_1"),
                              false, false, PowerIcon::Mode::PET);
    first->trigger()->OpenTooltip();
    RunFor(0.5);
    EXPECT_EQ(first->trigger()->tooltip().get(), tooltip.get());
    EXPECT_EQ(tooltip->powerIcon()->powerDef(), Get(DefinitionsCategory::POWERUPS, "speed"));
}

TEST_F(PowerIconTest, APetsPowerWearsItsSoulRankOnItsMedal) {
    // The configuration comes first: the soul data is asserted to have it before a rank is set.
    PetSoulManager::instance()->InitConfig();
    PetSoulData& souls = *PetSoulManager::instance()->GetPetSoulDataWithSku("pet_1");
    ASSERT_TRUE(souls.HasConfig());
    // souls is a reference to the manager's own data, so this rank is what icons find when they
    // are filled further down.
    souls.currentRank = 2;
    SceneObject& row = *MakeTemplate("{'rect': {'size': 800}}")
                            .Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
    // Takes the power from the pet's own "powerup" field, so pet and power always belong together.
    // Only the mode is left to the caller.
    const auto icon = [&](std::string_view pet, PowerIcon::Mode mode) {
        SceneObject& made = *Resources::LoadTemplate("UI/Menu/Common/PF_PowerIcon")->Instantiate(&row);
        const Ptr<PowerIcon> shown = made.GetComponent<PowerIcon>();
        const Definition def = Get(DefinitionsCategory::PETS, pet);
        shown->InitFromDefinition(Get(DefinitionsCategory::POWERUPS, def->Get("powerup")), def, false, false, mode);
        return shown;
    };
    // Lists the badge's children that are switched on themselves, whatever their parents' state.
    // ElementsAre then demands exactly the one expected level and no second one left lit.
    const auto lit = [](const PowerIcon& shown) {
        std::vector<std::string> names;
        for (const auto& child : shown.cnPetLevelBadge()->children())
            if (child->activeSelf()) names.push_back(child->name());
        return names;
    };
    const Ptr<PowerIcon> ranked = icon("pet_1", PowerIcon::Mode::PET);
    ASSERT_TRUE(ranked->cnPetLevelBadge());
    EXPECT_TRUE(ranked->cnPetLevelBadge()->activeSelf());
    EXPECT_THAT(lit(*ranked), testing::ElementsAre("Level2"));
    // A baby pet keeps no souls.
    const Ptr<PowerIcon> unranked = icon("pet_baby_0", PowerIcon::Mode::PET);
    // No soul data at all is a valid case: the lookup gives null and the badge falls back to
    // "LevelNo".
    ASSERT_EQ(PetSoulManager::instance()->GetPetSoulDataWithSku("pet_baby_0"), nullptr);
    EXPECT_THAT(lit(*unranked), testing::ElementsAre("LevelNo"));
    // A skin's power has no badge to show.
    const Ptr<PowerIcon> skin = icon("pet_1", PowerIcon::Mode::SKIN);
    EXPECT_FALSE(skin->cnPetLevelBadge()->activeSelf());

    // Changes the rank in place and then announces it. The icon is not filled again and no frame
    // runs in between, so the badge must follow within the broadcast itself.
    souls.currentRank = 3;
    Messenger::Broadcast<MessengerEvents::PET_SOUL_UPDATE>(std::string("pet_1"));
    EXPECT_THAT(lit(*ranked), testing::ElementsAre("Level3"));
}

TEST_F(PowerIconTest, ADragonsRowShowsItsSkinThenItsSpecialPowersThenItsPetsAndNoPetsInBossOrBonusRuns) {
    std::vector<Ptr<PowerIcon>> icons;
    std::vector<PowerIcon*> row;
    // The two lists hold the same icons in the same order: row is what the call under test takes,
    // and icons[i] is used to inspect what row[i] was given.
    for (int i = 0; i < 4; ++i) {
        icons.push_back(MakeTemplate("{'components': {'PowerIcon': {}}}").Instantiate()->GetComponent<PowerIcon>());
        row.push_back(icons.back().get());
    }
    // What each icon shows: its power, or "off" when it is hidden.
    const auto shown = [&](const IDragonData& dragon) {
        // Refills the same four icons at every call, so an icon no longer needed must be switched
        // off by the call itself.
        PowerIcon::InitPowerIconsWithDragonData(row, dragon);
        std::vector<std::string> powers;
        // An icon that is active but has no power reads "off" as well, so "off" alone does not
        // prove that it is hidden.
        for (const PowerIcon* icon : row)
            powers.push_back(icon->object().activeSelf() && icon->powerDef() ? icon->powerDef()->sku() : "off");
        return powers;
    };
    using testing::ElementsAre;

    const Shared<IDragonData> baby = IDragonData::CreateFromDef(Get(DefinitionsCategory::DRAGONS, "dragon_baby"));
    ASSERT_TRUE(baby);
    baby->pets() = {"pet_0", "pet_1"};
    // Its own skin has no power: the first icon stays empty, for the dragon, and the pets follow it.
    EXPECT_THAT(shown(*baby), ElementsAre("off", "food", "hp", "off"));
    // Even without a power to show, the first icon has the dragon as its source.
    EXPECT_EQ(icons[0]->sourceDef(), baby->def());
    EXPECT_EQ(icons[1]->mode(), PowerIcon::Mode::PET);
    baby->setDisguise("dragon_baby_1");
    EXPECT_THAT(shown(*baby), ElementsAre("coins", "food", "hp", "off"));
    EXPECT_EQ(icons[0]->mode(), PowerIcon::Mode::SKIN);
    // One of the four icons goes to the skin, which leaves three for four pets: pet_0 gives
    // "food", pet_1 "hp" and pet_2 "coins". The second pet_0 gets no icon, and the call must not
    // run past the end of the row.
    baby->pets() = {"pet_0", "pet_1", "pet_2", "pet_0"};
    EXPECT_THAT(shown(*baby), ElementsAre("coins", "food", "hp", "coins")) << "no more than there are icons";

    // In a boss run the worn skin keeps its power and only the pets drop out.
    SceneController::SetMode(SceneMode::BOSS);
    EXPECT_THAT(shown(*baby), ElementsAre("coins", "off", "off", "off"));
    // A bonus level takes the dragon's own skin.
    SceneController::SetMode(SceneMode::BONUS);
    // The dragon still wears dragon_baby_1, yet its "coins" are gone, since its own skin has no
    // power.
    EXPECT_THAT(shown(*baby), ElementsAre("off", "off", "off", "off"));
    // The mode is shared by the whole game, so it is put back before the next dragon, whose pet is
    // expected in the row.
    SceneController::SetMode(SceneMode::DEFAULT);

    const Shared<DragonDataSpecial> dino =
        DragonDataSpecial::From(IDragonData::CreateFromDef(Get(DefinitionsCategory::DRAGONS, "dragon_dino")));
    ASSERT_TRUE(dino);
    // With at least three special powers defined, showing two of them at power level 2 must come
    // from the level and not from a short list.
    ASSERT_GE(dino->specialPowerDefsByOrder().size(), 3u);
    dino->setPowerLevel(2);
    dino->pets() = {"pet_1"};
    // The four icons are used up exactly: the powerless skin, the first two special powers in
    // their order, then the pet.
    EXPECT_THAT(shown(*dino), ElementsAre("off", dino->specialPowerDefsByOrder()[0]->sku(),
                                          dino->specialPowerDefsByOrder()[1]->sku(), "hp"));
    EXPECT_EQ(icons[1]->mode(), PowerIcon::Mode::SPECIAL_DRAGON);
    EXPECT_EQ(icons[1]->sourceDef(), dino->def());
}

}  // namespace
}  // namespace game
