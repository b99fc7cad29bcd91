#include "engine/audio/SoundClip.h"
#include "engine/base/ProcessMemory.h"
#include "engine/reflect/AssetRegistry.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/app/InstanceManager.h"
#include "game/core/singletons/ISingleton.h"
#include "game/devtools/memory/GVMemoryProfiler.h"
#include "game/devtools/memory/MemoryMonitor.h"
#include "game/dragon/DragonPlayer.h"
#include "support/EngineTest.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GORVLAND_CHECKED_MEMORY 1
#endif
#endif

namespace game {
namespace {

/// What the heap held before the game started, taken first: the tests that ran before in the process, and what they
/// keep, are no part of this game.
struct HeapBeforeTheGame {
    uint64_t heapBeforeTheGame = ProcessMemory::HeapBytes();
};

class GameMemoryTest : public HeapBeforeTheGame, public StartedGameFixture {};

/// Resident memory as the test sets it, with the number of times it was asked.
struct ScriptedMonitor : MemoryMonitor {
    float GetRssMegaByte() override {
        ++reads;
        return next;
    }
    float next = 0.f;
    int reads = 0;
};

using MemoryMonitorTest = EngineTest;

TEST_F(MemoryMonitorTest, ReadsResidentMemoryOnceASecondWhileAskedToAndKeepsThePeaks) {
    ScriptedMonitor monitor;
    const auto run = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames();
            monitor.Update();
        }
    };
    monitor.next = 300.f;
    run(45);
    EXPECT_EQ(monitor.reads, 1);
    EXPECT_EQ(monitor.rssMegabytes(), 300.f);
    monitor.next = 200.f;
    run(30);
    EXPECT_EQ(monitor.reads, 2);
    EXPECT_EQ(monitor.rssMegabytes(), 200.f);
    EXPECT_EQ(monitor.peakRssMegabytes(), 300.f);
    EXPECT_GT(monitor.heapMegabytes(), 0.f);
    EXPECT_GE(monitor.peakHeapMegabytes(), monitor.heapMegabytes());

    // Switched off, it asks for none, so a system that cannot tell does not fail it.
    monitor.enableAccurateMemorycheck = false;
    monitor.next = -1.f;
    run(60);
    EXPECT_EQ(monitor.reads, 2);
    EXPECT_EQ(monitor.rssMegabytes(), 200.f);
    monitor.enableAccurateMemorycheck = true;
    EXPECT_THROW(run(30), std::runtime_error);
    EXPECT_EQ(monitor.peakRssMegabytes(), 300.f);
}

std::shared_ptr<MemorySampleCollection> SampleOf(GVMemoryProfiler& profiler, std::string_view set) {
    return std::dynamic_pointer_cast<MemorySampleCollection>(
        profiler.Scene_TakeAGameSampleWithCategories(false, std::string(set)));
}

std::set<const engine::Object*> ObjectsIn(const MemorySample& sample) {
    std::set<const engine::Object*> objects;
    for (const auto& [type, list] : *sample.objects()) {
        for (const auto& details : list) objects.insert(details->obj());
    }
    return objects;
}

TEST_F(GameMemoryTest, ARunsSampleCountsEveryPartOfTheGameInItsRowAndAddsUpWithinResidentMemory) {
    StartRun();
    RunFor(2.0);
    GVMemoryProfiler profiler;
    EXPECT_EQ(profiler.CategorySet_GetNames(), (std::vector<std::string>{"Game", "Game_1_Level", "Everything"}));
    EXPECT_EQ(profiler.CategorySet_Get("Game")->GetTotalMaxMemory(EMemorySizeStrategy::DeviceFull), 231.f * 1048576);

    profiler.setSizeStrategy(EMemorySizeStrategy::Profiler);
    const auto collection = SampleOf(profiler, GVMemoryProfiler::CATEGORY_SET_NAME_GAME);
    ASSERT_TRUE(collection && collection->samples());
    EXPECT_EQ(collection->samples()->keys(),
              (std::vector<std::string>{"Player", "Hud", "LevelArt", "LevelDesign", "NPCS", "Audio"}));
    std::set<const engine::Object*> counted;
    for (const std::string& key : collection->samples()->keys()) {
        const auto sample = std::dynamic_pointer_cast<MemorySample>(collection->GetSample(key));
        for (const auto& [type, list] : *sample->objects()) {
            EXPECT_TRUE(
                std::ranges::is_sorted(list, std::greater{}, [](const auto& details) { return details->MemSize; }))
                << key << " " << type << ": the largest first";
        }
        sample->TypeGroups_Apply(&profiler.GameTypeGroups());
        EXPECT_GT(sample->GetTotalMemorySize(), 0) << key;
        fmt::print("{}: {} bytes (meshes {}, textures {}, animations {}, audio {})\n", key,
                   sample->GetTotalMemorySize(), sample->GetMemorySizePerTypeGroup("Meshes"),
                   sample->GetMemorySizePerTypeGroup("Textures"), sample->GetMemorySizePerTypeGroup("Animations"),
                   sample->GetMemorySizePerTypeGroup("Audio"));
        counted.merge(ObjectsIn(*sample));
    }

    // Every object of every scene lies in some row: a part of the game left out of its category shows here. The
    // holder of the managers is no part of any: its children are.
    const Ptr<engine::SceneObject> holder =
        engine::Scenes::FindObject(fmt::format("/{}", ISingleton::PARENT_OBJECT_NAME));
    int objects = 0;
    engine::Scenes::Walk(true, [&](engine::SceneObject& object) {
        ++objects;
        if (&object != holder.get()) EXPECT_TRUE(counted.contains(&object)) << object.name();
        return false;
    });
    EXPECT_GT(objects, 500);

    const auto player = std::dynamic_pointer_cast<MemorySample>(collection->GetSample("Player"));
    EXPECT_TRUE(ObjectsIn(*player).contains(&InstanceManager::player()->object()));

    // What the sound layer holds is the sound row's, and the music plays.
    const auto audio = std::dynamic_pointer_cast<MemorySample>(collection->GetSample("Audio"));
    const std::set<const engine::Object*> sounds = ObjectsIn(*audio);
    engine::AssetRegistry::Visit([&](const engine::AssetRegistry::Entry& entry) {
        if (dynamic_cast<engine::SoundClip*>(entry.asset))
            EXPECT_TRUE(sounds.contains(entry.asset)) << entry.asset->name();
    });
    EXPECT_GT(audio->GetMemorySizePerType("SoundClip"), 100'000);

    // The rows reach all but the few assets that code keeps by itself for later: the pictures and models of what is
    // not on screen yet, as the pages of a popup's kit and icons that no sprite on screen shares.
    uint64_t reached = 0;
    engine::AssetRegistry::Visit([&](const engine::AssetRegistry::Entry& entry) {
        if (counted.contains(entry.asset)) reached += entry.bytes;
    });
    EXPECT_GE(static_cast<double>(reached), 0.95 * static_cast<double>(engine::AssetRegistry::TotalBytes()));

    // Over the whole game each object counts once: that lies in the heap, which is resident.
    const auto everything = SampleOf(profiler, GVMemoryProfiler::CATEGORY_SET_NAME_EVERYTHING);
    const double whole = static_cast<double>(everything->GetTotalMemorySize());
    ProcessMemoryMonitor monitor;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames();
        monitor.Update();
    }
    const double resident = monitor.rssMegabytes() * 1048576.0;
    const double heap = static_cast<double>(ProcessMemory::HeapBytes());
    const double gamesHeap = heap - static_cast<double>(heapBeforeTheGame);
    fmt::print(
        "whole game {:.1f} MB, assets {:.1f} MB of which the rows reach {:.1f}, heap {:.1f} MB of which the game's "
        "{:.1f}, resident {:.1f} MB\n",
        whole / 1048576.0, AssetRegistry::TotalBytes() / 1048576.0, reached / 1048576.0, heap / 1048576.0,
        gamesHeap / 1048576.0, resident / 1048576.0);
    EXPECT_GE(whole, static_cast<double>(reached));
    EXPECT_LE(whole, heap);
    EXPECT_LE(heap, resident);
#ifndef GORVLAND_CHECKED_MEMORY
    // The rest of the game's heap is the drawing library's and the physics' own memory, which no row measures, and
    // what is resident beyond it is mostly code. A build that checks memory keeps far more for its checks, so the
    // share means nothing there.
    EXPECT_GE(whole, gamesHeap * 0.5);
#endif
}

}  // namespace
}  // namespace game
