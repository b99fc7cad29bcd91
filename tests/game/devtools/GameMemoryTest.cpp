#include "engine/base/ProcessMemory.h"
#include "engine/reflect/AssetRegistry.h"
#include "game/StartedGameFixture.h"
#include "game/devtools/memory/GVMemoryProfiler.h"
#include "game/devtools/memory/MemoryMonitor.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GORVLAND_CHECKED_MEMORY 1
#endif
#endif

namespace game {
namespace {

class GameMemoryTest : public StartedGameFixture {};

TEST_F(GameMemoryTest, ARunsSampleHasARowForEachPartOfTheGameThatAddsUpWithinResidentMemory) {
    StartRun();
    RunFor(2.0);
    GVMemoryProfiler profiler;
    EXPECT_EQ(profiler.CategorySet_GetNames(), (std::vector<std::string>{"Game", "Game_1_Level", "Everything"}));
    EXPECT_EQ(profiler.CategorySet_Get("Game")->GetTotalMaxMemory(EMemorySizeStrategy::DeviceFull), 231.f * 1048576);

    profiler.setSizeStrategy(EMemorySizeStrategy::Profiler);
    const auto collection = std::dynamic_pointer_cast<MemorySampleCollection>(
        profiler.Scene_TakeAGameSampleWithCategories(false, std::string(GVMemoryProfiler::CATEGORY_SET_NAME_GAME)));
    ASSERT_TRUE(collection && collection->samples());
    const std::vector<std::string> keys = collection->samples()->keys();
    EXPECT_EQ(keys, (std::vector<std::string>{"Player", "Hud", "LevelArt", "LevelDesign", "NPCS"}));
    int64_t rows = 0;
    for (const std::string& key : keys) {
        const auto sample = std::dynamic_pointer_cast<MemorySample>(collection->GetSample(key));
        sample->TypeGroups_Apply(&profiler.GameTypeGroups());
        EXPECT_GT(sample->GetTotalMemorySize(), 0) << key;
        rows += sample->GetTotalMemorySize();
        fmt::print("{}: {:.2f} MB (meshes {:.2f}, textures {:.2f}, animations {:.2f})\n", key,
                   sample->GetTotalMemorySize() / 1048576.0, sample->GetMemorySizePerTypeGroup("Meshes") / 1048576.0,
                   sample->GetMemorySizePerTypeGroup("Textures") / 1048576.0,
                   sample->GetMemorySizePerTypeGroup("Animations") / 1048576.0);
    }
    EXPECT_EQ(rows, collection->GetTotalMemorySize());

    const auto player = std::dynamic_pointer_cast<MemorySample>(collection->GetSample("Player"));
    EXPECT_GT(player->GetMemorySizePerType("Mesh") + player->GetMemorySizePerType("Model"), 0);

    // Over the whole game each object counts once: that lies in the heap, which is resident.
    const auto everything =
        std::dynamic_pointer_cast<MemorySampleCollection>(profiler.Scene_TakeAGameSampleWithCategories(
            false, std::string(GVMemoryProfiler::CATEGORY_SET_NAME_EVERYTHING)));
    const double whole = static_cast<double>(everything->GetTotalMemorySize());
    ProcessMemoryMonitor monitor;
    for (int frame = 0; frame < 40; ++frame) {
        RunFrames();
        monitor.Update();
    }
    const double resident = monitor.rssMegabytes() * 1048576.0;
    const double heap = static_cast<double>(ProcessMemory::HeapBytes());
    fmt::print("rows {:.1f} MB, whole game {:.1f} MB, assets {:.1f} MB, heap {:.1f} MB, resident {:.1f} MB\n",
               rows / 1048576.0, whole / 1048576.0, AssetRegistry::TotalBytes() / 1048576.0, heap / 1048576.0,
               resident / 1048576.0);
    EXPECT_LE(whole, heap);
    EXPECT_LE(heap, resident);
#ifndef GORVLAND_CHECKED_MEMORY
    // The rest of what is resident is code, the drawing library's and the physics' own memory, which no row measures.
    // A build that checks memory keeps far more resident for its checks, so the share means nothing there.
    EXPECT_GE(whole, resident * 0.25);
#endif
}

}  // namespace
}  // namespace game
