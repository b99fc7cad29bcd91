/*
 * Times the scene's two bulk costs, ticking many components and copying a tree of objects. Both
 * use the same small component types, whose described fields include a reference, a string and a
 * vector.
 */
#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Component.h"
#include "support/Bench.h"

namespace engine {
namespace {

class BenchProp : public Component {
    CLASS(BenchProp, Component)

public:
    Ref<Transform> anchor;
    std::string sku = "a_prop_of_some_kind";
    Vec3 offset;
    std::vector<float> weights{1.f, 2.f, 3.f};
};

class BenchTicker : public BenchProp {
    CLASS(BenchTicker, BenchProp)

    void OnFrame() override { m_age += Time::Delta(); }

    float m_age = 0.f;
};

DESCRIBE(BenchProp, anchor, sku, offset, weights)
DESCRIBE(BenchTicker, m_age)

/// 10,000 ticking components among 50,000 idle objects.
void SceneTick(benchmark::State& state) {
    Engine engine(BenchOptions());
    for (int i = 0; i < 60'000; ++i) {
        SceneObject::Create("object")->AddComponent(i % 6 == 0 ? BenchTicker::StaticClass() : BenchProp::StaticClass());
    }
    // These frames are left untimed, so that work done only once for new objects stays out of the
    // figure.
    engine.Frame();
    engine.Frame();
    for (auto _ : state) engine.Frame();
}

/// A template of 30 objects, each with a component that refers to another.
void SceneInstantiate(benchmark::State& state) {
    Engine engine(BenchOptions());
    std::vector<SceneObject*> objects{SceneObject::CreateDormant("template")};
    // Parts 1 and 2 hang from the root, 3 to 5 from part 1, and 29 from part 9; the parent is
    // always made before its child.
    for (size_t i = 1; i < 30; ++i) objects.push_back(SceneObject::Create("part", objects[i / 3]));
    for (SceneObject* object : objects) object->AddComponent<BenchTicker>()->anchor = &objects[7]->transform();

    for (auto _ : state) {
        SceneObject* copy = objects[0]->Instantiate();
        // Removing the copy is not timed, but it must happen, or copies would pile up with the
        // iterations.
        state.PauseTiming();
        copy->Destroy();
        engine.Frame();
        state.ResumeTiming();
    }
}

BENCHMARK(SceneTick)->Name("scene.tick_ms");
BENCHMARK(SceneInstantiate)->Name("scene.instantiate_us");

}  // namespace
}  // namespace engine
