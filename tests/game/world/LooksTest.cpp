#include "engine/render/renderers/MeshRenderer.h"
#include "game/world/views/Looks.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class LooksTest : public EngineTest {};

TEST_F(LooksTest, EachSkinIsWornAsOftenAsItsChanceInAHundredSays) {
    SceneObject& creature = *SceneObject::Create("creature");
    MeshRenderer& renderer = *creature.AddComponent<MeshRenderer>();
    const auto own = std::make_shared<Material>();
    renderer.setSharedMaterial(own);
    MaterialSlots slots;
    Renderer* renderers[] = {&renderer};
    slots.Take(renderers, false);

    const auto skin = std::make_shared<Material>();
    for (const auto& [chance, fewest, most] :
         {std::tuple(0.f, 0, 0), std::tuple(30.f, 90, 150), std::tuple(75.f, 255, 345), std::tuple(100.f, 400, 400)}) {
        const SkinData skins[] = {{.skin = skin, .chance = chance}};
        int worn = 0;
        for (int i = 0; i < 400; ++i) {
            slots.Show(MaterialType::NORMAL, skins);
            worn += renderer.sharedMaterials().front() == skin ? 1 : 0;
        }
        EXPECT_GE(worn, fewest) << "a skin of " << chance << " in a hundred";
        EXPECT_LE(worn, most) << "a skin of " << chance << " in a hundred";
    }
    slots.Show(MaterialType::NORMAL);
    EXPECT_EQ(renderer.sharedMaterials().front(), own) << "without skins it wears its own";
}

}  // namespace
}  // namespace game
