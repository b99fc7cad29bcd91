#include <ctime>
#include <optional>

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "game/ai/body/Machine.h"
#include "game/ai/pilots/Group.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/bundles/AssetBundlesManager.h"
#include "game/content/ContentManager.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"
#include "support/Bench.h"

namespace game {
namespace {

/// Birds a flock, as the levels' spawners make them. One flock of all the crowd's birds would grow denser with the
/// crowd: past the hundred places of its formation every further bird flies to the leader's own, and that pile's
/// contacts grow with the square of its size, as no level's do.
constexpr int FLOCK = 5;

/// A mixed crowd of creatures, every one awake: walkers, flocks of birds, fish and crawlers, in equal shares.
class Crowd {
public:
    explicit Crowd(int size) : m_size(size) {
        EntityManager::CreateInstance(true);
        m_floor = SceneObject::Create("floor");
        m_floor->setLayer(Layers::Find("Ground"));
        m_floor->transform().setPosition({0, -0.5f, 0});
        m_floor->AddComponent<BoxCollider>()->setSize({400, 1, 20});
        static constexpr const char* KINDS[] = {"PF_Sheep", "PF_Finch", "PF_Carp", "PF_SpiderSmall"};
        std::shared_ptr<Group> flock;
        for (int i = 0; i < size; ++i) {
            const char* kind = KINDS[i % std::size(KINDS)];
            const Vec3 at{static_cast<float>(i / 4) * 1.2f - 180.f, kind == KINDS[1] ? 6.f : 0.f, 0.f};
            const Ptr<SceneObject> creature =
                GVAddressablesManager::Instance()->LoadTemplate(kind)->Instantiate(at, Quat::identity);
            auto& entity = *creature->GetComponent<Entity>();
            EntityManager::instance()->RegisterEntity(&entity);
            for (ISpawnable* part : creature->GetComponents<ISpawnable>()) part->Spawn(nullptr);
            if (kind == KINDS[1]) {
                if (!flock || flock->count() == FLOCK) flock = std::make_shared<Group>();
                entity.machine()->EnterGroup(flock);
            }
            m_entities.push_back(&entity);
        }
    }

    ~Crowd() {
        for (const Ref<Entity>& entity : m_entities) {
            if (entity) entity->object().DestroyNow();
        }
        if (m_floor) m_floor->DestroyNow();
    }

    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;

    int size() const { return m_size; }
    /// Those of the crowd that are still in play.
    int awake() const {
        return static_cast<int>(std::ranges::count_if(
            m_entities, [](const Ref<Entity>& entity) { return entity && entity->object().activeInHierarchy(); }));
    }

    /// One frame of a run: the entity manager's three ticks. Like the manager's, each passes over only those that are
    /// gone and reads nothing else of a creature to choose it: a timed run fails unless every creature is still in
    /// play at its end.
    void Tick() {
        for (const Ref<Entity>& entity : m_entities) {
            if (entity) entity->CustomUpdate();
        }
        for (const Ref<Entity>& entity : m_entities) {
            if (entity) entity->CustomFixedUpdate();
        }
        for (const Ref<Entity>& entity : m_entities) {
            if (entity) entity->CustomLateUpdate();
        }
    }

private:
    int m_size;
    Ref<SceneObject> m_floor;
    std::vector<Ref<Entity>> m_entities;
};

/// The library calls a benchmark several times. A game's managers are made once in an engine's life, so one engine
/// serves every call, and a crowd is built and warmed once for its size.
class Stage {
public:
    static Stage& Get() {
        static Stage* stage = new Stage();  // never shut down: the process ends with the benchmarks
        return *stage;
    }

    Crowd& CrowdOf(int size) {
        if (m_crowd && m_crowd->size() == size) return *m_crowd;
        m_crowd.reset();
        m_engine.Frame();
        m_crowd = std::make_unique<Crowd>(size);
        for (int warm = 0; warm < 30; ++warm) Frame();
        return *m_crowd;
    }

    void Frame() {
        m_engine.Frame();
        m_crowd->Tick();
    }

private:
    Stage() : m_engine(BenchOptions()) {
        ContentManager::InitContent(false);
        // The step of the physics that a game takes from its quality settings as it starts. The settings are applied
        // once in a process, by the first engine that loads the rules, and a new engine starts from the default step:
        // a crowd made after another benchmark's engine would step its physics more often than a game does.
        Time::setPhysicsStep(FeatureSettingsManager::FINE_PHYSICS_STEP);
        GVAddressablesManager::Instance()->Initialize();
        AssetBundlesManager::Instance()->LoadAllAssetBundlesNow();
        ParticleManager::CreateInstance(true);
    }

    Engine m_engine;
    std::unique_ptr<Crowd> m_crowd;
};

void CrowdFrame(benchmark::State& state) {
    Stage& stage = Stage::Get();
    const Crowd& crowd = stage.CrowdOf(static_cast<int>(state.range(0)));
    if (crowd.awake() < crowd.size()) {
        state.SkipWithError(fmt::format("{} of {} creatures are awake", crowd.awake(), crowd.size()).c_str());
        return;
    }
    for (auto _ : state) stage.Frame();
}

/// The processor time of one frame, over enough frames that a busy moment of the machine or of the crowd hardly shows.
double FrameSeconds(Stage& stage) {
    constexpr int FRAMES = 200;
    timespec before{}, after{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &before);
    for (int frame = 0; frame < FRAMES; ++frame) stage.Frame();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &after);
    return (static_cast<double>(after.tv_sec - before.tv_sec) +
            1e-9 * static_cast<double>(after.tv_nsec - before.tv_nsec)) /
           FRAMES;
}

/// How much more a frame of 1,000 awake creatures costs than one of 300: a crowd whose cost grows faster than its size
/// shows here. Each iteration measures both sizes, each crowd new and warmed; the figure is the median of them.
void CrowdRatio(benchmark::State& state) {
    Stage& stage = Stage::Get();
    std::vector<double> ratios;
    // Timed over many frames, a crowd must still be whole at their end.
    const auto framesOf = [&](int size) -> std::optional<double> {
        stage.CrowdOf(size);
        const double seconds = FrameSeconds(stage);
        if (stage.CrowdOf(size).awake() == size) return seconds;
        state.SkipWithError(fmt::format("{} of {} creatures are awake", stage.CrowdOf(size).awake(), size).c_str());
        return std::nullopt;
    };
    for (auto _ : state) {
        const std::optional<double> small = framesOf(300);
        const std::optional<double> large = small ? framesOf(1000) : std::nullopt;
        if (!large) return;
        ratios.push_back(*large / std::max(*small, 1e-9));
    }
    std::ranges::sort(ratios);
    state.counters["crowd.ratio"] = ratios[ratios.size() / 2];
}

BENCHMARK(CrowdFrame)->Arg(300)->Name("crowd.300_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdFrame)->Arg(1000)->Name("crowd.1000_ms")->Unit(benchmark::kMillisecond);
BENCHMARK(CrowdRatio)->Name("crowd.ratio")->Iterations(3);

}  // namespace
}  // namespace game
