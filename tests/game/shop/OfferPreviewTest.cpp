/*
 * Checks how shop offer items look and read, from a lone preview up to a whole pill. The fixture
 * builds one-item offers in memory and either feeds them to a preview made from the template in
 * the shop settings, or to a slot inside a real popup or pill template. Models load over several
 * frames, so the tests run frames until a loader reports its instance before they inspect it.
 * Expected texts are mostly derived from the same definitions and localization the previews use,
 * so they hold when content is retuned.
 */
#include "engine/particles/ParticleEmitter.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/menus/info/PowerIcon.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/menus/shop/OfferItemSlot.h"
#include "game/menus/shop/ShopController.h"
#include "game/menus/shop/ShopPills.h"
#include "game/meta/rewards/RewardsFixture.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/shop/offers/OfferPackItem.h"
#include "game/ui/popups/DisableOnPopup.h"
#include "game/ui/widgets/DragControl.h"

namespace game {
namespace {

class OfferPreviewTest : public RewardsFixture {
protected:
    // Each test begins only after this wait, so the bodies can use definitions, settings and
    // templates straight away.
    OfferPreviewTest() { WaitForMenu(); }

    // Builds an offer item without touching the game's content: a throwaway definition carries
    // only the first item's type and sku, and the index 1 is passed along with those item1 keys.
    // Both strings are taken by value so they can be moved into the property map.
    static Shared<OfferPackItem> Item(std::string type, std::string sku) {
        auto item = std::make_shared<OfferPackItem>();
        item->InitFromDefinition(
            std::make_shared<DefinitionNode>(DefinitionNode::Properties{
                {"sku", "preview_pack"}, {"item1Type", std::move(type)}, {"item1Sku", std::move(sku)}}),
            1, EEconomyGroup::SHOP_OFFER_PACK);
        return item;
    }
    // Returns null after recording a failure when the settings have no template for the type. A
    // fatal ASSERT needs a function returning void, so the check here is an EXPECT plus an early
    // return, and callers assert on the result before using it.
    Ptr<IOfferItemPreview> Preview(std::string_view type, std::string_view sku) {
        const Ptr<SceneObject> source = ShopSettings::GetTemplate(type, OfferItemPreviewLook::_3D);
        EXPECT_TRUE(source) << type;
        if (!source) return nullptr;
        const Ptr<IOfferItemPreview> preview = source->Instantiate()->GetComponent<IOfferItemPreview>();
        // The preview is always initialised for the big popup slot. Tests of other slots pass the
        // slot type again with each text query, so one preview can answer for several.
        preview->InitFromItem(Item(std::string(type), std::string(sku)), OfferItemSlotType::POPUP_BIG);
        return preview;
    }
};

// Walks pet, dragon and egg through the same steps: make the preview, find the menu loader among
// its children, wait for the model, then confirm the loader was given the sku of the offer.
TEST_F(OfferPreviewTest, EachKindHasAModelThatItsMenuLoaderBrings) {
    const Ptr<IOfferItemPreview> pet = Preview("pet", "pet_0");
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->type(), OfferItemPreviewLook::_3D);
    const Ptr<MenuPetLoader> petLoader = pet->object().GetComponentInChildren<MenuPetLoader>();
    ASSERT_TRUE(petLoader);
    // The model is not expected right after initialisation, so the loader is polled. The limit of
    // 300 makes a model that never arrives fail here.
    EXPECT_TRUE(RunUntil([&] { return petLoader->petInstance() != nullptr; }, 300));
    EXPECT_EQ(petLoader->petSku(), "pet_0");

    const Ptr<IOfferItemPreview> dragon = Preview("dragon", "dragon_baby");
    ASSERT_TRUE(dragon);
    EXPECT_EQ(dragon->type(), OfferItemPreviewLook::_3D);
    const Ptr<MenuDragonLoader> dragonLoader = dragon->object().GetComponentInChildren<MenuDragonLoader>();
    ASSERT_TRUE(dragonLoader);
    EXPECT_TRUE(RunUntil([&] { return dragonLoader->dragonInstance() != nullptr; }, 300));
    EXPECT_EQ(dragonLoader->dragonSku(), "dragon_baby");
    // The offer names only a dragon, yet the loader must end up with some skin to show; which one
    // is left open.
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

TEST_F(OfferPreviewTest, TextsFollowTheSlotKindRarityAndOdds) {
    using enum OfferItemSlotType;
    // Two pets that differ in rarity, so the same slot types can be compared between a plain and a
    // decorated text.
    const Ptr<IOfferItemPreview> common = Preview("pet", "pet_0");
    const Ptr<IOfferItemPreview> rare = Preview("pet", "pet_6");
    ASSERT_TRUE(common && rare);
    // A common pet names its rarity plainly; a rarer one with its sprite and colour, inside the popup's sentence.
    const Definition commonDef =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::RARITIES, "common");
    ASSERT_TRUE(commonDef);
    EXPECT_EQ(common->GetLocalizedSecondaryText(PILL_BIG), commonDef->GetLocalized("tidName"));
    // A missing text becomes an empty string, so the searches below fail with a readable message
    // instead of the test reading an empty optional.
    const std::string rarePill = rare->GetLocalizedSecondaryText(PILL_BIG).value_or("");
    EXPECT_NE(rarePill.find("<sprite name=\"icon_rarity_rare\">"), std::string::npos) << rarePill;
    EXPECT_NE(rarePill.find("<color=#"), std::string::npos) << rarePill;
    // The popup sentence must embed exactly the pill's text, sprite and colour tags included, so
    // the pill result is reused as the parameter.
    EXPECT_EQ(rare->GetLocalizedSecondaryText(POPUP_BIG),
              LocalizationManager::SharedInstance()->Localize("TID_PET_WITH_RARITY", {rarePill}));
    // Whether a main text exists depends on the slot type alone here: the same pet has none in a
    // small pill and one in a mini popup.
    EXPECT_FALSE(rare->GetLocalizedMainText(PILL_SMALL));
    EXPECT_TRUE(rare->GetLocalizedMainText(POPUP_MINI));

    // An egg lists each rarity that may or may not come out, with its chance; one certain to come out is not listed.
    for (const char* sku : {"egg_standard", "egg_premium", "egg_epic"}) {
        const Ptr<IOfferItemPreview> egg = Preview("egg", sku);
        ASSERT_TRUE(egg);
        const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::EGGS, sku);
        int uncertain = 0;
        // Each comparison adds 0 or 1. Chances of 0.8, 0.2 and 0 would give 2, while a single
        // chance of 1 gives 0, since both bounds are strict.
        for (const float p : EggManager::ComputeProbabilities(def)) uncertain += p > 0.f && p < 1.f;
        const std::string text = egg->GetLocalizedDescriptionText(POPUP_BIG).value_or("");
        // One line break is there whatever the odds, plus one for each listed rarity: with two
        // uncertain rarities the text must hold three breaks.
        EXPECT_EQ(std::ranges::count(text, '\n'), 1 + uncertain) << sku << ": " << text;
        int chances = 0;
        // Counts the tag that places a chance in its column. Searching again from one past the
        // last hit keeps the loop from finding the same tag forever.
        for (size_t at = text.find("<pos=80%>"); at != std::string::npos; at = text.find("<pos=80%>", at + 1))
            ++chances;
        EXPECT_EQ(chances, uncertain) << sku;
        EXPECT_FALSE(egg->GetLocalizedMainText(POPUP_SMALL).value_or("").empty()) << sku;
    }
    // An egg sku with no definition still yields a preview, whose description falls back to the
    // general word for eggs.
    const Ptr<IOfferItemPreview> unknown = Preview("egg", "egg_nobody_lays");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->GetLocalizedDescriptionText(POPUP_BIG),
              LocalizationManager::SharedInstance()->Localize("TID_EGG_PLURAL"));
}

// Compares the same dragon in two places, a popup slot and a pill slot, then puts a skin in a
// second popup for the power icon, which the dragon must not show.
TEST_F(OfferPreviewTest, ABigPopupSlotTurnsItsModelShowsTheTierAndThePower) {
    // A big slot of the offer popup, and a pill's slot told to show models too.
    const auto slotFor = [&](std::string_view path, std::string_view slotPath, std::string type, std::string sku) {
        const Ptr<SceneObject> root = Resources::LoadTemplate(path)->Instantiate();
        const Ptr<SceneObject> slot = root->Find(slotPath);
        // The policy is set before the item, so it is already in force when the slot picks its
        // preview. Without it the pill could not be relied on to show a model to compare.
        slot->GetComponent<OfferItemSlot>()->setPreviewType(OfferItemPreviewPolicy::ALWAYS_3D);
        slot->GetComponent<OfferItemSlot>()->InitFromItem(Item(std::move(type), std::move(sku)));
        // The preview is moved under its container a frame after initialisation, so the slot is
        // handed back only once that has happened.
        RunFrames(2);
        return slot;
    };
    constexpr std::string_view POPUP = "UI/Popups/Economy/PF_PopupShopOfferPack";
    constexpr std::string_view BIG = "window/body/pill/slot/one/a";
    const Ptr<SceneObject> big = slotFor(POPUP, BIG, "dragon", "dragon_baby");
    const Ptr<SceneObject> pill = slotFor("UI/Shop/Pills/PF_ShopPillRotational", "large", "dragon", "dragon_baby");
    // The slot types come from the templates, not from this test. Everything below relies on them,
    // so a changed template stops the test here.
    ASSERT_EQ(big->GetComponent<OfferItemSlot>()->slotType(), OfferItemSlotType::POPUP_BIG);
    ASSERT_EQ(pill->GetComponent<OfferItemSlot>()->slotType(), OfferItemSlotType::PILL_BIG);
    ASSERT_TRUE(big->Find("preview") && big->Find("tier") && big->Find("power") && pill->Find("tier"));
    const Ptr<IOfferItemPreview> bigPreview = big->GetComponent<OfferItemSlot>()->preview();
    const Ptr<IOfferItemPreview> pillPreview = pill->GetComponent<OfferItemSlot>()->preview();
    ASSERT_TRUE(bigPreview && pillPreview);
    ASSERT_TRUE(bigPreview->GetComponent<DragControl>() && pillPreview->GetComponent<DragControl>());
    // Both previews carry the drag component; the slot type decides whether it is enabled, so only
    // the popup's model can be turned.
    EXPECT_TRUE(bigPreview->GetComponent<DragControl>()->enabled());
    EXPECT_FALSE(pillPreview->GetComponent<DragControl>()->enabled());
    // The preview went under the slot's container one frame later.
    EXPECT_EQ(bigPreview->transform().parent(), &big->Find("preview")->transform());

    // The offer settings show a dragon's tier in popups, and not in pills.
    EXPECT_TRUE(big->Find("tier")->activeSelf());
    // Exactly one child shows that the tier icon was really created, and not created twice.
    EXPECT_EQ(big->Find("tier")->children().size(), 1u);
    EXPECT_FALSE(pill->Find("tier")->activeSelf());

    // A skin's power in a big popup; none for a dragon.
    EXPECT_FALSE(big->Find("power")->activeSelf());
    const Ptr<SceneObject> skin = slotFor(POPUP, BIG, "skin", "dragon_baby_1");
    const Ptr<PowerIcon> power = skin->Find("power")->GetComponent<PowerIcon>();
    EXPECT_TRUE(skin->Find("power")->activeSelf());
    EXPECT_TRUE(power->powerDef());
}

TEST_F(OfferPreviewTest, ADragonStandsWhereItsSetupSaysAndLoadedParticlesWaitForPopups) {
    const Ptr<IOfferItemPreview> dragon = Preview("dragon", "dragon_baby");
    ASSERT_TRUE(dragon);
    const Ptr<MenuDragonLoader> loader = dragon->object().GetComponentInChildren<MenuDragonLoader>();
    ASSERT_TRUE(RunUntil([&] { return loader->dragonInstance() != nullptr; }, 300));
    // These values belong to the setup of this one dragon and must be changed along with it. The
    // small tolerance allows for float rounding.
    EXPECT_NEAR(loader->transform().localScale().x, 1.2f, 1e-4f);
    EXPECT_NEAR(loader->transform().localPosition().y, 0.3f, 1e-4f);
    // A dragon with no setup of its own stands at the loader's origin, at its own size.
    loader->LoadDragon("dragon_crocodile", "", false, "");
    // The sku is tested together with the instance, because an instance alone might still be the
    // first dragon's.
    ASSERT_TRUE(RunUntil([&] { return loader->dragonSku() == "dragon_crocodile" && loader->dragonInstance(); }, 300));
    EXPECT_NEAR(loader->transform().localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(loader->transform().localPosition().y, 0.f, 1e-4f);
    // Each particle system of the loaded model is guarded against popups opened over it, and starts a few frames late.
    // No dragon's menu model has one yet, so this one is given a system before the loader says it is in.
    SceneObject& sparks =
        *MakeTemplate("{'components': {'ParticleEmitter': {}}}").Instantiate(&loader->dragonInstance()->object());
    // Raising the event by hand runs the loaded handling again, this time with the added particle
    // system in the hierarchy.
    loader->onDragonLoaded.Invoke(loader.get());
    EXPECT_FALSE(sparks.activeSelf());
    RunFrames(6);
    EXPECT_TRUE(sparks.activeSelf());
    const auto emitters = loader->dragonInstance()->object().GetComponentsInChildren<ParticleEmitter>();
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(emitters.empty());
    for (const ParticleEmitter* emitter : emitters) {
        const Ptr<DisableOnPopup> guard = emitter->object().GetComponent<DisableOnPopup>();
        ASSERT_TRUE(guard) << emitter->object().Path();
        // No popup is open in this test, so the guard must not be counting one.
        EXPECT_EQ(guard->refPopupCount(), 0);
    }
}

TEST_F(OfferPreviewTest, ARotationalPillShowsItsLargeSlotOnlyWhenTall) {
    // Each case starts on one side of the threshold and then crosses it. 660 selects the normal
    // slot and growing to 780 selects the large one; 800 selects the large slot and shrinking to
    // 600 brings the normal one back. Both directions are needed to show that the choice is not
    // made just once.
    for (const auto& [height, large] : {std::pair{660.f, false}, std::pair{800.f, true}}) {
        const Ptr<SceneObject> pill = Resources::LoadTemplate("UI/Shop/Pills/PF_ShopPillRotational")->Instantiate();
        pill->GetComponent<RectTransform>()->setSizeDelta({900, height});
        RunFrames(2);
        // The pill holds no pack, so the chosen slot hides itself too; the other is switched off by the selector.
        const Ptr<ShopMonoRewardPill> mono = pill->GetComponent<ShopMonoRewardPill>();
        const auto chosen = [&](bool tall) {
            return pill->Find(tall ? "large" : "slot")->GetComponent<OfferItemSlot>();
        };
        EXPECT_EQ(mono->offerItemSlot().get(), chosen(large).get()) << height;
        EXPECT_FALSE(pill->Find(large ? "slot" : "large")->activeSelf()) << height;
        // Growing or shrinking past the threshold swaps the slots in the next frame. (A pill with no pack hides.)
        pill->SetActive(true);
        pill->GetComponent<RectTransform>()->setSizeDelta({900, large ? 600.f : 780.f});
        RunFrames(2);
        EXPECT_EQ(mono->offerItemSlot().get(), chosen(!large).get()) << height;
        // After the swap the slot chosen at first is the one switched off, the mirror of the check
        // before the resize.
        EXPECT_FALSE(pill->Find(large ? "large" : "slot")->activeSelf()) << height;
    }
}

}  // namespace
}  // namespace game
