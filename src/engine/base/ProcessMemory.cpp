#include "engine/base/ProcessMemory.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GORVLAND_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef GORVLAND_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#endif

namespace engine::ProcessMemory {

std::optional<uint64_t> ResidentBytes() {
    // The second figure of statm is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0;
    uint64_t resident = 0;
    if (!(statm >> size >> resident)) return std::nullopt;
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) return std::nullopt;
    return resident * static_cast<uint64_t>(pageSize);
}

void ReturnUnused() {
#ifndef GORVLAND_ADDRESS_SANITIZER
    malloc_trim(0);
#endif
}

void GiveBackLargeBlocks() {
#ifndef GORVLAND_ADDRESS_SANITIZER
    // The C library's own first sizes, which setting them keeps from growing.
    constexpr int LARGE_BLOCK = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
    mallopt(M_TRIM_THRESHOLD, LARGE_BLOCK);
#endif
}

void ShareThreadHeaps() {
#ifndef GORVLAND_ADDRESS_SANITIZER
    constexpr int HEAPS = 2;
    mallopt(M_ARENA_MAX, HEAPS);
#endif
}

uint64_t HeapBytes() {
#ifdef GORVLAND_ADDRESS_SANITIZER
    // The sanitizer's allocator replaces the C library's, whose figures then stay at zero.
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace engine::ProcessMemory
