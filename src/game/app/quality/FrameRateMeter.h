#pragma once

namespace game {

/// Frames a second: of the last frame, and the mean of the last few.
class FrameRateMeter {
public:
    /// Averages over `frames` frames, which start out at `rate`.
    void Reset(int frames, float rate);
    void AddFrame(float seconds);

    float last() const { return m_last; }
    float average() const { return m_rates.empty() ? m_last : static_cast<float>(m_sum / std::ssize(m_rates)); }

private:
    std::vector<float> m_rates;
    size_t m_oldest = 0;
    double m_sum = 0;
    float m_last = 0.f;
};

}  // namespace game
