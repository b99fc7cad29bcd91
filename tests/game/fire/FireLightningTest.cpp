// The lightning breath on a dragon of the roster, held still so that its rays can be measured.
#include "engine/base/Time.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/renderers/Ribbons.h"
#include "game/ai/body/IMachine.h"
#include "game/app/GameSettings.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlayerEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/DragonFixture.h"
#include "game/fire/breath/FireLightning.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace game {
namespace {

using Type = DragonBreathBehaviour::Type;

// Keeps the reward origin and kind of each kill, and the sku of each call for a bigger dragon.
// Tests compare these lists, so a kill too many shows as clearly as one too few.
class FireLightningTest : public DragonFixture, public Trackable {
protected:
    FireLightningTest() {
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>(
            {this, [this](Transform*, IEntity*, const Reward& reward, KillType type) {
                 kills.emplace_back(reward.origin, type);
             }});
        Messenger::AddListener<MessengerEvents::BIGGER_DRAGON_NEEDED>(
            {this, [this](DragonTier, const std::string& sku) { refused.push_back(sku); }});
    }

    /// The dragon hangs still in the air, its mouth at `mouth`, and breathes with a reach of `length`.
    FireLightning& Breathe(float length, Type type = Type::Standard, Vec3 at = {0.f, 50.f, 0.f}) {
        if (!Scenes::FindObject(DragonControlPlayer::INPUT_OBJECT))
            Resources::LoadTemplate("UI/Game/PF_GameInput")
                ->Instantiate()
                ->setName(std::string(DragonControlPlayer::INPUT_OBJECT));
        Resources::LoadTemplate("fire/PF_ElectricDragon")->Instantiate(nullptr, [](SceneObject& player) {
            player.setName(GameSettings::playerName());
        });
        DragonPlayer& dragon = *Scenes::FindComponent<DragonPlayer>(true);
        dragon.object().SetActive(true);
        // The motion places the dragon and gets one frame before it is switched off. With the
        // component disabled and the body kinematic, neither steering nor forces can shift the
        // mouth, from which the tests measure.
        Motion().MoveToSpawnPosition(at);
        RunFrames(1);
        Motion().setEnabled(false);
        Motion().rbody()->setKinematic(true);
        FireLightning& breath = *dragon.GetComponent<FireLightning>();
        // One test runs 4 cases of 90 frames on a single breath and asserts in each that the fury
        // is still on, so it must not run out.
        breath.setModInfiniteFury(true);
        breath.BeginFury(type);
        breath.setLength(length);
        RunFrames(1);
        return breath;
    }

    static Vec3 Mouth() { return InstanceManager::player()->transform().Find("Fire_Dummy")->position(); }
    // A point on the ray's line, at the mouth's own z, as the direction has no depth. A negative
    // distance lies behind the mouth.
    static Vec3 Ahead(const FireLightning& breath, float distance) {
        return Mouth() + Vec3(breath.direction(), 0.f) * distance;
    }

    /// A creature of the level, as its spawner brings it out.
    static Entity& Creature(std::string_view path, Vec3 at) {
        // The parts are spawned by hand with no spawner, and only then is the entity registered
        // with the manager. The pool test repeats these two steps in the same order when it brings
        // a sheep back.
        SceneObject& creature = *Resources::LoadTemplate(path)->Instantiate(at, Quat::identity);
        for (ISpawnable* part : creature.GetComponents<ISpawnable>()) part->Spawn(nullptr);
        Entity& entity = *creature.GetComponent<Entity>();
        EntityManager::instance()->RegisterEntity(&entity);
        return entity;
    }

    std::vector<std::pair<std::string, KillType>> kills;
    std::vector<std::string> refused;
};

// Runs one breath through four surroundings. A length of 10 stays 10 in open air, is cut to 6 by
// ground at 6, grows to 16 over water and to 20 within it. As the cases share the breath, each
// starts from the reach the last one left.
TEST_F(FireLightningTest, TheReachStopsAtGroundAndGrowsOverAndUnderWater) {
    struct Case {
        const char* what;
        float groundAt;  // 0 for none
        float waterAt;   // 0 for none, below 0 for around the mouth
        float reach;
        bool endBallLit;
    };
    // Under water last: a volume that goes away does not say that the dragon has left it.
    FireLightning& breath = Breathe(10.f);
    const Vec2 dir = breath.direction();
    for (const Case& c :
         {Case{"in open air", 0.f, 0.f, 10.f, false}, Case{"over water 4 ahead", 0.f, 4.f, 16.f, true},
          Case{"at ground 6 ahead", 6.f, 0.f, 6.f, true}, Case{"under water", 0.f, -1.f, 20.f, false}}) {
        SCOPED_TRACE(c.what);
        std::vector<SceneObject*> obstacles;
        // The boxes are placed by their centres, half a side further on, so that the near face
        // lies at the wanted distance: for ground at 6 the centre is at 11 and the side 10, for
        // water at 4 the centre is at 14 and the side 20.
        if (c.groundAt > 0.f) obstacles.push_back(&Ground(Ahead(breath, c.groundAt + 5.f), {10.f, 10.f, 10.f}));
        if (c.waterAt > 0.f) obstacles.push_back(&Volume("Water", Ahead(breath, c.waterAt + 10.f), {20.f, 20.f, 20.f}));
        if (c.waterAt < 0.f) obstacles.push_back(&Volume("Water", Mouth(), {6.f, 6.f, 6.f}));
        // Growth closes a fifteenth of the gap each frame, so after 90 frames about 0.002 of it is
        // left. From 6 to 20 that is some 0.03, within the 0.05 allowed below.
        RunFrames(90);
        ASSERT_TRUE(breath.IsFuryOn());
        EXPECT_EQ(breath.insideWater(), c.waterAt < 0.f);
        EXPECT_NEAR(breath.actualLength(), c.reach, 0.05f);
        // Every ray runs from the mouth to where the reach ends.
        ASSERT_EQ(breath.rays().size(), 3u);
        ASSERT_EQ(breath.rays2().size(), 2u);
        for (const FireLightning::Lightning& ray : breath.rays()) {
            const std::vector<Vec3>& points = ray.m_line->positions();
            ASSERT_GT(points.size(), 2u);
            EXPECT_TRUE(ray.m_line->enabled());
            EXPECT_NEAR((points.front() - Mouth()).length(), 0.f, 0.2f);
            // Only the distance along the breath is compared, so sideways straying does not count
            // against the ray.
            EXPECT_NEAR(Vec2::Dot(points.back().xy() - Mouth().xy(), dir), c.reach, 0.3f);
        }
        const std::vector<ParticleEmitter*> end = breath.particleEnd()->GetComponentsInChildren<ParticleEmitter>();
        ASSERT_EQ(end.size(), 3u);
        // The emitters are told apart by their order among the children of the end effect: the
        // first plays in every case, the second emits only where the breath ends on ground or
        // reaches water ahead.
        EXPECT_TRUE(end[0]->playing());
        EXPECT_EQ(end[1]->emitting(), c.endBallLit);
        EXPECT_TRUE(breath.particleStart()->activeInHierarchy());
        EXPECT_TRUE(breath.particleEnd()->activeInHierarchy());
        for (SceneObject* obstacle : obstacles) obstacle->DestroyNow();
    }
}

// The step of a frame is the gap to the target times 2 a second times the frame time. At 30 frames
// a second that is 1/15 of the gap: with 10 left to go, 0.667 in one frame.
TEST_F(FireLightningTest, TheReachEasesTowardItsTargetAFifteenthOfTheGapAFrame) {
    FireLightning& breath = Breathe(10.f);
    Volume("Water", Mouth(), {6.f, 6.f, 6.f});
    RunFrames(1);
    ASSERT_TRUE(breath.insideWater());
    const float before = breath.currentLength();
    RunFrames(1);
    EXPECT_NEAR(breath.currentLength() - before, (20.f - before) * 2.f * Time::Delta(), 1e-3f);
    EXPECT_NEAR(2.f * Time::Delta(), 1.f / 15.f, 1e-4f);
}

// Three creatures and one kill: the sheep in the strip dies, the cow 5 ahead is left alone by a
// standard fury, and the second sheep hangs 3 higher than the first.
TEST_F(FireLightningTest, AStandardFuryElectrifiesWhatItMayAndLeavesTheRestAloneInSilence) {
    FireLightning& breath = Breathe(8.f);
    Creature("Game/Entities/Ground/PF_Sheep", Ahead(breath, 4.f));
    Creature("Game/Entities/Ground/PF_Cow", Ahead(breath, 5.f));
    Creature("Game/Entities/Ground/PF_Sheep", Ahead(breath, 4.f) + Vec3(0.f, 3.f, 0.f));  // beside the strip
    RunFrames(10);
    EXPECT_EQ(kills, (std::vector<std::pair<std::string, KillType>>{{"Sheep", KillType::ELECTRIFIED}}));
    EXPECT_TRUE(refused.empty()) << "the lightning asks for no bigger dragon";
    EXPECT_EQ(breath.relativeSizeMultiplier, 1.f);
    EXPECT_FLOAT_EQ(breath.rays().front().m_line->widthMultiplier(), 0.12f);
}

TEST_F(FireLightningTest, ACreatureItKilledThatItsPoolBringsBackBesideTheRaysIsLeftAlone) {
    FireLightning& breath = Breathe(8.f);
    Entity& sheep = Creature("Game/Entities/Ground/PF_Sheep", Ahead(breath, 4.f));
    ASSERT_TRUE(RunUntil([&] { return !kills.empty(); }, 10));
    RunFrames(5);
    // Back to its pool, and out of it again beside the strip, where nothing is left.
    sheep.Disable(true);
    sheep.object().SetActive(true);
    // Moved before its parts spawn, so the sheep does not come back to life inside the strip.
    sheep.transform().setPosition(Ahead(breath, 4.f) + Vec3(0.f, 3.f, 0.f));
    for (ISpawnable* part : sheep.object().GetComponents<ISpawnable>()) part->Spawn(nullptr);
    EntityManager::instance()->RegisterEntity(&sheep);
    kills.clear();
    RunFrames(10);
    EXPECT_TRUE(kills.empty());
    EXPECT_TRUE(sheep.machine()->CanBeBitten());
}

// The cow that a standard fury spares dies here, and so does a sheep 1.2 to the side: the strip
// reaches 1.6 either side, twice 0.8. The kills are counted, not listed, so their order does not
// matter.
TEST_F(FireLightningTest, ASuperFuryIsTwiceAsWideAndElectrifiesEvenTheBig) {
    FireLightning& breath = Breathe(8.f, Type::Mega);
    Creature("Game/Entities/Ground/PF_Cow", Ahead(breath, 5.f));
    // Outside the standard strip of 0.8 either side, inside the doubled one.
    Creature("Game/Entities/Ground/PF_Sheep", Ahead(breath, 3.f) + Vec3(0.f, 1.2f, 0.f));
    RunFrames(10);
    EXPECT_EQ(kills.size(), 2u);
    EXPECT_EQ(breath.relativeSizeMultiplier, 2.f);
    EXPECT_FLOAT_EQ(breath.rays().front().m_line->widthMultiplier(), 0.24f);
    EXPECT_FLOAT_EQ(breath.rays2().front().m_line->widthMultiplier(), 0.7f);
}

// The strip is as long as the reach, 8, so 7 ahead is inside while 9 ahead and 1 behind are
// outside. Across, it reaches half of 0.22, which is 0.11, so 0.1 is in and 0.2 is out.
TEST_F(FireLightningTest, TheAreaIsAStripAlongTheRaysAndEndingTheFuryHidesEverything) {
    FireLightning& breath = Breathe(8.f);
    EXPECT_TRUE(breath.IsInsideArea(Ahead(breath, 7.f).xy()));
    EXPECT_FALSE(breath.IsInsideArea(Ahead(breath, 9.f).xy()));
    EXPECT_FALSE(breath.IsInsideArea(Ahead(breath, -1.f).xy()));
    const Vec2 across(-breath.direction().y, breath.direction().x);
    EXPECT_TRUE(breath.IsInsideArea(Ahead(breath, 3.f).xy() + across * 0.1f));
    EXPECT_FALSE(breath.IsInsideArea(Ahead(breath, 3.f).xy() + across * 0.2f)) << "half the amplitude of 0.22";
    // A mouth turned edge on, its way out of the plane of play: the strip runs straight ahead.
    Transform& mouth = *InstanceManager::player()->transform().Find("Fire_Dummy");
    // With the mouth pointing along z, nothing of its direction is left in the plane of x and y,
    // and the breath has to fall back on (1, 0) rather than scale up a vector of about zero.
    for (const float yaw : {90.f, -90.f}) {
        mouth.setRotation(Quat::Euler(0.f, yaw, 0.f));
        RunFrames(1);
        EXPECT_EQ(breath.direction(), Vec2(1.f, 0.f)) << yaw;
    }
    breath.EndFury(false);
    RunFrames(1);
    EXPECT_FALSE(breath.IsInsideArea(Ahead(breath, 3.f).xy()));
    for (const FireLightning::Lightning& ray : breath.rays()) EXPECT_FALSE(ray.m_line->enabled());
    EXPECT_FALSE(breath.particleStart()->activeSelf());
    EXPECT_FALSE(breath.particleEnd()->activeSelf());
}

using LightningRayTest = EngineTest;

// A ray has one point more than the whole segments in its length: 10 in segments of 2 gives 6
// points, 7 in segments of 3 gives 3. When no whole segment fits, or the segment is 0, only the
// start remains.
TEST_F(LightningRayTest, ARayHasAPointForEveryWholeSegmentAndStraysOnlySideways) {
    const Ptr<LineRenderer> line = SceneObject::Create("ray")->AddComponent<LineRenderer>();
    line->setEnabled(false);
    struct Case {
        Vec3 start, end;
        float segment;
        std::vector<Vec3> points;  // without straying
    };
    const std::vector<Case> cases = {
        {{1.f, 2.f, 0.f}, {11.f, 2.f, 0.f}, 2.f, {{1, 2, 0}, {3, 2, 0}, {5, 2, 0}, {7, 2, 0}, {9, 2, 0}, {11, 2, 0}}},
        // A part of a segment left over is drawn by the last.
        {{0.f, 0.f, 0.f}, {0.f, 7.f, 0.f}, 3.f, {{0, 0, 0}, {0, 3, 0}, {0, 7, 0}}},
        {{0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, 3.f, {{0, 0, 0}}},
        {{4.f, 4.f, 0.f}, {4.f, 4.f, 0.f}, 3.f, {{4, 4, 0}}},
        {{0.f, 0.f, 0.f}, {5.f, 0.f, 0.f}, 0.f, {{0, 0, 0}}},
    };
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(c.points.size()) + " points";
        // Without amplitude the points can be compared exactly. The line is off before each
        // drawing, so finding it enabled shows that Draw turns it on.
        const FireLightning::Lightning still{line.get(), 0.f, c.segment};
        still.Draw(c.start, c.end);
        EXPECT_TRUE(line->enabled());
        EXPECT_EQ(line->positions(), c.points) << what;
        line->setEnabled(false);

        // Straying, each point is off the last by up to the amplitude, across the ray only.
        const FireLightning::Lightning jagged{line.get(), 0.5f, c.segment};
        jagged.Draw(c.start, c.end);
        const std::vector<Vec3>& points = line->positions();
        ASSERT_EQ(points.size(), c.points.size()) << what;
        EXPECT_EQ(points.front(), c.start);
        if (points.size() > 1) EXPECT_EQ(points.back(), c.end);
        const Vec3 along = (c.end - c.start).normalized();
        float strayed = 0.f;
        // Only the inner points are checked, for the last is the end itself, and the step to it
        // may be longer than a segment: from 3 to 7 for a length of 7.
        for (size_t i = 1; i + 1 < points.size(); ++i) {
            strayed = std::max(strayed, (points[i] - c.points[i]).length());
            // The stray is limited from one point to the next, not from the straight ray, so the
            // offset may build up along it.
            const Vec3 step = points[i] - points[i - 1];
            EXPECT_NEAR(Vec3::Dot(step, along), c.segment, 1e-4f) << what << " " << i;
            EXPECT_LE((step - along * c.segment).length(), 0.5f + 1e-4f) << what << " " << i;
            EXPECT_EQ(step.z, 0.f);
        }
        if (points.size() > 3) EXPECT_GT(strayed, 1e-3f) << what;
    }
    const std::vector<Vec3> before = line->positions();
    FireLightning::Lightning{nullptr, 0.5f, 2.f}.Draw({0.f, 0.f, 0.f}, {9.f, 0.f, 0.f});
    EXPECT_EQ(line->positions(), before) << "a ray without its line draws nothing";
}

}  // namespace
}  // namespace game
