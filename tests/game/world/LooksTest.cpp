/*
 * Checks which materials a creature wears: skins drawn by chance through MaterialSlots, and the
 * cached copies that InloveMaterialManager makes for creatures in love. The first test hands a
 * renderer to the slots and shows skins many times over; the second compares a copy with its
 * source, then empties the cache.
 */
#include "engine/render/renderers/MeshRenderer.h"
#include "game/core/constants/Materials.h"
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
    // The renderer's own material must be set before this call, since the last Show is expected to
    // bring it back.
    slots.Take(renderers, false);

    const auto skin = std::make_shared<Material>();
    // The draws are random, so the bounds leave room: 30 in a hundred of 400 means about 120, with
    // a spread of roughly 9, and 90 to 150 is more than three spreads either way. Chances of 0 and
    // 100 must be exact.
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

TEST_F(LooksTest, AMaterialInLoveIsAPinkFrozenCopyMadeOnceAndLeavesItsSourceAlone) {
    namespace Materials = GameConstants::Materials;
    const auto source = std::make_shared<Material>();
    source->SetFloat(Materials::Property::FRESNEL_POWER, 3.f);
    const std::shared_ptr<Material> inlove = InloveMaterialManager::GetInloveMaterialFor(source);
    ASSERT_TRUE(inlove);
    ASSERT_NE(inlove, source);
    EXPECT_EQ(InloveMaterialManager::GetInloveMaterialFor(source), inlove);

    EXPECT_TRUE(inlove->IsKeywordEnabled(Materials::Keyword::FREEZE));
    for (const PropertyId& fresnel : {Materials::Property::FRESNEL_COLOR, Materials::Property::FRESNEL_COLOR_2})
        EXPECT_EQ(Color32(inlove->GetColor(fresnel)), Color32(225, 34, 255));
    // The power is set to a fixed value and not scaled from the 3 of the source.
    EXPECT_FLOAT_EQ(inlove->GetFloat(Materials::Property::FRESNEL_POWER), 1.44f);
    EXPECT_EQ(Color32(inlove->GetColor(Materials::Property::GOLD_COLOR)), Color32(179, 250, 254, 64));

    EXPECT_FALSE(source->IsKeywordEnabled(Materials::Keyword::FREEZE));
    EXPECT_FLOAT_EQ(source->GetFloat(Materials::Property::FRESNEL_POWER), 3.f);
    InloveMaterialManager::CleanInloveMaterials();
    // The old copy is still held here, so its address cannot be reused and the comparison does
    // show a new object.
    EXPECT_NE(InloveMaterialManager::GetInloveMaterialFor(source), inlove) << "made anew once the cache is emptied";
}

}  // namespace
}  // namespace game
