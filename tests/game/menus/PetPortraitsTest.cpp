/*
 * Checks how the portraits of pets are drawn, kept and shared out over the frames. Of gives a
 * portrait or nothing, and Awaited tells whether one may still come; passing true to Of makes the
 * caller a patient one, who may have to ask again in a later frame. PetPortraits keeps its
 * pictures and their count in static state, so the fixture clears it before and after each test.
 * The second fixture differs in its engine options alone, under which nothing is drawn.
 */
#include "engine/base/Time.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/render/Sprite.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/ContentManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/dragon/PortraitPixels.h"
#include "game/menus/pets/PetPortraits.h"
#include "support/EngineTest.h"

namespace game {
namespace {

Definition Pet(std::string_view sku) {
    return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, sku);
}

class PetPortraitsTest : public EngineTest {
protected:
    // The definitions and bundles are loaded first, as a test looks up its pet in the one and its
    // model in the other.
    explicit PetPortraitsTest(EngineOptions options = {.display = EngineOptions::Display::OffScreen})
        : EngineTest(options) {
        ContentManager::InitContent(false);
        LoadShippedBundles();
        PetPortraits::Clear();
    }
    // Runs before the EngineTest base is destroyed, so the portraits are dropped while the engine
    // still stands.
    ~PetPortraitsTest() override { PetPortraits::Clear(); }
};

class UndrawnPetPortraitsTest : public PetPortraitsTest {
protected:
    // Default options in place of the off-screen display, so no picture can be drawn.
    UndrawnPetPortraitsTest() : PetPortraitsTest({}) {}
};

TEST_F(PetPortraitsTest, APetsPortraitIsItsModelDrawnOnceFillingMostOfAClearSquare) {
    const std::shared_ptr<Sprite> portrait = PetPortraits::Of(Pet("pet_1"));
    ASSERT_TRUE(portrait);
    const Texture& picture = *portrait->texture();
    ASSERT_EQ(std::tuple(picture.width(), picture.height()), std::tuple(PetPortraits::SIZE, PetPortraits::SIZE));
    const auto [left, bottom, right, top] = Covered(picture);
    // The edges are the first and last covered pixels, hence the one added: from 10 to 109 the
    // side is 100.
    const int side = std::max(right - left, top - bottom) + 1;
    EXPECT_GT(side, PetPortraits::SIZE * 3 / 4) << "the model fills most of the square";
    EXPECT_LT(side, PetPortraits::SIZE) << "with a margin";
    EXPECT_NEAR((left + right) / 2, PetPortraits::SIZE / 2, PetPortraits::SIZE / 10) << "centred";
    EXPECT_NEAR((bottom + top) / 2, PetPortraits::SIZE / 2, PetPortraits::SIZE / 10) << "centred";
    // Lit in its own colours: the burr is brown and cream, not a shadow.
    const Color32 middle = picture.GetPixel((left + right) / 2, (bottom + top) / 2);
    EXPECT_EQ(middle.a, 255);
    EXPECT_GT(std::max({middle.r, middle.g, middle.b}), 100);

    // The same pointer, not merely an equal picture; the count of one below confirms that nothing
    // was drawn again.
    EXPECT_EQ(PetPortraits::Of(Pet("pet_1")), portrait) << "kept for the session";
    EXPECT_EQ(PetPortraits::drawn(), 1);
    const std::shared_ptr<Sprite> other = PetPortraits::Of(Pet("pet_0"));
    ASSERT_TRUE(other);
    EXPECT_NE(other->texture()->GetPixels(), picture.GetPixels()) << "each pet its own";
}

TEST_F(PetPortraitsTest, PatientCallersAreGivenOneNewPortraitAFrameAndTheOthersWait) {
    ASSERT_TRUE(PetPortraits::Of(Pet("pet_0"), true));
    // Nothing is given, yet the pet stays awaited, which tells the caller that asking again is
    // worthwhile.
    EXPECT_FALSE(PetPortraits::Of(Pet("pet_1"), true)) << "the frame's turn is taken";
    EXPECT_TRUE(PetPortraits::Awaited(Pet("pet_1")));
    EXPECT_TRUE(PetPortraits::Of(Pet("pet_0"), true)) << "one already drawn is given at once";
    EXPECT_TRUE(PetPortraits::Of(Pet("pet_6"))) << "an impatient caller is not kept waiting";
    // A new frame brings a new turn, which pet_1 can now take.
    RunFrames(1);
    EXPECT_TRUE(PetPortraits::Of(Pet("pet_1"), true));
    EXPECT_FALSE(PetPortraits::Awaited(Pet("pet_1")));
}

TEST_F(PetPortraitsTest, AwaitingAPortraitLoadsNoModelAndAModelThatWillNotLoadIsAwaitedNoLonger) {
    const std::string model = Pet("pet_3")->GetAsString("menuPrefab", "");
    // Looks through the registered assets for one whose path ends in the pet's model, without
    // loading anything itself.
    const auto loaded = [&] {
        bool found = false;
        AssetRegistry::Visit([&](const AssetRegistry::Entry& entry) { found |= entry.asset->path().ends_with(model); });
        return found;
    };
    ASSERT_FALSE(loaded());
    EXPECT_TRUE(PetPortraits::Awaited(Pet("pet_3")));
    EXPECT_FALSE(loaded()) << "a screen of pills waiting for their portraits decodes no model in its first frame";

    // Made from pet_3's properties under its own sku, with a model path that leads nowhere, so
    // that the model is what fails.
    auto broken = std::make_shared<DefinitionNode>(Pet("pet_3")->properties());
    broken->SetValue("sku", std::string("pet_broken"));
    broken->SetValue("menuPrefab", std::string("Pets/PF_NoSuchPet"));
    const Definition pet = std::make_shared<DefinitionNode>(broken->properties());
    EXPECT_TRUE(PetPortraits::Awaited(pet)) << "nothing says yet that it will not load";
    // The attempt settles it: the pet was awaited before, is not afterwards, and the failure does
    // not count as a drawn portrait.
    EXPECT_FALSE(PetPortraits::Of(pet, true));
    EXPECT_FALSE(PetPortraits::Awaited(pet));
    EXPECT_EQ(PetPortraits::drawn(), 0);
}

TEST_F(UndrawnPetPortraitsTest, WhileNothingIsDrawnNoPortraitIsMadeOrAwaitedAndTheIconStandsIn) {
    EXPECT_FALSE(PetPortraits::Of(Pet("pet_1")));
    EXPECT_FALSE(PetPortraits::Awaited(Pet("pet_1")));
    // A null definition is accepted and gets no portrait.
    EXPECT_FALSE(PetPortraits::Of(nullptr));
    EXPECT_EQ(PetPortraits::drawn(), 0);
}

}  // namespace
}  // namespace game
