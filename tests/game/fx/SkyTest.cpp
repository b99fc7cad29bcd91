/*
 * Checks the sky and its surroundings by small scenes built from text: drifting clouds, spawned
 * groups, pooled wind streaks, animation choices, meshes that dent, and the dragon's spawn points.
 * Some tests call a component's update or trigger method directly with chosen numbers, others let
 * frames run and look at where things have got to. The expected values are worked out from the
 * speeds, sizes and durations written into each template, so changing one of those means working
 * them out again. Timing sums count on 30 frames a second.
 */
#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/core/pools/Pool.h"
#include "game/devtools/editor/LevelEditor.h"
#include "game/dragon/DragonSpawnPoint.h"
#include "game/fx/animation/StateChoices.h"
#include "game/fx/rendering/LevelEffects.h"
#include "game/fx/sky/SkyComponents.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class SkyTest : public EngineTest {};

TEST_F(SkyTest, CloudsWrapAtTheEndOfTheirBoxAndFadeInItsOuterTenths) {
    SceneObject& made = *MakeTemplate(R"({
        'components': {'CloudController': {'controlPoint1': 'a', 'controlPoint2': 'b', 'clouds': ['east', 'west', 'still'],
                       'speeds': [10, -10, 0], 'renderers': ['east', 'west', 'still']}},
        'children': {'a': {'position': [0, 0, 0]}, 'b': {'position': [100, 10, 10]},
                     'east': {'position': [99, 5, 5], 'components': {'SpriteRenderer': {}}},
                     'west': {'position': [50, 5, 5], 'components': {'SpriteRenderer': {}}},
                     'still': {'position': [30, 5, 5], 'components': {'SpriteRenderer': {}}}}})")
                             .Instantiate();
    CloudController& clouds = *made.GetComponent<CloudController>();
    const auto cloud = [&](const char* name) { return made.Find(name); };
    const auto alpha = [&](const char* name) { return cloud(name)->GetComponent<SpriteRenderer>()->color().a; };

    // East goes from 99 to 101, past the end at 100, and is put exactly on the left end: the extra
    // 1 is dropped, and its height and depth are kept. On the very edge its alpha is 0.
    clouds.DoUpdate(0.2f);  // east passes the right end; west moves to 48
    EXPECT_EQ(cloud("east")->transform().position(), Vec3(0.f, 5.f, 5.f));
    EXPECT_EQ(alpha("east"), 0.f);
    EXPECT_FLOAT_EQ(cloud("west")->transform().position().x, 48.f);
    EXPECT_EQ(alpha("west"), 1.f);
    EXPECT_FLOAT_EQ(cloud("still")->transform().position().x, 30.f);

    // Half a second at speed 10 brings east to 5. The box is 100 wide and its outer tenth 10, so
    // the alpha is 5 / 10 = 0.5.
    clouds.DoUpdate(0.5f);
    EXPECT_FLOAT_EQ(cloud("east")->transform().position().x, 5.f);
    EXPECT_NEAR(alpha("east"), 0.5f, 1e-5f);

    // In a box from 20 to 120, a cloud standing still fades over the ten nearest each end.
    for (const auto& [x, expected] : {std::pair{21.f, 0.1f}, {25.f, 0.5f}, {70.f, 1.f}, {112.f, 0.8f}, {119.f, 0.1f}}) {
        // The corners are given the wrong way round, with the first at 120 and the second at 20,
        // so the box has to sort them itself. At 112 the nearer end is 8 away, which gives 8 / 10
        // = 0.8.
        SceneObject& box = *MakeTemplate(R"({
            'components': {'CloudController': {'controlPoint1': 'a', 'controlPoint2': 'b', 'clouds': ['one'],
                           'speeds': [0], 'renderers': ['one']}},
            'children': {'a': {'position': [120, 0, 0]}, 'b': {'position': [20, 10, 10]},
                         'one': {'components': {'SpriteRenderer': {}}}}})")
                                .Instantiate();
        box.Find("one")->transform().setPosition({x, 5.f, 5.f});
        box.GetComponent<CloudController>()->DoUpdate(0.1f);
        EXPECT_NEAR(box.Find("one")->GetComponent<SpriteRenderer>()->color().a, expected, 1e-4f) << x;
    }
}

// Each cloud wraps only once it is past the end it drifts towards, and clouds, renderers or a corner of the box
// that are gone are passed over.
TEST_F(SkyTest, ACloudWrapsOnlyPastTheEndItDriftsTowardsAndWhatIsGoneIsPassedOver) {
    // A cloud's x before the update, its speed, and the x expected one second later.
    struct Case {
        float from, speed, to;
    };
    // The box runs from 20 to 120. Going past means strictly beyond: 110 + 10 lands on 120 and
    // stays, while 119.8 + 0.5 is 120.3 and wraps to 20. A cloud outside the box but heading into
    // it, such as 10 + 0.5, just moves on.
    const Case cases[] = {
        {115.f, 10.f, 20.f},   // past the right end: to the left one
        {110.f, 10.f, 120.f},  // on it: stays
        {119.8f, 0.5f, 20.f},  // slowly past it
        {25.f, -10.f, 120.f},  // past the left end
        {30.f, -10.f, 20.f},   // on it
        {10.f, 0.5f, 10.5f},   // left of the box, drifting into it
        {125.f, -1.f, 124.f},  // right of it, drifting in
        {25.f, 0.f, 25.f},     // still
    };
    std::string clouds, speeds, children;
    // Clouds, speeds and children are written in the same order, because a cloud and its speed are
    // matched by their place in the lists.
    for (size_t i = 0; i < std::size(cases); ++i) {
        clouds += fmt::format("{}'c{}'", i ? ", " : "", i);
        speeds += fmt::format("{}{}", i ? ", " : "", cases[i].speed);
        children += fmt::format(", 'c{}': {{'position': [{}, 5, 5], 'components': {{'SpriteRenderer': {{}}}}}}", i,
                                cases[i].from);
    }
    // Only the first two clouds have an entry among the renderers; the rest must drift all the
    // same.
    SceneObject& made = *MakeTemplate(fmt::format(R"({{
        'components': {{'CloudController': {{'controlPoint1': 'a', 'controlPoint2': 'b', 'clouds': [{}],
                       'speeds': [{}], 'renderers': ['c0', 'c1']}}}},
        'children': {{'a': {{'position': [120, 0, 0]}}, 'b': {{'position': [20, 10, 10]}}{}}}}})",
                                                  clouds, speeds, children))
                             .Instantiate();
    CloudController& controller = *made.GetComponent<CloudController>();
    const auto x = [&](size_t i) { return made.Find(fmt::format("c{}", i))->transform().position().x; };
    controller.DoUpdate(1.f);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_NEAR(x(i), cases[i].to, 1e-4f) << cases[i].from;

    // The frames move them on their own; a cloud, a renderer or a corner gone leaves the rest as they were.
    made.Find("c3")->Destroy();
    // The cloud c0 stays in the list and loses only its renderer, whereas c3 has gone altogether.
    made.Find("c0")->GetComponent<SpriteRenderer>()->Destroy();
    made.Find("a")->Destroy();
    RunFrames(3);
    // Three frames of a thirtieth of a second at speed 0.5 add 0.05, so c5 reaches 10.55 although
    // others in the lists are gone.
    EXPECT_NEAR(x(5), 10.5f + 0.5f * 3.f / 30.f, 1e-4f);
    // Placed anew, because the frames have moved it. From 115 it reaches 125 and wraps to 20,
    // which needs both ends of the box although one corner object no longer exists.
    made.Find("c1")->transform().setPosition({115.f, 5.f, 5.f});
    controller.DoUpdate(1.f);
    EXPECT_NEAR(x(1), 20.f, 1e-4f) << "the box stays where it was";
}

TEST_F(SkyTest, TheDriftIsSetOnlyInsideItsAreaAndNeverTwoThingsClose) {
    SceneObject& drift = *MakeTemplate(R"({'position': [0, 100, 0], 'components': {'RectArea2D': {'size': [60, 20]},
        'SkySpawnerController': {'spawnables': [{'template': 'fx/PF_Choices'}], 'spawnDistance': 10}}})")
                              .Instantiate();
    RunFrames();
    SkySpawnerController& spawner = *drift.GetComponent<SkySpawnerController>();
    // The area is centred on the object at (0, 100), so with a size of 60 by 20 it spans -30 to 30
    // across and 90 to 110 upwards.
    EXPECT_TRUE(spawner.CanCreateGroupAt({25.f, 105.f, 0.f}));
    EXPECT_FALSE(spawner.CanCreateGroupAt({35.f, 100.f, 0.f})) << "beyond its width";
    EXPECT_FALSE(spawner.CanCreateGroupAt({0.f, 111.f, 0.f})) << "above it";
    spawner.CreateGroup({0.f, 100.f, 0.f});
    ASSERT_EQ(spawner.spawned().size(), 1u);
    // The spawn distance is 10, so 9 from the first group is refused and 11 is accepted. Both
    // points lie inside the area, which leaves the distance as the only reason.
    EXPECT_FALSE(spawner.CanCreateGroupAt({9.f, 100.f, 0.f})) << "too near the first";
    EXPECT_TRUE(spawner.CanCreateGroupAt({11.f, 100.f, 0.f}));
}

TEST_F(SkyTest, AWindStreakDriftsFadesAndGoesBackToItsPool) {
    SceneObject& manager = *MakeTemplate("{'components': {'WindTrailManagement': {}}}").Instantiate();
    RunFrames();
    Pool& pool = *manager.GetComponent<WindTrailManagement>()->pool();
    // The pool is full before the first streak, and this 10 is the total that the last check
    // counts up to.
    EXPECT_EQ(pool.NumFreeObjects(), 10);
    manager.GetComponent<WindTrailManagement>()->SpawnTrail();
    EXPECT_EQ(pool.NumFreeObjects(), 9);
    const Ptr<WindTrail> streak = Scenes::FindComponent<WindTrail>();
    ASSERT_TRUE(streak);
    RunFrames();
    const float startX = streak->transform().position().x;
    const float duration = streak->duration();
    // The shortest duration of 1.5 s is longer than the second run below, so the streak is still
    // on its way when its drift is measured.
    EXPECT_GE(duration, 1.5f);
    EXPECT_LE(duration, 15.f);
    RunFor(1);
    EXPECT_GT(streak->transform().position().x, startX + 1.5f);
    // 16 s of frames, a little more than the longest duration of 15 s, so the streak has time to
    // end whatever duration it drew.
    EXPECT_TRUE(RunUntil([&] { return !streak->object().activeSelf(); }, 30 * 16));
    RunFrames(2);
    // The manager sends streaks of its own meanwhile.
    const auto sent = std::ranges::count_if(Scenes::FindComponents<WindTrail>(),
                                            [](const WindTrail* trail) { return trail->object().activeSelf(); });
    // Checks the total instead of a fixed number of free streaks: each of the ten is either free
    // or active, however many the manager has sent out by now.
    EXPECT_EQ(pool.NumFreeObjects() + sent, 10);
}

TEST_F(SkyTest, AnIdlePicksAnAlternativeOnceAVisitAndTheAlternativeEndsAfterItsLoops) {
    Animator& animator = *Resources::LoadTemplate("fx/PF_Choices")->Instantiate()->GetComponent<Animator>();
    RunFrames();
    // The two flags differ, so exactly one of the versions was picked.
    EXPECT_NE(animator.GetBool("versionA"), animator.GetBool("versionB"));
    // In this parameter -1 stands for no alternative; the alternatives are 0, 1 and 2.
    EXPECT_EQ(animator.GetInt(ALT_ANIMATION_PARAMETER), -1);
    RunFor(1.1);
    const int chosen = animator.GetInt(ALT_ANIMATION_PARAMETER);
    EXPECT_TRUE(chosen >= 0 && chosen < 3) << chosen;
    RunFor(1.5);  // two loops less a quarter
    EXPECT_EQ(animator.GetInt(ALT_ANIMATION_PARAMETER), chosen);
    RunFor(0.5);
    // Two seconds after the choice was read, both loops are over: the parameter is back at -1 and
    // the animator in Idle, with no new choice made yet.
    EXPECT_EQ(animator.GetInt(ALT_ANIMATION_PARAMETER), -1);
    EXPECT_TRUE(animator.CurrentState().Is("Idle"));
}

TEST_F(SkyTest, AMeshDentsWhereASphereLeftItAndSpringsBackToItsRestShape) {
    SceneObject& made = *MakeTemplate(
                             "{'components': {'MeshRenderer': {'shape': 'Cube'}, 'BoxCollider': {'trigger': true}, "
                             "'DeformableMesh': {'forceMultiplier': 0.2, 'distanceCheck': 2, 'forceDuration': 1}}}")
                             .Instantiate();
    SphereCollider& ball = *Make<SphereCollider>("ball");
    ball.transform().setPosition({0.f, 0.8f, 0.f});
    RunFrames();
    DeformableMesh& mesh = *made.GetComponent<DeformableMesh>();
    const Mesh& drawn = *made.GetComponent<MeshRenderer>()->mesh();
    // Copies the positions out of the drawn mesh at the moment of the call, so that shapes from
    // different times can be compared.
    const auto shape = [&] {
        std::vector<Vec3> positions;
        for (const Vertex& vertex : drawn.vertices()) positions.push_back(vertex.position);
        return positions;
    };
    const std::vector<Vec3> rest = mesh.vertices();
    ASSERT_EQ(shape(), rest);
    // The version stands for changes to the drawn mesh. If it is the same after some frames, the
    // vertices were not written again in between, which comparing positions alone could not show.
    const uint32_t untouched = drawn.version();
    RunFrames(3);
    EXPECT_EQ(drawn.version(), untouched) << "a mesh at rest is left alone";

    // The trigger's exit is called by hand, so the ball need not really move out; the dent is made
    // from where it is now.
    mesh.OnTriggerExit(ball);
    RunFor(0.5);  // the peak
    float moved = 0.f;
    for (size_t i = 0; i < rest.size(); ++i) moved = std::max(moved, Vec3::Distance(rest[i], shape()[i]));
    EXPECT_GT(moved, 0.01f);
    EXPECT_EQ(shape(), mesh.vertices());
    // That makes 1.1 s in all, past the force's duration of 1 s.
    RunFor(0.6);
    // Compared exactly, without a tolerance: the rest shape itself has to come back, not a sum of
    // small steps that ends near it.
    EXPECT_EQ(mesh.vertices(), rest);
    EXPECT_EQ(shape(), rest) << "the drawn mesh springs back too";
    const uint32_t settled = drawn.version();
    RunFrames(3);
    EXPECT_EQ(drawn.version(), settled);
}

// The collider and the mesh sit on different objects here. The mesh is 5 higher, so the ball at
// 5.8 in the world is at 0.8 in the mesh's own space, and the dent must be reckoned there.
TEST_F(SkyTest, AMeshHeldByAnotherObjectDentsWhereTheSphereLeftInThatObjectsSpace) {
    SceneObject& made =
        *MakeTemplate(
             "{'components': {'BoxCollider': {'trigger': true}, 'DeformableMesh': {'meshFilter': 'Mesh', "
             "'forceMultiplier': 0.2, 'distanceCheck': 2, 'forceDuration': 1}}, "
             "'children': {'Mesh': {'position': [0, 5, 0], 'components': {'MeshRenderer': {'shape': 'Cube'}}}}}")
             .Instantiate();
    SceneObject& bare =
        *MakeTemplate("{'components': {'BoxCollider': {'trigger': true}, 'DeformableMesh': {}}}").Instantiate();
    SphereCollider& ball = *Make<SphereCollider>("ball");
    ball.transform().setPosition({0.f, 5.8f, 0.f});
    RunFrames();
    DeformableMesh& mesh = *made.GetComponent<DeformableMesh>();
    const std::vector<Vec3> rest = mesh.vertices();
    ASSERT_FALSE(rest.empty());

    mesh.OnTriggerExit(ball);
    bare.GetComponent<DeformableMesh>()->OnTriggerExit(ball);  // with no mesh, nothing to dent
    RunFor(0.5);
    // Each corner is drawn in by the square of its distance from the ball, just above the top of the cube.
    for (size_t i = 0; i < rest.size(); ++i) {
        const Vec3 away = rest[i] - Vec3(0.f, 0.8f, 0.f);
        const float moved = Vec3::Distance(rest[i], mesh.vertices()[i]);
        // The share is the squared distance over the squared radius, 2 * 2 = 4. A top corner is
        // 0.25 + 0.09 + 0.25 = 0.59 away squared and moves about 0.03; a bottom one, at 2.19,
        // moves about 0.11. The tolerance leaves room for a frame slightly off the peak.
        EXPECT_NEAR(moved, 0.2f * away.lengthSquared() / 4.f, 0.02f) << rest[i].x << " " << rest[i].y;
    }
    EXPECT_TRUE(bare.GetComponent<DeformableMesh>()->vertices().empty());
}

TEST_F(SkyTest, ADentDrawsInOnlyTheCornersWithinItsRadiusByTheSquareOfTheirDistance) {
    // The ball leaves a unit cube a unit above its corner (0.5, 0.5, 0.5). Each case gives, by a corner's squared
    // distance from there, the share of the force by which it is drawn towards the ball; corners not listed stay.
    struct Case {
        float radius;
        Vec3 ball;
        std::vector<std::pair<float, float>> drawnIn;  // squared distance, share of the force
    };
    // With a radius of 1.5 the square is 2.25. The corner below the ball is at squared distance 1
    // and its two neighbours on top at 2; the top corner opposite is at 3 and stays. In the last
    // case distance and radius are both 0, so a plain division would be 0 / 0.
    const Case cases[] = {
        {1.5f, {0.5f, 1.5f, 0.5f}, {{1.f, 1.f / 2.25f}, {2.f, 2.f / 2.25f}}},
        {1.f, {0.5f, 1.5f, 0.5f}, {{1.f, 1.f}}},  // the corner on the radius is drawn in by the whole force
        {0.f, {0.5f, 0.5f, 0.5f}, {}},            // no radius dents nothing, not even the corner under the ball
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        SceneObject& made = *MakeTemplate(fmt::format("{{'components': {{'MeshRenderer': {{'shape': 'Cube'}}, "
                                                      "'DeformableMesh': {{'forceMultiplier': 0.3, "
                                                      "'distanceCheck': {}, 'forceDuration': 0.7}}}}}}",
                                                      c.radius))
                                 .Instantiate();
        SphereCollider& ball = *Make<SphereCollider>("ball");
        ball.transform().setPosition(c.ball);
        RunFrames();
        DeformableMesh& mesh = *made.GetComponent<DeformableMesh>();
        const std::vector<Vec3> rest = mesh.vertices();
        ASSERT_FALSE(rest.empty());
        mesh.OnTriggerExit(ball);
        RunFrames(15);  // the last with a third of the force's time left
        // The force follows half a sine wave over its duration. With 14 of the frames counted, 0.7
        // - 0.467 = 0.233 s are left, a third of 0.7, so it is 0.3 * sin(60 degrees), about 0.26.
        const float force = 0.3f * std::sin((0.7f - 14.f / 30.f) / 0.7f * Math::Pi);
        for (size_t i = 0; i < rest.size(); ++i) {
            const Vec3 dent = mesh.vertices()[i];
            // Comes before the comparisons and asserts, so a corner that is not a number is
            // reported as such, above all for the radius of 0.
            ASSERT_TRUE(std::isfinite(dent.x) && std::isfinite(dent.y) && std::isfinite(dent.z));
            const float distanceSq = (rest[i] - c.ball).lengthSquared();
            // Stays 0 for a corner whose squared distance is not listed, and the check below then
            // demands that it has not moved.
            float share = 0.f;
            for (const auto& [listed, itsShare] : c.drawnIn)
                if (std::abs(distanceSq - listed) < 1e-4f) share = itsShare;
            SCOPED_TRACE(fmt::format("{} {} {}", rest[i].x, rest[i].y, rest[i].z));
            EXPECT_NEAR(Vec3::Distance(rest[i], dent), force * share, 1e-4f);
            // The length of the move says nothing of its direction. Only a corner that goes
            // straight at the ball comes nearer by the full amount: in the first case from 1 to
            // about 1 - 0.26 * 0.444 = 0.88.
            if (share > 0.f)
                EXPECT_NEAR(Vec3::Distance(dent, c.ball), std::sqrt(distanceSq) - force * share, 1e-4f)
                    << "towards the ball";
        }
        // Both go at once, so the next case starts without this cube and ball.
        made.DestroyNow();
        ball.object().DestroyNow();
    }
}

TEST_F(SkyTest, TheSpawnersLayerFindsOrMakesTheDragonsSpawnPoints) {
    const LevelEditorSettings& settings = LevelEditor::settings();
    // The same object must come back from each call, so the settings are shared by everyone who
    // asks.
    EXPECT_EQ(&settings, &LevelEditor::settings());
    EXPECT_EQ(
        std::tuple(settings.poolLimit, settings.useIntro, settings.spawnAtCameraPos, settings.progressionOffsetXP),
        std::tuple(std::string("unlimited"), true, false, std::string("0")));

    LevelTypeSpawners& layer = *Make<LevelTypeSpawners>("spawners");
    // Nothing exists yet and the second argument is false, so no point is made and null comes
    // back.
    EXPECT_FALSE(layer.GetDragonSpawnPoint("dragon_baby", false, true));
    const Ptr<SceneObject> made = layer.GetDragonSpawnPoint("", true, true);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "DragonSpawn");
    EXPECT_EQ(made->transform().position(), Vec3(0.f, 20.f, 0.f));
    // The returned object is a child; the DragonSpawnPoint component sits on its parent.
    ASSERT_TRUE(made->transform().parent());
    EXPECT_TRUE(made->transform().parent()->GetComponent<DragonSpawnPoint>());
    EXPECT_EQ(layer.GetDragonSpawnPoint("", true, true), made);  // found, not made again
    // No point was made for this dragon by name, so with the last argument true it gets the
    // general one made above. With false, as below, it gets null instead.
    EXPECT_EQ(layer.GetDragonSpawnPoint("dragon_baby", false, true), made);
    EXPECT_FALSE(layer.GetDragonSpawnPoint("dragon_baby", false, false));
}

}  // namespace
}  // namespace game
