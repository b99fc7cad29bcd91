#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace game {

/// Gives the thing it is on an indicator on the HUD, which stays over it on screen and clings to the nearest edge of
/// the screen, its arrow turned towards it, when it is out of view. It shows while the thing is in play.
class UIGameEntitySpawn : public Component {
    CLASS(UIGameEntitySpawn, Component)

public:
    Ptr<SceneObject> instance() const { return m_instance; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    std::string m_template;
    Ref<SceneObject> m_instance;
    bool m_startDeactivated = false;
    Ref<Transform> m_follow;
    bool m_flipIcon = false;
    bool m_started = false;
};

/// The indicator: over its object on screen, or at the nearest edge with an arrow towards it.
class UIGameEntitySignaler : public Component {
    CLASS(UIGameEntitySignaler, Component)

public:
    void setFollowing(Transform* following) { m_following = following; }
    void FlipIcon();
    /// The point of the screen where it sits, 0..1, and the arrow's angle in degrees, for a viewport point.
    struct Placement {
        Vec2 point;
        float angle = 0.f;
        bool onScreen = true;
    };
    static Placement Place(Vec3 viewport, float addAngleOffScreen);

private:
    void OnStart() override;
    void OnAfterFrame() override;
    /// Off screen, a point along the edge clear of the indicators already placed there this frame, within the bounds.
    Vec2 BesideOthers(Vec2 point, const RectTransform& rect, Vec2 room, Vec2 lowest, Vec2 highest) const;

    Ref<Transform> m_following;
    Ref<Camera> m_gameCamera;
    Ref<Transform> m_signalPivot;
    Ref<Transform> m_steadyPivot;
    float m_addAngleOffScreen = 0.f;
    bool m_hideInsideCamera = false;
    Ref<RectTransform> m_icon;
    /// Off screen, how far in from the sides and the bottom it clings (its arrow's reach beyond it), and from the top
    /// (the band of the HUD's panels and buttons), in the canvas's units.
    float m_edgeMargin = 0.f;
    float m_topMargin = 0.f;
    /// At the left edge, and before the HUD's column of counters there, how far down from the top it stays (below the
    /// column), when more; the column reaches so far in from the left edge.
    float m_topMarginLeft = 0.f;
    float m_leftColumnWidth = 0.f;
    float m_angle = 0.f;
    /// The frame in which it was last placed at an edge, for another indicator at the same edge to stand beside it.
    int64_t m_placedAtEdge = -1;
};

}  // namespace game
