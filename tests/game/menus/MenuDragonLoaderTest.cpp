/*
 * Drives the loaders that put dragons, pets, eggs and trophies under a scene object in the menu.
 * The fixture makes one dragon loader and counts its loaded events; the cases compare that count
 * with the model shown, the sku kept and the number of children. Together they cover repeated,
 * failed, superseded and multi-frame loads, as well as disguises, fire and pet scale. Frames are
 * run before children are counted wherever a replaced or unloaded model needs time to go. Cases
 * that alter a shared definition write the old value back at the end.
 */
#include "engine/render/Renderer.h"
#include "game/StartedGameFixture.h"
#include "game/content/DefinitionsManager.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/live/leagues/GVLeagueData.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/DragonManager.h"

namespace game {
namespace {

/// Loaders on bare objects in the started menu, as screens and popups place them.
class MenuDragonLoaderTest : public StartedGameFixture {
protected:
    MenuDragonLoaderTest() {
        WaitForMenu();
        m_loader = Make<MenuDragonLoader>("loader").get();
        // The event may fire for a model that is already shown, so the count follows
        // announcements, not models made.
        m_loader->onDragonLoaded.Add([this](MenuDragonLoader*) { ++m_loaded; });
    }

    int Children() const { return static_cast<int>(m_loader->object().children().size()); }

    MenuDragonLoader* m_loader = nullptr;
    int m_loaded = 0;
};

TEST_F(MenuDragonLoaderTest, TheSameDragonTwiceMakesOneModelAndSaysSoAgain) {
    m_loader->LoadDragon("dragon_baby");
    ASSERT_TRUE(m_loader->dragonInstance());
    const MenuDragonPreview* first = m_loader->dragonInstance().get();
    EXPECT_EQ(first->sku(), "dragon_baby");
    m_loader->LoadDragon("dragon_baby");
    // The same pointer proves the model was kept, while the count of 2 shows that the second
    // request was still announced.
    EXPECT_EQ(m_loader->dragonInstance().get(), first);
    EXPECT_EQ(Children(), 1);
    EXPECT_EQ(m_loaded, 2);
    // Reload only loads when nothing is shown.
    m_loader->Reload(false);
    EXPECT_EQ(m_loader->dragonInstance().get(), first);
}

TEST_F(MenuDragonLoaderTest, EnabledAgainALoaderReloadsByItsModeOnlyWhenToldToAndNeverAManualOne) {
    // Switches the loader off and on, then returns the sku it holds, so each mode can be tested
    // the same way.
    const auto reenabled = [this] {
        m_loader->setEnabled(false);
        m_loader->setEnabled(true);
        return m_loader->dragonSku();
    };
    // If the user's current dragon were the crocodile, a reload by mode could not be told from a
    // kept model.
    ASSERT_NE(DragonManager::CurrentDragon()->sku(), "dragon_crocodile");
    m_loader->LoadDragon("dragon_crocodile");
    ASSERT_EQ(m_loaded, 1);
    EXPECT_EQ(reenabled(), "dragon_crocodile") << "a manual loader keeps its model and only starts its animation again";
    EXPECT_EQ(m_loaded, 1);
    m_loader->Setup(MenuDragonLoader::Mode::CURRENT_DRAGON, m_loader->anim(), false);
    // The mode alone must not cause a reload: with this flag off the crocodile stays, although the
    // mode now asks for the current dragon.
    m_loader->setRefreshOnEnable(false);
    EXPECT_EQ(reenabled(), "dragon_crocodile");
    EXPECT_EQ(m_loaded, 1);
    m_loader->setRefreshOnEnable(true);
    EXPECT_EQ(reenabled(), DragonManager::CurrentDragon()->sku());
    // One more than before: the refresh is the first load since the crocodile's.
    EXPECT_EQ(m_loaded, 2);
}

TEST_F(MenuDragonLoaderTest, AnUnknownSkuOrAMissingModelEmptiesTheLoaderAndKeepsTheSku) {
    m_loader->LoadDragon("dragon_baby");
    // A child the loader did not make, to show that a failed load clears everything under it and
    // not just its own model.
    SceneObject::Create("stray")->transform().SetParent(&m_loader->transform());
    m_loader->LoadDragon("dragon_nonesuch");
    RunFrames(1);
    EXPECT_FALSE(m_loader->dragonInstance());
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(m_loader->dragonSku(), "dragon_nonesuch");
    // Still the 1 from dragon_baby; the failed load was not announced.
    EXPECT_EQ(m_loaded, 1);
    // A known dragon whose model is not on the device is not said to be loaded either.
    const Definition crocodile =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, "dragon_crocodile");
    const std::string model = crocodile->Get("menuPrefab");
    // The sku stays valid while the model's name leads nowhere, which separates a missing model
    // from an unknown dragon.
    crocodile->SetValue("menuPrefab", "PF_Nonesuch");
    m_loader->LoadDragon("dragon_crocodile");
    RunFrames(1);
    EXPECT_FALSE(m_loader->dragonInstance());
    EXPECT_EQ(m_loader->dragonSku(), "dragon_crocodile");
    EXPECT_EQ(m_loaded, 1);
    crocodile->SetValue("menuPrefab", model);
}

TEST_F(MenuDragonLoaderTest, ALoadOverSeveralFramesEndsInOneModelUnlessSuperseded) {
    m_loader->setLoadAsync(true);
    int completed = 0;
    m_loader->OnCompleteLoad.Add([&](MenuDragonLoader*) { ++completed; });
    m_loader->LoadDragon("dragon_crocodile");
    // The load is pending as soon as LoadDragon returns, and there is no instance until frames
    // have run.
    EXPECT_TRUE(m_loader->isLoading());
    EXPECT_FALSE(m_loader->dragonInstance());
    // Asked again while pending: nothing is said until the load ends.
    m_loader->LoadDragon("dragon_crocodile");
    EXPECT_EQ(m_loaded, 0);
    RunFrames(5);
    ASSERT_TRUE(m_loader->dragonInstance());
    // Two requests for the same sku end in one load, so each event fires once.
    EXPECT_EQ(m_loaded, 1);
    EXPECT_EQ(completed, 1);

    m_loader->LoadDragon("dragon_baby");
    // Unloading straight after the request must cancel it; otherwise the model would turn up
    // during the five frames that follow.
    m_loader->UnloadDragon();
    RunFrames(5);
    EXPECT_FALSE(m_loader->dragonInstance());
    EXPECT_EQ(Children(), 0);
}

TEST_F(MenuDragonLoaderTest, ASilhouetteComesOffWhenTheDragonIsRevealed) {
    // Set before the load, so that the model comes up already wearing the shadow disguise.
    m_loader->setUseShadowMaterial(true);
    m_loader->LoadDragon("dragon_reptile");
    ASSERT_TRUE(m_loader->dragonInstance());
    const Ptr<DragonEquip> equip = m_loader->dragonInstance()->equip();
    ASSERT_TRUE(equip);
    EXPECT_EQ(equip->dragonDisguiseSku(), DragonEquip::SHADOW_DISGUISE);
    // A silhouette is the dark material, or, where the lock effect runs, the model's own tagged for it.
    auto dark = [&] {
        // One entry per renderer tagged DragonBody; other parts are passed over. It is called anew
        // for each check because a disguise changes the materials.
        std::vector<bool> found;
        for (Renderer* renderer : m_loader->dragonInstance()->GetComponentsInChildren<Renderer>(true)) {
            if (renderer->object().tag() != "DragonBody") continue;
            const Material& material = *renderer->sharedMaterial();
            found.push_back(material.Tag("Lock") == "On" || material.GetColor("_Tint").r < 0.2f);
        }
        return found;
    };
    ASSERT_FALSE(dark().empty());
    EXPECT_TRUE(dark().front());
    // An empty sku takes the disguise off.
    equip->EquipDisguise({});
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(dark().empty());
    for (const bool silhouette : dark()) EXPECT_FALSE(silhouette);
}

TEST_F(MenuDragonLoaderTest, AFireSkuStartsTheModelBreathing) {
    // The last argument is the fire's sku; giving it is enough to put the fire on the model and
    // start the breath clip.
    m_loader->LoadDragon("dragon_baby", {}, true, "fire_default");
    ASSERT_TRUE(m_loader->dragonInstance());
    EXPECT_EQ(m_loader->dragonInstance()->currentAnim(), MenuDragonPreview::Anim::FIRE_BREATH);
    EXPECT_TRUE(m_loader->dragonInstance()->hasFire());
}

TEST_F(MenuDragonLoaderTest, APetBesideAMenuDragonTakesItsMenuPetScaleOverTheDragonsSmallestSize) {
    const Definition dragon =
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, "dragon_crocodile");
    const float menuScale = dragon->GetAsFloat("petScaleMenu");
    const std::string smallest = dragon->Get("scaleMin");
    // With a smallest size of 1 the division would change nothing and the check could not tell
    // whether it was done.
    ASSERT_NE(dragon->GetAsFloat("scaleMin"), 1.f);
    // A dragon of no size at all, as no rule should give, leaves the pet at its menu scale.
    for (const auto& [scaleMin, scale] :
         {std::pair(smallest, menuScale / dragon->GetAsFloat("scaleMin")), {std::string("0"), menuScale}}) {
        // The pet's expected scale is petScaleMenu / scaleMin: 0.6 over 0.5, for instance, would
        // give 1.2. The second round sets 0, where no division is possible, and expects
        // petScaleMenu itself.
        dragon->SetValue("scaleMin", scaleMin);
        m_loader->LoadDragon("dragon_crocodile");
        ASSERT_TRUE(m_loader->dragonInstance());
        DragonEquip& equip = *m_loader->dragonInstance()->equip();
        equip.EquipPet("pet_0", 0);
        const AttachPoint& point = *equip.GetAttachPoint(EquipablePoint::Pet_1);
        ASSERT_EQ(point.object().children().size(), 1u);
        const SceneObject& pet = *point.object().children().front();
        EXPECT_FLOAT_EQ(pet.transform().localScale().x, scale) << scaleMin;
        EXPECT_FLOAT_EQ(pet.transform().localScale().z, scale) << scaleMin;
        // Asking for a dragon already shown keeps its model, so without the unload the second
        // round would still have the first round's model and pet.
        m_loader->UnloadDragon();
    }
    dragon->SetValue("scaleMin", smallest);
}

TEST_F(MenuDragonLoaderTest, APetStillLoadingNeverAppearsAfterUnload) {
    // Bare templates under the names of the menu pets, so that the loads below have something to
    // find.
    PackageTemplate("PF_PetCrumbMenu", "{'name': 'PF_PetCrumbMenu'}");
    PackageTemplate("PF_PetBurrMenu", "{'name': 'PF_PetBurrMenu'}");
    const Ptr<MenuPetLoader> pets = Make<MenuPetLoader>("pets");
    int completed = 0;
    pets->OnLoadingComplete.Add([&](MenuPetLoader*) { ++completed; });
    pets->Load("pet_0");
    EXPECT_TRUE(pets->isLoading());
    // Comes while the load is pending. The five frames after it would be enough for the pet to
    // appear, as the same load shows further down.
    pets->Unload();
    RunFrames(5);
    EXPECT_FALSE(pets->petInstance());
    EXPECT_TRUE(pets->object().children().empty());
    EXPECT_EQ(completed, 0);

    // Left alone, the same load shows the pet.
    pets->Load("pet_0");
    RunFrames(5);
    ASSERT_TRUE(pets->petInstance());
    EXPECT_EQ(pets->petInstance()->sku(), "pet_0");
    EXPECT_EQ(completed, 1);

    // The pet shown already, asked for again, stays as it is.
    const MenuPetPreview* shown = pets->petInstance().get();
    pets->Load("pet_0");
    RunFrames(5);
    EXPECT_EQ(pets->petInstance().get(), shown);
    EXPECT_EQ(pets->object().children().size(), 1U);
    // Unlike the dragon loader, this one does not announce a pet that is already shown.
    EXPECT_EQ(completed, 1);
    // Another takes its place.
    pets->Load("pet_1");
    RunFrames(5);
    ASSERT_TRUE(pets->petInstance());
    EXPECT_EQ(pets->petInstance()->sku(), "pet_1");
    EXPECT_EQ(completed, 2);
}

TEST_F(MenuDragonLoaderTest, AnEggOrATrophyLoaderStartsEmptyWhateverItsTemplatePlacedUnderIt) {
    for (const char* loader : {"MenuEggLoader", "MenuTrophyLoader"}) {
        // Doubled braces are literal ones for fmt. For the egg loader this gives {'components':
        // {'MenuEggLoader': {}}, 'children': {'a': {}, 'b': {}}}.
        SceneObject& made =
            *MakeTemplate(fmt::format("{{'components': {{'{}': {{}}}}, 'children': {{'a': {{}}, 'b': {{}}}}}}", loader))
                 .Instantiate();
        EXPECT_TRUE(made.children().empty()) << loader;
    }
}

TEST_F(MenuDragonLoaderTest, ATrophyLoadsOncePerLeagueUnlessForcedAndAnUnknownLeagueKeepsItsSku) {
    const Ptr<MenuTrophyLoader> trophies = Make<MenuTrophyLoader>("trophies");
    trophies->Load("league_2", false);
    ASSERT_TRUE(trophies->trophyInstance());
    const MenuTrophyPreview* first = trophies->trophyInstance().get();
    EXPECT_EQ(trophies->object().children().size(), 1U);
    trophies->Load("league_2", false);
    EXPECT_EQ(trophies->trophyInstance().get(), first);
    trophies->Load("league_2", true);
    // A forced load replaces the trophy; the short run lets the old one go, so that one child is
    // left.
    RunFor(0.1);
    EXPECT_NE(trophies->trophyInstance().get(), nullptr);
    EXPECT_EQ(trophies->object().children().size(), 1U);

    // From the live data, by its own sku and trophy.
    const GVLeagueData league(
        DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::LEAGUES, "league_4"));
    trophies->Load(league, false);
    EXPECT_EQ(trophies->leagueSku(), "league_4");
    // Compares the start of the name, which leaves room for anything added to it when the model is
    // instantiated.
    EXPECT_TRUE(trophies->object().children().front()->name().starts_with("PF_Trophy_4"));

    trophies->Load("league_none", false);
    // The sku is taken over even though no such league exists. In contrast to the dragon loader,
    // the model shown before is kept.
    EXPECT_EQ(trophies->leagueSku(), "league_none");
    EXPECT_TRUE(trophies->trophyInstance());  // what was shown stays
    trophies->Unload();
    EXPECT_FALSE(trophies->trophyInstance());
    EXPECT_TRUE(trophies->object().children().empty());
}

}  // namespace
}  // namespace game
