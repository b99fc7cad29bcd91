#include <optional>

#include "game/content/ContentManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/meta/roster/PetCollection.h"
#include "game/profile/UsersManager.h"
#include "game/profile/storage/PersistenceLocalDriver.h"
#include "support/Bench.h"

namespace game {
namespace {

/// Both slots and the check of the first, for a player who owns every dragon and pet. Only one engine may run at a
/// time, so where an earlier benchmark keeps one going (the crowds' stage does), the save is timed in that one.
void Save(benchmark::State& state) {
    std::optional<Engine> engine;
    if (!Engine::running()) engine.emplace(BenchOptions());
    ContentManager::InitContent(false);
    UserProfile& user = *UsersManager::currentUser();
    PersistenceLocalDriver driver;
    driver.Attach(&user, nullptr);
    driver.OverrideWithDefault({});
    for (const auto& [sku, dragon] : user.dragonsBySku()) dragon->Acquire();
    for (const std::string& pet : DefinitionsManager::SharedInstance()->GetSkuList(DefinitionsCategory::PETS)) {
        user.petCollection()->UnlockPet(pet);
    }
    for (auto _ : state) {
        driver.Save({});
        driver.FinishWriting();
    }
}

BENCHMARK(Save)->Name("save.ms");

}  // namespace
}  // namespace game
