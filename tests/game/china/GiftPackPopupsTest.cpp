/*
 * Checks what the gift pack popups show against what the packs give. Expected values come partly
 * from fixed tables and partly from the game's rules, read by the same ChinaGrants and ShopGrants
 * helpers that describe a pack's goods. The gift popups take their pack from the gift manager's
 * saved positions, so those are set before a popup is loaded. The dragon packs are visited page by
 * page, and then in popups that must first be told their product. Several checks read a popup that
 * is loaded but never opened, so those parts must be filled in by loading alone.
 */
#include "engine/render/Sprite.h"
#include "engine/text/Text.h"
#include "engine/ui/graphics/Image.h"
#include "game/china/features/offers/KPXGiftPackageManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/live/LiveFixture.h"
#include "game/menus/china/ChinaGrants.h"
#include "game/menus/china/PopupCNOffer.h"
#include "game/meta/roster/IDragonData.h"
#include "game/shop/ShopGrants.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

using GiftPackPopups = LiveFixture;

// A path that is not found gives "(none)", so the comparison fails with a readable value. An
// object that is found must carry a Text.
std::string TextAt(const Ptr<PopupController>& popup, std::string_view path) {
    const Ptr<SceneObject> object = popup->object().Find(path);
    return object ? object->GetComponent<Text>()->text() : "(none)";
}

/// The skin that the dragon of a pack wears once it is given: the one the pack puts on it, or else its own.
Definition SkinGiven(std::string_view sku) {
    const Ptr<DefinitionsManager> rules = DefinitionsManager::SharedInstance();
    // The first good of kind "equip" decides. A pack without one falls through to the default
    // disguise of its dragon.
    for (const ShopGrants::Good& good : ShopGrants::Read(rules->GetDefinition(DefinitionsCategory::SHOP_PACKS, sku)))
        if (good.kind == "equip") return rules->GetDefinition(DefinitionsCategory::DISGUISES, good.sku);
    return IDragonData::GetDefaultDisguise(ChinaGrants::DragonOf(sku));
}

// Looks at the object's own switch and not at its parents', so a parent that is off does not
// change the answer. A missing object counts as not shown.
bool ShownAt(const Ptr<PopupController>& popup, std::string_view path) {
    const Ptr<SceneObject> object = popup->object().Find(path);
    return object && object->activeSelf();
}

TEST_F(GiftPackPopups, ARewardsListNamesEachCurrencyDragonAndPetInTheRowsOrderAndLeavesOutWhatItCannotShow) {
    using Rewards = std::vector<std::pair<std::string, int>>;
    // Whole lists are compared, so order and amounts count, and so does an entry too many. Dragons
    // and pets stand under their own sku with a count of 1. An unknown product gives an empty
    // list, just like one that has nothing to show.
    const std::pair<std::string_view, Rewards> cases[] = {
        {"com.pellmark.gorvland.campaign2promo5", {{"gem", 200}, {"coin", 80000}}},
        {"com.pellmark.gorvland.campaign1promo25", {{"coin", 50000}, {"goldfragment", 100}}},
        {"com.pellmark.gorvland.shop_dino_dragon", {{"dragon_dino", 1}, {"coin", 180000}}},
        {"com.pellmark.gorvland.shop_dark_dragon", {{"dragon_dark", 1}}},
        {"com.pellmark.gorvland.seasonalpack2", {{"gem", 500}, {"pet_69", 1}}},
        // A preference, a card, the map and a hall are no rewards to show.
        {"com.pellmark.gorvland.c_other", {{"pet_60", 1}, {"coin", 66666}}},
        {"com.tesvor.gv.cardmonthly", {{"gem", 300}}},
        {"com.tesvor.gv.bpzhulong", {}},
        {"no.such.product", {}},
    };
    for (const auto& [sku, rewards] : cases) EXPECT_EQ(ChinaGrants::RewardsOf(sku), rewards) << sku;
}

TEST_F(GiftPackPopups, ThePetGiftPopupShowsTheCurrentPackAndItsSoulsFromTheThirdOn) {
    const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
    struct Case {
        int position;
        bool souls;
        const char* souls_count;
        const char* price;
    };
    // Positions count from 0, so 1 is the second pack, the last without souls, and 2 is the third,
    // the first with them. Position 5 shows that they stay.
    for (const Case& c : {Case{1, false, "x1", "6"}, Case{2, true, "x3", "12"}, Case{5, true, "x8", "30"}}) {
        SCOPED_TRACE(c.position);
        // Sets the position the way saved data would. It has to come before LoadPopup, since the
        // popup is read as soon as it is loaded.
        gifts->ProcessGiftPackageSavedData(
            Json::Object({{"meetUpGiftIndex", 1}, {"petGiftIndex", c.position}}).ToString());
        const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCNOffer::PATHFireFish);
        EXPECT_EQ(ShownAt(popup, "window/left/souls"), c.souls);
        EXPECT_EQ(ShownAt(popup, "window/right/rewards/pet/soul"), c.souls);
        // The count is filled in even where the souls are hidden, as the "x1" of the first case
        // shows.
        EXPECT_EQ(TextAt(popup, "window/left/souls/count"), c.souls_count);
        EXPECT_EQ(TextAt(popup, "window/right/rewards/pet/count"), c.souls_count);
        // Only the start is compared, because the label goes on after the number.
        EXPECT_TRUE(TextAt(popup, "window/right/buy/label").starts_with(c.price));
        // The title is read only after two frames, while the parts above are already right on
        // loading.
        RunFrames(2);
        EXPECT_EQ(TextAt(popup, "window/title/label"),
                  LocalizationManager::SharedInstance()->Localize(gifts->GetCurrentPetGift()->title));
        // Removed before the next pass, which loads the same popup for another position.
        popup->object().Destroy();
        RunFrames(2);
    }
}

TEST_F(GiftPackPopups, TheNewcomersPopupSellsTheCurrentMeetUpGiftAndClearsTheOthers) {
    const Ptr<KPXGiftPackageManager> gifts = KPXGiftPackageManager::instance();
    gifts->ProcessGiftPackageSavedData(Json::Object({{"meetUpGiftIndex", 3}, {"petGiftIndex", 1}}).ToString());
    // Opened first so that there is another popup for the newcomers' one to clear away.
    const Ptr<PopupController> other = PopupManager::LoadPopup(PopupCNOffer::PATHFireFish);
    other->Open();
    RunFrames(5);
    // In English, whose name for coins after a count differs from its singular.
    const std::string language = LocalizationManager::SharedInstance()->GetCurrentLanguageSKU();
    // Set before the popup is loaded, so that its texts are made in English. The manager is
    // shared, so the former language is put back at the end.
    LocalizationManager::SharedInstance()->SetLanguage("lang_english");
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupCNOffer::PATHNEWBIE);
    popup->Open();
    RunFrames(30);
    // Two popups were opened and one is left: the newcomers' popup has closed the other.
    EXPECT_EQ(PopupManager::openPopupsCount(), 1);
    EXPECT_TRUE(popup->isOpen());
    EXPECT_TRUE(TextAt(popup, "window/body/buy/label").find("30") != std::string::npos);
    // Both amounts name their currency alike, as every amount of the China features does, a big one with its thousands
    // apart.
    EXPECT_EQ(TextAt(popup, "window/body/rewards/gems/amount"), "600 gems");
    EXPECT_EQ(TextAt(popup, "window/body/rewards/coins/amount"), "60,000 coins");
    EXPECT_EQ(TextAt(popup, "window/body/was/price"), "120");
    // The saved index counts from 0 and the titles from 1, so index 3 goes with the fourth title.
    EXPECT_EQ(TextAt(popup, "window/title/label"), LocalizationManager::SharedInstance()->Localize("TID_CN_MEETUP_4"));
    LocalizationManager::SharedInstance()->SetLanguage(language);
}

TEST_F(GiftPackPopups, EachDragonPackPicturesTheDragonItGivesInTheSkinItWillWear) {
    // A missing icon, image or sprite gives "(none)" instead of a crash, and so fails the
    // comparison with the skin's icon.
    const auto pictureOf = [](const SceneObject& offer) {
        const Ptr<SceneObject> icon = offer.Find("picture/icon");
        const Ptr<Image> image = icon ? icon->GetComponent<Image>() : nullptr;
        return image && image->sprite() ? image->sprite()->name() : std::string("(none)");
    };
    // A failed ASSERT leaves only this lambda and not the test, so the packs after it are still
    // checked.
    const auto expectPictured = [&pictureOf](const SceneObject& offer, std::string_view sku) {
        SCOPED_TRACE(sku);
        const std::string dragon = ChinaGrants::DragonOf(sku);
        ASSERT_FALSE(dragon.empty());
        const Definition skin = SkinGiven(sku);
        // The shadow dragon is lent by the China server, and this edition's rules hold neither it nor its skins.
        if (dragon == "dragon_dark") {
            EXPECT_FALSE(skin);
            return;
        }
        ASSERT_TRUE(skin);
        // Checked before the picture, so that a skin of some other dragon cannot make the icons
        // agree by accident.
        EXPECT_EQ(skin->Get("dragonSku"), dragon);
        EXPECT_EQ(pictureOf(offer), skin->Get("icon"));
    };

    // Every page of the dragon packs, with the product that the page sells.
    const Ptr<PopupController> packs = PopupManager::LoadPopup(PopupPacks::PATH);
    ASSERT_TRUE(packs);
    PopupPacks& pages = *packs->GetComponent<PopupPacks>();
    int checked = 0;
    for (int page = 0; page <= static_cast<int>(PopupPacks::PacksName::HEDGEHOGDRAGON); ++page) {
        // The page is switched and read without a frame between, so the switch has to take effect
        // at once.
        pages.ShowSelectedPage(static_cast<PopupPacks::PacksName>(page));
        const Ptr<SceneObject> shown = packs->object().Find(fmt::format("window/body/pages/page_{}", page));
        ASSERT_TRUE(shown) << page;
        const Ptr<PopupCNOffer> offer = shown->GetComponent<PopupCNOffer>();
        ASSERT_TRUE(offer && !offer->sku().empty()) << page;
        expectPictured(*shown, offer->sku());
        ++checked;
    }
    // Pages 0 to HEDGEHOGDRAGON make 7, which puts that enumerator at 6. A page added behind it
    // needs a new end for the loop as well as a new count.
    EXPECT_EQ(checked, 7);
    packs->object().Destroy();

    // The packs in popups of their own, with the products that their openers sell in them.
    for (const auto& [path, sku] : {std::pair{PopupCNOffer::PATHJ, "com.pellmark.gorvland.shop_offer_jawfrey"},
                                    std::pair{PopupCNOffer::PATHF, "com.tesvor.gv.pack.lieyan"}}) {
        const Ptr<PopupController> popup = PopupManager::LoadPopup(path);
        ASSERT_TRUE(popup) << path;
        // Unlike the pages above, which know their product, these popups are given it by whoever
        // opens them, so Init comes before the picture is read.
        popup->GetComponent<PopupCNOffer>()->Init(sku);
        expectPictured(*popup->object().Find("window/body/offer"), sku);
        popup->object().Destroy();
    }
    RunFrames(2);
}

}  // namespace
}  // namespace game
