#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/menus/common/SpecialBackgrounds.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

class SpecialBackgroundsTest : public StartedGameFixture {
protected:
    SpecialBackgroundsTest() {
        WaitForMenu();
        // The roster has no special dragon yet: one is made up for the backdrop to show its look for.
        const auto rule = [](std::string_view category, DefinitionNode::Properties properties) {
            const Definition row = std::make_shared<DefinitionNode>(std::move(properties));
            DefinitionsManager::SharedInstance()->GetDefinitions(category)->insert_or_assign(row->sku(), row);
            return row;
        };
        rule(DefinitionsCategory::SPECIAL_DRAGON_TIERS,
             {{"sku", "made_up_form"}, {"specialDragon", SPECIAL}, {"upgradeLevelToUnlock", "0"}, {"tier", "tier_2"}});
        UsersManager::currentUser()->FindOrAddDragon(
            rule(DefinitionsCategory::DRAGONS, {{"sku", SPECIAL}, {"type", "special"}}));
    }

    static constexpr const char* SPECIAL = "dragon_made_up_special";
};

TEST_F(SpecialBackgroundsTest, ASpecialDragonTintsTheCloudsAndBringsTheMoonUntilTheDragonsAreLeft) {
    SceneObject& root = *MakeTemplate(
                             "{'components': {'SpecialBackgrounds': {'clouds': ['cloud1', 'cloud2'], 'background': "
                             "'sky', 'cloudsColor': '#404040', 'showMoonPosition': [0.2, 0.6, 0, 0], "
                             "'hideMoonPosition': [0.2, -0.4, 0, 0], 'initialFog': 'fog', 'initialSpecialFog': "
                             "'specialFog'}}, 'children': {"
                             "'cloud1': {'components': {'MeshRenderer': {'materials': ['World/Cloud']}}},"
                             "'cloud2': {'components': {'MeshRenderer': {'materials': ['World/Cloud']}}},"
                             "'sky': {'components': {'MeshRenderer': {'materials': ['World/Cloud']}}},"
                             "'fog': {}, 'specialFog': {}}}")
                             .Instantiate();
    SpecialBackgrounds& backdrop = *root.GetComponent<SpecialBackgrounds>();
    const auto tint = [&](std::string_view cloud) {
        return root.Find(cloud)->GetComponent<MeshRenderer>()->material()->GetColor(
            SpecialBackgrounds::CLOUDS_COLOR_PROPERTY);
    };
    const auto moon = [&] {
        return root.Find("sky")->GetComponent<MeshRenderer>()->material()->GetVector(
            SpecialBackgrounds::MOON_OFFSET_PROPERTY);
    };
    const Color initial = tint("cloud1");
    const Color special = *Color::Parse("#404040");

    // Chosen in the dragons, a special dragon fades its look in over the transition.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(std::string(SPECIAL));
    EXPECT_TRUE(backdrop.showingSpecial());
    RunFor(0.1);
    EXPECT_NE(tint("cloud2"), initial);
    EXPECT_NE(tint("cloud2"), special);
    RunFor(0.3);
    EXPECT_EQ(tint("cloud1"), special);
    EXPECT_EQ(tint("cloud2"), special);
    EXPECT_EQ(moon(), (Vec4{0.2f, 0.6f, 0.f, 0.f}));
    // So does the menu's own backdrop, over its clouds.
    const Ptr<SceneObject> menuCloud = Scenes::FindObject("/Stage/Cloud1/Mesh");
    ASSERT_TRUE(menuCloud);
    EXPECT_EQ(menuCloud->GetComponent<MeshRenderer>()->material()->GetColor(SpecialBackgrounds::CLOUDS_COLOR_PROPERTY),
              *Color::Parse("#9A9AB4"));

    // Chosen again, nothing moves: the moon is not sent back to rise once more.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(std::string(SPECIAL));
    RunFrames(1);
    EXPECT_EQ(moon(), (Vec4{0.2f, 0.6f, 0.f, 0.f}));

    // The play screen picks the fog of the dragon that flies, a classic one here, and sets the moon down at once while
    // the clouds keep their tint.
    ASSERT_NE(UsersManager::currentUser()->CurrentDragon, SPECIAL);
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_START>(MenuScreen::DRAGON_SELECTION, MenuScreen::PLAY);
    EXPECT_TRUE(root.Find("fog")->activeSelf());
    EXPECT_FALSE(root.Find("specialFog")->activeSelf());
    EXPECT_EQ(moon(), (Vec4{0.2f, -0.4f, 0.f, 0.f}));
    EXPECT_EQ(tint("cloud1"), special);
    EXPECT_TRUE(backdrop.showingSpecial());

    // Going back to the dragons shows the look of the dragon flown, at once; leaving them for another screen fades
    // the classic look back.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(std::string(SPECIAL));
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_START>(MenuScreen::PLAY, MenuScreen::DRAGON_SELECTION);
    EXPECT_FALSE(backdrop.showingSpecial());
    EXPECT_EQ(tint("cloud1"), initial);
    UsersManager::currentUser()->CurrentDragon = SPECIAL;
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_START>(MenuScreen::PLAY, MenuScreen::DRAGON_SELECTION);
    EXPECT_TRUE(backdrop.showingSpecial());
    EXPECT_EQ(tint("cloud1"), special);
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_START>(MenuScreen::DRAGON_SELECTION,
                                                                        MenuScreen::MISSIONS);
    EXPECT_FALSE(backdrop.showingSpecial());
    RunFor(0.4);
    EXPECT_EQ(tint("cloud1"), initial);
    EXPECT_EQ(moon(), (Vec4{0.2f, -0.4f, 0.f, 0.f}));

    // With a special dragon to fly, the play screen shows the special fog and leaves the moon where it is.
    Messenger::Broadcast<MessengerEvents::MENU_SCREEN_TRANSITION_START>(MenuScreen::MISSIONS, MenuScreen::PLAY);
    EXPECT_FALSE(root.Find("fog")->activeSelf());
    EXPECT_TRUE(root.Find("specialFog")->activeSelf());
    UsersManager::currentUser()->CurrentDragon = "dragon_baby";
}

}  // namespace
}  // namespace game
