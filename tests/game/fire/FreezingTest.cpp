/*
 * Tests how creatures freeze, thaw and shatter under the registry, along with frost particles,
 * frozen materials and the groups in which burnt creatures turn to ash. The fixture loads a few
 * definitions and makes a registry; creatures register with it as they spawn. Step then drives
 * time by running a frame and calling the registry's CustomUpdate by hand. The ash tests drive
 * their manager the same way, a frame and then its Update, and compare its counts of crumbling and
 * waiting creatures.
 */
#include "game/fire/FreezingObjectsRegistry.h"

#include "engine/base/Time.h"
#include "engine/render/Material.h"
#include "game/ai/body/MachineInflammable.h"
#include "game/ai/pilots/AIPilot.h"
#include "game/assets/ShippedBundles.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/burning/FrozenMaterialManager.h"
#include "game/fire/burning/MachineInflammableManager.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "support/EngineTest.h"

namespace game {
namespace {

using enum DragonTier;

/// Creatures with circle areas, and the registry ticked once a frame as the entity manager ticks it.
class FreezingTest : public EngineTest {
protected:
    // The creatures differ in the tier they are eaten from, which both the eating check and the
    // shatter chances depend on: Lamb names none, Bull 3, Giant 6 and Stone -1. They have to be
    // loaded before Spawn names one by its sku.
    FreezingTest() {
        DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
            <Definition sku="Lamb" isEdible="true" isBurnable="true"/>
            <Definition sku="Bull" isEdible="true" edibleFromTier="3"/>
            <Definition sku="Giant" isEdible="true" edibleFromTier="6"/>
            <Definition sku="Stone" isEdible="false" edibleFromTier="-1"/>
            </Definitions>)"}});
        registry = Make<FreezingObjectsRegistry>("registry").get();
        RunFrames(1);
    }

    /// `body`: more components as JSON members, such as a body that may be smashed.
    Entity& Spawn(const std::string& sku, Vec3 position, const std::string& body = "") {
        // `body` is spliced in straight after the Entity component, so it has to start with a
        // comma. The circle sits on a child node; without one a creature is not frozen at all.
        SceneObject& source =
            MakeTemplate("{'components': {'Entity': {'sku': '" + sku + "'}" + body +
                         "}, 'children': {'bounds': {'components': {'CircleArea2D': {'radius': 0.5}}}}}");
        Entity& entity = *source.Instantiate(position, Quat::identity)->GetComponent<Entity>();
        entity.GetReferences();
        entity.Spawn(nullptr);
        return entity;
    }
    void Step(float seconds) {
        // The small allowance absorbs the rounding that builds up in t. For 0.5 s the loop stops
        // after 15 steps; a sum a hair below 0.5 would otherwise add a sixteenth and shift the
        // levels that the tests compare.
        for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 30) {
            RunFrames(1);
            registry->CustomUpdate();
        }
    }

    Ptr<FreezingObjectsRegistry> registry;
};

// Freezing gains 1/30 a step, so 15 steps give about 0.5. Another 18 would make 1.1, but the level
// stops at exactly 1. Thawing loses half as much a step and so needs 2 s from there.
TEST_F(FreezingTest, ACreatureInsideAnAreaFreezesInASecondAndThawsInTwoOnceOutside) {
    Entity& lamb = Spawn("Lamb", Vec3(1.f, 0.f, 0.f));
    const Ptr<SceneObject> centre = SceneObject::Create("centre");
    const auto area = registry->Register(&centre->transform(), 3.f);
    Step(0.5f);
    EXPECT_TRUE(registry->IsFreezing(&lamb));
    EXPECT_NEAR(registry->FreezingLevel(&lamb), 0.5f, 0.05f);
    Step(0.6f);
    EXPECT_FLOAT_EQ(registry->FreezingLevel(&lamb), 1.f);
    registry->RemoveRegister(area);
    Step(1.f);
    EXPECT_NEAR(registry->FreezingLevel(&lamb), 0.5f, 0.05f) << "thaws at half the speed";
    Step(1.1f);
    EXPECT_FALSE(registry->IsFreezing(&lamb));
}

// The distance is measured to the creature's position, and strictly: 2.99 is in, 3 is out, and
// (-1, 2) is in at about 2.24. The creature's own circle of 0.5 adds no reach, or the two at 3
// would freeze as well.
TEST_F(FreezingTest, AnAreaReachesOnlyWhatLiesCloserThanItsRadius) {
    const Ptr<SceneObject> centre = SceneObject::Create("centre");
    registry->Register(&centre->transform(), 3.f);
    struct Case {
        Vec3 at;
        bool frozen;
    };
    std::vector<std::pair<Entity*, bool>> lambs;
    for (const auto& [at, frozen] : {Case{{2.99f, 0.f, 0.f}, true}, Case{{3.f, 0.f, 0.f}, false},
                                     Case{{0.f, -3.f, 0.f}, false}, Case{{-1.f, 2.f, 0.f}, true}})
        lambs.emplace_back(&Spawn("Lamb", at), frozen);
    Step(0.5f);
    for (const auto& [lamb, frozen] : lambs)
        EXPECT_EQ(registry->IsFreezing(lamb), frozen)
            << lamb->transform().position().x << "," << lamb->transform().position().y;
}

TEST_F(FreezingTest, AnAreaThatFreezesWhatItsDragonCanEatLeavesBiggerCreaturesAlone) {
    Entity& lamb = Spawn("Lamb", Vec3(0.5f, 0.f, 0.f));
    Entity& bull = Spawn("Bull", Vec3(-0.5f, 0.f, 0.f));
    const Ptr<SceneObject> centre = SceneObject::Create("centre");
    const auto area = registry->Register(&centre->transform(), 3.f);
    // Register returns the area that the registry goes on using, so its fields can be set after
    // registering, as long as that happens before the next step.
    area->m_checkType = FreezingObjectsRegistry::FreezingCheckType::EAT;
    area->m_dragonTier = TIER_1;
    Step(0.5f);
    EXPECT_TRUE(registry->IsFreezing(&lamb));
    EXPECT_FALSE(registry->IsFreezing(&bull));
    // Two overlapping areas freeze once a step, not twice.
    registry->Register(&centre->transform(), 3.f);
    // Counted twice, this one step would add about 0.067 instead of 0.033, far outside the
    // tolerance of 0.001.
    const float before = registry->FreezingLevel(&lamb);
    Step(1.f / 30);
    EXPECT_NEAR(registry->FreezingLevel(&lamb) - before, 1.f / 30, 1e-3f);
    registry->UnregisterEntity(&lamb);
    EXPECT_FALSE(registry->IsFreezing(&lamb));
}

TEST_F(FreezingTest, AFrozenCreatureShattersOnceWhollyFrozenOnlyWhenShatteringIsOnAndItsTiersChanceComesUp) {
    // Derives from Trackable so that the listener below can be registered in its name, which ties
    // the listener to the counter it writes to.
    struct Smashes : Trackable {
        int count = 0;
    } smashes;
    Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
        {&smashes, [&](Transform*, IEntity*, const Reward&, KillType type) {
             if (type == KillType::SMASHED) ++smashes.count;
         }});
    struct Case {
        const char* what;
        bool shattering;
        std::vector<float> chances;  // by the tier the creature is eaten from, in percent
        const char* sku;
        bool shatters;
    };
    const Ptr<SceneObject> centre = SceneObject::Create("centre");
    registry->Register(&centre->transform(), 3.f);
    // Eight chances, so that Giant's tier 6 falls inside the list while Stone's -1 still falls
    // before its start.
    const std::vector<float> sure(8, 100.f);
    // The creature's tier is the index into the chances. Bull reads index 3, so {0, 0, 0, 100}
    // shatters it, while a list of three ends at index 2 and counts as no chance. Lamb, which
    // names no tier, reads index 0.
    for (const Case& c :
         {Case{"shattering off", false, {100.f}, "Lamb", false}, Case{"a sure chance", true, {100.f}, "Lamb", true},
          Case{"no chance", true, {0.f}, "Lamb", false},
          Case{"a sure chance of its own tier", true, {0.f, 0.f, 0.f, 100.f}, "Bull", true},
          Case{"a tier past the chances", true, {100.f}, "Bull", false},
          Case{"the tier just past the chances", true, {100.f, 100.f, 100.f}, "Bull", false},
          Case{"the last tier", true, sure, "Giant", true}, Case{"eaten by no tier", true, sure, "Stone", false}}) {
        SCOPED_TRACE(c.what);
        registry->m_killOnFrozen = c.shattering;
        registry->m_killTiers = c.chances;
        smashes.count = 0;
        Entity& lamb = Spawn(c.sku, Vec3(1.f, 0.f, 0.f), ", 'Projectile': {}, 'MachineProjectile': {}");
        // 24 steps bring the level to 0.8. The 12 after them take it past 1, so the smash has to
        // fall within those.
        Step(0.8f);
        EXPECT_EQ(smashes.count, 0) << "not yet wholly frozen";
        Step(0.4f);
        EXPECT_EQ(smashes.count, c.shatters ? 1 : 0);
        EXPECT_EQ(lamb.object().activeSelf(), !c.shatters);
        // The one area stays for the whole loop, so a creature left behind would still be standing
        // in it during the next case.
        lamb.object().Destroy();
    }
}

TEST_F(FreezingTest, LeavingAnAreaThawsEveryCreatureAtOnceAndForgetsThemUntilTheyComeAgain) {
    EntityManager::CreateInstance(true);
    Entity& lamb = Spawn("Lamb", Vec3(1.f, 0.f, 0.f));
    const Ptr<SceneObject> centre = SceneObject::Create("centre");
    registry->Register(&centre->transform(), 3.f);
    Step(0.5f);
    ASSERT_TRUE(registry->IsFreezing(&lamb));
    using enum BroadcastEventType;
    Broadcaster::Broadcast<GAME_AREA_ENTER>();
    Broadcaster::Broadcast<GAME_LEVEL_LOADED>();
    EXPECT_TRUE(registry->IsFreezing(&lamb)) << "entering an area or a level keeps it frozen";
    // The exit acts within the broadcast itself: no step is run before the checks, and the level
    // is exactly 0, not merely small.
    Broadcaster::Broadcast<GAME_AREA_EXIT>();
    EXPECT_FALSE(registry->IsFreezing(&lamb));
    EXPECT_EQ(registry->FreezingLevel(&lamb), 0.f);
    Step(0.5f);
    EXPECT_FALSE(registry->IsFreezing(&lamb)) << "the area's creatures are no longer known";
    // No new area is registered here, yet the lamb freezes again: leaving drops the creatures but
    // keeps the freezing areas.
    registry->RegisterEntity(&lamb);
    Step(0.5f);
    EXPECT_TRUE(registry->IsFreezing(&lamb));
}

TEST_F(FreezingTest, FrostParticlesGrowAlongTheCurveToTheirScaleInAQuarterSecondEachFromItsOwnStart) {
    const Ptr<SceneObject> first = SceneObject::Create("first");
    const Ptr<SceneObject> second = SceneObject::Create("second");
    // Each call has its own start and target, so the two particles overlap in time without sharing
    // progress. At the first checks one has run 0.2 s of its 0.25 and stands at 1.6, the other 0.1
    // s and stands at 1.2.
    registry->ScaleUpParticle(first, 2.f);
    Step(0.1f);
    registry->ScaleUpParticle(second, 3.f);
    Step(0.1f);
    // The curve is a straight line over the quarter second.
    EXPECT_NEAR(first->transform().localScale().x, 2.f * 0.2f / 0.25f, 0.01f);
    EXPECT_NEAR(second->transform().localScale().x, 3.f * 0.1f / 0.25f, 0.01f);
    Step(0.2f);
    EXPECT_NEAR(first->transform().localScale().x, 2.f, 1e-3f);
    EXPECT_NEAR(second->transform().localScale().x, 3.f, 1e-3f);
    Step(0.2f);
    EXPECT_NEAR(second->transform().localScale().x, 3.f, 1e-3f) << "and stay there";
}

TEST_F(FreezingTest, FrostParticlesShrinkFromWhereverTheyAreAndCallBackOnce) {
    const Ptr<SceneObject> frost = SceneObject::Create("frost");
    registry->ScaleUpParticle(frost, 2.f);
    Step(0.1f);
    // About 0.8, after 0.1 s of the quarter second. The bounds make sure that the shrink
    // interrupts a growth still under way.
    const float grown = frost->transform().localScale().x;
    EXPECT_GT(grown, 0.f);
    EXPECT_LT(grown, 2.f);
    int done = 0;
    registry->ScaleDownParticle(frost, [&done] { ++done; });
    Step(0.3f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(frost->transform().localScale().x, 0.f, 1e-3f);
}

TEST_F(FreezingTest, AMaterialHasOneFrozenVariantUntilTheSceneChanges) {
    const auto source = std::make_shared<Material>();
    const auto frozen = FrozenMaterialManager::GetFrozenMaterialFor(source);
    ASSERT_NE(frozen, source) << "a copy";
    // The frozen look: its keyword on, and the rim lit in ice colours.
    EXPECT_TRUE(frozen->IsKeywordEnabled("FREEZE"));
    EXPECT_FALSE(source->IsKeywordEnabled("FREEZE"));
    const auto colour = [&](std::string_view name) { return frozen->GetColor(PropertyId(name)); };
    const auto channels = [](float r, float g, float b, float a) { return Color(Vec4(r, g, b, a) / 255.f); };
    for (const auto& [name, expected] : {std::pair{"_FresnelColor", channels(114, 248, 255, 255)},
                                         {"_FresnelColor2", channels(186, 144, 255, 255)},
                                         {"_GoldColor", channels(179, 250, 254, 64)}}) {
        const Color got = colour(name);
        EXPECT_NEAR(got.r, expected.r, 1e-3f) << name;
        EXPECT_NEAR(got.g, expected.g, 1e-3f) << name;
        EXPECT_NEAR(got.b, expected.b, 1e-3f) << name;
        EXPECT_NEAR(got.a, expected.a, 1e-3f) << name;
    }
    EXPECT_FLOAT_EQ(frozen->GetFloat(PropertyId("_FresnelPower")), 0.91f);
    EXPECT_EQ(FrozenMaterialManager::GetFrozenMaterialFor(source), frozen);
    // `frozen` still owns the old variant, so its address cannot be used again and the comparison
    // that follows truly tells a new copy from the old one.
    FrozenMaterialManager::CleanFrozenMaterials();
    EXPECT_NE(FrozenMaterialManager::GetFrozenMaterialFor(source), frozen);
    EXPECT_EQ(FrozenMaterialManager::GetFrozenMaterialFor(nullptr), nullptr) << "nothing to freeze";
}

TEST_F(FreezingTest, BurntCreaturesOfOneColourCrumbleTogetherAndLateOnesWaitForTheNextGroup) {
    MachineInflammableManager::CreateInstance(true);
    MachineInflammableManager& ash = *MachineInflammableManager::instance();
    MachineInflammable early, late, blue;
    // Add is static and works through the manager's instance, so CreateInstance has to come first.
    // A colour with no group under way starts one at once, without waiting for an Update.
    MachineInflammableManager::Add(&early, FireColorType::RED);
    for (int i = 0; i < 9; ++i) {  // 0.3 s
        RunFrames(1);
        ash.Update();
    }
    MachineInflammableManager::Add(&late, FireColorType::RED);
    MachineInflammableManager::Add(&blue, FireColorType::BLUE);
    EXPECT_EQ(std::tuple(ash.crumbling(FireColorType::RED), ash.waiting(FireColorType::RED)), std::tuple(1, 1));
    EXPECT_EQ(ash.crumbling(FireColorType::BLUE), 1) << "another colour starts its own group";
    while (ash.crumbling(FireColorType::RED) == 1 && ash.waiting(FireColorType::RED) == 1) {
        RunFrames(1);
        ash.Update();
    }
    EXPECT_GE(ash.timer(FireColorType::RED), 0.f);
    EXPECT_EQ(ash.waiting(FireColorType::RED), 1) << "the group ended; the late one starts on the next frame";
    RunFrames(1);
    ash.Update();
    EXPECT_EQ(std::tuple(ash.crumbling(FireColorType::RED), ash.waiting(FireColorType::RED)), std::tuple(1, 0));

    // Leaving the area, or the end of the game, forgets every colour's groups.
    MachineInflammable more;
    using Event = void (*)();
    // Creatures are added to both colours before each event, so an event that cleared one colour
    // and forgot the other would be caught.
    for (const auto& [name, event] :
         {std::pair<const char*, Event>{"area left",
                                        [] { Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_EXIT>(); }},
          {"game ended", [] { Broadcaster::Broadcast<BroadcastEventType::GAME_ENDED>(); }}}) {
        MachineInflammableManager::Add(&more, FireColorType::RED);
        MachineInflammableManager::Add(&more, FireColorType::BLUE);
        ASSERT_GT(ash.waiting(FireColorType::RED) + ash.crumbling(FireColorType::RED), 0) << name;
        ASSERT_GT(ash.waiting(FireColorType::BLUE) + ash.crumbling(FireColorType::BLUE), 0) << name;
        event();
        for (const FireColorType colour : {FireColorType::RED, FireColorType::BLUE})
            EXPECT_EQ(ash.crumbling(colour) + ash.waiting(colour), 0) << name << " " << EnumName(colour);
    }
}

TEST_F(FreezingTest, AFreezingPlaceOfTheLevelFreezesWhatIsInItsRadiusUntilItIsGone) {
    Entity& inside = Spawn("Lamb", Vec3(3.f, 0.f, 0.f));
    Entity& outside = Spawn("Lamb", Vec3(5.f, 0.f, 0.f));
    // The component registers an area around its own object and takes it back when it is
    // destroyed, so nothing here calls Register.
    const Ptr<SceneObject> place = MakeTemplate("{'components': {'FreezingRegister': {'radius': 4}}}").Instantiate();
    Step(1.1f);
    EXPECT_FLOAT_EQ(registry->FreezingLevel(&inside), 1.f);
    EXPECT_FALSE(registry->IsFreezing(&outside));
    place->DestroyNow();
    Step(2.1f);
    EXPECT_FALSE(registry->IsFreezing(&inside)) << "it thaws once the place has gone";
}

// On frames of an eighth of a second the group's time lands on its bounds exactly: a creature burnt a quarter of a
// second into a group still joins it, the group's material shows the share of its time gone, and the group turns to
// ash on the very frame its 1.25 s are up, passing over a creature that has gone meanwhile.
TEST_F(FreezingTest, AGroupTakesCreaturesUpToAQuarterOfASecondInAndCrumblesOnTheFrameItsTimeIsUp) {
    // An eighth has an exact binary form, so sums of it carry no rounding and the timer can be
    // compared with == below.
    Time::setCaptureRate(8);
    MachineInflammableManager::CreateInstance(true);
    MachineInflammableManager& ash = *MachineInflammableManager::instance();
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            ash.Update();
        }
    };
    const auto groups = [&] { return std::pair(ash.crumbling(FireColorType::RED), ash.waiting(FireColorType::RED)); };
    const PropertyId ashLevel("_AshLevel");
    MachineInflammable first, joiner, late;
    auto gone = std::make_unique<MachineInflammable>();
    MachineInflammableManager::Add(&first, FireColorType::RED);
    MachineInflammableManager::Add(gone.get(), FireColorType::RED);
    const MachineInflammableManager::AshesMaterials* materials = ash.materials(FireColorType::RED);
    ASSERT_TRUE(materials);
    step(2);
    ASSERT_EQ(ash.timer(FireColorType::RED), 0.25f);
    EXPECT_FLOAT_EQ(materials->disintegrate->GetFloat(ashLevel), 0.2f);
    MachineInflammableManager::Add(&joiner, FireColorType::RED);
    EXPECT_EQ(groups(), std::pair(3, 0)) << "just at a quarter of a second";
    step(1);
    MachineInflammableManager::Add(&late, FireColorType::RED);
    EXPECT_EQ(groups(), std::pair(3, 1)) << "an eighth later";
    // The group still counts three afterwards: a creature that has gone keeps its place in the
    // count until the whole group ends.
    gone.reset();
    // Nine frames by now, 1.125 s, and 1.125 / 1.25 is the 0.9 in the material. The tenth frame
    // reaches the bound, empties the group and returns the timer to 0.
    step(6);
    EXPECT_EQ(groups(), std::pair(3, 1)) << "at 1.125 s";
    EXPECT_FLOAT_EQ(materials->disintegrate->GetFloat(ashLevel), 0.9f);
    step(1);
    EXPECT_EQ(groups(), std::pair(0, 1)) << "at 1.25 s";
    EXPECT_EQ(ash.timer(FireColorType::RED), 0.f);
    step(1);
    EXPECT_EQ(groups(), std::pair(1, 0)) << "the late one's group starts the next frame";
    // The capture rate is static and would carry over into later tests.
    Time::setCaptureRate(0);
}

// The frost particle's pool is made as a level loads, of the particle the registry names or else of the usual one; the
// registry is the instance until it is destroyed, and a registry destroyed after another was made leaves that one.
TEST_F(FreezingTest, ALevelLoadPoolsTheFrostParticleAndTheRegistryIsTheInstanceUntilItIsDestroyed) {
    // The particles come from the shipped bundles, so these have to be loaded before the level
    // load that makes the pool.
    LoadShippedBundles();
    ParticleManager::CreateInstance(true);
    EXPECT_EQ(FreezingObjectsRegistry::instance(), registry);
    EXPECT_FALSE(registry->freezeParticle().Spawn()) << "no pool before a level loads";
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    EXPECT_EQ(registry->freezeParticle().name, "FX_FrozenSmallNPC");
    const Ptr<SceneObject> frost = registry->freezeParticle().Spawn();
    ASSERT_TRUE(frost);
    registry->freezeParticle().ReturnInstance(frost.get());

    const Ptr<FreezingObjectsRegistry> own =
        MakeTemplate("{'components': {'FreezingObjectsRegistry': {'freezeParticle': 'FX_FireSpark'}}}")
            .Instantiate()
            ->GetComponent<FreezingObjectsRegistry>();
    EXPECT_EQ(FreezingObjectsRegistry::instance(), own);
    Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    EXPECT_EQ(own->freezeParticle().name, "FX_FireSpark");
    EXPECT_TRUE(own->freezeParticle().Spawn());
    // A registry gives up the instance only if it is the instance itself; cleared without that
    // check, the newer one would be lost here.
    registry->object().DestroyNow();
    EXPECT_EQ(FreezingObjectsRegistry::instance(), own) << "the older one went";
    own->object().DestroyNow();
    EXPECT_FALSE(FreezingObjectsRegistry::instance());
}

// Only a creature with a circle area may freeze; one registered as it spawns starts thawed, at its full speed.
TEST_F(FreezingTest, OnlyACreatureWithACircleIsRegisteredAndItStartsThawed) {
    const Ptr<SceneObject> centre = SceneObject::Create("centre");
    registry->Register(&centre->transform(), 3.f);
    Entity& bare = *MakeTemplate("{'components': {'Entity': {'sku': 'Lamb'}}}")
                        .Instantiate(Vec3(1.f, 0.f, 0.f), Quat::identity)
                        ->GetComponent<Entity>();
    bare.GetReferences();
    bare.Spawn(nullptr);
    registry->RegisterEntity(nullptr);
    Step(0.5f);
    EXPECT_FALSE(registry->IsFreezing(&bare)) << "no circle";

    // Spawned 10 units away, outside the area, so that freezing cannot touch the pilot's factor
    // before it is checked.
    Entity& lamb = *MakeTemplate(
                        "{'components': {'Entity': {'sku': 'Lamb'}, 'AIPilot': {}}, 'children': {'bounds': "
                        "{'components': {'CircleArea2D': {'radius': 0.5}}}}}")
                        .Instantiate(Vec3(10.f, 0.f, 0.f), Quat::identity)
                        ->GetComponent<Entity>();
    lamb.GetReferences();
    const Ptr<AIPilot> pilot = lamb.GetComponent<AIPilot>();
    ASSERT_TRUE(pilot);
    // The factor is what the frost leaves of the pilot's speed, 1 - 0.6 = 0.4. Set before Spawn,
    // it is old frost that Spawn has to clear, back to a factor of 1.
    lamb.SetFreezingLevel(0.6f);  // as it was when it last went
    ASSERT_FLOAT_EQ(pilot->freezeFactor(), 0.4f);
    lamb.Spawn(nullptr);
    EXPECT_FLOAT_EQ(pilot->freezeFactor(), 1.f);
    lamb.transform().setPosition({1.f, 0.f, 0.f});
    Step(0.5f);
    EXPECT_TRUE(registry->IsFreezing(&lamb));
}

}  // namespace
}  // namespace game
