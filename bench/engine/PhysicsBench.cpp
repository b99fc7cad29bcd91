// What the engine's physics costs over Bullet's own world, for the same work in the same run.
#include <btBulletDynamicsCommon.h>

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/world/Bullet.h"
#include "engine/render/Mesh.h"
#include "support/Bench.h"

namespace engine {
namespace {

using physics::ToBullet;

// Both worlds take their balls, steps and rays from these constants; a change to one side alone
// would make the ratio meaningless.
constexpr int BALLS = 300;
constexpr float RADIUS = 0.5f;
constexpr float RAY_LENGTH = 6.f;
constexpr int STEPS_A_SECOND = 50;
constexpr int STEPS_A_ROUND = 100;

float HeightAt(float x) {
    return 2.f * std::sin(0.1f * x);
}

/// Rolling hills of 10,000 triangles.
std::shared_ptr<Mesh> MakeGround() {
    constexpr uint32_t COLUMNS = 501;
    constexpr uint32_t ROWS = 11;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i < COLUMNS * ROWS; ++i) {
        const uint32_t row = i / COLUMNS;
        const float x = 2.f * (i % COLUMNS);
        vertices.push_back({.position = Vec3(x, HeightAt(x), 2.f * row)});
        // The last row and the last column start no square, which leaves 500 * 10 squares of two
        // triangles. Vertex 0 gives (0, 501, 1) and (1, 501, 502), wound so that their normals
        // point up.
        if (row + 1 == ROWS || (i + 1) % COLUMNS == 0) continue;
        indices.insert(indices.end(), {i, i + COLUMNS, i + 1, i + 1, i + COLUMNS, i + COLUMNS + 1});
    }
    return std::make_shared<Mesh>(vertices, indices);
}

// Balls stand 3 apart from x = 50 to x = 947, so even after moving 4 units they stay on ground
// that ends at x = 1000.
Vec3 StartOf(int ball) {
    const float x = 50.f + 3.f * ball;
    return {x, HeightAt(x) + RADIUS, 9.3f};
}

/// To and fro, pressed to the ground.
Vec3 VelocityAt(int step) {
    // The first 50 steps of a round go 4 units one way and the last 50 come back, so each round
    // starts from about the same place.
    return {step % STEPS_A_ROUND < STEPS_A_ROUND / 2 ? 4.f : -4.f, -2.f, 0.f};
}

class OurWorld {
public:
    explicit OurWorld(const std::shared_ptr<Mesh>& ground) {
        // The same rate as the bare world's step, so that a Step of either stands for the same
        // time.
        Time::setTargetRate(STEPS_A_SECOND);
        SceneObject::Create("ground")->AddComponent<MeshCollider>()->setMesh(ground);
        for (int i = 0; i < BALLS; ++i) {
            SceneObject& ball = *SceneObject::Create("ball");
            ball.transform().setPosition(StartOf(i));
            ball.AddComponent<SphereCollider>()->setRadius(RADIUS);
            m_balls.push_back(ball.AddComponent<RigidBody>());
        }
    }

    /// Gives how many rays hit.
    int Step(Vec3 velocity) {
        for (RigidBody* ball : m_balls) ball->setVelocity(velocity);
        m_engine.Frame();
        return std::ranges::count_if(m_balls, [](const RigidBody* ball) {
            return Physics::Raycast({ball->transform().position(), Vec3::down}, RAY_LENGTH).has_value();
        });
    }

private:
    Engine m_engine{BenchOptions()};
    std::vector<RigidBody*> m_balls;
};

class BareWorld {
public:
    explicit BareWorld(const Mesh& ground) {
        const auto corner = [&](size_t i) { return ToBullet(ground.vertices()[ground.indices()[i]].position); };
        // Every three indices make one triangle.
        for (size_t i = 0; i < ground.indices().size(); i += 3)
            m_triangles.addTriangle(corner(i), corner(i + 1), corner(i + 2));
        // The shape builds its tree from the triangles as it is constructed, so they must all be
        // added first; that is why shape and body are optionals filled here. A mass of 0 makes the
        // body static.
        m_world.addRigidBody(&m_ground.emplace(0.f, nullptr, &m_groundShape.emplace(&m_triangles, true)));
        for (int i = 0; i < BALLS; ++i) {
            // The inertia is that of a solid sphere: 0.4 * mass 1 * 0.5 * 0.5 = 0.1.
            btRigidBody& ball = m_balls.emplace_back(1.f, nullptr, &m_ballShape, btVector3(0.1f, 0.1f, 0.1f));
            ball.getWorldTransform().setOrigin(ToBullet(StartOf(i)));
            // Setting a velocity does not wake a sleeping body, so the balls are never allowed to
            // sleep.
            ball.setActivationState(DISABLE_DEACTIVATION);
            ball.setFriction(0.f);
            m_world.addRigidBody(&ball);
        }
    }

    int Step(Vec3 velocity) {
        for (btRigidBody& ball : m_balls) ball.setLinearVelocity(ToBullet(velocity));
        // With 0 substeps Bullet takes exactly one step of the given length, without splitting or
        // interpolating it.
        m_world.stepSimulation(1.f / STEPS_A_SECOND, 0);
        return std::ranges::count_if(m_balls, [&](const btRigidBody& ball) {
            const btVector3& from = ball.getCenterOfMassPosition();
            btCollisionWorld::ClosestRayResultCallback nearest(from, from - btVector3(0.f, RAY_LENGTH, 0.f));
            m_world.rayTest(nearest.m_rayFromWorld, nearest.m_rayToWorld, nearest);
            return nearest.hasHit();
        });
    }

private:
    btTriangleMesh m_triangles;
    std::optional<btBvhTriangleMeshShape> m_groundShape;
    btSphereShape m_ballShape{RADIUS};
    std::optional<btRigidBody> m_ground;
    // The world keeps pointers to the bodies, and a deque does not move its elements as it grows
    // at the end.
    std::deque<btRigidBody> m_balls;

    btDefaultCollisionConfiguration m_configuration;
    btCollisionDispatcher m_dispatcher{&m_configuration};
    btDbvtBroadphase m_broadPhase;
    btSequentialImpulseConstraintSolver m_solver;
    // Declared last, so it is destroyed first, while the bodies, solver and dispatcher that it
    // points to still exist.
    btDiscreteDynamicsWorld m_world{&m_dispatcher, &m_broadPhase, &m_solver, &m_configuration};
};

/// The processor time of one step, over one round.
template <class World>
double MillisecondsAStep(World& world, benchmark::State& state) {
    const std::clock_t start = std::clock();
    for (int step = 0; step < STEPS_A_ROUND; ++step) {
        // Counting the hits also proves that both worlds did the full work. After an error the
        // rest of the round still runs.
        if (world.Step(VelocityAt(step)) != BALLS) state.SkipWithError("a ball is not above the ground");
    }
    return 1e3 * (std::clock() - start) / CLOCKS_PER_SEC / STEPS_A_ROUND;
}

void CompareWithBareBullet(benchmark::State& state) {
    const std::shared_ptr<Mesh> ground = MakeGround();
    OurWorld ours(ground);
    BareWorld bare(*ground);
    // Starts at the maximum so that the first round replaces it. The lowest time is kept, since
    // disturbances only add to it.
    double oursBest = std::numeric_limits<double>::max();
    double bareBest = oursBest;
    for (auto _ : state) {
        oursBest = std::min(oursBest, MillisecondsAStep(ours, state));
        // The two worlds take turns round by round, so a slow spell of the machine tends to touch
        // both.
        bareBest = std::min(bareBest, MillisecondsAStep(bare, state));
    }
    state.counters["physics.ratio"] = oursBest / bareBest;
    state.counters["physics.step_ms"] = oursBest;
}

BENCHMARK(CompareWithBareBullet)->Name("physics.ratio")->Iterations(8);

}  // namespace
}  // namespace engine
