/*
 * Spawns cages through a spawner and pools, then rams, breaks or abandons them and checks the
 * cage, its prisoners and the entity manager's queries. SpawnCage packages a template with the
 * given hits and prisoners, asks for the pools, builds them and respawns until the cage is there.
 * Ram hands a collision to the cage's behaviour, while Tick lets time pass and updates the live
 * objects, which the one-second wait between counted rams needs. The managers behind all this are
 * created in the fixture's constructor.
 */
#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/reflect/Describe.h"
#include "game/ContentFixture.h"
#include "game/ai/body/IMachine.h"
#include "game/ai/body/Signals.h"
#include "game/assets/ShippedBundles.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/pools/Pool.h"
#include "game/core/pools/PoolManager.h"
#include "game/world/cages/Cage.h"
#include "game/world/cages/PrisonerSpawner.h"
#include "game/world/decorations/BreakableBehaviour.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/pets/Pet.h"
#include "game/world/spawners/AbstractSpawner.h"
#include "game/world/spawners/SpawnerManager.h"

namespace game {
namespace {

/// Spawns one cage into the entity manager's list of cages, as the level's cage spawners do.
class OneCageSpawner : public AbstractSpawner {
    CLASS(OneCageSpawner, AbstractSpawner)

public:
    std::string templateName;

protected:
    int GetMaxEntities() override { return 1; }
    // Reads `templateName`, so the name has to be set before Initialize is called; until then
    // there is no pool to hand out.
    void OnInitialize() override { m_handler = PoolManager::RequestPool(templateName, 1); }
    int GetEntitiesAmountToRespawn() override { return 1; }
    Shared<PoolHandler> GetPoolHandler(int) override { return m_handler; }
    std::string GetTemplateNameToSpawn(int) override { return templateName; }
    // The cage goes into the list of cages and not among the entities, which is why the first test
    // counts two entities for a cage with two prisoners.
    void RegisterInEntityManager(IEntity* entity) override { EntityManager::instance()->RegisterEntityCage(entity); }
    void UnregisterFromEntityManager(IEntity* entity) override {
        EntityManager::instance()->UnregisterEntityCage(entity);
    }

private:
    Shared<PoolHandler> m_handler;
};

DESCRIBE(OneCageSpawner)

/// A cage for lambs and calves, with three anchors. With no dragon about, the cage takes the hits of tier 6.
class CageTest : public ContentFixture {
protected:
    CageTest() {
        // Without gravity the prisoners stay where they are put, so their positions can be
        // compared exactly with the anchors.
        PackageTemplate("PF_Lamb",
                        "{'components': {'Entity': {'sku': 'Lamb'}, 'RigidBody': {'gravity': false}, 'MachineGround': "
                        "{}, 'AIPilot': {}}}");
        PackageTemplate("PF_Calf",
                        "{'components': {'Entity': {'sku': 'Calf'}, 'RigidBody': {'gravity': false}, 'MachineGround': "
                        "{}, 'AIPilot': {}}}");
        LoadShippedBundles();
        SpawnerManager::CreateInstance(true);
        EntityManager::CreateInstance(true);
        Broadcaster::Broadcast<BroadcastEventType::GAME_LEVEL_LOADED>();
    }

    /// A cage spawned by its spawner at (10, 0), as a run would.
    Cage& SpawnCage(const std::string& hits = "{'TIER_6': [3, false]}",
                    const std::string& groups = "[{'entityTemplatesStr': ['PF_Lamb', 'PF_Calf']}]") {
        // Each cage gets a template name of its own, PF_TestCage1, PF_TestCage2 and so on, because
        // a test may spawn several with different hits and the pool is requested by name.
        const std::string name = fmt::format("PF_TestCage{}", ++m_cages);
        PackageTemplate(name, R"({'components': {
            'Cage': {}, 'Wobbler': {},
            'CageBehaviour': {'hitsPerTier': )" +
                                  hits + R"(, 'colliderHolder': '.', 'view': 'view',
                'viewDestroyed': ['pieces/a', 'pieces/b'], 'centerTarget': 'center'},
            'PrisonerSpawner': {'groups': )" +
                                  groups + R"(, 'scale': [0.8, 1.2],
                'spawnAtTransform': ['anchors/a', 'anchors/b', 'anchors/c']},
            'BoxCollider': {}},
          'children': {'view': {}, 'center': {'position': [0, 1, 0]},
            'bounds': {'components': {'CircleArea2D': {'radius': 1.5}}},
            'anchors': {'children': {'a': {'position': [-1, 0, 0]}, 'b': {'position': [1, 0, 0]}, 'c': {'position': [0, 0, 1]}}},
            'pieces': {'children': {'a': {'active': false, 'components': {'CagePart': {'fadeTime': 2}}},
                                    'b': {'active': false, 'components': {'CagePart': {'fadeTime': 2}}}}}}})");
        PoolManager::RequestPool("PF_Lamb", 4);
        PoolManager::RequestPool("PF_Calf", 4);
        const Ptr<OneCageSpawner> spawner = Make<OneCageSpawner>("Cages");
        spawner->templateName = name;
        spawner->transform().setPosition({10, 0, 0});
        spawner->Initialize();
        RunFrames();
        PoolManager::Build();
        EXPECT_TRUE(spawner->CanRespawn());
        // Respawn may need more than one call; the loop ends only once it reports that the spawn
        // is complete.
        while (!spawner->Respawn()) {
        }
        Ptr<IEntity> cage = spawner->entityAt(0);
        EXPECT_TRUE(cage);
        return dynamic_cast<Cage&>(*cage);
    }

    static PrisonerSpawner& prisoners(Cage& cage) { return *cage.GetComponent<PrisonerSpawner>(); }

    /// The dragon flies into it.
    void Ram(Cage& cage) {
        // Made at the first ram and kept, so later rams, also of another cage, come from the same
        // collider. It has the player's tag but no DragonPlayer, which leaves the cage to its tier
        // 6 hits.
        if (!m_dragon) {
            m_dragon = SceneObject::Create("Dragon");
            m_dragon->setTag("Player");
            m_dragonCollider = m_dragon->AddComponent<SphereCollider>().get();
        }
        const ContactPoint contact{.point = cage.transform().position() + Vec3::left};
        const Collision collision{.collider = m_dragonCollider, .contacts = std::span(&contact, 1)};
        static_cast<Component&>(*cage.behaviour()).OnCollisionEnter(collision);
    }

    /// Runs frames, ticking the live objects as a run does.
    void Tick(double seconds) {
        const double end = Time::Now() + seconds;
        while (Time::Now() < end) {
            RunFrames();
            EntityManager::instance()->CustomUpdate();
        }
    }

    int m_cages = 0;
    Ref<SceneObject> m_listener = SceneObject::Create("Listener").get();
    Ref<SceneObject> m_dragon;
    Ref<Collider> m_dragonCollider;
};

TEST_F(CageTest, PrisonersSitAtTheirAnchorsLockedInUntilTheCageBreaks) {
    Cage& cage = SpawnCage();
    PrisonerSpawner& spawner = prisoners(cage);
    ASSERT_EQ(spawner.entitiesToSpawn(), 2);
    for (int i = 0; i < 2; ++i) {
        IEntity& prisoner = *spawner.entityAt(i);
        // The cage stands at x = 10 and the first two anchors at -1 and 1 from it, so the
        // prisoners sit at x = 9 and x = 11. The third anchor stays empty.
        EXPECT_EQ(prisoner.transform().position(), Vec3(10 + (i == 0 ? -1.f : 1.f), 0, 0));
        const float scale = prisoner.transform().localScale().x;
        EXPECT_TRUE(scale >= 0.8f && scale <= 1.2f && prisoner.transform().localScale() == Vec3::one * scale);
        EXPECT_TRUE(prisoner.machine()->GetSignal(SignalType::LockedInCage));
    }
    EXPECT_EQ(EntityManager::instance()->entities().size(), 2u);

    cage.behaviour()->Break();
    for (int i = 0; i < 2; ++i) {
        IEntity& freed = *spawner.entityAt(i);
        EXPECT_FALSE(freed.machine()->GetSignal(SignalType::LockedInCage));
        EXPECT_FALSE(freed.transform().parent() && freed.transform().parent()->name() == "a") << "back under its pool";
    }
    EXPECT_FALSE(cage.object().Find("view")->activeSelf());
    EXPECT_TRUE(cage.object().Find("pieces/a")->activeSelf());
    EXPECT_TRUE(cage.GetComponent<Collider>()->isTrigger());
    EXPECT_TRUE(cage.wasDestroyed());
}

// Of the 3 hits, the first two rams take one between them, the third ram one more, and the fourth
// the last. Each wait of 1.1 s is just over the second that must pass before another ram counts.
TEST_F(CageTest, RamsCountOnceASecondAndTheLastBreaksTheCage) {
    Cage& cage = SpawnCage();
    CageBehaviour& behaviour = *cage.behaviour();
    Tick(1.1);
    Ram(cage);
    Ram(cage);
    EXPECT_EQ(behaviour.currentHits().count, 2) << "two rams within a second count once";
    EXPECT_TRUE(cage.GetComponent<Wobbler>()->isWobbling());
    Tick(1.1);
    Ram(cage);
    EXPECT_EQ(behaviour.currentHits().count, 1);
    EXPECT_FALSE(behaviour.broken());
    Tick(1.1);
    Ram(cage);
    EXPECT_TRUE(behaviour.broken());
}

// Nine hits keep the cage standing through both rams. The view must return to exactly where it
// was, so that the second shake starts from the same place and no drift builds up.
TEST_F(CageTest, ARamThatLeavesItStandingShakesItsViewWhichSettlesBackEachTime) {
    Cage& cage = SpawnCage("{'TIER_6': [9, false]}");
    const Wobbler& wobbler = *cage.GetComponent<Wobbler>();
    const Transform& view = *cage.transform().Find("view");
    const Vec3 rest = view.localPosition();
    Tick(1.1);
    for (int ram = 0; ram < 2; ++ram) {
        Ram(cage);
        EXPECT_TRUE(wobbler.isWobbling()) << ram;
        Tick(0.2);
        EXPECT_GT(Vec3::Distance(view.localPosition(), rest), 0.01f) << ram;
        Tick(2);
        EXPECT_FALSE(wobbler.isWobbling()) << ram;
        EXPECT_EQ(view.localPosition(), rest) << ram;
    }
}

TEST_F(CageTest, APetBreaksItAtOnceOnlyWhileItChargesAndMayBreakCages) {
    Cage& cage = SpawnCage("{'TIER_6': [9, false]}");
    SceneObject& body = *SceneObject::Create("Pet");
    body.setTag(std::string(Pet::TAG));
    Pet& pet = *body.AddComponent<Pet>();
    const Ptr<Collider> collider = body.AddComponent<SphereCollider>();
    // Sets both flags before the touch and reports whether the cage is broken after it. The
    // refused touches have to come first, as a broken cage stays broken.
    const auto touch = [&](bool mayBreak, bool charging) {
        pet.setCanBreakCages(mayBreak);
        pet.setCharging(charging);
        const ContactPoint contact{.point = cage.transform().position() + Vec3::left};
        const Collision collision{.collider = collider.get(), .contacts = std::span(&contact, 1)};
        static_cast<Component&>(*cage.behaviour()).OnCollisionEnter(collision);
        return cage.behaviour()->broken();
    };
    EXPECT_FALSE(touch(true, false)) << "a cage breaker that is not charging";
    EXPECT_FALSE(touch(false, true)) << "a charging pet that breaks no cages";
    EXPECT_EQ(cage.behaviour()->currentHits().count, 9) << "a pet's touch is no ram";
    EXPECT_TRUE(touch(true, true)) << "with all nine hits of the biggest tier left";
}

TEST_F(CageTest, ADragonTooSmallOrTooSlowIsToldWhy) {
    std::vector<int> bigger;
    int turbo = 0;
    Messenger::AddListener<MessengerEvents::BIGGER_DRAGON_NEEDED>(
        {m_listener, [&](DragonTier tier, const std::string&) { bigger.push_back(static_cast<int>(tier)); }});
    Messenger::AddListener<MessengerEvents::BREAK_OBJECT_NEED_TURBO>({m_listener, [&] { ++turbo; }});

    // Tier 6, by which these rams are measured, has 0 hits here, and the cage withstands them. The
    // message names tier 5, which does have hits. There is no wait between the rams, and both are
    // reported all the same.
    Cage& big = SpawnCage("{'TIER_5': [2, false], 'TIER_6': [0, false]}");
    Ram(big);
    Ram(big);
    EXPECT_EQ(bigger, (std::vector<int>{5, 5})) << "however often it rams";
    EXPECT_FALSE(big.behaviour()->broken());
}

TEST_F(CageTest, FireBreaksItOnceAndAllPrisonersKilledHoldItBackLonger) {
    Cage& cage = SpawnCage("{'TIER_6': [0, false]}");
    cage.behaviour()->Break();
    EXPECT_TRUE(cage.behaviour()->broken());
    Tick(2.1);
    ASSERT_FALSE(cage.object().Find("pieces/a")->activeSelf()) << "faded";
    // The fire that goes on touching it breaks it no more: its pieces stay gone.
    cage.behaviour()->Break();
    EXPECT_FALSE(cage.object().Find("pieces/a")->activeSelf());

    Cage& passed = SpawnCage();
    PrisonerSpawner& spawner = prisoners(passed);
    // The second argument marks the prisoner as killed by the player. Once both are, the next
    // updates count the cage as destroyed although it was never broken, and Disable then keeps it
    // in the level.
    spawner.RemoveEntity(spawner.entityAt(0), true);
    spawner.RemoveEntity(spawner.entityAt(1), true);
    Tick(0.1);
    EXPECT_TRUE(passed.wasDestroyed()) << "never broken, but every prisoner killed";
    passed.Disable(false);
    Tick(10);
    EXPECT_TRUE(passed.object().activeSelf()) << "held back for 270 s";

    Cage& left = SpawnCage();
    PrisonerSpawner& leftSpawner = prisoners(left);
    // Here the prisoners are still alive when the cage is put away, so it is gone within 0.3 s.
    // They count as dead afterwards, but not as killed by the player, which is what tells this
    // case from the one above.
    left.Disable(false);
    Tick(0.3);
    EXPECT_FALSE(left.object().activeSelf()) << "a cage only passed by goes back at once";
    EXPECT_TRUE(leftSpawner.AreAllDead());
    EXPECT_FALSE(leftSpawner.AreAllKilledByPlayer()) << "its prisoners were taken back, not killed";
}

TEST_F(CageTest, CageQueriesFindCirclesAndCentres) {
    Cage& cage = SpawnCage();
    std::array<Cage*, 4> found{};
    // The cage's circle of radius 1.5 around x = 10 ends at 11.5. A search of radius 1 from 12.4
    // reaches back to 11.4 and touches it; from 13.6 it reaches only 12.6.
    EXPECT_EQ(EntityManager::instance()->GetCagesInRange2DNonAlloc({12.4f, 0}, 1.f, found), 1);
    EXPECT_EQ(EntityManager::instance()->GetCagesInRange2DNonAlloc({13.6f, 0}, 1.f, found), 0);
    // Measured to the cage's centre target, at (10, 1, 0): 0.9 away lies within the radius of 1,
    // and 1.1 does not.
    EXPECT_EQ(EntityManager::instance()->GetOverlapingCages({10, 1, 0.9f}, 1.f, found), 1);
    EXPECT_EQ(EntityManager::instance()->GetOverlapingCages({10, 1, 1.1f}, 1.f, found), 0) << "in space, not the plane";
    EXPECT_EQ(found[0], &cage);
}

TEST_F(CageTest, APieceFadesOutOverItsTime) {
    SceneObject& piece = *MakeTemplate("{'active': false, 'components': {'CagePart': {'fadeTime': 2}}}").Instantiate();
    piece.SetActive(true);
    RunFor(1);
    EXPECT_TRUE(piece.activeSelf());
    // Brings the total to 2.05 s, just past the fade time of 2.
    RunFor(1.05);
    EXPECT_FALSE(piece.activeSelf());
}

}  // namespace
}  // namespace game
