#pragma once

namespace engine {

/// How often `work` calls `operator new` on this thread.
int CountAllocations(const std::function<void()>& work);

}  // namespace engine
