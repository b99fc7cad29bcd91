/*
 * Keeps a running sum over a ring of rates, so a frame costs one swap however many frames the mean
 * spans.
 */
#include "game/app/quality/FrameRateMeter.h"

namespace game {

void FrameRateMeter::Reset(int frames, float rate) {
    m_rates.assign(std::max(frames, 0), rate);
    m_oldest = 0;
    m_sum = static_cast<double>(m_rates.size()) * rate;
    m_last = rate;
}

void FrameRateMeter::AddFrame(float seconds) {
    m_last = seconds > 0.f ? 1.f / seconds : 0.f;
    if (m_rates.empty()) return;
    m_sum += m_last - std::exchange(m_rates[m_oldest], m_last);
    m_oldest = (m_oldest + 1) % m_rates.size();
}

}  // namespace game
