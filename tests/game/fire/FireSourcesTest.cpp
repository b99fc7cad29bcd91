// The fire kinds that no shipped dragon, pet or hazard carries yet: the ring breath, the fire balls, the embers of a
// fury and a burning circle, each on a dragon of the roster or a creature of the level held still in the air.
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "game/ai/body/IMachine.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/events/Broadcaster.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/core/pools/PoolManager.h"
#include "game/dragon/DragonFixture.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fire/breath/EmberController.h"
#include "game/fire/breath/FireArea.h"
#include "game/fire/breath/FireBall.h"
#include "game/fire/breath/FireBallBreath.h"
#include "game/fire/breath/FireBreath.h"
#include "game/fire/breath/FireBreathCircle.h"
#include "game/fire/burning/InflammableDecoration.h"
#include "game/meta/roster/IDragonData.h"
#include "game/world/decorations/DecorationManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "game/world/spatial/CircleArea2D.h"
#include "game/world/spatial/ZoneManager.h"

namespace game {
namespace {

using Type = DragonBreathBehaviour::Type;

// A dragon's ball of fire: it flies straight and bursts on the first creature it meets.
constexpr std::string_view BALL =
    "{'tag': 'PlayerProjectile', 'components': {'SphereCollider': {'radius': 0.25, 'trigger': true}, "
    "'FireBall': {'maxTime': 2}}, 'children': {'bounds': {'components': {'CircleArea2D': {'radius': 0.5}}}}}";

// Checks who burns, who is spared and when, by running real dragons, creatures and fire components
// for a few frames. The constructor listens for deaths and for the call for a bigger dragon, and
// stores both in two lists that the tests read. Most tests start with a helper that brings out a
// dragon, pins it in place and starts its fury, then put creatures at measured distances, let time
// run and count the burnt. The lists keep growing through a test, so one that runs several cases
// in a loop has to clear them and destroy its creatures or dragon between cases.
class FireSourcesTest : public DragonFixture, public Trackable {
protected:
    FireSourcesTest() {
        // The constructor runs before the test body, so the ball's template is already packaged
        // when a test brings out a dragon that shoots it.
        PackageTemplate("PF_DragonFireBall", std::string(BALL));
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, IEntity*, const Reward& reward, KillType type) {
                 // Duplicates are kept on purpose: two sheep burnt make two equal entries, which
                 // is what the count is taken from.
                 kills.emplace_back(reward.origin, type);
             }});
        Messenger::AddListener<MessengerEvents::BIGGER_DRAGON_NEEDED>(
            {this, [this](DragonTier, const std::string& sku) { refused.push_back(sku); }});
    }

    /// The dragon of that template hangs still in the air at `at`, its fury on.
    template <class Breath>
    Breath& Breathe(std::string_view path, Type type = Type::Standard, Vec3 at = {0.f, 50.f, 0.f}) {
        // A test may bring out several dragons in turn, so the input object is made only when none
        // is found; later calls use the one already there.
        if (!Scenes::FindObject(DragonControlPlayer::INPUT_OBJECT))
            Resources::LoadTemplate("UI/Game/PF_GameInput")
                ->Instantiate()
                ->setName(std::string(DragonControlPlayer::INPUT_OBJECT));
        Resources::LoadTemplate(path)->Instantiate(
            nullptr, [](SceneObject& player) { player.setName(GameSettings::playerName()); });
        // The search takes whichever dragon player it finds, so a test that calls this helper
        // again must first destroy the dragon before, or it could be handed the old one.
        DragonPlayer& dragon = *Scenes::FindComponent<DragonPlayer>(true);
        dragon.object().SetActive(true);
        Motion().MoveToSpawnPosition(at);
        // One frame runs with the motion still on, after the move to `at`. Then the motion is
        // switched off and the body made kinematic, so that neither steering nor gravity shifts
        // the dragon and distances measured from it hold for the whole test.
        RunFrames(1);
        Motion().setEnabled(false);
        Motion().rbody()->setKinematic(true);
        PoolManager::Build();  // as a level's pools are, once the dragon has asked for its own
        Breath& breath = *dragon.GetComponent<Breath>();
        // Set before the fury begins, so that it does not run out while a test is still counting;
        // it lasts until the test ends it.
        breath.setModInfiniteFury(true);
        breath.BeginFury(type);
        return breath;
    }

    /// A creature of the level, as its spawner brings it out.
    static Entity& Creature(std::string_view path, Vec3 at) {
        // The creature is placed by hand with no spawner behind it, hence the null given to each
        // spawnable part. The parts are spawned first and the entity is registered after them, so
        // that the manager is given a creature that is already out. The scene holds the object;
        // the reference returned is good until the test destroys it.
        SceneObject& creature = *Resources::LoadTemplate(path)->Instantiate(at, Quat::identity);
        for (ISpawnable* part : creature.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        Entity& entity = *creature.GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        return entity;
    }

    // Matches on both the sku and the way of dying, so a creature killed by anything but fire does
    // not count.
    int Burnt(std::string_view sku) const {
        return static_cast<int>(std::ranges::count(kills, std::pair<std::string, KillType>(sku, KillType::BURNT)));
    }

    // The sku a creature's reward came from and how it died, in order of death.
    std::vector<std::pair<std::string, KillType>> kills;
    // The skus for which a bigger dragon was asked. One may appear more than once, so tests look
    // for its presence and not for a count.
    std::vector<std::string> refused;
};

TEST_F(FireSourcesTest, TheRingBurnsOnEverySideOfTheDragonAndAsksABiggerOneForWhatIsTooBig) {
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    // Has to follow the helper: the fury begun there gives the ring its dragon's own fury length,
    // which would overwrite a length set earlier.
    breath.setLength(6.f);
    const Vec3 body = InstanceManager::player()->transform().position();
    Creature("Game/Entities/Ground/PF_Sheep", body + Vec3(4.f, 0.f, 0.f));
    Creature("Game/Entities/Ground/PF_Sheep", body + Vec3(-4.f, 0.f, 0.f));  // behind the dragon
    Creature("Game/Entities/Ground/PF_Sheep", body + Vec3(0.f, 8.f, 0.f));   // beyond the ring
    // At 3 from the body the cow is well within the reach of 6, so its survival comes down to its
    // tier and not to its distance.
    Creature("Game/Entities/Ground/PF_Cow", body + Vec3(0.f, -3.f, 0.f));
    RunFor(0.5);
    EXPECT_EQ(Burnt("Sheep"), 2) << "ahead and behind, but not beyond the ring's reach";
    EXPECT_EQ(Burnt("Cow"), 0);
    EXPECT_TRUE(std::ranges::find(refused, "Cow") != refused.end()) << "the hatchling is told it is too small";
    // The two points lie 0.1 to either side of the reach of 6, which pins the edge of the ring
    // more tightly than the creatures do.
    EXPECT_TRUE(breath.IsInsideArea(body.xy() + Vec2(0.f, 5.9f)));
    EXPECT_FALSE(breath.IsInsideArea(body.xy() + Vec2(0.f, 6.1f)));
}

// The fire nodes it lights are those within its reach on every side of its centre, and none beyond.
TEST_F(FireSourcesTest, TheRingLightsTheFireNodesOnEverySideWithinItsReach) {
    FirePropagationManager::CreateInstance(true);
    DecorationManager::CreateInstance(true);
    MakeTemplate("{'components': {'ZoneManager': {'zone1Size': 100}}}").Instantiate();
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    breath.setLength(6.f);
    const Vec3 body = InstanceManager::player()->transform().position();
    SceneObject& hut = MakeTemplate(
        "{'components': {'Decoration': {'sku': 'hut', 'tier': 0}, 'InflammableDecoration': {'fireNodes': "
        "[{'localPosition': [0, 0, 0]}]}}, 'children': {'view': {}}}");
    // Offsets from the body, with whether the hut should catch fire. The first four are 4.5 away,
    // inside the reach of 6. The fifth is the telling one: neither coordinate passes 6, but its
    // distance is about 7.07, so a square test would light it and a round one does not. The last
    // is 8 below.
    const std::pair<Vec3, bool> huts[] = {{{4.5f, 0.f, 0.f}, true}, {{-4.5f, 0.f, 0.f}, true},
                                          {{0.f, 4.5f, 0.f}, true}, {{0.f, -4.5f, 0.f}, true},
                                          {{5.f, 5.f, 0.f}, false}, {{0.f, -8.f, 0.f}, false}};
    std::vector<const InflammableDecoration*> placed;
    for (const auto& [offset, lit] : huts)
        placed.push_back(hut.Instantiate(body + offset, Quat::identity)->GetComponent<InflammableDecoration>().get());
    // Sent once the huts are all standing. After two frames the propagation manager is also
    // updated by hand, and the nodes are read after that.
    Broadcaster::Broadcast<BroadcastEventType::GAME_AREA_ENTER>();
    RunFrames(2);
    FirePropagationManager::instance()->Update();
    // `placed` was filled in the order of `huts`, so one index serves both. Any state other than
    // idle counts as lit, however far the fire has got.
    for (size_t i = 0; i < placed.size(); ++i) {
        EXPECT_EQ(placed[i]->nodes()[0]->state() != FireNode::State::Idle, huts[i].second)
            << huts[i].first.x << ", " << huts[i].first.y;
    }
}

TEST_F(FireSourcesTest, TheRingTakesACreatureByItsCircleOrItsFeetAndOneWithoutACircleByItsFeetAlone) {
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    breath.setLength(6.f);
    SceneObject& dragon = InstanceManager::player()->object();
    // The cases below sit 0.1 or 0.2 from the edge of the ring, so they must be measured from its
    // true centre: the hip bone, or the dragon's own position where the model has no such bone.
    const Ptr<Transform> hip = SceneObjectExt::FindTransformRecursive(&dragon, "Dragon_Hip");
    const Vec3 centre = hip ? hip->position() : dragon.transform().position();
    // With a reach of 6 and the circle's centre 0.35 above the feet, feet at -6.2 are out while
    // the centre, at -5.85, is in. Feet at 5.9 are in while the centre, at 6.25, is out. Feet at
    // 6.2 put the centre at 6.55, so both are out. Each case thus leaves one way, or none, for the
    // sheep to be taken.
    struct Case {
        const char* what;
        bool circle;
        float up;  // from the ring's centre to the sheep's feet
        int burnt;
    };
    // A sheep's circle is centred its radius, 0.35, above its feet.
    for (const Case& c :
         {Case{"its circle in reach, its feet not", true, -6.2f, 1},
          Case{"its feet in reach, its circle not", true, 5.9f, 1}, Case{"neither in reach", true, 6.2f, 0},
          Case{"no circle, its feet in reach", false, -5.9f, 1},
          Case{"no circle, its feet out of reach", false, -6.2f, 0}}) {
        SCOPED_TRACE(c.what);
        kills.clear();
        Entity& sheep = Creature("Game/Entities/Ground/PF_Sheep", centre + Vec3(0.f, c.up, 0.f));
        // Removed before a frame runs, so the ring never meets this sheep with its circle on.
        if (!c.circle) sheep.circleArea()->DestroyNow();
        RunFrames(2);
        EXPECT_EQ(Burnt("Sheep"), c.burnt);
        sheep.object().DestroyNow();
    }
}

// Each fury the ring takes its dragon's fury length, longer by the power-ups' share (from -90 % to +100 %) and
// scaled with the dragon.
TEST_F(FireSourcesTest, TheRingsLengthIsItsDragonsFuryLengthWithItsPowerUpsAndScale) {
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    const float base = InstanceManager::player()->data()->furyBaseLength();
    ASSERT_GT(base, 0.f);
    // `percent` is the total of the power-ups, `scale` the dragon's scale and `times` the expected
    // multiple of the base length. 50 % at scale 2 gives 1.5 * 2 = 3. The last two rows pass the
    // limits: 150 % counts as 100 %, giving 2, and -95 % counts as -90 %, giving 0.1.
    struct Row {
        float percent, scale, times;
    };
    // The call in the loop adds to what is there already, so each row passes the difference from
    // the row before. Going from 150 to -95, for example, it passes -245.
    float added = 0.f;
    for (const Row& row : {Row{0.f, 1.f, 1.f}, Row{50.f, 1.f, 1.5f}, Row{0.f, 2.f, 2.f}, Row{50.f, 2.f, 3.f},
                           Row{150.f, 1.f, 2.f}, Row{-95.f, 1.f, 0.1f}}) {
        SCOPED_TRACE(fmt::format("{} % at {}", row.percent, row.scale));
        breath.AddPowerUpLengthMultiplier(row.percent - added);
        added = row.percent;
        breath.transform().setLocalScale(Vec3::one * row.scale);
        // The length is worked out when a fury begins, so the fury is ended and begun again for
        // the new share and scale to show.
        breath.EndFury(false);
        breath.BeginFury(Type::Standard);
        EXPECT_NEAR(breath.length(), base * row.times, 1e-4f);
    }
}

TEST_F(FireSourcesTest, ARingThatNoDragonCarriesKeepsItsOwnLengthAndBurnsRoundItself) {
    const Vec3 at(100.f, 50.f, 0.f);
    FireBreathCircle& ring =
        *MakeTemplate("{'components': {'FireBreathCircle': {'length': 4, 'fireParticle': 'FX_FireBurst'}}}")
             .Instantiate(at, Quat::identity)
             ->GetComponent<FireBreathCircle>();
    RunFrames(1);
    EXPECT_EQ(ring.object().GetComponentsInChildren<ParticleEmitter>(true).size(), 1u)
        << "with no child to hold its flames, it holds them itself";
    // There is no dragon in this test, so the ring is set burning by hand, in the order the helper
    // uses.
    ring.setModInfiniteFury(true);
    ring.BeginFury(Type::Standard);
    ASSERT_TRUE(ring.IsFuryOn());
    EXPECT_FLOAT_EQ(ring.length(), 4.f);
    // With the ring's own length of 4, the sheep at 3 is inside and the one at 5 is outside.
    Creature("Game/Entities/Ground/PF_Sheep", at + Vec3(3.f, 0.f, 0.f));
    Creature("Game/Entities/Ground/PF_Sheep", at + Vec3(-5.f, 0.f, 0.f));
    RunFrames(2);
    EXPECT_EQ(Burnt("Sheep"), 1);
}

// Where no creatures are kept, as in the menu, the ring burns on round nothing and sets no keeper of them up.
TEST_F(FireSourcesTest, TheRingBreathesOnWhereNoCreaturesAreKept) {
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    // Taken away after the fury has begun, so the frames that follow run a burning ring with no
    // manager to ask for creatures. The last check shows that none of them brought it back.
    EntityManager::DestroyInstance();
    RunFrames(5);
    EXPECT_TRUE(breath.IsFuryOn());
    EXPECT_FALSE(EntityManager::isInstanceCreated());
}

TEST_F(FireSourcesTest, TheConeBurnsWhatItsTierCanAndAsksABiggerOneForTheRestButASuperFuryBurnsAll) {
    // Pairs each kind of fury with the number of cows it should burn. A new dragon is brought out
    // for each.
    for (const auto& [type, cows] : {std::pair(Type::Standard, 0), {Type::Mega, 1}}) {
        kills.clear();
        refused.clear();
        FireBreath& breath = Breathe<FireBreath>("fire/PF_ConeDragon", type);
        RunFrames(2);
        const ConeGeometry& cone = breath.cone();
        // The mean of a triangle's three corners always lies inside it, so this point is in the
        // cone whatever its length or spread.
        const Vec2 inside = (cone.p0 + cone.p1 + cone.p2) / 3.f;
        // Points from the cone's tip, `p0`, to the middle of its far side. Going 6 the other way
        // from the tip gives a place behind the dragon.
        const Vec2 ahead = ((cone.p1 + cone.p2) * 0.5f - cone.p0).normalized();
        ASSERT_TRUE(breath.IsInsideArea(inside));
        Entity& sheep = Creature("Game/Entities/Ground/PF_Sheep", Vec3(inside, 0.f));
        // Stands on the very spot of the sheep, so that tier alone can make their fates differ.
        Entity& cow = Creature("Game/Entities/Ground/PF_Cow", Vec3(inside, 0.f));
        Entity& behind = Creature("Game/Entities/Ground/PF_Sheep", Vec3(cone.p0 - ahead * 6.f, 0.f));
        RunFor(0.3);
        EXPECT_EQ(Burnt("Sheep"), 1) << EnumName(type) << ": the one in the cone, not the one behind the dragon";
        EXPECT_EQ(Burnt("Cow"), cows) << EnumName(type);
        EXPECT_EQ(std::ranges::find(refused, "Cow") != refused.end(), cows == 0)
            << EnumName(type) << ": the hatchling is told it is too small only while it cannot burn the cow";
        for (Entity* entity : {&sheep, &cow, &behind}) entity->object().DestroyNow();
        // Destroyed and given a frame to go, so that the next turn of the loop finds its own
        // dragon and not this one.
        breath.object().DestroyNow();
        RunFrames(1);
    }
}

TEST_F(FireSourcesTest, TheRingIsCutShortByGroundAndShowsAfterItsBurstUntilTheFuryEnds) {
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    breath.setLength(6.f);
    const Vec3 body = InstanceManager::player()->transform().position();
    // The standard ring is the first of the breath's two bursts of flame; the super fury's follows it.
    std::vector<ParticleEmitter*> rings;
    // Asks for inactive emitters too, as the ring is still hidden at this point. Names are matched
    // by their beginning, so anything added to the end of a copy's name does no harm.
    for (ParticleEmitter* emitter : InstanceManager::player()->GetComponentsInChildren<ParticleEmitter>(true))
        if (emitter->object().name().starts_with("FX_FireBurst")) rings.push_back(emitter);
    ASSERT_EQ(rings.size(), 2u);
    ParticleEmitter* ring = rings.front();
    // Half the delay leaves the ring hidden; a whole delay more makes one and a half, safely past
    // the burst.
    RunFor(FireBreathCircle::RING_DELAY / 2);
    EXPECT_FALSE(ring->object().activeSelf()) << "the ring waits for its burst";
    RunFor(FireBreathCircle::RING_DELAY);
    EXPECT_TRUE(ring->object().activeSelf());

    // Ground across the way the flame points: the ring reaches no further than it.
    const Vec2 way = breath.direction();
    // The block is 6 wide and centred 8 away, so its near face is at 8 - 3 = 5, the length
    // expected below. Eight frames are enough for the ring to look for ground at least once.
    Ground(body + Vec3(way * 8.f, 0.f), {6.f, 6.f, 6.f});
    RunFrames(8);
    EXPECT_NEAR(breath.actualLength(), 5.f, 0.1f);
    // The point lies at a right angle to the way of the flame, where there is no ground. At 5.5 it
    // is within the set length of 6 but beyond the 5 left, so the ground shortens the ring all
    // round and not just on its own side.
    EXPECT_FALSE(breath.IsInsideArea(body.xy() + Vec2(way.y, -way.x) * 5.5f));

    breath.EndFury(false);
    EXPECT_FALSE(ring->object().activeSelf());
    // Once the fury has ended even the middle of the ring counts as outside.
    EXPECT_FALSE(breath.IsInsideArea(body.xy()));
}

TEST_F(FireSourcesTest, BallsFlyOutTwiceASecondAndBurstOnTheFirstCreatureTheyMeet) {
    FireBallBreath& breath = Breathe<FireBallBreath>("fire/PF_BallDragon");
    EXPECT_EQ(breath.ballsShot(), 0);
    // The checks fall at about 0.4, 0.6 and 1.1 seconds, to either side of shots due at 0.5 and
    // 1.0, so a frame more or less does not change the counts.
    RunFor(0.4);
    EXPECT_EQ(breath.ballsShot(), 0) << "the first ball leaves after the time between two";
    RunFor(0.2);
    EXPECT_EQ(breath.ballsShot(), 1);
    RunFor(0.5);
    EXPECT_EQ(breath.ballsShot(), 2);

    const Vec3 mouth = InstanceManager::player()->transform().Find("Fire_Dummy")->position();
    const Vec2 way = breath.direction();
    // A heading of zero would put the sheep below right on the mouth, where being hit would prove
    // nothing about the flight.
    ASSERT_GT(way.length(), 0.5f) << "the balls go where the dragon heads";
    Creature("Game/Entities/Ground/PF_Sheep", mouth + Vec3(way * 6.f, 0.f));
    Creature("Game/Entities/Ground/PF_Sheep", mouth + Vec3(way * 6.f, 0.f) + Vec3(0.f, 6.f, 0.f));  // aside
    RunFor(1.5);
    EXPECT_EQ(Burnt("Sheep"), 1);
    breath.EndFury(false);
    // Read after the fury has ended. The second that follows would be time for about two more
    // balls if the shooting went on.
    const int shot = breath.ballsShot();
    RunFor(1.0);
    EXPECT_EQ(breath.ballsShot(), shot) << "none after the fury";
}

TEST_F(FireSourcesTest, ABallBurstsOnceAShotAndTheNextShotArmsItAgain) {
    const Vec3 at(100.f, 50.f, 0.f);
    FireBall& ball = *MakeTemplate(std::string(BALL)).Instantiate(at, Quat::identity)->GetComponent<FireBall>();
    // No frame runs between this shot and the burst below, so it is the call by hand that bursts
    // the ball, not the sheep placed on it.
    ball.Shoot(Vec3::right, 0.f);
    EXPECT_FALSE(ball.exploded());
    Creature("Game/Entities/Ground/PF_Sheep", at);
    ball.Explode();
    EXPECT_TRUE(ball.exploded());
    // A creature that comes near once it has burst, as ground touched afterwards would burst it again.
    Creature("Game/Entities/Ground/PF_Sheep", at + Vec3(1.f, 0.f, 0.f));
    // The ball has already burst, so this call must do nothing: the second sheep lives, and the
    // count after half a second is still 1.
    ball.Explode();
    RunFor(0.5);
    EXPECT_EQ(Burnt("Sheep"), 1) << "the burst around it only";
    // A new shot clears the burst mark, so the same ball can be used again. The sheep spared
    // before burns now, which makes 2 in all.
    ball.Shoot(Vec3::right, 0.f);
    EXPECT_FALSE(ball.exploded());
    ball.Explode();
    RunFor(0.5);
    EXPECT_EQ(Burnt("Sheep"), 2) << "shot again, it bursts again";
}

TEST_F(FireSourcesTest, WaterPausesTheBallsUntilTheDragonIsOutOfIt) {
    FireBallBreath& breath = Breathe<FireBallBreath>("fire/PF_BallDragon");
    const Vec3 body = InstanceManager::player()->transform().position();
    SceneObject& water = Volume("Water", body, {10.f, 10.f, 10.f});
    // Gives the physics time to report that the dragon and the water overlap.
    RunFrames(2);
    EXPECT_TRUE(breath.isFuryPaused());
    // Passing through something else while in the water changes nothing.
    SceneObject& other = Volume("Untagged", body, {2.f, 2.f, 2.f}, "Default");
    RunFrames(2);
    // Moved far off so that the dragon leaves this volume while still in the water. The pause must
    // end on leaving the water, not on leaving just any volume.
    other.transform().setPosition(body + Vec3(0.f, 100.f, 0.f));
    RunFrames(2);
    EXPECT_TRUE(breath.isFuryPaused());
    // Long enough for two balls at two a second, so a count of 0 means the shooting itself has
    // stopped.
    RunFor(1.0);
    EXPECT_EQ(breath.ballsShot(), 0);
    water.transform().setPosition(body + Vec3(0.f, 100.f, 0.f));
    RunFrames(2);
    EXPECT_FALSE(breath.isFuryPaused());
    RunFor(0.6);
    EXPECT_EQ(breath.ballsShot(), 1);
}

TEST_F(FireSourcesTest, EmbersFlyOnlyWhileAFuryBurnsAndStartAfreshWithEach) {
    SceneObject& source =
        MakeTemplate("{'components': {'ParticleEmitter': {'playOnEnable': true}, 'EmberController': {}}}");
    const Ptr<SceneObject> embers = source.Instantiate();
    RunFrames(1);
    ParticleEmitter& emitter = *embers->GetComponent<ParticleEmitter>();
    // The emitter is set to play as soon as it is enabled, so its silence here is the controller's
    // doing.
    EXPECT_FALSE(emitter.emitting()) << "no fury yet";
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled{true, BreathType::Standard});
    // Read straight after the broadcast with no frame between: the controller answers within the
    // call itself.
    EXPECT_TRUE(emitter.emitting());
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled{false, BreathType::Standard});
    EXPECT_FALSE(emitter.emitting());
    emitter.Emit(5);  // the last fury's embers, still in the air
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled{true, BreathType::Standard});
    EXPECT_EQ(emitter.particleCount(), 0) << "the next fury starts from none";
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled{false, BreathType::Standard});
    // The fury was ended first, so the emitter is already still when it is put away, and any
    // emission after the next broadcast could come only from the controller still listening.
    embers->SetActive(false);
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled{true, BreathType::Standard});
    EXPECT_FALSE(emitter.emitting()) << "put away, it listens no more";
}

TEST_F(FireSourcesTest, ABurningCircleBurnsWhatPassesItsTierAndTagsEveryThirdOfASecond) {
    // `fields` is the text of the fire area's own settings, set into the template below; the
    // numbers are how many of each creature should burn. The sheep and the cow carry no tags, so
    // asking for animals leaves both out, while refusing flyers spares just the finch.
    struct Case {
        const char* what;
        const char* fields;
        int sheep, cows, finches;
    };
    // The finch alone carries tags, of an animal and a flyer; the ghost, in every one of them, no fire burns.
    for (const Case& c :
         {Case{"of the fourth tier", "{}", 1, 1, 1}, Case{"of the first tier", "{'tier': 'TIER_0'}", 1, 0, 1},
          Case{"for animals alone", "{'entityTags': ['Animal']}", 0, 0, 1},
          Case{"for all but flyers", "{'ignoreEntityTags': ['Flying']}", 1, 1, 0}}) {
        SCOPED_TRACE(c.what);
        kills.clear();
        const Vec3 at(0.f, 50.f, 0.f);
        Entity& sheep = Creature("Game/Entities/Ground/PF_Sheep", at);
        Entity& cow = Creature("Game/Entities/Ground/PF_Cow", at + Vec3(1.f, 0.f, 0.f));
        Entity& finch = Creature("Game/Entities/Air/PF_Finch", at + Vec3(-1.f, 0.f, 0.f));
        Entity& ghost = Creature("Game/Entities/Air/PF_Ghost", at + Vec3(0.f, -1.f, 0.f));
        // At 6 from a circle of radius 2 it must never burn. It is left standing from case to
        // case, which does not disturb the counts.
        Creature("Game/Entities/Ground/PF_Sheep", at + Vec3(6.f, 0.f, 0.f));  // outside
        // The doubled braces are how fmt writes a single one; the one plain pair takes the case's
        // settings.
        SceneObject& source = MakeTemplate(
            fmt::format("{{'components': {{'FireArea': {}}}, 'children': {{'circle': {{'components': {{'CircleArea2D': "
                        "{{'radius': 2}}}}}}}}}}",
                        c.fields));
        const Ptr<SceneObject> area = source.Instantiate(at, Quat::identity);
        // One check period and a little more, so at least one check has been made when the burnt
        // are counted.
        RunFor(FireArea::ENTITY_CHECK_TIME + 0.1);
        EXPECT_EQ(Burnt("Sheep"), c.sheep);
        EXPECT_EQ(Burnt("Cow"), c.cows);
        EXPECT_EQ(Burnt("Finch"), c.finches);
        EXPECT_EQ(Burnt("Ghost"), 0);
        area->DestroyNow();
        for (Entity* entity : {&sheep, &cow, &finch, &ghost}) entity->object().DestroyNow();
    }
}

TEST_F(FireSourcesTest, ACircleThatLetsSuperFuryPassBurnsAboveItsTierOnlyWhileTheDragonIsInIt) {
    for (const auto& [type, cows] : {std::pair(Type::Standard, 0), {Type::Mega, 1}}) {
        kills.clear();
        DragonPlayer& dragon = *Breathe<FireBreathCircle>("fire/PF_RingDragon", type).GetComponent<DragonPlayer>();
        // Makes sure that the player known to the game is this turn's dragon, since it is that
        // dragon's fury that decides whether the tier counts.
        ASSERT_EQ(InstanceManager::player().get(), &dragon);
        const Vec3 at(100.f, 50.f, 0.f);  // far from the dragon's own ring
        Entity& sheep = Creature("Game/Entities/Ground/PF_Sheep", at);
        Entity& cow = Creature("Game/Entities/Ground/PF_Cow", at + Vec3(1.f, 0.f, 0.f));
        Entity& ghost = Creature("Game/Entities/Air/PF_Ghost", at + Vec3(0.f, -1.f, 0.f));  // no fire burns it
        // At the lowest tier the circle spares the cow by itself. With the tier ignored for a
        // super fury, the same circle burns it, so the two turns differ in the dragon's fury
        // alone.
        const Ptr<SceneObject> area =
            MakeTemplate(
                "{'components': {'FireArea': {'tier': 'TIER_0', 'megaFireIgnoresTier': true}}, "
                "'children': {'circle': {'components': {'CircleArea2D': {'radius': 2}}}}}")
                .Instantiate(at, Quat::identity);
        RunFor(FireArea::ENTITY_CHECK_TIME + 0.1);
        EXPECT_EQ(Burnt("Sheep"), 1) << EnumName(type);
        EXPECT_EQ(Burnt("Cow"), cows) << EnumName(type);
        EXPECT_EQ(Burnt("Ghost"), 0) << EnumName(type);
        area->DestroyNow();
        for (Entity* entity : {&sheep, &cow, &ghost}) entity->object().DestroyNow();
        dragon.object().DestroyNow();
        RunFrames(1);
    }
}

TEST_F(FireSourcesTest, AFireAreaChecksAgainAFullPeriodAfterALongFrameAndDoesNotCatchUp) {
    Breathe<FireBreathCircle>("fire/PF_RingDragon");
    const Vec3 at(100.f, 50.f, 0.f);  // far from the dragon's own ring
    const Ptr<SceneObject> area =
        MakeTemplate(
            "{'components': {'FireArea': {}}, 'children': {'circle': {'components': {'CircleArea2D': "
            "{'radius': 2}}}}}")
            .Instantiate(at, Quat::identity);
    RunFrames(2);
    // A frame of two thirds of a second, more than two periods.
    Time::setScale(20.f);
    // At 20 times the speed, a frame of a thirtieth of a second lasts 20 / 30, the two thirds
    // above. The sheep is brought out after it, so a check made within the long frame cannot touch
    // it.
    RunFrames(1);
    Time::setScale(1.f);
    Creature("Game/Entities/Ground/PF_Sheep", at);
    // Had the checks owed for the long frame been saved up, one would fall within this stretch of
    // 0.6 of a period and burn the sheep. The second stretch brings the total to 1.2 periods, past
    // the next regular check.
    RunFor(FireArea::ENTITY_CHECK_TIME * 0.6);
    EXPECT_EQ(Burnt("Sheep"), 0) << "no check made up for the long frame";
    RunFor(FireArea::ENTITY_CHECK_TIME * 0.6);
    EXPECT_EQ(Burnt("Sheep"), 1);
    area->DestroyNow();
}

// A fury bursts at once in the flames of its own kind, the other kind's staying out, until it ends.
TEST_F(FireSourcesTest, AFuryBurstsInTheFlamesOfItsKindUntilItEnds) {
    for (const auto& [type, own, other] : {std::tuple(Type::Standard, "FX_FireSpark", "FX_Disintegrate"),
                                           {Type::Mega, "FX_Disintegrate", "FX_FireSpark"}}) {
        SCOPED_TRACE(EnumName(type));
        FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon", type);
        SceneObject& dragon = InstanceManager::player()->object();
        // Gives the first emitter whose name starts so, hidden ones included, or null if there is
        // none. The check that both are found guards the uses below, which do not test for null.
        const auto burst = [&](std::string_view name) -> SceneObject* {
            for (ParticleEmitter* emitter : dragon.GetComponentsInChildren<ParticleEmitter>(true))
                if (emitter->object().name().starts_with(name)) return &emitter->object();
            return nullptr;
        };
        ASSERT_TRUE(burst(own) && burst(other));
        RunFrames(1);
        EXPECT_TRUE(burst(own)->activeSelf());
        EXPECT_FALSE(burst(other)->activeSelf());
        breath.EndFury(false);
        EXPECT_FALSE(burst(own)->activeSelf());
        dragon.DestroyNow();
        RunFrames(1);
    }
}

// A pause hides the ring, and one that lasts past the burst's delay keeps it hidden, until the fury resumes.
TEST_F(FireSourcesTest, APausedFuryHidesItsRingUntilItResumes) {
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    ParticleEmitter* ring = nullptr;  // the standard ring, the first of the two
    for (ParticleEmitter* emitter : InstanceManager::player()->GetComponentsInChildren<ParticleEmitter>(true))
        if (!ring && emitter->object().name().starts_with("FX_FireBurst")) ring = emitter;
    ASSERT_TRUE(ring);
    // Paused before the delay has run out, so the moment at which the ring would have appeared
    // passes during the pause.
    breath.PauseFury();
    EXPECT_TRUE(breath.isFuryPaused());
    RunFor(FireBreathCircle::RING_DELAY * 1.5);
    EXPECT_FALSE(ring->object().activeSelf()) << "paused as the delay ended";
    breath.ResumeFury();
    EXPECT_FALSE(breath.isFuryPaused());
    // No frame has run since the fury resumed: as the delay is already over, the ring is shown at
    // once and does not wait again.
    EXPECT_TRUE(ring->object().activeSelf());
    breath.PauseFury();
    EXPECT_FALSE(ring->object().activeSelf());
}

// The ring looks for ground along its way every fourth frame: ground put across it, and taken away, is seen within
// four frames, and then four frames apart. A super fury reaches its multiple farther.
TEST_F(FireSourcesTest, TheRingLooksForGroundEveryFourthFrameAndASuperFuryReachesFarther) {
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    breath.setLength(6.f);
    RunFrames(1);
    ASSERT_FLOAT_EQ(breath.actualLength(), 6.f);
    const Vec3 body = InstanceManager::player()->transform().position();
    // Centred 6 away and 6 wide, the block has its near face at 6 - 3 = 3, the length the ring is
    // cut to.
    SceneObject& ground = Ground(body + Vec3(breath.direction() * 6.f, 0.f), {6.f, 6.f, 6.f});
    int frames = 0;
    // Counts the frames until the ring shortens. The limit of 8 ends the loop if the ground is
    // never seen, and the check for 4 then fails instead of the test hanging.
    while (breath.actualLength() > 5.f && frames < 8) {
        RunFrames(1);
        ++frames;
    }
    EXPECT_LE(frames, 4);
    EXPECT_NEAR(breath.actualLength(), 3.f, 0.1f);
    ground.DestroyNow();
    // The loop above stopped on the very frame of a look, so the next look is four frames on:
    // three frames still show the old length and the fourth shows the full 6 again.
    RunFrames(3);
    EXPECT_NEAR(breath.actualLength(), 3.f, 0.1f) << "until the next look";
    RunFrames(1);
    EXPECT_FLOAT_EQ(breath.actualLength(), 6.f);

    breath.EndFury(false);
    breath.BeginFury(Type::Mega);
    // Set again because the new fury has put back the dragon's own length. Five frames then take
    // in at least one look for ground, and with it the new reach.
    breath.setLength(6.f);
    RunFrames(5);
    const float farther = DefinitionsManager::SharedInstance()
                              ->GetDefinition(DefinitionsCategory::SETTINGS, "dragonSettings")
                              ->GetAsFloat("superFuryLengthMultiplier", 1.2f);
    // With a multiplier of 1 the check below would pass even if a super fury reached no farther.
    ASSERT_GT(farther, 1.f);
    EXPECT_NEAR(breath.actualLength(), 6.f * farther, 1e-4f);
}

TEST_F(FireSourcesTest, TheRingStaysUprightWhateverTheDragonsTurn) {
    FireBreathCircle& breath = Breathe<FireBreathCircle>("fire/PF_RingDragon");
    // Past the delay, so the ring is out and being kept upright when the dragon turns.
    RunFor(FireBreathCircle::RING_DELAY * 1.5);
    SceneObject& dragon = InstanceManager::player()->object();
    ParticleEmitter* ring = nullptr;  // the standard ring, the first of the two
    for (ParticleEmitter* emitter : dragon.GetComponentsInChildren<ParticleEmitter>(true))
        if (!ring && emitter->object().name().starts_with("FX_FireBurst")) ring = emitter;
    ASSERT_TRUE(ring);
    for (const Vec3 turn : {Vec3(0.f, 0.f, 70.f), Vec3(40.f, 120.f, -30.f)}) {
        dragon.transform().setRotation(Quat::Euler(turn.x, turn.y, turn.z));
        RunFrames(1);
        // Compares the ring's rotation in the world, not relative to the dragon, so it stays near
        // identity only if the dragon's turn is undone.
        EXPECT_LT(Quat::Angle(ring->transform().rotation(), Quat::identity), 0.5f);
    }
    // The flame's way is the dragon's left in the plane of play, and straight ahead when its left leaves the plane.
    for (const auto& [turn, way] : {std::pair(Vec3(0.f, 0.f, 0.f), Vec2(-1.f, 0.f)),
                                    {Vec3(0.f, 0.f, 90.f), Vec2(0.f, -1.f)},
                                    {Vec3(0.f, 90.f, 0.f), Vec2(1.f, 0.f)}}) {
        dragon.transform().setRotation(Quat::Euler(turn.x, turn.y, turn.z));
        RunFrames(1);
        EXPECT_NEAR((breath.direction() - way).length(), 0.f, 1e-3f) << turn.y << " " << turn.z;
    }
}

}  // namespace
}  // namespace game
