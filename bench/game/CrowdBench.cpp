#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "game/ai/body/Machine.h"
#include "game/ai/pilots/Group.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/bundles/AssetBundlesManager.h"
#include "game/content/ContentManager.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "support/Bench.h"

namespace game {
namespace {

/// A mixed crowd of creatures, every one awake: walkers, a flock of birds, fish and crawlers, in equal shares.
class Crowd {
public:
    explicit Crowd(int size) {
        ContentManager::InitContent(false);
        GVAddressablesManager::Instance()->Initialize();
        AssetBundlesManager::Instance()->LoadAllAssetBundlesNow();
        EntityManager::CreateInstance(true);
        ParticleManager::CreateInstance(true);
        const Ptr<SceneObject> floor = SceneObject::Create("floor");
        floor->setLayer(Layers::Find("Ground"));
        floor->transform().setPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->setSize({400, 1, 20});
        static constexpr const char* KINDS[] = {"PF_Sheep", "PF_Finch", "PF_Carp", "PF_SpiderSmall"};
        const auto flock = std::make_shared<Group>();
        for (int i = 0; i < size; ++i) {
            const char* kind = KINDS[i % std::size(KINDS)];
            const Vec3 at{static_cast<float>(i / 4) * 1.2f - 180.f, kind == KINDS[1] ? 6.f : 0.f, 0.f};
            const Ptr<SceneObject> creature =
                GVAddressablesManager::Instance()->LoadTemplate(kind)->Instantiate(at, Quat::identity);
            auto& entity = *creature->GetComponent<Entity>();
            EntityManager::instance()->RegisterEntity(&entity);
            for (ISpawnable* part : creature->GetComponents<ISpawnable>()) part->Spawn(nullptr);
            if (kind == KINDS[1]) entity.machine()->EnterGroup(flock);
            m_entities.push_back(&entity);
        }
    }

    /// One frame of a run: the entity manager's three ticks.
    void Tick() {
        for (const Ref<Entity>& entity : m_entities) {
            if (entity && entity->object().activeInHierarchy()) entity->CustomUpdate();
        }
        for (const Ref<Entity>& entity : m_entities) {
            if (entity && entity->object().activeInHierarchy()) entity->CustomFixedUpdate();
        }
        for (const Ref<Entity>& entity : m_entities) {
            if (entity && entity->object().activeInHierarchy()) entity->CustomLateUpdate();
        }
    }

private:
    std::vector<Ref<Entity>> m_entities;
};

void CrowdFrame(benchmark::State& state) {
    Engine engine(BenchOptions());
    Crowd crowd(static_cast<int>(state.range(0)));
    for (int warm = 0; warm < 30; ++warm) {
        engine.Frame();
        crowd.Tick();
    }
    for (auto _ : state) {
        engine.Frame();
        crowd.Tick();
    }
}

BENCHMARK(CrowdFrame)->Arg(300)->Name("crowd.300_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdFrame)->Arg(1000)->Name("crowd.1000_ms")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game
