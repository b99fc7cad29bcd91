#include "engine/resources/Resources.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/menus/shop/OfferItemSlot.h"
#include "game/menus/shop/ShopController.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/shop/offers/OfferPackItem.h"

namespace game {
namespace {

class OfferPreviewTest : public RewardsFixture {
protected:
    OfferPreviewTest() { WaitForMenu(); }

    static Shared<OfferPackItem> Item(std::string type, std::string sku) {
        auto item = std::make_shared<OfferPackItem>();
        item->InitFromDefinition(
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{
                {"sku", "preview_pack"}, {"item1Type", std::move(type)}, {"item1Sku", std::move(sku)}}),
            1, EEconomyGroup::SHOP_OFFER_PACK);
        return item;
    }
    Ptr<IOfferItemPreview> Preview(std::string_view type, std::string_view sku) {
        const Ptr<SceneObject> source = ShopSettings::GetTemplate(type, OfferItemPreviewLook::_3D);
        EXPECT_TRUE(source) << type;
        if (!source) return nullptr;
        const Ptr<IOfferItemPreview> preview = source->Instantiate()->GetComponent<IOfferItemPreview>();
        preview->InitFromItem(Item(std::string(type), std::string(sku)), OfferItemSlotType::POPUP_BIG);
        return preview;
    }
};

TEST_F(OfferPreviewTest, EachKindHasAModelThatItsMenuLoaderBrings) {
    const Ptr<IOfferItemPreview> pet = Preview("pet", "pet_0");
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->type(), OfferItemPreviewLook::_3D);
    const Ptr<MenuPetLoader> petLoader = pet->object().GetComponentInChildren<MenuPetLoader>();
    ASSERT_TRUE(petLoader);
    EXPECT_TRUE(RunUntil([&] { return petLoader->petInstance() != nullptr; }, 300));
    EXPECT_EQ(petLoader->petSku(), "pet_0");

    const Ptr<IOfferItemPreview> dragon = Preview("dragon", "dragon_baby");
    ASSERT_TRUE(dragon);
    EXPECT_EQ(dragon->type(), OfferItemPreviewLook::_3D);
    const Ptr<MenuDragonLoader> dragonLoader = dragon->object().GetComponentInChildren<MenuDragonLoader>();
    ASSERT_TRUE(dragonLoader);
    EXPECT_TRUE(RunUntil([&] { return dragonLoader->dragonInstance() != nullptr; }, 300));
    EXPECT_EQ(dragonLoader->dragonSku(), "dragon_baby");
    EXPECT_FALSE(dragonLoader->disguiseSku().empty());

    const Ptr<IOfferItemPreview> egg = Preview("egg", "egg_standard");
    ASSERT_TRUE(egg);
    const Ptr<MenuEggLoader> eggLoader = egg->object().GetComponentInChildren<MenuEggLoader>();
    ASSERT_TRUE(eggLoader);
    EXPECT_TRUE(RunUntil([&] { return eggLoader->eggView() != nullptr; }, 300));
    EXPECT_EQ(eggLoader->eggSku(), "egg_standard");
    EXPECT_TRUE(egg->GetLocalizedDescriptionText(OfferItemSlotType::POPUP_BIG));

    // Gems keep their picture in both looks.
    EXPECT_EQ(ShopSettings::GetTemplate("hc", OfferItemPreviewLook::_3D)->GetComponent<IOfferItemPreview>()->type(),
              OfferItemPreviewLook::_2D);
}

}  // namespace
}  // namespace game
