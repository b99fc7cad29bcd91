#include "engine/base/ProcessMemory.h"

#include <cstring>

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

}  // namespace
}  // namespace engine
