#pragma once

#include <cstdint>
#include <optional>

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

}  // namespace ProcessMemory

}  // namespace engine
