/*
 * Every sample is kept, so the average covers the object's whole life, while the frame rate looks
 * only at the newest ones.
 */
#include "game/devtools/profiler/FpsMonitor.h"

#include <cmath>
#include <numeric>

#include "engine/base/Time.h"

namespace game {

void FpsMonitor::Update() {
    AddSample(engine::Time::Delta());
}

void FpsMonitor::AddSample(float seconds) {
    m_samples.push_back(seconds);
    if (m_samples.size() < SampleAmount) return;
    const float sum = std::accumulate(m_samples.end() - SampleAmount, m_samples.end(), 0.f);
    // Thirty samples of 0.02 s sum to 0.6 s, a mean of 0.02 s, which gives 50.
    m_current = 1.f / (sum / SampleAmount);
}

void FpsMonitor::GetAverageAndDeviation(float& average, float& averageDeviation) const {
    average = 0.f;
    averageDeviation = 0.f;
    if (m_samples.empty()) return;
    const auto count = static_cast<float>(m_samples.size());
    average = std::accumulate(m_samples.begin(), m_samples.end(), 0.f) / count;
    // This is the mean absolute deviation, not the standard one: samples of 0.01 and 0.03 average
    // 0.02 and deviate by 0.01.
    for (const float sample : m_samples) averageDeviation += std::abs(sample - average);
    averageDeviation /= count;
}

}  // namespace game
