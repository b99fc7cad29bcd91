/*
 * Tests the machines that have rules of their own about being bitten, burnt or smashed: shots,
 * collectibles, plants, background flyers and war boats. No brain is involved: the tests build
 * objects from component text, call Spawn on the machine and then its methods directly. What the
 * game would hear of a death is gathered through the kill message, so a test can tell a machine
 * that is merely gone from one that counted as a kill. The war boat tests also step frames,
 * because its cannon turns gradually.
 */
#include "engine/physics/Collider.h"
#include "game/ai/machines/MachineBg.h"
#include "game/ai/machines/MachineCarnivorousPlant.h"
#include "game/ai/machines/MachineCollectible.h"
#include "game/ai/machines/MachineGoblinWarBoat.h"
#include "game/ai/machines/MachineProjectile.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/world/entities/Entity.h"
#include "support/EngineTest.h"

namespace game {
namespace {

// Holds the small set of definitions and the record of kills that the tests compare against.
class MachineKindsTest : public EngineTest {
protected:
    MachineKindsTest() {
        // Must be loaded before an entity is made with one of these names. The scores come back in
        // the kills, 5 for Arrow and 50 for Letter, and Letter's single point of health lets a
        // Damage of 1 finish it.
        DefinitionsManager::SharedInstance()->InitializeWithContent({{"ENTITIES", {"rows"}}}, {{"rows", R"(<Definitions>
            <Definition sku="Arrow" isEdible="true" rewardScore="5"/>
            <Definition sku="Letter" rewardScore="50" maxHealth="1"/>
            </Definitions>)"}});
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            [this](Transform*, IEntity*, const Reward& reward, KillType type) {
                kills.emplace_back(type, reward.score);
            });
    }

    // Spawns the entity, if there is one, but not the machine: tests call its Spawn themselves,
    // and again to start another life. An empty string gives a bare object, enough for a foe that
    // only needs a position.
    Ptr<SceneObject> Make(const std::string& components, Vec3 at = {}) {
        const Ptr<SceneObject> made = MakeTemplate("{'components': {" + components + "}}").Instantiate(at, {});
        if (const Ptr<IEntity> entity = made->GetComponent<IEntity>()) entity->Spawn(nullptr);
        return made;
    }

    // Kill type and base score of each kill message, in the order they arrived.
    std::vector<std::pair<KillType, float>> kills;
};

TEST_F(MachineKindsTest, AShotIsBurntOnceAndSmashedOnceAndOnlyTheSmashIsAKill) {
    const Ptr<SceneObject> arrow = Make("'Entity': {'sku': 'Arrow'}, 'Projectile': {}, 'MachineProjectile': {}");
    MachineProjectile& machine = *arrow->GetComponent<MachineProjectile>();
    machine.Spawn(nullptr);
    EXPECT_TRUE(machine.CanBeBitten());
    // A false result doesn't mean nothing happened: the shot is dying and switched off, yet no
    // kill is announced.
    EXPECT_FALSE(machine.Burn(nullptr, EntityType::PLAYER));
    EXPECT_TRUE(machine.IsDying() && !machine.CanBeBitten());
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(machine.Smash(EntityType::PLAYER));
    EXPECT_TRUE(kills.empty());

    // The burn switched the object off, so it is activated before Spawn begins the next life. That
    // life can then be ended by a smash.
    arrow->SetActive(true);
    machine.Spawn(nullptr);
    EXPECT_TRUE(machine.Smash(EntityType::PLAYER));
    EXPECT_FALSE(machine.Smash(EntityType::PLAYER));
    EXPECT_EQ(kills, (std::vector<std::pair<KillType, float>>{{KillType::SMASHED, 5.f}}));
}

TEST_F(MachineKindsTest, AShotEndsOnTheDestroyedSignalInEitherFormWhateverItsValueAndOnNoOther) {
    const Ptr<SceneObject> arrow = Make("'Entity': {'sku': 'Arrow'}, 'Projectile': {}, 'MachineProjectile': {}");
    // Held by its interface, so both forms of SetSignal are tried as a caller knowing only
    // IMachine would use them.
    IMachine& machine = *arrow->GetComponent<MachineProjectile>();
    for (const bool withParams : {false, true}) {
        SCOPED_TRACE(withParams ? "with parameters" : "without");
        // Needed for the second round, because the first leaves the shot switched off.
        arrow->SetActive(true);
        machine.Spawn(nullptr);
        const auto set = [&](SignalType signal, bool on) {
            withParams ? machine.SetSignal(signal, on, {}) : machine.SetSignal(signal, on);
        };
        set(SignalType::Alert, true);
        set(SignalType::Collision, true);
        EXPECT_TRUE(arrow->activeSelf());
        set(SignalType::Destroyed, false);
        // Destroyed was set to false and still ended the shot: the arrival of the signal counts,
        // not its value.
        EXPECT_FALSE(arrow->activeSelf());
    }
}

TEST_F(MachineKindsTest, ACollectibleIsCollectedOnceALifeByTheDragonAlone) {
    const Ptr<SceneObject> letter =
        Make("'Entity': {'sku': 'Letter'}, 'SphereCollider': {'trigger': true}, 'MachineCollectible': {}");
    MachineCollectible& machine = *letter->GetComponent<MachineCollectible>();
    const Ptr<SceneObject> dragon = Make("'SphereCollider': {}");
    const Ptr<SceneObject> sheep = Make("'SphereCollider': {}");
    // The tag is all that sets the dragon apart from the sheep here.
    dragon->setTag("Player");
    machine.Spawn(nullptr);
    machine.OnTriggerEnter(*sheep->GetComponent<Collider>());
    EXPECT_TRUE(kills.empty());
    machine.OnTriggerEnter(*dragon->GetComponent<Collider>());
    // The second contact in the same life must add nothing, so the list holds one kill of 50.
    machine.OnTriggerEnter(*dragon->GetComponent<Collider>());
    EXPECT_EQ(kills, (std::vector<std::pair<KillType, float>>{{KillType::BURNT, 50.f}}));
    // Once collected it no longer dies by leaving the view; the next Spawn turns that back on.
    EXPECT_FALSE(letter->GetComponent<Entity>()->dieOutsideFrustum());
    EXPECT_FALSE(machine.CanBeBitten() || machine.Burn(nullptr, EntityType::PLAYER) ||
                 machine.Smash(EntityType::PLAYER));

    machine.Spawn(nullptr);
    EXPECT_FALSE(machine.collected());
    EXPECT_TRUE(letter->GetComponent<Entity>()->dieOutsideFrustum());
}

TEST_F(MachineKindsTest, APlantSticksToTheNearestSurfaceOrStandsWhereItIs) {
    // The wall's near face is at 2 - 0.5 = 1.5 and the floor's top at -5 + 0.5 = -4.5. From the
    // origin the wall is nearer, so the plant moves to x 1.5 and its up vector points left, away
    // from the wall.
    Make("'BoxCollider': {'size': [1, 20, 1]}", {2.f, 0.f, 0.f})->setLayer(Layers::Find("Ground"));
    Make("'BoxCollider': {'size': [40, 1, 1]}", {0.f, -5.f, 0.f})->setLayer(Layers::Find("Ground"));
    // Steps a frame with the surfaces in place before the plant's Spawn looks for them.
    RunFrames(1);
    const Ptr<SceneObject> plant = Make("'MachineCarnivorousPlant': {}, 'AIPilot': {}");
    MachineCarnivorousPlant& machine = *plant->GetComponent<MachineCarnivorousPlant>();
    machine.Spawn(nullptr);
    EXPECT_EQ(machine.upVector(), Vec3::left);
    EXPECT_NEAR(plant->transform().position().x, 1.5f, 0.01f);

    // The wall ends at y 10 and the floor at x 20, so neither lies straight beside or below this
    // plant.
    const Ptr<SceneObject> alone = Make("'MachineCarnivorousPlant': {}, 'AIPilot': {}", {30.f, 30.f, 0.f});
    alone->GetComponent<MachineCarnivorousPlant>()->Spawn(nullptr);
    EXPECT_EQ(alone->GetComponent<MachineCarnivorousPlant>()->upVector(), Vec3::up);
    EXPECT_EQ(alone->transform().position(), Vec3(30.f, 30.f, 0.f));
}

TEST_F(MachineKindsTest, ABurningPlantStaysBurningAndCannotBeSmashed) {
    const Ptr<SceneObject> plant = Make("'Entity': {'sku': 'Letter'}, 'MachineCarnivorousPlant': {}, 'AIPilot': {}");
    MachineCarnivorousPlant& machine = *plant->GetComponent<MachineCarnivorousPlant>();
    machine.Spawn(nullptr);
    EXPECT_TRUE(machine.CanBeBitten());
    EXPECT_TRUE(machine.Burn(nullptr, EntityType::PLAYER));
    // Burning again still answers true, unlike a second Burn or Smash on a shot.
    EXPECT_TRUE(machine.Burn(nullptr, EntityType::PLAYER));
    EXPECT_FALSE(machine.CanBeBitten());
    EXPECT_FALSE(machine.Smash(EntityType::PLAYER));
    // Accepts a kill that has not been announced yet as well as a burn. The emptiness test must
    // come first, as front() needs an element.
    EXPECT_TRUE(kills.empty() || kills.front().first == KillType::BURNT);
}

TEST_F(MachineKindsTest, APlantSmashedOrWithoutHealthIsDeadAndCannotBeKilledAgain) {
    for (const bool smashed : {true, false}) {
        const Ptr<SceneObject> plant =
            Make("'Entity': {'sku': 'Letter'}, 'MachineCarnivorousPlant': {}, 'AIPilot': {}");
        MachineCarnivorousPlant& machine = *plant->GetComponent<MachineCarnivorousPlant>();
        machine.Spawn(nullptr);
        ASSERT_FALSE(machine.IsDead());
        // The list belongs to the fixture and would otherwise carry the smash of the first round
        // into the second.
        kills.clear();
        if (smashed) {
            EXPECT_TRUE(machine.Smash(EntityType::PLAYER));
        } else {
            // Goes through the entity and not the machine: the plant must notice by itself that
            // its health is gone. This way sends no kill message, hence the 0 below.
            plant->GetComponent<IEntity>()->Damage(1.f);
        }
        EXPECT_TRUE(machine.IsDead()) << smashed;
        EXPECT_FALSE(machine.CanBeBitten()) << smashed;
        EXPECT_FALSE(machine.Smash(EntityType::PLAYER)) << smashed;
        EXPECT_FALSE(machine.Burn(nullptr, EntityType::PLAYER)) << smashed;
        EXPECT_EQ(kills.size(), smashed ? 1u : 0u) << "one death, one kill";
    }
}

TEST_F(MachineKindsTest, ABackgroundFlyerIsBeyondTheDragonsReach) {
    const Ptr<SceneObject> bird = Make("'MachineBg': {'enableMotion': false}, 'AIPilot': {}", {3.f, 4.f, 6.f});
    MachineBg& machine = *bird->GetComponent<MachineBg>();
    machine.Spawn(nullptr);
    EXPECT_FALSE(machine.CanBeBitten() || machine.Burn(nullptr, EntityType::PLAYER) ||
                 machine.Smash(EntityType::PLAYER) || machine.IsDead());
    // With its motion disabled the flyer is placed exactly where it is told, and has no direction.
    machine.setPosition({1.f, 1.f, 6.f});
    EXPECT_EQ(bird->transform().position(), Vec3(1.f, 1.f, 6.f));
    EXPECT_EQ(machine.direction(), Vec3::zero);
}

TEST_F(MachineKindsTest, AWarBoatWithoutADragonToRamItTakesNoHits) {
    const Ptr<SceneObject> boat =
        Make("'MachineGoblinWarBoat': {'armorDurabilityPerTier': {'TIER_2': [3, true]}}, 'AIPilot': {}");
    MachineGoblinWarBoat& machine = *boat->GetComponent<MachineGoblinWarBoat>();
    machine.Spawn(nullptr);
    // Armour is set up per dragon tier. With no dragon there is no tier to look up, so it stays at
    // 0 and a hit reduces nothing.
    EXPECT_EQ(machine.armorLeft(), 0);
    EXPECT_FALSE(machine.ReduceDurability(true, EntityType::PLAYER));
    EXPECT_FALSE(machine.CanBeBitten());
}

TEST_F(MachineKindsTest, AWarBoatsCannonPointsALittleAboveTheEnemyOrAheadOfIt) {
    // The child's name must match 'cannonEye'. The sensor is disabled and the enemy is handed to
    // it by SetupEnemy.
    const Ptr<SceneObject> boat =
        MakeTemplate(
            "{'components': {'MachineGoblinWarBoat': {'enableSensor': false, 'cannonEye': 'cannon'}, "
            "'AIPilot': {}}, 'children': {'cannon': {}}}")
            .Instantiate({}, {});
    MachineGoblinWarBoat& machine = *boat->GetComponent<MachineGoblinWarBoat>();
    machine.Spawn(nullptr);
    const Ptr<SceneObject> foe = Make("", {10.f, 0.f, 0.f});
    machine.sensor().SetupEnemy(&foe->transform(), 0.f, nullptr);
    // Steps frame by frame with the machine's update after each one, since the cannon closes in on
    // its aim little by little, and returns where it points at the end.
    const auto aimFor = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            machine.CustomUpdate();
        }
        return machine.cannonEye()->forward();
    };

    // A dragon level with it: the cannon turns to it, and points a hair above.
    machine.SetSignal(SignalType::Warning, true);
    const Vec3 atFoe = aimFor(150);
    EXPECT_GT(atFoe.x, 0.99f);
    // The foe is at the same height as the boat, so the 0.01 is the lift added to the aim.
    EXPECT_NEAR(atFoe.y, 0.01f, 1e-3f);

    // Lost, it points ahead again, a little upwards.
    machine.SetSignal(SignalType::Warning, false);
    const Vec3 ahead = aimFor(200);
    // The absolute value leaves open which side counts as ahead.
    EXPECT_GT(std::abs(ahead.x), 0.99f);
    EXPECT_NEAR(ahead.y, 0.01f, 1e-3f);
}

TEST_F(MachineKindsTest, AWarBoatComingAboutKeepsItsCannonInThePlaneOfPlay) {
    const Ptr<SceneObject> boat =
        MakeTemplate(
            "{'components': {'MachineGoblinWarBoat': {'enableSensor': false, 'cannonEye': 'cannon'}, "
            "'AIPilot': {}}, 'children': {'cannon': {'position': [0, 0.5, 1]}}}")
            .Instantiate({}, Quat::AngleAxis(90.f, Vec3::up));
    MachineGoblinWarBoat& machine = *boat->GetComponent<MachineGoblinWarBoat>();
    machine.Spawn(nullptr);
    // Facing left, the cannon ends near (-1, 0.5), which puts this foe 2 further left and 10.5
    // below: a steep aim that has to be reached while the hull comes about.
    const Ptr<SceneObject> foe = Make("", {-3.f, -10.f, 0.f});
    machine.sensor().SetupEnemy(&foe->transform(), 0.f, nullptr);
    machine.SetSignal(SignalType::Warning, true);
    // The hull swings from facing right to facing left through the camera's side, as fast as a flyer turns, while
    // the cannon swings down towards the dragon below.
    float outOfPlane = 0.f;
    for (int frame = 1; frame <= 150; ++frame) {
        // Two degrees a frame take the hull from 90 to 270 by frame 90. It then holds still for 60
        // frames while the cannon settles.
        const float yaw = 90.f + std::min(frame, 90) * 2.f;
        machine.transform().setRotation(Quat::AngleAxis(yaw, Vec3::up));
        RunFrames();
        machine.CustomUpdate();
        // Keeps the worst value of the whole swing, as a lean out of the plane halfway round would
        // be gone by the last frame.
        outOfPlane = std::max(outOfPlane, std::abs(machine.cannonEye()->forward().z));
    }
    EXPECT_LT(outOfPlane, 1e-3f);
    const Vec3 aim = machine.cannonEye()->forward();
    // Measured from the cannon's own position, which is off the hull's centre, and allowed one
    // degree of error.
    EXPECT_LT(Vec3::Angle(aim, (foe->transform().position() - machine.cannonEye()->position()).normalized()), 1.f);
}

}  // namespace
}  // namespace game
