#pragma once

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace game {

/// Draws the outline of a phone over the screen, with the zones of its status bar, its safe area and its home bar and
/// the side margins, turned to the orientation that is shown.
class PhoneMask : public Component {
    CLASS(PhoneMask, Component)

public:
    enum class Device { IPHONE_X = 0 };
    enum class Orientation { Portrait = 1, PortraitUpsideDown = 2, LandscapeLeft = 3, LandscapeRight = 4 };

    /// Turns the outline and the reference zone's background to the orientation.
    void UpdateOrientation();
    /// Degrees about z for an orientation.
    static float RotationOf(Orientation orientation);

private:
    void OnFrame() override;

    Device m_device = Device::IPHONE_X;
    Orientation m_orientation = Orientation::LandscapeLeft;
    float m_marginSize = 0.f;
    bool m_showMask = true;
    bool m_showZones = true;
    bool m_showHomeBar = true;
    bool m_showReferenceZone = false;
    bool m_showMargins = false;
    Ref<SceneObject> m_homeBar;
    Ref<RectTransform> m_mask;
    Ref<RectTransform> m_referenceZoneBackground;
    Ref<RectTransform> m_leftMargin;
    Ref<RectTransform> m_rightMargin;
    Ref<SceneObject> m_statusBarZone;
    Ref<SceneObject> m_homeBarZone;
    Ref<SceneObject> m_safeZone;
    Ref<SceneObject> m_margins;
    Ref<SceneObject> m_maskZone;
    Ref<SceneObject> m_referenceZone;
};

}  // namespace game
