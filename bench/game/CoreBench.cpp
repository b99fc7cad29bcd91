/*
 * Times two basic services of the game: sending an event to its listeners, which is done without
 * an engine, and loading the rules and texts, which is done with one.
 */
#include "engine/resources/Resources.h"
#include "game/content/ContentManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/Messenger.h"
#include "support/Bench.h"

namespace game {
namespace {

class Counter : public Trackable {
public:
    // Keeps the sum observable, so the compiler cannot drop the listener's work.
    void OnShake(float seconds, float intensity) { benchmark::DoNotOptimize(m_total += seconds * intensity); }

private:
    float m_total = 0.f;
};

/// One event with five listeners.
void Broadcast(benchmark::State& state) {
    std::array<Counter, 5> counters;
    for (Counter& counter : counters)
        Messenger::AddListener<MessengerEvents::CAMERA_SHAKE>({&counter, &Counter::OnShake});
    for (auto _ : state) Messenger::Broadcast<MessengerEvents::CAMERA_SHAKE>(1.f, 2.f);
}

/// Every rule file and both languages, from the disk, as at start-up.
void LoadContent(benchmark::State& state) {
    Engine engine(BenchOptions());
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    for (auto _ : state) {
        // Unloading comes first and is timed too, so that resources no longer in use are not
        // simply found in memory by the next load.
        Resources::UnloadUnused();
        ContentManager::InitContent(false);
        texts.SetLanguage("lang_english");
        texts.SetLanguage(texts.GetDefaultSystemLanguage());
    }
}

BENCHMARK(Broadcast)->Name("core.broadcast_ns");
BENCHMARK(LoadContent)->Name("content.load_ms");

}  // namespace
}  // namespace game
