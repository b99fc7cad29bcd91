#include "engine/ui/CanvasScaler.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(CanvasScaler, m_referenceResolution, m_match, m_matchWidthOrHeight)

float CanvasScaler::ScaleFor(Vec2 screenSize) const {
    const float byWidth = std::max(screenSize.x, 1.f) / std::max(m_referenceResolution.x, 1.f);
    const float byHeight = std::max(screenSize.y, 1.f) / std::max(m_referenceResolution.y, 1.f);
    switch (m_match) {
        case ScreenMatch::Expand: return std::min(byWidth, byHeight);
        case ScreenMatch::Shrink: return std::max(byWidth, byHeight);
        case ScreenMatch::Blend: break;
    }
    // A geometric mean, so that twice as wide and half as high comes out unscaled.
    return std::pow(byWidth, 1.f - m_matchWidthOrHeight) * std::pow(byHeight, m_matchWidthOrHeight);
}

}  // namespace engine
