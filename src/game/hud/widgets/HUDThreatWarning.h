#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

/// Tells of what may hurt the dragon while the HUD's top panels hide it: a shot in flight, or a creature in the middle
/// of an attack, whose place on the screen lies behind one of `m_covers`. A marker then hangs just below the panels,
/// under the threat and pointing up at it, for as long as it stays hidden. The nearest threats to the dragon come
/// first, one to a marker.
class HUDThreatWarning : public Component {
    CLASS(HUDThreatWarning, Component)

public:
    /// Where a marker goes for a threat at `threat`, both in screen pixels, given the panels' screen rectangles: under
    /// the lowest panel of the threat's column, when one of them hides it; none when the threat is in the open.
    static std::optional<Vec2> Place(Vec2 threat, std::span<const Rect> covers, float gap);
    /// A panel that the HUD adds at run time, which hides what lies behind it as well.
    void AddCover(RectTransform& cover) { m_covers.emplace_back(&cover); }

private:
    void OnStart() override;
    void OnAfterFrame() override;

    std::vector<Ref<RectTransform>> m_covers;
    std::vector<Ref<RectTransform>> m_markers;
    float m_gap = 12.f;  // between the panels and a marker, in pixels

    Ref<Camera> m_gameCamera;
};

}  // namespace game
