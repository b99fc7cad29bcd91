#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/core/values/Range.h"

namespace game {

class BezierCurve;

/// Keeps its target on a curve, at a fraction of the curve's length or on one of its points, and moves it along.
class PathFollower : public Component {
    CLASS(PathFollower, Component)

public:
    enum class LinkMode { NOT_LINKED, DELTA, SNAP_POINT };

    Ptr<Transform> target() const { return m_target; }
    void setTarget(Transform* target);
    Ptr<BezierCurve> path() const { return m_path; }
    void setPath(BezierCurve* path);
    LinkMode linkMode() const { return m_linkMode; }
    void setLinkMode(LinkMode mode);
    Vec3 offset() const { return m_offset; }
    void setOffset(Vec3 offset);
    bool keepUpdated() const { return m_keepUpdated; }
    void setKeepUpdated(bool keep) { m_keepUpdated = keep; }

    /// The curve's point at `delta`, plus the offset.
    Vec3 position() const;
    float delta() const { return m_delta; }
    void setDelta(float delta);
    /// The control point nearest to `delta`.
    int snapPoint();
    void setSnapPoint(int point);
    bool isTweening() const { return m_tween && m_tween.playing(); }

    void GoTo(float delta);
    void GoTo(float delta, float seconds, Ease ease);
    float SnapTo(int snapPoint);
    float SnapTo(int snapPoint, float seconds, Ease ease);
    void Stop();
    void MarkAsDirty() { m_dirty = true; }

private:
    void OnFrame() override;
    void OnDestroy() override;
    float Clamp(float delta) const;
    void Apply();

    Ref<Transform> m_target;
    Ref<BezierCurve> m_path;
    float m_delta = 0.f;
    int m_snapPoint = 0;
    LinkMode m_linkMode = LinkMode::DELTA;
    bool m_keepUpdated = false;
    Vec3 m_offset;

    Tween m_tween;
    float m_tweenFrom = 0.f;
    float m_tweenTo = 0.f;
    bool m_dirty = true;
    bool m_deltaDirty = true;
};

/// Moves the menu camera and the point it looks at along their curves together; point n of the curves is where the
/// dragon of order n stands.
class MenuCameraAnimatorByCurves : public Component {
    CLASS(MenuCameraAnimatorByCurves, Component)

public:
    Ptr<PathFollower> cameraPath() const { return m_cameraPath; }
    Ptr<PathFollower> lookAtPath() const { return m_lookAtPath; }
    float delta() const;
    void setDelta(float delta);
    int snapPoint() const;
    void setSnapPoint(int point);
    bool isTweening() const;

    void GoTo(float delta);
    void SnapTo(int snapPoint) { SnapToAndGetDelta(snapPoint); }
    float SnapToAndGetDelta(int snapPoint);

private:
    float Seconds(int targetPoint) const;

    Ref<PathFollower> m_cameraPath;
    Ref<PathFollower> m_lookAtPath;
    Range m_animSpeed{0.25f, 1.f};  // seconds, from the nearest jump to the farthest
    Ease m_animEase = Ease::InOutQuad;
};

}  // namespace game
