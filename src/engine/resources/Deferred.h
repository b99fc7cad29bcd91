#pragma once

namespace engine {

/// Runs `work` at the start of the next frame, in the order asked. Loads across frames end this way, never on a thread,
/// so that the frame they end on does not depend on the machine.
void DeferLoad(std::function<void()> work);
bool HasDeferredLoads();

}  // namespace engine
