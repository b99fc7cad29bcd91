#include "game/dragon/powerups/DragonPowerUp.h"

#include "game/content/DefinitionsManager.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/ui/UIConstants.h"
#include "game/world/entities/Entity.h"

namespace game {
namespace {

using Properties = DefinitionNode::Properties;

class DragonPowerUpTest : public RewardsFixture {
protected:
    DragonPowerUpTest() {
        AddRows({{{"sku", "coins_skin"}, {"type", "more_coin"}, {"category", "stats"}, {"param1", "20"}},
                 {{"sku", "coins_other"}, {"type", "more_coin"}, {"category", "other"}, {"param1", "20"}},
                 {{"sku", "loop"}, {"type", "combined"}, {"param1", "loop"}, {"param2", "coins_skin"}},
                 {{"sku", "ring_a"}, {"type", "combined"}, {"param1", "ring_b"}, {"param2", "coins_other"}},
                 {{"sku", "ring_b"}, {"type", "combined"}, {"param1", "ring_a"}, {"param2", "coins_skin"}}});
        power = Make<DragonPowerUp>("dragon").get();
    }
    ~DragonPowerUpTest() override {
        DragonPowerUp::AddPetPowerUpPercentage(-DragonPowerUp::petPowerUpPercentage());
        Entity::RemovePowerUps();
    }
    static void AddRows(std::vector<Properties> rows) {
        const Shared<DefinitionsManager::Category> table =
            DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::POWERUPS);
        for (Properties& row : rows) {
            const std::string sku = row.Get("sku");
            (*table)[sku] = std::make_shared<DefinitionNode>(std::move(row));
        }
    }

    Ptr<DragonPowerUp> power;
};

TEST_F(DragonPowerUpTest, PetStatPowersGrowWithThePetPercentageAndPowersAddUp) {
    DragonPowerUp::AddPetPowerUpPercentage(50.f);
    power->SetPowerUp("coins_skin");                    // 20
    power->SetPowerUp("coins_skin", true, "pet_a");     // 20 x 1.5
    power->SetPowerUp("coins_other", true, "pet_b");    // not a stat power: 20
    power->SetPowerUp("no_such_power", true, "pet_c");  // nothing
    EXPECT_FLOAT_EQ(power->entitySCMultiplier(), 70.f);
}

TEST_F(DragonPowerUpTest, ACombinedPowerThatNamesItselfAppliesEachPartOnce) {
    power->SetPowerUp("loop");
    EXPECT_FLOAT_EQ(power->entitySCMultiplier(), 20.f);
    power->SetPowerUp("ring_a");  // ring_a holds ring_b, which holds ring_a again
    EXPECT_FLOAT_EQ(power->entitySCMultiplier(), 60.f);
}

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
