#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <thread>

namespace engine {

/// What the system says of this process's memory. Any thread.
namespace ProcessMemory {

/// The bytes of the process that are in physical memory now; none where the system does not tell.
std::optional<uint64_t> ResidentBytes();
/// The bytes that the allocator has handed out and not yet been given back.
uint64_t HeapBytes();
/// Gives back to the system the pages of memory that the allocator holds but has no use for now, as it otherwise keeps
/// them for later. For the moments when much has just been let go, such as a change of scene: it walks the whole heap.
void ReturnUnused();
/// Has the allocator take each large block from the system on its own and give it back as soon as it is freed. By
/// itself it would take such blocks from its heap, once some have come and gone, and keep their pages after them: the
/// pictures and files that a load reads and lets go would then weigh on each later peak. Once, at the start.
void GiveBackLargeBlocks();
/// Has the threads share two heaps of the allocator, where it gives each thread that allocates while others do a heap
/// of its own, up to eight for each core. A heap keeps the pages that were freed in it for later, so that the threads
/// that decode pictures, lay out glyphs and draw would each weigh on every later peak with what they once held. Once,
/// at the start, before the threads.
void ShareThreadHeaps();

/// Fresh memory costs the thread that first writes to a page of it a fault of the system's, some microseconds a page:
/// a burst of large allocations, as a graphics driver's first pictures, pays it on the thread that waits for them.
/// This takes `bytes` into the calling thread's heap at once and has another thread fault its pages in meanwhile.
/// Once it is let go, on the thread that made it, the heap keeps those pages for the blocks that come next, the large
/// ones too, until `GiveBackLargeBlocks` again, which is for just after the burst. Until it is let go, the large
/// blocks of others come from the system and go back to it as before.
class PagesAhead {
public:
    explicit PagesAhead(size_t bytes);
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;
    /// Waits for the other thread to be done.
    ~PagesAhead();

private:
    [[maybe_unused]] size_t m_room;  // what the heap takes large blocks up to once it is let go
    void* m_block = nullptr;
    std::thread m_faulting;
};

}  // namespace ProcessMemory

}  // namespace engine
