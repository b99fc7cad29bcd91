#pragma once

namespace game {

/// Watches the process's resident memory, read once a second, and the heap, read every update, in megabytes, with
/// the peaks of each. Its owner calls `Update` once a frame.
class MemoryMonitor {
public:
    static constexpr float BytesPerMegabyte = 1048576.f;
    static constexpr float WAIT_DURATION = 1.f;  // seconds of real time between two readings of resident memory

    virtual ~MemoryMonitor() = default;

    /// Throws `std::runtime_error` when resident memory cannot be read; the readings before stay.
    void Update();

    bool enableAccurateMemorycheck = true;
    float rssMegabytes() const { return m_rssMegabytes; }
    float peakRssMegabytes() const { return m_peakRssMegabytes; }
    float heapMegabytes() const { return m_heapMegabytes; }
    float peakHeapMegabytes() const { return m_peakHeapMegabytes; }

    /// Negative when the system does not tell.
    virtual float GetRssMegaByte() = 0;

private:
    float m_rssMegabytes = 0.f;
    float m_peakRssMegabytes = 0.f;
    float m_heapMegabytes = 0.f;
    float m_peakHeapMegabytes = 0.f;
    float m_dt = 0.f;
};

/// Reads what the system says of this process.
class ProcessMemoryMonitor : public MemoryMonitor {
public:
    float GetRssMegaByte() override;
};

/// For a system that does not tell: resident memory reads 0.
class IosMemoryMonitor : public MemoryMonitor {
public:
    float GetRssMegaByte() override { return 0.f; }
};

}  // namespace game
