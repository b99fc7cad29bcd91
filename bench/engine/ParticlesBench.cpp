/*
 * Times frames of a scene full of particle emitters, after untimed frames that let their numbers
 * build up.
 */
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "support/Bench.h"

namespace engine {
namespace {

/// 10,000 live particles of 50 emitters, being born, falling, dying and culled.
void ParticlesFrame(benchmark::State& state) {
    Engine engine(BenchOptions());
    SceneObject::Create("camera")->AddComponent<Camera>();
    for (int i = 0; i < 50; ++i) {
        const Ptr<SceneObject> object = SceneObject::Create("fountain");
        object->AddComponent<ParticleRenderer>();
        object->AddComponent<ParticleEmitter>([&](ParticleEmitter& emitter) {
            // Half the emitters simulate in world space and half in local space, so both paths are
            // timed.
            emitter.space = i % 2 ? ParticleSpace::World : ParticleSpace::Local;
            emitter.shape.type = ParticleShape::Type::Cone;
            // At 100 births a second and a mean life of 2 seconds, an emitter levels off near 200
            // particles, which makes 10,000 for all 50.
            emitter.rate = 100.f;
            emitter.startLifetime = {1.5f, 2.5f};
            emitter.startSpeed = {3.f, 6.f};
            emitter.gravity = 0.5f;
            emitter.drag = 0.2f;
        });
    }
    for (int frame = 0; frame < 120; ++frame) engine.Frame();
    for (auto _ : state) engine.Frame();
}

BENCHMARK(ParticlesFrame)->Name("particles.ms");

}  // namespace
}  // namespace engine
