#include "engine/text/Text.h"
#include "game/StartedGameFixture.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/menus/info/PowerIcon.h"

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

}  // namespace
}  // namespace game
