#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/info/PowerTooltips.h"

namespace game {
namespace {

class PowerIconTest : public StartedGameFixture {
protected:
    PowerIconTest() { WaitForMenu(); }

    static Definition Get(std::string_view category, std::string_view sku) {
        return DefinitionsManager::SharedInstance()->GetDefinition(std::string(category), std::string(sku));
    }
};

TEST_F(PowerIconTest, APetsPowerShowsItsValuesInItsShortDescription) {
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
    EXPECT_NE(shown.find("10"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("%U"), std::string::npos) << shown;
}

TEST_F(PowerIconTest, ATapOnAPowerTellsItInFullWithThePowerOfTheIconTappedLast) {
    // On the menu's canvas, as the reward screens hold it.
    SceneObject& row = *MakeTemplate("{'rect': {'size': 800}}")
                            .Instantiate(InstanceManager::menuSceneController()->GetUICanvasGO().get());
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
    first->InitFromDefinition(Get(DefinitionsCategory::POWERUPS, "speed"), Get(DefinitionsCategory::PETS, "pet_1"),
                              false, false, PowerIcon::Mode::PET);
    first->trigger()->OpenTooltip();
    RunFor(0.5);
    EXPECT_EQ(first->trigger()->tooltip().get(), tooltip.get());
    EXPECT_EQ(tooltip->powerIcon()->powerDef(), Get(DefinitionsCategory::POWERUPS, "speed"));
}

}  // namespace
}  // namespace game
