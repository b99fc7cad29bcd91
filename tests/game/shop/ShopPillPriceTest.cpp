// What a pack's pill in the shop shows of its price: the discount, and the crossed-out price it had before it.
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/currency/CurrencyCounters.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/shop/offers/OfferPack.h"

namespace game {
namespace {

class ShopPillPriceTest : public RewardsFixture {
protected:
    ShopPillPriceTest() { WaitForMenu(); }

    struct Shown {
        std::string discount;  // empty when hidden
        std::string price;
        std::string before;  // empty when hidden
    };

    /// An offer's pill for a pack of gems sold for money at that price and discount, with a label for the price
    /// before the discount on its button.
    Shown Pill(std::string_view price, std::string_view discount) {
        const Definition def =
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "priced_pack"},
                                                                        {"type", "progression"},
                                                                        {"currency", "real"},
                                                                        {"iapSku", "com.tesvor.gv.offer.wardrobe"},
                                                                        {"refPrice", std::string(price)},
                                                                        {"discount", std::string(discount)},
                                                                        {"durationMinutes", "4320"},
                                                                        {"item1Type", "pc"},
                                                                        {"item1Amount", "50"}});
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        pack->ChangeState(OfferPack::State::ACTIVE);
        const Ptr<SceneObject> pill = Resources::LoadTemplate("UI/Shop/Pills/PF_ShopPillOffer")->Instantiate();
        SceneObject& button = *pill->Find("price/real");
        const Ptr<Text> beforeText = RectTransform::Create("before", &button).object().AddComponent<Text>();
        Component& currencyButton = *button.GetComponent<CurrencyButton>();
        *static_cast<Ref<Text>*>(
            currencyButton.objectClass().FindField("previousAmountText")->In(&currencyButton).address) = beforeText;
        pill->GetComponent<ShopBasePill>()->InitFromOfferPack(pack);
        RunFrames(2);
        const auto text = [&](std::string_view path) {
            const Ptr<SceneObject> object = pill->Find(path);
            return object && object->activeInHierarchy() ? object->GetComponent<Text>()->text() : std::string();
        };
        return {text("discount/label"), text("price/real/label"), text("price/real/before")};
    }
};

TEST_F(ShopPillPriceTest, TheDiscountIsClampedAndThePriceBeforeItKeepsThePricesCents) {
    struct Case {
        std::string_view discount;
        Shown shown;
    };
    const Case cases[] = {
        {"0.5", {"-50%", "9.99元", "19.99元"}},
        {"1.5", {"-99%", "9.99元", "999.99元"}},
        {"0.004", {"-1%", "9.99元", "10.99元"}},
        {"-0.2", {"", "9.99元", ""}},
        {"0", {"", "9.99元", ""}},
    };
    for (const Case& c : cases) {
        const Shown shown = Pill("9.99", c.discount);
        EXPECT_EQ(shown.discount, c.shown.discount) << c.discount;
        EXPECT_EQ(shown.price, c.shown.price) << c.discount;
        EXPECT_EQ(shown.before, c.shown.before) << c.discount;
    }
}

}  // namespace
}  // namespace game
