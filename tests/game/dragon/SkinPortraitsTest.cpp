/*
 * Checks the portraits drawn from dragon models: their framing, their reuse, how callers share
 * frames, and what comes back when nothing can be drawn. SkinPortraits holds its portraits and its
 * count of drawings in static state, so the fixture clears it before and after each test, and the
 * expected counts start from zero. Most tests render off screen; a derived fixture repeats the
 * same setup without that display to reach the fallback to the icon.
 */
#include "game/dragon/portraits/SkinPortraits.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/dragon/PortraitPixels.h"
#include "game/dragon/portraits/ModelPortrait.h"
#include "support/EngineTest.h"

namespace game {
namespace {

Definition Skin(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DISGUISES, sku);
}

class SkinPortraitsTest : public EngineTest {
protected:
    explicit SkinPortraitsTest(EngineOptions options = {.display = EngineOptions::Display::OffScreen})
        : EngineTest(options) {
        ContentManager::InitContent(false);
        LoadShippedBundles();
        SkinPortraits::Clear();
    }
    ~SkinPortraitsTest() override { SkinPortraits::Clear(); }
};

class UndrawnSkinPortraitsTest : public SkinPortraitsTest {
protected:
    // The empty braces override the base's default argument, so the display is whatever
    // EngineOptions itself defaults to, not OffScreen.
    UndrawnSkinPortraitsTest() : SkinPortraitsTest({}) {}
};

TEST_F(SkinPortraitsTest, ASkinsPortraitIsItsDragonWearingItDrawnOnceFillingMostOfAClearSquare) {
    constexpr int SIZE = ModelPortrait::SIZE;
    for (const char* sku : {"dragon_classic_0", "dragon_helicopter_0"}) {
        SCOPED_TRACE(sku);
        const std::shared_ptr<Sprite> portrait = SkinPortraits::Of(Skin(sku));
        ASSERT_TRUE(portrait);
        const Texture& picture = *portrait->texture();
        ASSERT_EQ(std::tuple(picture.width(), picture.height()), std::tuple(SIZE, SIZE));
        const auto [left, bottom, right, top] = Covered(picture);
        // Covered gives inclusive edges, hence the + 1: columns 10 to 19 are 10 pixels wide. An
        // empty picture gives -1 for all four edges and so a side of 1, which fails the first
        // check below.
        const int side = std::max(right - left, top - bottom) + 1;
        EXPECT_GT(side, SIZE * 3 / 4) << "the dragon fills most of the square";
        EXPECT_LT(side, SIZE) << "with a margin";
        EXPECT_NEAR((left + right) / 2, SIZE / 2, SIZE / 10) << "centred";
        EXPECT_NEAR((bottom + top) / 2, SIZE / 2, SIZE / 10) << "centred";
        // Compares the pointers, so a second drawing with identical pixels would still fail.
        EXPECT_EQ(SkinPortraits::Of(Skin(sku)), portrait) << "kept for the session";
    }
    // Four calls to Of for two skins: the repeated ones must not add to the count.
    EXPECT_EQ(SkinPortraits::drawn(), 2);
    // Two skins of one dragon: the same model, dressed apart.
    const std::shared_ptr<Sprite> plain = SkinPortraits::Of(Skin("dragon_baby_0"));
    const std::shared_ptr<Sprite> dressed = SkinPortraits::Of(Skin("dragon_baby_1"));
    ASSERT_TRUE(plain && dressed);
    EXPECT_NE(plain->texture()->GetPixels(), dressed->texture()->GetPixels()) << "each skin its own";
    EXPECT_EQ(SkinPortraits::OfDragon("dragon_baby"), plain) << "a dragon's picture is its default skin's";
}

TEST_F(SkinPortraitsTest, AModelThatDrawsNothingHasNoPortrait) {
    const auto draw = [&](const std::string& json) { return ModelPortrait::Draw(*MakeTemplate(json).Instantiate()); };
    EXPECT_FALSE(draw("{}")) << "no renderer";
    // The control case: it shows that drawing works here, so the empty results around it come from
    // their models.
    EXPECT_TRUE(draw("{'children': {'body': {'components': {'MeshRenderer': {'shape': 'Cube'}}}}}"));
    EXPECT_FALSE(draw("{'children': {'body': {'components': {'MeshRenderer': {'shape': 'Cube', 'enabled': false}}}}}"))
        << "one turned off";
    EXPECT_FALSE(draw("{'components': {'MeshRenderer': {}}}")) << "one with no mesh, and so no size";
    // The cube was drawn through ModelPortrait directly, which leaves this count alone.
    EXPECT_EQ(SkinPortraits::drawn(), 0);
}

TEST_F(SkinPortraitsTest, PatientCallersAreGivenOneNewPortraitAFrameAndTheOthersWait) {
    ASSERT_TRUE(SkinPortraits::Of(Skin("dragon_baby_0"), true));
    EXPECT_FALSE(SkinPortraits::Of(Skin("dragon_baby_1"), true)) << "the frame's turn is taken";
    // The refused request above is what leaves this skin awaited, until a later call draws it.
    EXPECT_TRUE(SkinPortraits::Awaited(Skin("dragon_baby_1")));
    EXPECT_TRUE(SkinPortraits::Of(Skin("dragon_baby_0"), true)) << "one already drawn is given at once";
    // Without a new frame the turn stays taken and the next request would be refused too.
    RunFrames(1);
    EXPECT_TRUE(SkinPortraits::Of(Skin("dragon_baby_1"), true));
    EXPECT_FALSE(SkinPortraits::Awaited(Skin("dragon_baby_1")));
}

TEST_F(UndrawnSkinPortraitsTest, WhileNothingIsDrawnNoPortraitIsMadeOrAwaitedAndTheIconStandsIn) {
    EXPECT_FALSE(SkinPortraits::Of(Skin("dragon_baby_0")));
    EXPECT_FALSE(SkinPortraits::Awaited(Skin("dragon_baby_0")));
    EXPECT_TRUE(SkinPortraits::OrIcon(Skin("dragon_baby_0"))) << "the icon";
    EXPECT_FALSE(SkinPortraits::Of(nullptr));
    EXPECT_EQ(SkinPortraits::drawn(), 0);
}

}  // namespace
}  // namespace game
