#include "engine/device/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/view/Lighting.h"
#include "engine/resources/Resources.h"
#include "support/Bench.h"

namespace engine {
namespace {

template <class T>
T& Place(const std::shared_ptr<Mesh>& mesh, Vec3 position, Vec3 scale) {
    T& renderer = *SceneObject::Create("thing")->AddComponent<T>();
    renderer.setMesh(mesh);
    renderer.setSharedMaterial(Resources::Load<Material>("Lit"));
    renderer.transform().SetLocal(position, Quat::identity, scale);
    return renderer;
}

void AddCreatures() {
    constexpr uint16_t BONES = 15;
    const auto body = std::make_shared<Mesh>(*Mesh::Of(MeshShape::Sphere));
    std::vector<BoneWeights> weights(body->vertices().size());
    for (uint16_t i = 0; i < weights.size(); ++i)
        weights[i] = {{static_cast<uint16_t>(i % BONES), static_cast<uint16_t>((i + 1) % BONES)}, {0.6f, 0.4f}};
    body->SetSkin(weights, std::vector<Mat4>(BONES));

    for (int i = 0; i < 100; ++i) {
        auto& creature =
            Place<SkinnedMeshRenderer>(body, Vec3(i % 20 * 1.8f - 17, i / 20 * 3 - 6, 20), Vec3::one * 1.5f);
        std::vector<Ref<Transform>> bones;
        while (bones.size() < BONES) bones.emplace_back(&SceneObject::Create("bone", &creature.object())->transform());
        creature.setBones(bones);
    }
}

/// A 1280x720 frame of sky, hills and 100 skinned creatures, with 3,000 props out of view. The driver's threads do most
/// of the work, so this takes the best time by the clock.
void RenderFrame(benchmark::State& state) {
    EngineOptions options = BenchOptions();
    options.display = EngineOptions::Display::OffScreen;
    Engine engine(options);
    Window::SetDrawsEveryFrame(true);
    Camera& camera = *SceneObject::Create("camera")->AddComponent<Camera>();
    Lighting::Current() = {.sky = Material::OfShader("GradientSky"), .fog = true};
    AddCreatures();
    for (int i = 0; i < 8; ++i)
        Place<MeshRenderer>(Mesh::Of(MeshShape::Sphere), Vec3(i * 12 - 42, -20, 45), Vec3::one * 32);
    for (int i = 0; i < 3000; ++i) Place<MeshRenderer>(Mesh::Of(MeshShape::Cube), Vec3(100 + i, 0, 20), Vec3::one);

    std::chrono::duration<double, std::milli> best = std::chrono::hours(1);
    // The camera creeps forward a little, so that each frame is drawn anew rather than kept as the screen holds it.
    float creep = 0.f;
    for (auto _ : state) {
        camera.transform().setPosition({0.f, 0.f, creep += 1e-4f});
        const auto start = std::chrono::steady_clock::now();
        engine.Frame();
        best = std::min<decltype(best)>(best, std::chrono::steady_clock::now() - start);
    }
    // A frame kept as the screen held it is not drawn, and its time says nothing of drawing.
    if (GlDevice::Current()->framesRepeated() > 0) state.SkipWithError("frames were kept as the screen held them");
    state.counters["render.frame_ms"] = best.count();
    state.counters["render.triangles"] = Graphics::Statistics().triangles;
}

BENCHMARK(RenderFrame)->Name("render.frame_ms")->Iterations(100);

}  // namespace
}  // namespace engine
