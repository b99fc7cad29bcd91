/*
 * Checks how a dragon's powers add up, are taken back, and are described and coloured. The fixture
 * writes its own power rows into the shared definitions table, and each play test applies powers
 * by sku to one component and reads the running multipliers. Part of the state is static: the pet
 * percentage and the totals on Entity belong to no single dragon, so they have to be cleared after
 * a test. The pet soul tests also set up the PetSoulManager, whose levels feed both the power
 * applied and the text shown.
 */
#include "game/dragon/powerups/DragonPowerUp.h"

#include "game/china/features/pets/PetSoulManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/ui/UIConstants.h"
#include "game/world/entities/Entity.h"

namespace game {
namespace {

using Properties = DefinitionNode::Properties;
using testing::HasSubstr;

// Gives each test one dragon power component and a set of small rows, among them combined powers
// that refer back to themselves.
class DragonPowerUpTest : public RewardsFixture {
protected:
    DragonPowerUpTest() {
        // A combined row keeps the skus of its parts in param1 and param2, while a plain row keeps
        // its figure in param1. The category sets coins_skin apart from coins_other, which
        // otherwise carry the same type and figure.
        AddRows({{{"sku", "coins_skin"}, {"type", "more_coin"}, {"category", "stats"}, {"param1", "20"}},
                 {{"sku", "coins_other"}, {"type", "more_coin"}, {"category", "other"}, {"param1", "20"}},
                 {{"sku", "loop"}, {"type", "combined"}, {"param1", "loop"}, {"param2", "coins_skin"}},
                 {{"sku", "ring_a"}, {"type", "combined"}, {"param1", "ring_b"}, {"param2", "coins_other"}},
                 {{"sku", "ring_b"}, {"type", "combined"}, {"param1", "ring_a"}, {"param2", "coins_skin"}},
                 {{"sku", "coins_more"}, {"type", "more_coin"}, {"category", "other"}, {"param1", "35"}},
                 {{"sku", "pair"},
                  {"type", "combined"},
                  {"param1", "coins_skin"},
                  {"param2", "coins_more"},
                  {"tidDesc", "TID_MOD_GATCHA_PET_DESC"}}});
        power = Make<DragonPowerUp>("dragon").get();
    }
    // The pet percentage can only be added to here, so adding its own negative brings it back to
    // zero: after a test that added 50, this adds -50. Without both resets the next test would
    // start from the leftovers of this one.
    ~DragonPowerUpTest() override {
        DragonPowerUp::AddPetPowerUpPercentage(-DragonPowerUp::petPowerUpPercentage());
        Entity::RemovePowerUps();
    }
    // Puts the rows into the live POWERUPS table under their sku. A row whose sku is already there
    // replaces the old one.
    static void AddRows(std::vector<Properties> rows) {
        const Shared<DefinitionsManager::Category> table =
            DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::POWERUPS);
        for (Properties& row : rows) {
            // The sku is copied out first, because the row itself is then moved into its node and
            // can't be read afterwards.
            const std::string sku = row.Get("sku");
            (*table)[sku] = std::make_shared<DefinitionNode>(std::move(row));
        }
    }

    Ptr<DragonPowerUp> power;
};

// The four calls add 20, 30, 20 and 0, which makes 70. Only coins_skin, of the category "stats",
// grows with the pet percentage; an unknown sku adds nothing and does no harm to the sum.
TEST_F(DragonPowerUpTest, PetStatPowersGrowWithThePetPercentageAndPowersAddUp) {
    DragonPowerUp::AddPetPowerUpPercentage(50.f);
    power->SetPowerUp("coins_skin");                    // 20
    power->SetPowerUp("coins_skin", true, "pet_a");     // 20 x 1.5
    power->SetPowerUp("coins_other", true, "pet_b");    // not a stat power: 20
    power->SetPowerUp("no_such_power", true, "pet_c");  // nothing
    EXPECT_FLOAT_EQ(power->entitySCMultiplier(), 70.f);
}

// "loop" lists itself and coins_skin, so it ends after a single 20. "ring_a" goes into ring_b,
// skips the ring_a found there, takes 20 from coins_skin and then 20 from its own coins_other: 40
// on top of the first 20 gives 60.
TEST_F(DragonPowerUpTest, ACombinedPowerThatNamesItselfAppliesEachPartOnce) {
    power->SetPowerUp("loop");
    EXPECT_FLOAT_EQ(power->entitySCMultiplier(), 20.f);
    power->SetPowerUp("ring_a");  // ring_a holds ring_b, which holds ring_a again
    EXPECT_FLOAT_EQ(power->entitySCMultiplier(), 60.f);
}

TEST_F(DragonPowerUpTest, AResetTakesEveryPowerBackFromTheDragonAndTheCreaturesAndItsEndTakesBackNothingMore) {
    AddRows({{{"sku", "score_up"}, {"type", "score_increase"}, {"param1", "15"}},
             {{"sku", "xp_up"}, {"type", "more_xp"}, {"param1", "25"}}});
    power->SetPowerUp("coins_skin");
    power->SetPowerUp("score_up");
    power->SetPowerUp("xp_up");
    // Reads the multipliers afresh on each call. The arrays are compared exactly, with no
    // tolerance, which works because whole numbers this small have exact float values.
    const auto totals = [&] {
        return std::array{power->entitySCMultiplier(), power->entityScoreMultiplier(), power->entityXPMultiplier()};
    };
    const auto creatures = [] { return std::array{Entity::scPowerUp(), Entity::scorePowerUp(), Entity::xpPowerUp()}; };
    EXPECT_EQ(totals(), (std::array{20.f, 15.f, 25.f}));
    EXPECT_EQ(creatures(), (std::array{20.f, 15.f, 25.f}));

    // A dragon of no skin and no pets has nothing to apply again.
    power->ResetPowerUps();
    EXPECT_EQ(totals(), (std::array{0.f, 0.f, 0.f}));
    EXPECT_EQ(creatures(), (std::array{0.f, 0.f, 0.f}));
    EXPECT_FALSE(power->enabled());
    power->SetPowerUp("coins_skin");
    // Only the power set since the reset counts; the score and experience figures from before it
    // don't come back.
    EXPECT_EQ(totals(), (std::array{20.f, 0.f, 0.f}));

    // Its end takes back what it gave, and no more.
    power->object().DestroyNow();
    // The creatures held 20, 0 and 0 by now. Taking back the powers already removed by the reset a
    // second time would leave -15 and -25 in the last two places.
    EXPECT_EQ(creatures(), (std::array{0.f, 0.f, 0.f}));
}

// The "pair" row has no figure of its own, only two skus, so 20 and 35 must come from the param1
// of each part. The expected text goes through the same localization key, so the test doesn't
// depend on its wording.
TEST_F(DragonPowerUpTest, ACombinedPowersDescriptionTellsTheFigureOfEachPart) {
    EXPECT_EQ(DragonPowerUp::GetDescription("pair", false, false),
              LocalizationManager::SharedInstance()->Localize("TID_MOD_GATCHA_PET_DESC", {"20", "35"}));
}

TEST_F(DragonPowerUpTest, APetSoulsLevelReplacesThePowersParameterInPlayAndInItsDescription) {
    // The soul of a coin pet at rank 1, sub-level 2 raises its 10 % by 50 %; the next step, rank 2, by 60 %.
    PetSoulManager::instance()->InitConfig();
    const Shared<DefinitionsManager::Category> pets =
        DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::PETS);
    (*pets)["pet_0"] = std::make_shared<DefinitionNode>(Properties{{"sku", "pet_0"}, {"powerup", "coins"}});
    // A reference to the manager's own record, so the rank and sub-level written here are what the
    // power and the descriptions read below.
    PetSoulData& soul = *PetSoulManager::instance()->GetPetSoulDataWithSku("pet_0");
    soul.currentRank = 1;
    soul.subLevel = 2;

    DragonPowerUp::AddPetPowerUpPercentage(50.f);
    power->SetPowerUp("coins", true, "pet_0");  // the soul's 15, which the pet percentage leaves alone
    // The soul gives 10 x 1.5 = 15. Had the pet percentage been applied as well, the result would
    // be 22.5.
    EXPECT_FLOAT_EQ(power->entitySCMultiplier(), 15.f);
    power->SetPowerUp("coins", true, "pet_without_soul");  // 10 x 1.5
    EXPECT_FLOAT_EQ(power->entitySCMultiplier(), 30.f);

    const Definition coins =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, "coins");
    EXPECT_THAT(DragonPowerUp::GetDescription(coins, false, true, "pet_0"), HasSubstr("+15%"));
    EXPECT_THAT(DragonPowerUp::GetNextSkillDescription(coins, false, true, "pet_0"), HasSubstr("+16%"));
    // The same figure as for pet_0 but by another way: with no soul behind it, the row's 10 grows
    // by the pet percentage of 50.
    EXPECT_THAT(DragonPowerUp::GetDescription(coins, false, true, "pet_without_soul"), HasSubstr("+15%"));
}

// Walks each listed soul from its first level to its last and compares every step with the one
// after it, both as numbers and as description texts.
TEST_F(DragonPowerUpTest, EveryLevelUpOfAShippedPetSoulShowsAGainInItsWholeNumber) {
    PetSoulManager::instance()->InitConfig();
    int souls = 0;
    for (const char* sku : {"pet_0", "pet_1", "pet_2", "pet_3", "pet_4", "pet_6", "pet_7", "pet_25", "pet_34"}) {
        PetSoulData& soul = *PetSoulManager::instance()->GetPetSoulDataWithSku(sku);
        // A soul without a configuration is passed over here, but the count at the end then falls
        // short of nine and fails the test.
        if (!soul.HasConfig()) continue;
        ++souls;
        const Definition pet = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, sku);
        // Hides the fixture's member of the same name; inside the loop this is the definition of
        // the pet's power.
        const Definition power =
            DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, pet->Get("powerup"));
        ASSERT_TRUE(power) << sku;
        soul.currentRank = soul.subLevel = 0;
        while (!soul.IsMaxLevel()) {
            SCOPED_TRACE(fmt::format("{} at {}.{}", sku, soul.currentRank, soul.subLevel));
            const std::array<float, 2> now = soul.GetSkillBuffParams(soul.currentRank, soul.subLevel);
            // A next sub-level of 0 means that the rank is full, so the parameters to compare with
            // are those of the next rank at sub-level 0. Otherwise the rank stays and just the
            // sub-level moves on.
            const int sub = soul.GetNextSubLevel();
            const std::array<float, 2> next =
                soul.GetSkillBuffParams(sub == 0 ? soul.GetNextRank() : soul.currentRank, sub);
            // A step from 10.2 to 10.8 is a gain, yet both are cut to 10 and the player would see
            // no change.
            EXPECT_GT(std::trunc(next[0]), std::trunc(now[0])) << "the popup shows whole numbers";
            EXPECT_NE(DragonPowerUp::GetNextSkillDescription(power, false, true, sku),
                      DragonPowerUp::GetDescription(power, false, true, sku));
            // The soul moves on only after the descriptions have been compared, since they read
            // its current level. These two assignments are also what brings the loop to its end.
            soul.subLevel = sub;
            if (sub == 0) ++soul.currentRank;
        }
    }
    // Nine skus are listed, so each of them must have had a configuration.
    EXPECT_GE(souls, 9);
}

// GetColor takes either a definition or the name of a type, and the two can differ: the "loop" row
// gets the special colour, while the bare type "combined" gets black. An unknown type falls back
// to the default colour and a null definition to white.
TEST_F(DragonPowerUpTest, ColoursFollowThePowerGroups) {
    const auto row = [](std::string_view sku) {
        return DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::POWERUPS, sku);
    };
    EXPECT_EQ(DragonPowerUp::GetColor(row("coins_skin")), UIConstants::PET_CATEGORY_SCORE());
    EXPECT_EQ(DragonPowerUp::GetColor(row("loop")), UIConstants::PET_CATEGORY_SPECIAL());
    EXPECT_EQ(DragonPowerUp::GetColor("combined"), Color::black);
    EXPECT_EQ(DragonPowerUp::GetColor("no_such_type"), UIConstants::PET_CATEGORY_DEFAULT());
    EXPECT_EQ(DragonPowerUp::GetColor(Definition()), Color::white);
    EXPECT_EQ(UIConstants::GetPowerColor("coins_skin"), UIConstants::PET_CATEGORY_SCORE());
}

}  // namespace
}  // namespace game
