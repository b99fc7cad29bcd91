#include "engine/render/model/Model.h"
#include "engine/resources/Resources.h"
#include "support/Bench.h"

namespace engine {
namespace {

/// Every model of the content, from the disk, as loading the levels and their creatures reads them.
void LoadModels(benchmark::State& state) {
    Engine engine(BenchOptions());
    const std::vector<std::string> paths = Resources::List("", Model::StaticClass());
    for (auto _ : state) {
        size_t meshes = 0;
        for (const std::string& path : paths) {
            const std::shared_ptr<Model> model = Resources::Load<Model>(path);
            if (model) meshes += model->nodes().size();
        }
        benchmark::DoNotOptimize(meshes);
        state.PauseTiming();
        Resources::UnloadUnused();
        state.ResumeTiming();
    }
}

BENCHMARK(LoadModels)->Name("models.load_ms");

}  // namespace
}  // namespace engine
