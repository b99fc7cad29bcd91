#include "engine/base/ProcessMemory.h"

#include <malloc.h>
#include <sys/resource.h>

#include <barrier>
#include <cstring>
#include <thread>

namespace engine {
namespace {

constexpr size_t MEGABYTE = 1024 * 1024;

/// A block written through, which the compiler may not leave out.
std::unique_ptr<char[]> Touched(size_t bytes) {
    auto block = std::make_unique<char[]>(bytes);
    std::memset(block.get(), 1, bytes);
    asm volatile("" : : "r"(block.get()) : "memory");
    return block;
}

TEST(ProcessMemory, GivesBackALargeBlockAsSoonAsItIsFreedEvenAfterLargerOnesHaveComeAndGone) {
#ifdef GORVLAND_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks a while";
#endif
    ProcessMemory::GiveBackLargeBlocks();
    // A larger block come and gone would otherwise have the next ones taken from the heap and kept there.
    Touched(16 * MEGABYTE).reset();
    auto picture = Touched(8 * MEGABYTE);
    const auto after = Touched(64);  // so that the picture does not lie at the top of the heap
    const uint64_t holding = ProcessMemory::ResidentBytes().value_or(0);
    picture.reset();
    const uint64_t freed = ProcessMemory::ResidentBytes().value_or(0);
    EXPECT_GE(holding, freed + 6 * MEGABYTE);
}

/// The faults of the system that this thread has taken for fresh pages so far.
long FaultsSoFar() {
    rusage use{};
    getrusage(RUSAGE_THREAD, &use);
    return use.ru_minflt;
}

/// The faults that a block of this size costs the thread that allocates it and writes it through.
long FaultsOfABlock(size_t bytes) {
    const long before = FaultsSoFar();
    Touched(bytes).reset();
    return FaultsSoFar() - before;
}

TEST(ProcessMemory, PagesReadiedAheadSpareTheLargeBlocksThatComeNextTheirFaultsUntilLargeBlocksGoBackAgain) {
#ifdef GORVLAND_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator has heaps of its own";
#endif
    ProcessMemory::GiveBackLargeBlocks();
    constexpr size_t BLOCK = 6 * MEGABYTE;
    const long pages = static_cast<long>(BLOCK / sysconf(_SC_PAGESIZE));
    EXPECT_GT(FaultsOfABlock(BLOCK), pages / 2) << "fresh pages, each faulted in as first written";

    std::optional<ProcessMemory::PagesAhead> ahead(std::in_place, 4 * BLOCK);
    ahead.reset();
    // As when the threads that decode pictures give back what they hold meanwhile.
    std::thread([] { ProcessMemory::ReturnUnused(); }).join();
    EXPECT_LT(FaultsOfABlock(BLOCK), pages / 10) << "from the pages readied";
    EXPECT_LT(FaultsOfABlock(BLOCK), pages / 10) << "again, as the heap kept them";

    // After the burst what is left of them goes back with the rest of the unused memory.
    ProcessMemory::GiveBackLargeBlocks();
    ProcessMemory::ReturnUnused();
    EXPECT_GT(FaultsOfABlock(BLOCK), pages / 2) << "each large block from the system again";
}

TEST(ProcessMemory, WhilePagesReadiedAheadWaitToBeLetGoTheLargeBlocksOfOthersGoBackAsSoonAsTheyAreFreed) {
#ifdef GORVLAND_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks a while";
#endif
    ProcessMemory::GiveBackLargeBlocks();
    const ProcessMemory::PagesAhead ahead(32 * MEGABYTE);
    // As a picture read and let go while the pages wait for the burst that they are for.
    auto picture = Touched(8 * MEGABYTE);
    const size_t mapped = mallinfo2().hblkhd;
    EXPECT_GE(mapped, 8 * MEGABYTE) << "taken from the system on its own";
    picture.reset();
    EXPECT_LE(mallinfo2().hblkhd + 8 * MEGABYTE, mapped) << "and given back";
}

TEST(ProcessMemory, OnceLargeBlocksGoBackAgainThePagesReadiedAheadGoBackAsSoonAsABlockIsFreedAtTheTopOfTheHeap) {
#ifdef GORVLAND_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator has heaps of its own";
#endif
    // On a thread of its own, so that the pages lie at the top of a heap that nothing else has used; and after a thread
    // come and gone, whose stack the one that faults them in takes up again, so that it leaves nothing above them.
    std::thread([] {
        ProcessMemory::GiveBackLargeBlocks();
        std::thread([] {}).join();
        std::optional<ProcessMemory::PagesAhead> ahead(std::in_place, 16 * MEGABYTE);
        ahead.reset();
        ProcessMemory::GiveBackLargeBlocks();
        const uint64_t kept = ProcessMemory::ResidentBytes().value_or(0);
        // Small enough to come from the heap and large enough that its freeing looks at the top; no walk of the heap.
        Touched(100 * 1024).reset();
        EXPECT_LE(ProcessMemory::ResidentBytes().value_or(0) + 12 * MEGABYTE, kept);
    }).join();
}

/// How many heaps the allocator has made so far, as it describes itself.
size_t HeapCount() {
    char* text = nullptr;
    size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    malloc_info(0, out);
    std::fclose(out);
    const std::string described(text, size);
    std::free(text);
    size_t count = 0;
    for (size_t at = described.find("<heap nr="); at != std::string::npos; at = described.find("<heap nr=", at + 1))
        ++count;
    return count;
}

TEST(ProcessMemory, ThreadsThatAllocateAtOnceShareTwoHeaps) {
#ifdef GORVLAND_SANITIZED
    GTEST_SKIP() << "the sanitizer's allocator has heaps of its own";
#endif
    ProcessMemory::ShareThreadHeaps();
    const size_t before = HeapCount();
    constexpr int THREADS = 8;
    std::barrier meeting(THREADS);
    std::vector<std::thread> threads;
    for (int i = 0; i < THREADS; ++i) {
        threads.emplace_back([&] {
            // All at once, so that none finds a heap that another has left.
            meeting.arrive_and_wait();
            const auto block = Touched(64);
            meeting.arrive_and_wait();
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_LE(HeapCount(), std::max<size_t>(before, 2));
}

}  // namespace
}  // namespace engine
