#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// `Expand` keeps all of the reference resolution in view, `Shrink` never shows more than it, and `Blend` goes between
/// fitting its width and fitting its height.
enum class ScreenMatch { Expand, Shrink, Blend };

/// Scales the root canvas on its object, so that one layout serves every screen size.
class CanvasScaler : public Component {
    CLASS(CanvasScaler, Component)

public:
    Vec2 referenceResolution() const { return m_referenceResolution; }
    void setReferenceResolution(Vec2 resolution) { m_referenceResolution = resolution; }
    ScreenMatch match() const { return m_match; }
    void setMatch(ScreenMatch match) { m_match = match; }
    /// For `Blend`: 0 fits the width, 1 the height.
    float matchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void setMatchWidthOrHeight(float blend) { m_matchWidthOrHeight = blend; }

    /// Pixels to a canvas unit on a screen of that size.
    float ScaleFor(Vec2 screenSize) const;

private:
    Vec2 m_referenceResolution{2048.f, 1536.f};
    ScreenMatch m_match = ScreenMatch::Expand;
    float m_matchWidthOrHeight = 1.f;
};

}  // namespace engine
