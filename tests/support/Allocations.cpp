/*
 * Replaces the global allocation operators to count the calls to new on each thread, so that a
 * test can measure a piece of work.
 */
#include "support/Allocations.h"

namespace {

thread_local int t_allocations = 0;

}  // namespace

// Weak, since ThreadSanitizer brings its own. Under it nothing is counted.
[[gnu::weak]] void* operator new(size_t size) {
    ++t_allocations;
    // malloc(0) may return null, which would pass for a lack of memory.
    if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
    throw std::bad_alloc();
}

[[gnu::weak]] void* operator new(size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    return std::malloc(std::max<size_t>(size, 1));
}

[[gnu::weak]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::weak]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}

int engine::CountAllocations(const std::function<void()>& work) {
    // Taking the difference lets calls nest.
    const int before = t_allocations;
    work();
    return t_allocations - before;
}
