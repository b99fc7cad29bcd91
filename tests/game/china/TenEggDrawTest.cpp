/*
 * Checks the ten-pet draw from the roll to the card that displays a result. Roll does the whole
 * grant itself, unlocking pets and turning repeats into souls, while the reward and the pill that
 * follow only show what was drawn. The tests therefore note the pet count and the soul data after
 * a roll and expect showing, collecting or reloading to leave them alone. The soul manager is a
 * shared instance, so the tests that roll reset it first.
 */
#include "engine/resources/Resources.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/pets/PetSoulManager.h"
#include "game/china/features/pets/TenEggDraw.h"
#include "game/content/DefinitionsCategory.h"
#include "game/menus/pets/PetPill.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/roster/PetCollection.h"
#include "game/ui/fx/UIColorFX.h"

namespace game {
namespace {

class TenEggDrawTest : public RewardsFixture {
protected:
    // A pet with no soul record counts as 0, so the checks can ask about pets drawn just once.
    static int Souls(std::string_view sku) {
        const PetSoulData* data = PetSoulManager::instance()->GetPetSoulDataWithSku(sku);
        return data ? data->currentSoul : 0;
    }
};

TEST_F(TenEggDrawTest, TheDrawGrantsAllTenAtOnceWithAnEpicAmongThemAndKeepsThemOverARestart) {
    PetSoulManager::instance()->Reset();
    // Guarantees one pet owned before the draw. The count is taken after this, so pet_0 is part of
    // ownedBefore, and the repeat check below relies on no other drawable pet being owned yet.
    user().petCollection()->UnlockPet("pet_0");
    const int ownedBefore = user().petCollection()->unlockedPetsCount();
    const std::vector<PetDrawResult> results = TenEggDraw::Roll();
    ASSERT_EQ(results.size(), 10u);
    // The pets went straight to the collection; nothing is left queued as a reward to collect.
    EXPECT_TRUE(user().rewardStack().empty());
    EXPECT_EQ(user().cnEggEpic, 0);

    std::map<std::string, int> drawn;
    bool epic = false;
    int repeats = 0;
    for (const PetDrawResult& result : results) {
        ASSERT_FALSE(result.Pet_Sku.empty());
        EXPECT_EQ(result.Pet_Number, TenEggDraw::GetPetNumber(result.Pet_Sku));
        // A repeat is a pet owned before the draw or drawn earlier in it.
        EXPECT_EQ(result.isNew, result.Pet_Sku == "pet_0" || drawn[result.Pet_Sku] > 0) << result.Pet_Sku;
        // isNew is true for a repeat and false for a first copy, so adding it up counts the
        // repeats.
        repeats += result.isNew;
        // Counted after the check above; otherwise a pet's first copy would already look like a
        // repeat.
        ++drawn[result.Pet_Sku];
        const Definition pet = Row(result.Pet_Sku);
        epic |= pet->Get("rarity") == "epic";
        EXPECT_TRUE(user().petCollection()->IsPetUnlocked(result.Pet_Sku)) << result.Pet_Sku;
    }
    EXPECT_TRUE(epic);
    // With 3 repeats among the ten, the collection grows by 7. A pet drawn three times is unlocked
    // once and gains 2 souls, but pet_0, owned beforehand, would gain 3.
    EXPECT_EQ(user().petCollection()->unlockedPetsCount(), ownedBefore + 10 - repeats);
    // Each repeat became one soul of its pet, without waiting for the reveal.
    for (const auto& [sku, count] : drawn) EXPECT_EQ(Souls(sku), count - (sku == "pet_0" ? 0 : 1)) << sku;

    // Comparing the whole serialised text covers every pet's souls at once, not just those drawn.
    const std::string souls = PetSoulManager::instance()->petSoulDataToJson();
    ReloadSave();
    for (const auto& [sku, count] : drawn) EXPECT_TRUE(user().petCollection()->IsPetUnlocked(sku)) << sku;
    EXPECT_EQ(PetSoulManager::instance()->petSoulDataToJson(), souls);
}

TEST_F(TenEggDrawTest, ACelebratedPetIsShownWithoutBeingGrantedAgainAndLeavesTheStackOverARestart) {
    PetSoulManager::instance()->Reset();
    const std::vector<PetDrawResult> results = TenEggDraw::Roll();
    // A first copy has isNew false, hence the negation.
    const auto fresh = std::ranges::find_if(results, [](const PetDrawResult& r) { return !r.isNew; });
    ASSERT_NE(fresh, results.end());
    const Definition pet = Row(fresh->Pet_Sku);
    // Both snapshots are taken after the roll, so any later difference can only come from showing
    // or collecting the pet.
    const int owned = user().petCollection()->unlockedPetsCount();
    const std::string souls = PetSoulManager::instance()->petSoulDataToJson();

    const RewardPtr shown = TenEggDraw::ShownPetReward(pet);
    ASSERT_TRUE(user().PushReward(shown));
    EXPECT_EQ(shown->sku(), fresh->Pet_Sku);
    EXPECT_EQ(shown->rarity(), Metagame::Reward::SkuToRarity(pet->Get("rarity")));
    // Saved while it waits, it does not come back.
    ReloadSave();
    EXPECT_TRUE(user().rewardStack().empty());

    // The reload emptied the stack, so the same reward is pushed again to be collected this time.
    ASSERT_TRUE(user().PushReward(shown));
    shown->Collect();
    EXPECT_TRUE(user().rewardStack().empty());
    EXPECT_EQ(user().petCollection()->unlockedPetsCount(), owned);
    // The pet is already owned, so the count alone could not reveal a second grant; a repeat would
    // show up here, as an extra soul.
    EXPECT_EQ(PetSoulManager::instance()->petSoulDataToJson(), souls);
    EXPECT_EQ(TenEggDraw::ShownPetReward(nullptr), nullptr);
}

TEST_F(TenEggDrawTest, ThePriceShowsItsHalfGemAndChargesTheWholeOnesAndNumbersArePadded) {
    const Shared<DefinitionsManager::Category> eggs =
        DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::EGGS);
    // The category is shared, so the real row is kept and put back at the end. The checks in
    // between are EXPECTs, which do not leave the test on failure, so the row is restored even
    // then.
    const Definition kept = (*eggs)["egg_premium"];
    (*eggs)["egg_premium"] =
        std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "egg_premium"}, {"pricePC", "45"}});
    // 45 × 9.5 = 427.5; the charge drops the half. Below, a row without a price counts as 1,
    // giving 9.5 and a charge of 9.
    EXPECT_DOUBLE_EQ(TenEggDraw::Price(), 427.5);
    EXPECT_EQ(TenEggDraw::Charge(), 427);
    (*eggs)["egg_premium"] = std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "egg_premium"}});
    EXPECT_DOUBLE_EQ(TenEggDraw::Price(), 9.5);
    EXPECT_EQ(TenEggDraw::Charge(), 9);
    (*eggs)["egg_premium"] = kept;

    // Numbers are padded to two digits; longer ones pass through uncut.
    EXPECT_EQ(TenEggDraw::GetPetNumber("pet_7"), "07");
    EXPECT_EQ(TenEggDraw::GetPetNumber("pet_36"), "36");
    EXPECT_EQ(TenEggDraw::GetPetNumber("pet_101"), "101");
}

TEST_F(TenEggDrawTest, AResultsPillShowsItsRarityAloneLeavesAPetNotOwnedUnshadedAndLoadsAPetShownAgainNoMore) {
    SceneObject& card = *Resources::LoadTemplate("UI/Metagame/Pets/PF_PetPillTenEgg")->Instantiate();
    RunFrames(1);
    PetPillTenEgg& pill = *card.GetComponent<PetPillTenEgg>();
    const Ptr<Image> picture = card.Find("PetPreview/picture")->GetComponent<Image>();
    // Collects every active badge of the four, so comparing with a list of one also proves the
    // other three are off.
    const auto shownRarities = [&] {
        std::vector<std::string> shown;
        for (const char* rarity : {"common", "rare", "epic", "baby"})
            if (card.Find(std::string("PetPreview/rarity/") + rarity)->activeSelf()) shown.emplace_back(rarity);
        return shown;
    };
    // Both pets go through the same pill, so the second pass also checks that the first pet's
    // badge is cleared.
    for (const auto& [sku, rarity] : {std::pair{"pet_34", "epic"}, std::pair{"pet_6", "rare"}}) {
        ASSERT_FALSE(user().petCollection()->IsPetUnlocked(sku));
        pill.Init(Row(sku), nullptr);
        EXPECT_EQ(shownRarities(), std::vector<std::string>{rarity}) << sku;
        // A draw shows no dragon, so a pet not owned is neither shaded nor framed as equipped.
        EXPECT_FLOAT_EQ(pill.colorFX()->brightness(), 0.f) << sku;
        EXPECT_FLOAT_EQ(pill.frameColorFX()->brightness(), 0.f) << sku;
        EXPECT_FALSE(pill.equipped());
        ASSERT_TRUE(RunUntil([&] { return picture->enabled() && picture->sprite(); }, 60)) << sku;
        // Checked with no frame in between: the picture arrives over later frames, so a fresh load
        // would leave it disabled at this moment.
        pill.Init(Row(sku), nullptr);
        EXPECT_TRUE(picture->enabled()) << "the same pet again keeps its picture: " << sku;
    }
}

}  // namespace
}  // namespace game
