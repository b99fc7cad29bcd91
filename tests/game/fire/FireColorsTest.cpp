// The colours of fire: their looks are loaded on demand, and ash is lent to one burning decoration at a time.
#include "engine/render/Material.h"
#include "game/fire/burning/FireColorSetupManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using Variant = FireColorConfig::Variant;
const PropertyId TINT("_Tint");

// Each test starts with a fresh manager, so only red is loaded and no ash has been lent.
class FireColorsTest : public EngineTest {
protected:
    FireColorsTest() { colors = Make<FireColorSetupManager>("colors").get(); }
    Ptr<FireColorSetupManager> colors;
};

TEST_F(FireColorsTest, AColourIsLoadedOnceAndOnlyIceBurnsToAnAshOfItsOwn) {
    EXPECT_TRUE(colors->GetColorConfig(FireColorType::RED, Variant::DEFAULT)) << "red is there from the start";
    EXPECT_TRUE(colors->GetColorConfig(FireColorType::RED, Variant::EXPLOSION));
    // Asking for a colour that isn't loaded gives null and doesn't load it.
    EXPECT_FALSE(colors->GetColorConfig(FireColorType::BLUE, Variant::DEFAULT)) << "blue was never asked for";

    for (const FireColorType color :
         {FireColorType::BLUE, FireColorType::ICE, FireColorType::LAVA, FireColorType::PURPLE})
        colors->LoadColor(color);
    EXPECT_TRUE(colors->GetColorConfig(FireColorType::BLUE, Variant::DEFAULT));
    // Keeps the material so that the one found after the second load can be compared with it by
    // identity, not just by looks.
    const std::shared_ptr<Material> blueBurnt = colors->GetDecorationBurnedMaterial(FireColorType::BLUE);
    colors->LoadColor(FireColorType::BLUE);
    EXPECT_EQ(colors->GetDecorationBurnedMaterial(FireColorType::BLUE), blueBurnt) << "a second load changes nothing";

    // Red's tint is the measure: blue, lava and purple burn to the same ash colour, and ice is the
    // exception.
    const Color red = colors->GetDecorationBurnedMaterial(FireColorType::RED)->GetColor(TINT);
    for (const FireColorType color : {FireColorType::BLUE, FireColorType::LAVA, FireColorType::PURPLE})
        EXPECT_EQ(colors->GetDecorationBurnedMaterial(color)->GetColor(TINT), red);
    EXPECT_NE(colors->GetDecorationBurnedMaterial(FireColorType::ICE)->GetColor(TINT), red);
    // The tints are equal but the materials are separate objects, so a change made to one colour's
    // ash doesn't show on another's.
    EXPECT_NE(colors->GetDecorationBurnedMaterial(FireColorType::BLUE),
              colors->GetDecorationBurnedMaterial(FireColorType::RED))
        << "each colour has a copy of its own";
}

// A material in use is not lent again, so two decorations can burn side by side, each at its own
// pace.
TEST_F(FireColorsTest, TwoDecorationsBurningAtOnceGetAshesOfTheirOwnThatLaterOnesReuseInTurn) {
    const std::shared_ptr<Material> first = colors->GetDecorationBurnMaterial(FireColorType::RED);
    const std::shared_ptr<Material> second = colors->GetDecorationBurnMaterial(FireColorType::RED);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Given back in the opposite order to the lending. Whatever came back first is lent first, so
    // second comes out before first; taking the latest return instead would swap them.
    colors->ReturnDecorationBurnMaterial(FireColorType::RED, second);
    colors->ReturnDecorationBurnMaterial(FireColorType::RED, first);
    EXPECT_EQ(colors->GetDecorationBurnMaterial(FireColorType::RED), second) << "in the order they came back";
    EXPECT_EQ(colors->GetDecorationBurnMaterial(FireColorType::RED), first);
    // Blue was never loaded here, so the request gives null rather than borrowing red's ash.
    EXPECT_FALSE(colors->GetDecorationBurnMaterial(FireColorType::BLUE)) << "a colour not loaded has no ash";
}

}  // namespace
}  // namespace game
