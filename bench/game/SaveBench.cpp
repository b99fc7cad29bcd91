#include <chrono>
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
    using Clock = std::chrono::steady_clock;
    Clock::duration whole{}, handedOver{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        driver.Save({});
        handedOver += Clock::now() - start;
        driver.FinishWriting();
        whole += Clock::now() - start;
    }
    // The whole save, until both slots are on the disk, and the part of it that the frame that asks for it pays.
    const auto milliseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::milli>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["save.ms"] = milliseconds(whole);
    state.counters["save.frame_ms"] = milliseconds(handedOver);
}

BENCHMARK(Save)->Name("save");

}  // namespace
}  // namespace game
