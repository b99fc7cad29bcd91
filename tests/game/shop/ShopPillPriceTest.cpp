// What a pack's pill in the shop shows of its price: the discount, and the crossed-out price it had before it.
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/shop/offers/OfferPack.h"
#include "game/shop/store/StoreManager.h"

namespace game {
namespace {

// Pill writes this sku into each definition it makes, so a store product reported under it belongs
// to those pills.
constexpr std::string_view IAP_SKU = "com.tesvor.gv.offer.wardrobe";

// Builds a pill from a definition written here, so a test is free to choose price, discount and
// currency, and then reads back the labels that a player would see.
class ShopPillPriceTest : public RewardsFixture {
protected:
    ShopPillPriceTest() { WaitForMenu(); }

    struct Shown {
        std::string discount;  // empty when hidden
        std::string price;
        std::string before;  // empty when hidden
    };

    /// The offers' pill, as the shop makes it, for a pack of gems sold for money at that price and discount.
    Ptr<SceneObject> Pill(std::string_view price, std::string_view discount, std::string_view currency = "real") {
        const Definition def =
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{{"sku", "priced_pack"},
                                                                        {"type", "progression"},
                                                                        {"tidName", "TID_OFFER_STARTER"},
                                                                        {"currency", std::string(currency)},
                                                                        {"iapSku", std::string(IAP_SKU)},
                                                                        {"refPrice", std::string(price)},
                                                                        {"discount", std::string(discount)},
                                                                        {"durationMinutes", "4320"},
                                                                        {"item1Type", "pc"},
                                                                        {"item1Amount", "50"}});
        // The definition goes through the validation before the pack is read from it, so the pill
        // shows the discount as both steps leave it.
        OfferPack::ValidateDefinition(def);
        const Shared<OfferPack> pack = OfferPack::CreateFromDefinition(def);
        pack->ChangeState(OfferPack::State::ACTIVE);
        const Ptr<SceneObject> pill = Resources::LoadTemplate("UI/Shop/Pills/PF_ShopPillOffer")
                                          ->Instantiate(&Scenes::FindComponent<Canvas>()->object());
        pill->GetComponent<ShopBasePill>()->InitFromOfferPack(pack);
        RunFrames(2);
        return pill;
    }

    static void SetLanguage(std::string_view sku) {
        // The language changes first and the broadcast follows, so that its listeners already find
        // the new texts.
        LocalizationManager::SharedInstance()->SetLanguage(sku);
        Broadcaster::Broadcast<BroadcastEventType::LANGUAGE_CHANGED>();
    }
    static std::string Read(const SceneObject& pill, std::string_view path) {
        const Ptr<SceneObject> object = pill.Find(path);
        // A label that is absent and one that is hidden both read as empty, so an empty result
        // says something only for a path that gives a text in another case.
        return object && object->activeInHierarchy() ? object->GetComponent<Text>()->text() : std::string();
    }
    static Shown Read(const SceneObject& pill) {
        return {Read(pill, "discount/label"), Read(pill, "price/real/label"), Read(pill, "price/real/before")};
    }
};

TEST_F(ShopPillPriceTest, TheDiscountIsClampedAndThePriceBeforeItKeepsThePricesCents) {
    // The price before is the price divided by what the discount leaves, with its cents then set
    // to the price's own: 9.99 / 0.5 = 19.98 shows as 19.99, 9.99 / 0.01 = 999 as 999.99, and 9.99
    // / 0.99 = 10.09 as 10.99. The discount is held between 1 and 99 per cent, and zero or less
    // hides both labels.
    struct Case {
        std::string_view discount;
        Shown shown;
    };
    // With no product from the store, the symbol looked for is "$", which a price in yuan does not have.
    const Case cases[] = {
        {"0.5", {"-50%", "9.99元", "19.99"}},
        {"1.5", {"-99%", "9.99元", "999.99"}},
        {"0.004", {"-1%", "9.99元", "10.99"}},
        {"-0.2", {"", "9.99元", ""}},
        {"0", {"", "9.99元", ""}},
    };
    for (const Case& c : cases) {
        const Shown shown = Read(*Pill("9.99", c.discount));
        EXPECT_EQ(shown.discount, c.shown.discount) << c.discount;
        EXPECT_EQ(shown.price, c.shown.price) << c.discount;
        EXPECT_EQ(shown.before, c.shown.before) << c.discount;
    }
}

TEST_F(ShopPillPriceTest, ThePriceBeforeIsStruckOutBesideThePriceOnItsButton) {
    // 1299 has no cents, so the price before has none either: 1299 / 0.5 = 2598, shown with a
    // comma for the thousands.
    const Ptr<SceneObject> pill = Pill("1299", "0.5");
    const SceneObject& button = *pill->Find("price/real");
    const SceneObject& before = *button.Find("before");
    const SceneObject& strike = *before.Find("strike");
    ASSERT_EQ(Read(*pill).before, "2,598");
    ASSERT_TRUE(strike.activeInHierarchy());

    // The four boxes are all measured in the button's space; taken each in its own, their edges
    // could not be compared.
    const Rect buttonRect = RectTransform::Of(button)->RectIn(button.transform());
    const Rect beforeRect = RectTransform::Of(before)->RectIn(button.transform());
    const Rect priceRect = RectTransform::Of(*button.Find("label"))->RectIn(button.transform());
    const Rect strikeRect = RectTransform::Of(strike)->RectIn(button.transform());
    EXPECT_GT(beforeRect.width, 0.f);
    EXPECT_LE(beforeRect.xMax(), priceRect.xMin()) << "to the left of the price, not over it";
    EXPECT_GE(beforeRect.xMin(), buttonRect.xMin());
    EXPECT_LE(priceRect.xMax(), buttonRect.xMax());
    EXPECT_NEAR(beforeRect.center().y, priceRect.center().y, 1.f) << "on the price's line";
    EXPECT_EQ(strikeRect.xMin(), beforeRect.xMin()) << "across the whole number";
    EXPECT_EQ(strikeRect.xMax(), beforeRect.xMax());
    EXPECT_NEAR(strikeRect.center().y, beforeRect.center().y, 1.f);

    // With nothing taken off there is no earlier price, so the label is hidden and its strike goes
    // with it.
    const Ptr<SceneObject> plain = Pill("1299", "0");
    EXPECT_FALSE(plain->Find("price/real/before")->activeInHierarchy());
}

TEST_F(ShopPillPriceTest, APriceInGemsHasItsPriceBeforeStruckOutToo) {
    // 60 / 0.4 = 150. The price in gems has its own labels on another path, so both the number and
    // the strike are checked there too.
    const Ptr<SceneObject> pill = Pill("60", "0.6", "pc");
    EXPECT_EQ(Read(*pill, "price/hc/price/before"), "150");
    EXPECT_TRUE(pill->Find("price/hc/price/before/strike")->activeInHierarchy());
    EXPECT_EQ(Read(*Pill("60", "0", "pc"), "price/hc/price/before"), "");
}

TEST_F(ShopPillPriceTest, AStoreProductGivesThePriceAndTheSymbolOfThePriceBefore) {
    // The product comes with an empty price text, so the pill has to build one from the localised
    // price and the symbol: 24.5, and not the 30 of the row. The price before follows from the
    // same number: 24.5 / 0.5 = 49, which with the price's own half becomes 49.5.
    StoreManager::SharedInstance()->onNativeEventStore(fmt::format(
        R"({{"EVENT_NAME": "StoreGetProducts", "EVENT_PARAMS": {{"products": [{{"sku": "{}", "localisedPriceStr": "",
            "currencySymbol": "元", "currencyCode": "CNY", "price": 30, "localisedPrice": 24.5}}]}}}})",
        IAP_SKU));
    const Shown shown = Read(*Pill("30", "0.5"));
    EXPECT_EQ(shown.price, "24.5元");
    EXPECT_EQ(shown.before, "49.5元");
}

TEST_F(ShopPillPriceTest, APillAwayWhileTheLanguageChangesComesBackInTheNewOne) {
    const Ptr<SceneObject> pill = Pill("6", "0.5");
    // Remembered so that it can be set back at the end, as the language belongs to a shared
    // manager and not to this pill.
    const std::string language = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU();
    // The pill is inactive while the language changes, so it has to bring its texts up to date
    // when it is shown again.
    pill->SetActive(false);
    SetLanguage("lang_english");
    pill->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Read(*pill, "price/real/label"), "6" + LocalizationManager::SharedInstance()->Localize("TID_YUAN"));
    // The unit's text begins with its own non-breaking space, so the pill adds none between the
    // number and the word.
    EXPECT_EQ(LocalizationManager::SharedInstance()->Localize("TID_YUAN"), "\u00A0yuan");
    EXPECT_EQ(Read(*pill, "name"), LocalizationManager::SharedInstance()->Localize("TID_OFFER_STARTER"));
    SetLanguage(language);
}

// The formatting is a static function, so these cases need neither the menu nor a pill.
TEST(ShopPillPreviousPrice, TheSymbolGoesWhereThePriceTextHasIt) {
    struct Case {
        std::string_view priceText;
        std::string_view symbol;
        float previous;
        std::string_view expected;
    };
    // The symbol goes before or after the number as it does in the price's text, and a space
    // between the two is kept. A match ignores case but writes the symbol as given, so yuan in the
    // text becomes YUAN in the result. When the text doesn't hold the symbol, the number stands
    // alone, as in the last two cases.
    const Case cases[] = {
        {"$9.99", "$", 19.99f, "$19.99"}, {"$ 9.99", "$", 19.99f, "$ 19.99"},     {"9.99 €", "€", 19.99f, "19.99 €"},
        {"9.99€", "€", 19.99f, "19.99€"}, {"9.99 yuan", "YUAN", 20.f, "20 YUAN"},  // case aside
        {"9.99元", "$", 19.99f, "19.99"}, {"kr 9,99", "$", 1234.5f, "1,234.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopBasePill::FormatPreviousPrice(c.priceText, c.previous, c.symbol), c.expected) << c.priceText;
}

}  // namespace
}  // namespace game
