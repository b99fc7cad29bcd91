/*
 * Places a Transform on a Bezier curve, tweens it along, and drives two such followers in step for
 * the menu camera. setDelta, setSnapPoint and the tween's callback update m_delta, then call Apply
 * to write the position. The setters for target, path, link mode and offset just raise m_dirty,
 * which OnFrame acts on when m_keepUpdated is set. m_deltaDirty is separate: it says that
 * m_snapPoint lags behind m_delta.
 */
#include "game/menus/navigation/PathFollower.h"

#include "engine/reflect/Describe.h"
#include "game/core/splines/BezierCurve.h"

namespace game {

DESCRIBE(PathFollower, m_target, m_path, m_delta, m_snapPoint, m_linkMode, m_keepUpdated, m_offset)
DESCRIBE(MenuCameraAnimatorByCurves, m_cameraPath, m_lookAtPath, m_animSpeed, m_animEase)

// PathFollower

void PathFollower::setTarget(Transform* target) {
    m_target = target;
    m_dirty = true;
}

void PathFollower::setPath(BezierCurve* path) {
    m_path = path;
    m_dirty = true;
}

void PathFollower::setLinkMode(LinkMode mode) {
    m_linkMode = mode;
    m_dirty = true;
}

void PathFollower::setOffset(Vec3 offset) {
    m_offset = offset;
    m_dirty = true;
}

// A closed curve wraps the fraction into [0, 1), so 1.25 becomes 0.25, -0.25 becomes 0.75 and 1
// becomes 0; an open or missing curve limits it to [0, 1].
float PathFollower::Clamp(float delta) const {
    if (!m_path || !m_path->closed()) return Math::Clamp01(delta);
    while (delta < 0.f) delta += 1.f;
    while (delta >= 1.f) delta -= 1.f;
    return delta;
}

Vec3 PathFollower::position() const {
    return m_path ? m_path->GetValue(m_delta) + m_offset : m_offset;
}

void PathFollower::Apply() {
    if (!m_target || !m_path) return;
    m_target->setPosition(position());
    m_dirty = false;
}

void PathFollower::setDelta(float delta) {
    m_delta = Clamp(delta);
    m_deltaDirty = true;
    Apply();
}

// The curve is searched at the first call after m_delta changed. setSnapPoint clears the flag, so
// the point it was given is returned without a search.
int PathFollower::snapPoint() {
    if (m_deltaDirty && m_path) {
        m_snapPoint = m_path->GetPointAt(m_delta);
        m_deltaDirty = false;
    }
    return m_snapPoint;
}

void PathFollower::setSnapPoint(int point) {
    if (!m_path) return;
    m_snapPoint = std::clamp(point, 0, std::max(0, m_path->pointCount() - 1));
    m_delta = m_path->GetDelta(m_snapPoint);
    m_deltaDirty = false;
    Apply();
}

void PathFollower::GoTo(float delta) {
    if (!m_target || !m_path) return;
    setDelta(delta);
}

void PathFollower::GoTo(float delta, float seconds, Ease ease) {
    if (!m_target || !m_path) return;
    // On a closed curve the goal stays unwrapped so that the tween can cross the seam: from 0.9 to
    // 1.1, the halfway value 1.0 wraps to 0 and the end to 0.1.
    if (!m_path->closed()) delta = Math::Clamp01(delta);
    m_tweenFrom = m_delta;
    m_tweenTo = delta;
    if (m_tween) m_tween.Kill();
    m_tween = Tween::Over(this, seconds, [this](float t) {
                  m_delta = Clamp(Math::LerpUnclamped(m_tweenFrom, m_tweenTo, t));
                  m_deltaDirty = true;
                  Apply();
              }).Ease(ease);
}

float PathFollower::SnapTo(int snapPoint) {
    if (!m_target || !m_path) return 0.f;
    setSnapPoint(snapPoint);
    return m_delta;
}

float PathFollower::SnapTo(int snapPoint, float seconds, Ease ease) {
    if (!m_path) return 0.f;
    const float delta = snapPoint < 0 ? 0.f : m_path->GetDelta(snapPoint);
    GoTo(delta, seconds, ease);
    return delta;
}

void PathFollower::Stop() {
    if (isTweening()) m_tween.Pause();
}

void PathFollower::OnFrame() {
    if (!m_keepUpdated || isTweening()) return;
    if (!m_dirty && !(m_path && m_path->dirty())) return;
    switch (m_linkMode) {
        // Looking up the known point's fraction again keeps the target on it when the curve is
        // reshaped: if point 2 moved from 0.4 to 0.5, m_delta becomes 0.5, where DELTA would stay
        // at 0.4.
        case LinkMode::SNAP_POINT: setSnapPoint(snapPoint()); break;
        case LinkMode::DELTA: setDelta(m_delta); break;
        case LinkMode::NOT_LINKED: break;
    }
}

void PathFollower::OnDestroy() {
    // The tween's callback captures this, so it must not outlive the component.
    if (m_tween) m_tween.Kill();
}

// MenuCameraAnimatorByCurves

float MenuCameraAnimatorByCurves::delta() const {
    return m_cameraPath ? m_cameraPath->delta() : 0.f;
}

void MenuCameraAnimatorByCurves::setDelta(float delta) {
    if (m_cameraPath) m_cameraPath->setDelta(delta);
    if (m_lookAtPath) m_lookAtPath->setDelta(delta);
}

int MenuCameraAnimatorByCurves::snapPoint() const {
    return m_cameraPath ? m_cameraPath->snapPoint() : 0;
}

void MenuCameraAnimatorByCurves::setSnapPoint(int point) {
    if (m_cameraPath) m_cameraPath->setSnapPoint(point);
    if (m_lookAtPath) m_lookAtPath->setSnapPoint(point);
}

bool MenuCameraAnimatorByCurves::isTweening() const {
    return (m_cameraPath && m_cameraPath->isTweening()) || (m_lookAtPath && m_lookAtPath->isTweening());
}

// The jump's share of the point count picks a time within m_animSpeed: from point 2 to 7 of 10, t
// is 0.5, which gives 0.625 seconds for the default 0.25 to 1. Without a path it is the minimum.
float MenuCameraAnimatorByCurves::Seconds(int targetPoint) const {
    const int count = m_cameraPath && m_cameraPath->path() ? m_cameraPath->path()->pointCount() : 0;
    const float t = count > 0 ? Math::Clamp01(std::abs(targetPoint - snapPoint()) / static_cast<float>(count)) : 0.f;
    return m_animSpeed.min + (m_animSpeed.max - m_animSpeed.min) * t;
}

void MenuCameraAnimatorByCurves::GoTo(float delta) {
    const int target = m_cameraPath && m_cameraPath->path() ? m_cameraPath->path()->GetPointAt(delta) : 0;
    const float seconds = Seconds(target);
    if (m_cameraPath) m_cameraPath->GoTo(delta, seconds, m_animEase);
    if (m_lookAtPath) m_lookAtPath->GoTo(delta, seconds, m_animEase);
}

// Both followers get one duration so that they arrive together. Each looks the point up on its own
// curve, whereas GoTo sends both the same fraction. The result is the camera's destination, not
// its present place.
float MenuCameraAnimatorByCurves::SnapToAndGetDelta(int snapPoint) {
    const float seconds = Seconds(snapPoint);
    if (m_lookAtPath) m_lookAtPath->SnapTo(snapPoint, seconds, m_animEase);
    return m_cameraPath ? m_cameraPath->SnapTo(snapPoint, seconds, m_animEase) : 0.f;
}

}  // namespace game
