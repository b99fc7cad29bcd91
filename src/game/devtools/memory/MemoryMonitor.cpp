/*
 * Reads memory into the monitor's fields and raises the peaks, which never fall; the resident
 * reading comes from a virtual method that each kind of system answers.
 */
#include "game/devtools/memory/MemoryMonitor.h"

#include "engine/base/ProcessMemory.h"
#include "engine/base/Time.h"

namespace game {

void MemoryMonitor::Update() {
    m_dt += engine::Time::UnscaledDelta();
    if (enableAccurateMemorycheck) {
        if (m_dt >= WAIT_DURATION) {
            // The remainder is dropped, so readings lie at least a second apart: 0.99 s plus a
            // frame of 0.03 s restarts at 0.
            m_dt = 0.f;
            m_rssMegabytes = GetRssMegaByte();
        }
        if (m_rssMegabytes < 0.f) throw std::runtime_error("Failed to determine memory usage");
        m_peakRssMegabytes = std::max(m_peakRssMegabytes, m_rssMegabytes);
    }
    m_heapMegabytes = static_cast<float>(engine::ProcessMemory::HeapBytes()) / BytesPerMegabyte;
    m_peakHeapMegabytes = std::max(m_peakHeapMegabytes, m_heapMegabytes);
}

float ProcessMemoryMonitor::GetRssMegaByte() {
    const std::optional<uint64_t> bytes = engine::ProcessMemory::ResidentBytes();
    return bytes ? static_cast<float>(*bytes) / BytesPerMegabyte : -1.f;
}

}  // namespace game
