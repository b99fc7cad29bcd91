#include "engine/base/ProcessMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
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

namespace {

/// Set while the pages that `PagesAhead` readied wait in the heap for the blocks that they are for.
std::atomic<bool> pagesWaiting = false;

}  // namespace

void ReturnUnused() {
#ifndef GORVLAND_ADDRESS_SANITIZER
    // Until then they go back with the rest at the next call.
    if (!pagesWaiting) malloc_trim(0);
#endif
}

#ifndef GORVLAND_ADDRESS_SANITIZER
namespace {

/// Has large blocks up to `room` come from the heap and go back into it, and the heap keep the pages freed at its end.
void KeepLargeBlocks(size_t room) {
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(room));
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(room));
}

}  // namespace
#endif

void GiveBackLargeBlocks() {
#ifndef GORVLAND_ADDRESS_SANITIZER
    // The C library's own first sizes, which setting them keeps from growing.
    constexpr int LARGE_BLOCK = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK);
    mallopt(M_TRIM_THRESHOLD, LARGE_BLOCK);
    pagesWaiting = false;
#endif
}

PagesAhead::PagesAhead(size_t bytes) : m_room(2 * bytes) {
#ifndef GORVLAND_ADDRESS_SANITIZER
    // The block itself comes from the heap; meanwhile the other large blocks still come from the system and go back to
    // it, as what is read and let go while the pages wait would otherwise stay in the heap after it.
    KeepLargeBlocks(m_room);
    m_block = malloc(bytes);
    if (!pagesWaiting) GiveBackLargeBlocks();
    if (!m_block) return;
    const auto pageSize = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t first = (reinterpret_cast<uintptr_t>(m_block) + pageSize - 1) / pageSize * pageSize;
    const uintptr_t end = (reinterpret_cast<uintptr_t>(m_block) + bytes) / pageSize * pageSize;
    if (end <= first) return;
    try {
        m_faulting = std::thread([first, end, pageSize] {
            // A single call where the system has one, else a byte of each page.
            if (madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE) == 0) return;
            for (uintptr_t page = first; page < end; page += pageSize) *reinterpret_cast<volatile char*>(page) = 0;
        });
    } catch (const std::system_error&) {
        // Without a thread to spare the pages fault in as they are first used, as they would have.
    }
#else
    static_cast<void>(bytes);
#endif
}

PagesAhead::~PagesAhead() {
    if (m_faulting.joinable()) m_faulting.join();
    if (!m_block) return;
    pagesWaiting = true;
#ifndef GORVLAND_ADDRESS_SANITIZER
    KeepLargeBlocks(m_room);
#endif
    free(m_block);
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
