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

}  // namespace ProcessMemory

}  // namespace engine
