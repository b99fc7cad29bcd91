#pragma once

#include <vector>

namespace game {

/// The frame rate over the last 30 frames, and the mean and spread of every frame time it has been given. Its owner
/// calls `Update` once a frame.
class FpsMonitor {
public:
    static constexpr int SampleAmount = 30;

    FpsMonitor() { m_samples.reserve(RESERVED_SAMPLES); }

    /// Adds the frame's time, in game seconds.
    void Update();
    void AddSample(float seconds);
    /// Frames per second over the last 30 samples; -1 until there are 30.
    float current() const { return m_current; }
    /// Both in seconds; 0 before the first sample.
    void GetAverageAndDeviation(float& average, float& averageDeviation) const;
    size_t sampleCount() const { return m_samples.size(); }

private:
    static constexpr size_t RESERVED_SAMPLES = 10000;

    std::vector<float> m_samples;
    float m_current = -1.f;
};

}  // namespace game
