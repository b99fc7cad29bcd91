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

}  // namespace ProcessMemory

}  // namespace engine
