// Dressing the player's dragon from the shipped model and rules.
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/dragon/equip/EquipableParts.h"
#include "game/fire/breath/FireBreathDynamic.h"
#include "game/fire/breath/FireBreathNew.h"
#include "game/fx/rendering/RenderQueueSetter.h"
#include "game/live/GVLiveDataManager.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/meta/roster/FireCollection.h"
#include "game/profile/UsersManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// Tests on this fixture put a dragon in the level with Spawn, act on its DragonEquip, then read
// the result back from renderers, attach points, the profile or the flame. Both lookups below go
// through the current player and dereference it unchecked, so call them only once a dragon is
// there.
class DragonEquipTest : public DragonFixture {
protected:
    static DragonEquip& Equip() { return *InstanceManager::player()->GetComponent<DragonEquip>(); }
    // The tag is compared on each renderer's own object, and true takes in hidden ones too. The
    // list is built anew on each call. An empty one would let a loop of expectations pass without
    // checking anything, which is why the tests assert first that it is not empty.
    static std::vector<Renderer*> Tagged(std::string_view tag) {
        std::vector<Renderer*> found;
        for (Renderer* renderer : InstanceManager::player()->GetComponentsInChildren<Renderer>(true)) {
            if (renderer->object().tag() == tag) found.push_back(renderer);
        }
        return found;
    }
    /// A pet on the first point, as the equip step leaves it.
    static AttachPoint& PetOnFirstPoint() {
        AttachPoint& point = *Equip().GetAttachPoint(EquipablePoint::Pet_1);
        // The pet is made a child of the point's object, so switching the point off hides the pet
        // with it. That is why the toggle tests look only at the point.
        SceneObject& pet = *SceneObject::Create("pet", &point.object());
        point.EquipPet(pet.AddComponent<Equipable>().get());
        return point;
    }
};

TEST_F(DragonEquipTest, TheSilhouetteIsSharedAndItsWingsDrawOverTheBody) {
    Spawn();
    ASSERT_TRUE(DragonEquip::sm_silhouetteMaterial);
    Equip().EquipDisguiseShadow();
    EXPECT_EQ(Equip().dragonDisguiseSku(), "shadow");
    // The queue is read after the silhouette is put on, and the wings are measured against it
    // rather than against a fixed number: were it 2000, the wings would have to be at 2010.
    const int queue = DragonEquip::sm_silhouetteMaterial->renderQueue();
    ASSERT_FALSE(Tagged("DragonBody").empty());
    ASSERT_FALSE(Tagged("DragonWings").empty());
    for (Renderer* body : Tagged("DragonBody")) EXPECT_EQ(body->material()->renderQueue(), queue);
    for (Renderer* wings : Tagged("DragonWings")) EXPECT_EQ(wings->material()->renderQueue(), queue + 10);
}

TEST_F(DragonEquipTest, TheEmptySkinPutsTheEmptyBodyOnTheBodyAndTheEmptyWingsOnTheWings) {
    Spawn();
    Equip().EquipDisguiseShadow();
    ASSERT_FALSE(Tagged("DragonBody").empty());
    const std::shared_ptr<Material> emptyBody = Resources::Load<Material>("Dragons/dragon_empty_body");
    const std::shared_ptr<Material> emptyWings = Resources::Load<Material>("Dragons/dragon_empty_wings");
    // The body must not wear the empty material beforehand, or the checks after CleanSkin would
    // hold even if it did nothing.
    ASSERT_NE(Tagged("DragonBody")[0]->sharedMaterial(), emptyBody) << "the silhouette, or a locked copy";
    Equip().CleanSkin();
    // Pointers are compared, not looks: the renderer has to hold the very material that
    // Resources::Load returned, and a copy of it would fail.
    for (Renderer* body : Tagged("DragonBody")) EXPECT_EQ(body->sharedMaterial(), emptyBody);
    for (Renderer* wings : Tagged("DragonWings")) EXPECT_EQ(wings->sharedMaterial(), emptyWings);
}

TEST_F(DragonEquipTest, PetsSpringInAndShrinkAwayWhenToggledWithAnimation) {
    Spawn();
    AttachPoint& point = PetOnFirstPoint();
    // The first argument says whether the pets are to be shown, the second whether the change is
    // animated. Hiding with animation has to leave the point active until the shrinking is over,
    // since an inactive object would not be seen to shrink.
    Equip().TogglePets(false, true);
    EXPECT_TRUE(point.object().activeSelf()) << "it shrinks first";
    RunFor(0.25);
    EXPECT_FALSE(point.object().activeSelf());
    Equip().TogglePets(true, true);
    EXPECT_TRUE(point.object().activeSelf());
    // No frame has run since the toggle, so the point must already be near zero in size; otherwise
    // the pet would flash up at full size before springing in.
    EXPECT_NEAR(point.transform().localScale().x, 0.f, 0.2f);
    RunFor(0.25);
    EXPECT_NEAR(point.transform().localScale().x, 1.f, 1e-4f);
    // Hidden at once, and shown again at full size, when a second toggle cuts one short.
    Equip().TogglePets(false, true);
    // No frame runs between the two toggles, so the shrinking has barely begun when the second
    // arrives. The point must go inactive in that same call instead of waiting for the animation's
    // end.
    Equip().TogglePets(false, false);
    EXPECT_FALSE(point.object().activeSelf());
}

// Showing and hiding the pets leaves the fifth point as it is, which keeps its own visibility.
TEST_F(DragonEquipTest, TogglingThePetsLeavesTheFifthPointAlone) {
    Spawn();
    AttachPoint& first = PetOnFirstPoint();
    AttachPoint& fifth = *Equip().GetAttachPoint(EquipablePoint::Pet_5);
    fifth.EquipPet(SceneObject::Create("pet", &fifth.object())->AddComponent<Equipable>().get());
    for (const bool animate : {false, true}) {
        SCOPED_TRACE(animate ? "animated" : "at once");
        // The fifth point is always put in the state opposite to the one the toggle asks for: on
        // before hiding, off before showing. A toggle that touched it would therefore be noticed
        // either way.
        fifth.object().SetActive(true);
        Equip().TogglePets(false, animate);
        // The wait is the same for both ways of toggling; only the animated one needs it, as its
        // first point goes inactive at the end of the shrinking.
        RunFor(0.25);
        EXPECT_FALSE(first.object().activeSelf());
        EXPECT_TRUE(fifth.object().activeSelf());
        fifth.object().SetActive(false);
        Equip().TogglePets(true, animate);
        RunFor(0.25);
        EXPECT_TRUE(first.object().activeSelf());
        EXPECT_FALSE(fifth.object().activeSelf());
    }
}

TEST_F(DragonEquipTest, ATournamentsDragonWearsTheBuildsSkinAndTheDefaultFireWhateverThePlayerChose) {
    user().fireCollection()->SetFireState("fire_ice", FireState::LOCKED);
    // Two trial runs make a wrong choice visible twice: a dragon that woke with the player's own
    // fire would carry PF_FireIce and bring the count down to 1.
    user().fireCollection()->SetTrialRunsLeft("fire_ice", 2);
    user().EquipFire("dragon_classic", "fire_ice");
    GVTournamentManager& cup = GVLiveDataManager::tournament();
    cup.data().definition().ParseInfo(
        TestJson("{'code': 7, 'build': {'dragon': 'dragon_classic', 'skin': 'dragon_classic_1', 'pets': ['pet_2']}}"));
    // The tournament must be active before Spawn, because the dragon picks its skin and fire as it
    // wakes.
    cup.Activate();
    Spawn("dragon_classic");
    EXPECT_EQ(Equip().dragonDisguiseSku(), "dragon_classic_1");
    EXPECT_EQ(user().fireCollection()->GetTrialRunsLeft("fire_ice"), 2) << "no trial run is spent on it";
    const Ptr<FireBreathDynamic> flame =
        InstanceManager::player()->GetComponent<FireBreathNew>()->dragonFlameStandardInstance();
    ASSERT_TRUE(flame);
    EXPECT_TRUE(flame->object().name().starts_with("PF_FireDefault")) << flame->object().name();
    // The tournament is reached through a static call and does not belong to the test, so it is
    // switched off and its definition emptied again here.
    cup.Deactivate();
    cup.data().definition().Clean();
}

// The loading of a run loads the fire that the dragon will wake with, before it wakes: the one that it then wears,
// with no trial run spent until it does, and the particles that its flame names, whose material the warm-up then
// compiles ahead of the level rather than in its first frame.
TEST_F(DragonEquipTest, TheFireLoadedAheadIsTheOneThatTheDragonWakesWithAndCostsNoTrialRun) {
    // One row gives the state of fire_ice before loading, the fire expected on waking, and the
    // trial runs expected once the dragon is awake. A locked fire with 0 runs falls back to
    // fire_default; with 1 run it is worn and the count goes to 0; an owned one is worn and leaves
    // the count alone.
    struct Case {
        const char* name;
        FireState state;
        int runsLeft;
        const char* wakesWith;
        int runsLeftAfter;
    };
    const auto loaded = [](std::string_view path) {
        return std::ranges::any_of(Resources::Live(), [&](const auto& asset) { return asset->path() == path; });
    };
    std::set<std::string> loadedBefore;
    constexpr std::string_view FLAME = "Game/Materials/FireBreath";
    // The flame's material must not be live before the loop, or finding it after the first
    // LoadFireAhead would prove nothing.
    EXPECT_FALSE(loaded(FLAME));
    for (const Case& fire : {Case{"on trial with no run left", FireState::LOCKED, 0, "fire_default", 0},
                             Case{"owned", FireState::OWNED, 0, "fire_ice", 0},
                             Case{"on trial with its last run", FireState::LOCKED, 1, "fire_ice", 0}}) {
        SCOPED_TRACE(fire.name);
        user().fireCollection()->SetFireState("fire_ice", fire.state);
        user().fireCollection()->SetTrialRunsLeft("fire_ice", fire.runsLeft);
        user().EquipFire("dragon_classic", "fire_ice");
        DragonManager::LoadDragon("dragon_classic");
        // LoadDragon leaves the dragon inactive, so the search has to include inactive objects.
        // Everything up to SetActive below is asked of a dragon that has not woken yet.
        DragonPlayer& dragon = *Scenes::FindComponent<DragonPlayer>(true);
        const DragonEquip& equip = *dragon.GetComponent<DragonEquip>();
        EXPECT_EQ(equip.FireOnWaking(), fire.wakesWith);
        const std::string prefab = std::string(fire.wakesWith) == "fire_ice" ? "PF_FireIce" : "PF_FireDefault";
        const std::string path = fmt::format("{}{}", FireCollection::FIRE_BREATH_PREFABS_PATH, prefab);
        // Only the first case to use a prefab can expect it not to be loaded. The second case
        // brings in PF_FireIce, and the third wants the same path, which may still be live; insert
        // then reports false and the check is passed over.
        if (loadedBefore.insert(path).second) EXPECT_FALSE(loaded(path));
        equip.LoadFireAhead();
        // Loading ahead must not count as wearing the fire: in the last case the count is still 1
        // here and drops to 0 only after the dragon has woken.
        EXPECT_EQ(user().fireCollection()->GetTrialRunsLeft("fire_ice"), fire.runsLeft);
        EXPECT_TRUE(loaded(path));
        // The flame comes in two prefabs, the second named by adding Mega to the first, such as
        // PF_FireIceMega. Both have to be in memory before the dragon wakes.
        EXPECT_TRUE(loaded(path + "Mega"));
        EXPECT_TRUE(loaded(FLAME));

        // Activating the object is what wakes the dragon, and the trial run is spent from here on,
        // not before.
        dragon.object().SetActive(true);
        RunFrames(1);
        EXPECT_EQ(user().fireCollection()->GetTrialRunsLeft("fire_ice"), fire.runsLeftAfter);
        const Ptr<FireBreathDynamic> flame = dragon.GetComponent<FireBreathNew>()->dragonFlameStandardInstance();
        ASSERT_TRUE(flame);
        EXPECT_TRUE(flame->object().name().starts_with(prefab)) << flame->object().name();
    }
}

// Where no player's profile is kept, a dragon wakes with its own default fire.
TEST_F(DragonEquipTest, WithoutAPlayersProfileADragonWakesWithItsDefaultFire) {
    user().EquipFire("dragon_classic", "fire_ice");
    DragonManager::LoadDragon("dragon_classic");
    const DragonEquip& equip = *Scenes::FindComponent<DragonPlayer>(true)->GetComponent<DragonEquip>();
    // The profile goes after the dragon is loaded and before the question is put, so FireOnWaking
    // has to cope with its absence at the moment it is called.
    UsersManager::DestroyInstance();
    EXPECT_EQ(equip.FireOnWaking(), "fire_default");
}

// An accessory's particles that are to rise from a skin rise from the wearer's body, hidden ones too; those on a shape
// or a mesh of their own keep it.
TEST_F(DragonEquipTest, AnAccessorysSkinParticlesEmitFromTheWearersBody) {
    Spawn();
    RunFrames(1);
    const Ptr<Transform> view = InstanceManager::player()->transform().Find("view");
    ASSERT_TRUE(view);
    const Ptr<SkinnedMeshRenderer> body = view->object().GetComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_TRUE(body);
    // The halo is hung under the player's object, which is how it gets a wearer. Its three
    // emitters cover the cases: a mesh shape with no mesh of its own, here on an inactive object,
    // a shape that is no mesh, and a mesh shape that is given its own mesh below.
    SceneObject& halo = *MakeTemplate(R"({'components': {'EquipableParticleSetViewMesh': {}}, 'children': {
        'motes': {'active': false, 'components': {'ParticleEmitter': {'shape': {'type': 'Mesh'}}}},
        'ring': {'components': {'ParticleEmitter': {'shape': {'type': 'Circle'}}}},
        'gem': {'components': {'ParticleEmitter': {'shape': {'type': 'Mesh'}}}}}})")
                             .Instantiate(&InstanceManager::player()->object());
    const auto emitter = [&](std::string_view name) {
        return halo.FindDescendant(name)->GetComponent<ParticleEmitter>();
    };
    const std::shared_ptr<Mesh> cube = Mesh::Of(MeshShape::Cube);
    // The mesh has to be set before the next frame runs. Without it the gem would look just like
    // the motes, a mesh shape with nothing to emit from, and would be given the body.
    emitter("gem")->shape.mesh = cube;
    RunFrames(1);
    EXPECT_EQ(emitter("motes")->shape.renderer.get(), body.get());
    EXPECT_FALSE(emitter("ring")->shape.renderer);
    EXPECT_FALSE(emitter("gem")->shape.renderer);
    EXPECT_EQ(emitter("gem")->shape.mesh, cube);

    // Worn by nothing, it leaves them as they are.
    SceneObject& loose = *MakeTemplate(R"({'components': {'EquipableParticleSetViewMesh': {}},
        'children': {'motes': {'components': {'ParticleEmitter': {'shape': {'type': 'Mesh'}}}}}})")
                              .Instantiate();
    RunFrames(1);
    EXPECT_FALSE(loose.FindDescendant("motes")->GetComponent<ParticleEmitter>()->shape.renderer);
}

/// A dragon of the menus, bare: a pet point and a head for a crown, on a layer of their own.
class MenuDragonEquipTest : public DragonFixture {
protected:
    // With equipOnAwake off the dragon starts with both points empty, so whatever a test finds on
    // them came from its own broadcast or call. The points sit on the Map layer so that a pet
    // taking over its point's layer can be told from one left as it was. The frame at the end lets
    // the components start before a test sends anything.
    MenuDragonEquipTest() {
        m_dragon = MakeTemplate(R"({'components': {'DragonEquip': {'menuMode': true, 'equipOnAwake': false,
            'dragonSku': 'dragon_baby'}}, 'children': {
            'Pet_1': {'layer': 'Map', 'components': {'AttachPoint': {'point': 'Pet_1'}}},
            'head': {'layer': 'Map', 'components': {'AttachPoint': {'point': 'Head_1'}}}}})")
                       .Instantiate();
        RunFrames(1);
    }
    DragonEquip& Equip() const { return *m_dragon->GetComponent<DragonEquip>(); }
    // The result is dereferenced unchecked, and the template has only Pet_1 and Head_1; a test
    // that needs another point must add it there first.
    AttachPoint& Point(EquipablePoint point) const { return *Equip().GetAttachPoint(point); }

    SceneObject* m_dragon = nullptr;
};

// A pet put on a menu dragon comes in on the dragon's pet layer and knows which pet it is; the dragon hides and shows
// it with its other pets; taken off, it plays its exit and goes a moment later. Another dragon's change is not its own.
TEST_F(MenuDragonEquipTest, APetComesInOnItsPointAndLeavesWithItsExit) {
    // The message names the dragon, the pet slot counted from 0, and the pet. Slot 0 is the point
    // Pet_1. Each menu dragon hears it and has to compare the name with its own sku.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_PET_CHANGE>("dragon_crocodile", 0, "pet_0");
    EXPECT_FALSE(Point(EquipablePoint::Pet_1).item()) << "another dragon's pet";
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_PET_CHANGE>("dragon_baby", 0, "pet_0");
    const Ptr<Equipable> pet = Point(EquipablePoint::Pet_1).item();
    ASSERT_TRUE(pet) << "the menu pet is held by its point";
    const Ptr<MenuPetPreview> preview = pet->GetComponent<MenuPetPreview>();
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->sku(), "pet_0");
    for (const Transform* part : pet->GetComponentsInChildren<Transform>(true))
        EXPECT_EQ(part->object().layer(), Point(EquipablePoint::Pet_1).object().layer()) << part->object().name();

    Equip().TogglePets(false, false);
    EXPECT_FALSE(Point(EquipablePoint::Pet_1).object().activeSelf());
    Equip().TogglePets(true, false);
    EXPECT_TRUE(Point(EquipablePoint::Pet_1).object().activeSelf());

    // The reference is taken while the point still holds the pet, as item() no longer leads to it
    // afterwards. It turns false once the object is destroyed, which the checks below rely on.
    const Ref<SceneObject> leaving = &pet->object();
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_PET_CHANGE>("dragon_baby", 0, "");
    // The point lets go at once, while the object lives on for its exit: still there after 0.2
    // seconds, gone by 0.4.
    EXPECT_FALSE(Point(EquipablePoint::Pet_1).item());
    RunFor(0.2);
    EXPECT_TRUE(leaving) << "it is still leaving";
    RunFor(0.2);
    EXPECT_FALSE(leaving);
}

// A menu pet springs up from nothing as it comes and shrinks away as it goes, keeping its idle meanwhile. One put on
// while the dragon's pets are hidden, as the pets screen hides them, springs up as they are shown again.
TEST_F(MenuDragonEquipTest, APetPopsInAndShrinksOut) {
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden ? "put on while hidden" : "put on in sight");
        // The first pass starts with the pets shown, the second with them hidden. This also resets
        // what the earlier pass left behind.
        Equip().TogglePets(!hidden, false);
        Messenger::Broadcast<MessengerEvents::MENU_DRAGON_PET_CHANGE>("dragon_baby", 0, "pet_0");
        const Ptr<Equipable> pet = Point(EquipablePoint::Pet_1).item();
        ASSERT_TRUE(pet);
        const Ptr<Animator> animator = pet->GetComponent<MenuPetPreview>()->animator();
        ASSERT_TRUE(animator);
        for (const std::string_view trigger : MenuPetPreview::ANIM_TRIGGERS)
            EXPECT_TRUE(animator->HasParameter(AnimatorName(trigger))) << trigger;
        // The size is read from the animator's own transform, so the scaling of the point by
        // TogglePets does not enter into it.
        Transform& view = animator->transform();
        const auto size = [&view] { return view.localScale().x; };
        if (hidden) {
            // A whole second passes while the pet is hidden. A spring that ran unseen would be
            // over by then, and the measurements below would find no small size.
            RunFor(1);
            EXPECT_FALSE(pet->object().activeInHierarchy());
            Equip().TogglePets(true, false);
        }

        float smallest = 1.f;
        float largest = 0.f;
        // The extremes are gathered over every frame because the exact frame of the smallest and
        // largest size is not fixed. Going below 0.7 shows the growth, passing 1.05 shows the
        // overshoot, and the last frame's size shows where it settles.
        for (int frame = 0; frame < 30; ++frame) {
            RunFrames(1);
            smallest = std::min(smallest, size());
            largest = std::max(largest, size());
        }
        EXPECT_LT(smallest, 0.7f) << "it starts small";
        EXPECT_GT(largest, 1.05f) << "it springs past its size";
        EXPECT_NEAR(size(), 1.f, 1e-3f) << "and settles at it";
        EXPECT_TRUE(animator->CurrentState(0).Is(AnimatorName("Idle"))) << "the body keeps its idle";

        const Ref<Transform> leaving = &view;
        Messenger::Broadcast<MessengerEvents::MENU_DRAGON_PET_CHANGE>("dragon_baby", 0, "");
        RunFor(0.2);
        // The size lambda reads through a plain reference to the view, so the test must stop here
        // if the pet is already gone.
        ASSERT_TRUE(leaving);
        EXPECT_LT(size(), 0.8f) << "it shrinks as it goes";
        EXPECT_GT(size(), 0.f);
        // The exit must be finished before the next pass puts the same pet on the same point.
        RunFor(0.5);
    }
}

// A skin's accessories take their drawing order on a menu dragon, and an accessory that the edition keeps off that
// skin stays off.
TEST_F(MenuDragonEquipTest, ASkinsAccessoriesTakeTheirDrawingOrderSaveThoseTheEditionForbids) {
    // The crown's setter does not act on start, so the gem reaches queue 3100 only if the dressing
    // itself applies it.
    PackageTemplate("PF_TestCrown", R"({'name': 'PF_TestCrown', 'components': {
        'Equipable': {'attachPoint': 'Head_1'},
        'RenderQueueSetter': {'applyOnStart': false, 'targets': [{'renderer': 'gem', 'newRenderQueue': 3100}]}},
        'children': {'gem': {'components': {'MeshRenderer': {'materials': ['Unlit']}}}}})");
    PackageTemplate("PF_spartan_shield_china", R"({'components': {'Equipable': {'attachPoint': 'Head_1'}}})");
    // The row goes straight into the loaded table of skins and replaces one with the same sku.
    // Several body parts are separated by semicolons.
    const auto skin = [](const std::string& sku, const std::string& parts) {
        const Definition row = std::make_shared<DefinitionNode>(
            DefinitionNode::Properties{{"sku", sku}, {"dragonSku", "dragon_baby"}, {"body_parts", parts}});
        DefinitionsManager::SharedInstance()
            ->GetDefinitions(DefinitionsCategory::DISGUISES)
            ->insert_or_assign(sku, row);
    };
    // Both parts ask for Head_1, so the item found there tells which of them was put on.
    skin("dragon_dragonjira_4", "PF_TestCrown;PF_spartan_shield_china");
    skin("dragon_baby_crowned", "PF_spartan_shield_china");
    // The rule comes from the current edition and joins one skin with one accessory. Should the
    // edition drop that pair, the test stops here rather than failing on the crown below.
    ASSERT_TRUE(
        FlavourManager::GetCurrentFlavour()->IsAccessoryBlacklisted("dragon_dragonjira_4", "PF_spartan_shield_china"));
    Equip().EquipDisguise("dragon_dragonjira_4");
    const Ptr<Equipable> crown = Point(EquipablePoint::Head_1).item();
    ASSERT_TRUE(crown);
    // Only the first 12 characters, the length of PF_TestCrown, are compared, so anything added to
    // an instance's name does not matter.
    EXPECT_EQ(crown->object().name().substr(0, 12), "PF_TestCrown") << "the forbidden shield is never put on";
    EXPECT_EQ(crown->object().FindDescendant("gem")->GetComponent<Renderer>()->sharedMaterial()->renderQueue(), 3100);
    Equip().EquipDisguise("dragon_baby_crowned");
    EXPECT_TRUE(Point(EquipablePoint::Head_1).item()) << "on another skin the same accessory is allowed";
}

// This edition leaves the executioner's hat off every skin; the worldwide dressing leaves off what its hook says.
TEST_F(MenuDragonEquipTest, TheExecutionersHatStaysOffEverySkinAndTheWorldwideDressingAsksItsHook) {
    PackageTemplate("PF_Executioner_L_Hat", R"({'name': 'PF_Executioner_L_Hat', 'components': {
        'Equipable': {'attachPoint': 'Head_1'}}})");
    const Definition row = std::make_shared<DefinitionNode>(DefinitionNode::Properties{
        {"sku", "dragon_baby_hooded"}, {"dragonSku", "dragon_baby"}, {"body_parts", "PF_Executioner_L_Hat"}});
    DefinitionsManager::SharedInstance()
        ->GetDefinitions(DefinitionsCategory::DISGUISES)
        ->insert_or_assign(row->sku(), row);
    Equip().EquipDisguise("dragon_baby_hooded");
    EXPECT_FALSE(Point(EquipablePoint::Head_1).item());
    // With no hook given, nothing is held back, and the same skin that has just left the head bare
    // now puts the hat on.
    Equip().EquipDisguiseWW("dragon_baby_hooded", {});
    EXPECT_TRUE(Point(EquipablePoint::Head_1).item());
    // The hook is asked with the accessory's name and answers true to leave it off. As the hat is
    // on from the call before, this also shows that a new dressing clears the old one.
    Equip().EquipDisguiseWW("dragon_baby_hooded", [](const std::string& id) { return id.starts_with("PF_Exec"); });
    EXPECT_FALSE(Point(EquipablePoint::Head_1).item());
}

// The fire chosen in the menus is put on a moment later, as the profile has it then.
TEST_F(DragonEquipTest, AFireChosenInTheMenusIsPutOnAMomentLater) {
    Spawn();
    RunFrames(1);
    // The flame is looked up on each call because changing the fire replaces the object. Without a
    // flame the name is empty, so a check on its beginning fails instead of reading through null.
    const auto flame = [] {
        const Ptr<FireBreathDynamic> standard =
            InstanceManager::player()->GetComponent<FireBreathNew>()->dragonFlameStandardInstance();
        return standard ? standard->object().name() : std::string();
    };
    ASSERT_TRUE(flame().starts_with("PF_FireDefault")) << flame();
    user().fireCollection()->SetFireState("fire_ice", FireState::OWNED);
    user().EquipFire(Equip().dragonSku(), "fire_ice");
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>("dragon_other", "fire_ice");
    // The message says fire_default while the profile already holds fire_ice. Ending up with ice
    // shows that the profile, read after the delay, decides and not the message.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_FIRE_CHANGE>(Equip().dragonSku(), "fire_default");
    RunFrames(1);
    EXPECT_TRUE(flame().starts_with("PF_FireDefault")) << "not yet";
    RunFor(0.3);
    EXPECT_TRUE(flame().starts_with("PF_FireIce")) << flame();
}

// Where the lock effect runs, a skin put on takes the lock's tag off the materials of the silhouette that it replaces.
TEST_F(DragonEquipTest, ASkinTakesTheLockTagOffTheSilhouettesMaterials) {
    // The effect is switched on before Spawn and the silhouette, as the tag that the test needs is
    // put on along with them.
    FeatureSettingsManager::Device_CurrentFeatureSettings().SetValueFromString(FeatureSettings::KEY_LOCK_EFFECT,
                                                                               "true");
    ASSERT_TRUE(FeatureSettingsManager::IsLockEffectEnabled());
    Spawn();
    Equip().EquipDisguiseShadow();
    // The materials are kept here because the renderers hold others once the skin is on; through
    // them the old ones could no longer be examined.
    std::vector<std::shared_ptr<Material>> locked;
    for (Renderer* body : Tagged("DragonBody")) locked.push_back(body->sharedMaterial());
    ASSERT_FALSE(locked.empty());
    // The tag has to be there first, or its absence after SetSkin would say nothing.
    ASSERT_EQ(locked.front()->Tag("Lock"), "On");
    Equip().SetSkin("default");
    for (const std::shared_ptr<Material>& material : locked) EXPECT_EQ(material->Tag("Lock"), "");
}

TEST_F(DragonEquipTest, APetFlapsTwiceAsFast) {
    SceneObject& pet = *SceneObject::Create("pet");
    // The animator sits on a child, so the pet has to look for it below itself. It is in place
    // before DragonPet is added, and one frame then lets the pet set the speed.
    const Ptr<Animator> animator = SceneObject::Create("view", &pet)->AddComponent<Animator>();
    pet.AddComponent<DragonPet>();
    RunFrames(1);
    EXPECT_FLOAT_EQ(animator->speed(), DragonPet::ANIMATION_SPEED);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// CustomCombine is tried on objects built by hand, with no dragon or level, so that each vertex,
// bone and colour in the result can be foretold.
class CustomCombineTest : public EngineTest {
protected:
    static std::shared_ptr<Material> Painted(Color32 color) {
        auto texture = std::make_shared<Texture>(8, 8);
        texture->SetPixels(std::vector<Color32>(64, color));
        // The material is copied before it gets its texture, since the loaded one is shared by
        // whoever else asks for Unlit. The texture is 8 by 8, hence the 64 pixels.
        std::shared_ptr<Material> material = Resources::Load<Material>("Unlit")->Copy();
        material->setMainTexture(texture);
        return material;
    }
};

TEST_F(CustomCombineTest, RigidPartsJoinTheSkinOnTheirAnchorsBonesWithTheirPicturesSideBySide) {
    SceneObject& body = *SceneObject::Create("body");
    SceneObject& hip = *SceneObject::Create("Hip", &body);
    SceneObject& hand = *SceneObject::Create("Hand", &body);
    hand.transform().setPosition({2.f, 0.f, 0.f});
    SkinnedMeshRenderer& skin = *body.AddComponent<SkinnedMeshRenderer>();
    // The quad is copied because SetSkin changes the mesh, and the built-in shape also serves the
    // loose part below.
    auto quad = std::make_shared<Mesh>(*Mesh::Of(MeshShape::Quad));
    quad->SetSkin(std::vector<BoneWeights>(quad->vertices().size()), {Mat4(), Mat4()});
    skin.setMesh(quad);
    // The order gives the bone indices: the hip is 0 and the hand 1. The mesh has two bind poses
    // to match.
    skin.setBones({&hip.transform(), &hand.transform()});
    skin.setSharedMaterial(Painted(Color32(255, 0, 0, 255)));

    SceneObject& glove = *SceneObject::Create("glove");
    glove.transform().setPosition({2.f, 1.f, 0.f});
    MeshRenderer& gloveRenderer = *glove.AddComponent<MeshRenderer>();
    gloveRenderer.setMesh(Mesh::Of(MeshShape::Cube));
    gloveRenderer.setSharedMaterial(Painted(Color32(0, 0, 255, 255)));
    SceneObject& loose = *SceneObject::Create("loose");
    MeshRenderer& looseRenderer = *loose.AddComponent<MeshRenderer>();
    looseRenderer.setMesh(Mesh::Of(MeshShape::Quad));
    looseRenderer.setSharedMaterial(Painted(Color32(0, 255, 0, 255)));

    const size_t quadVertices = quad->vertices().size(), cubeVertices = Mesh::Of(MeshShape::Cube)->vertices().size();
    const std::array<MeshRenderer*, 2> parts{&gloveRenderer, &looseRenderer};
    // Anchors go with parts by position: the glove belongs to Hand, which is a bone, and the loose
    // quad to Tail, which names none.
    const std::array<std::string, 2> anchors{"Hand", "Tail"};
    DragonEquip::CustomCombine(skin, parts, anchors);

    const Mesh& combined = *skin.mesh();
    // The vertices follow one another as the skin's quad, the glove's cube and the loose quad. The
    // offsets used below depend on that order: the glove begins at quadVertices, the loose part at
    // quadVertices + cubeVertices.
    ASSERT_EQ(combined.vertices().size(), quadVertices * 2 + cubeVertices);
    EXPECT_EQ(combined.submeshCount(), 1);
    // The two bind poses remain two: a rigid part rides a bone already there and adds none.
    EXPECT_EQ(combined.bindPoses().size(), 2u);
    const BoneWeights& onHand = combined.boneWeights()[quadVertices];
    EXPECT_EQ(onHand.bones[0], 1) << "the glove rides the hand";
    EXPECT_FLOAT_EQ(onHand.weights[0], 1.f);
    EXPECT_FLOAT_EQ(combined.boneWeights().back().weights[0], 0.f) << "no bone is named for the loose part";
    // The cube stands at height 1 with a side of 1, so its corners lie at 0.5 or 1.5, and 0.51
    // leaves a little room for rounding.
    EXPECT_NEAR(combined.vertices()[quadVertices].position.y, 1.f, 0.51f) << "the glove stands where it stood";

    const Texture& packed = *skin.sharedMaterial()->mainTexture();
    // The packed texture is no wider than one source picture, so with two cells to a row each
    // picture is brought down to 4 pixels across.
    EXPECT_EQ(packed.width(), 8);
    // The picture at the middle of the vertices' uvs, mesh by mesh.
    const auto colourOf = [&](size_t first, size_t count) {
        Vec2 sum;
        for (size_t v = first; v < first + count; ++v) sum += combined.vertices()[v].uv;
        const Vec2 middle = sum / static_cast<float>(count);
        // The mean of the uvs falls in the middle of a cell, away from its neighbours. In the
        // lower left cell it is 0.25, 0.25, which gives pixel 2, 2; in the cell above it is 0.25,
        // 0.75 and pixel 2, 6.
        return packed.GetPixel(static_cast<int>(middle.x * 8.f), static_cast<int>(middle.y * 8.f));
    };
    // Skin, glove and loose part are pure red, blue and green, so a single channel at 255 is
    // enough to tell whose picture lies there.
    EXPECT_EQ(colourOf(0, quadVertices).r, 255) << "the skin's own picture under its own vertices";
    EXPECT_EQ(colourOf(quadVertices, cubeVertices).b, 255) << "and the glove's under the glove's";
    EXPECT_EQ(colourOf(quadVertices + cubeVertices, quadVertices).g, 255);
    // Three pictures take two rows of two cells: the third lies in the upper row, within the texture.
    for (size_t v = quadVertices + cubeVertices; v < combined.vertices().size(); ++v) {
        EXPECT_GE(combined.vertices()[v].uv.y, 0.5f - 1e-4f);
        EXPECT_LE(combined.vertices()[v].uv.y, 1.f + 1e-4f);
    }
}

}  // namespace
}  // namespace game
