/*
 * Derives a rectangle and a local position from anchors, pivot, anchored position and size delta.
 * Setters store their values and call Recompute, which works from the parent's rectangle and goes
 * on to the children if its own has changed. A local position set from outside travels the other
 * way, through OnLocalPositionSet into the anchored position. m_placedAt, the last position
 * accounted for, tells the two directions apart.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/Layout.h"

namespace engine {

DESCRIBE(RectTransform, m_anchorMin, m_anchorMax, m_pivot, m_anchoredPosition, m_sizeDelta)

Ptr<RectTransform> RectTransform::Of(const Transform* transform) {
    return ObjectCast<RectTransform>(const_cast<Transform*>(transform));
}

RectTransform& RectTransform::Create(std::string name, SceneObject* parent) {
    SceneObject& object = *SceneObject::Create(std::move(name), parent, &StaticClass());
    object.setLayer(parent ? parent->layer() : Layers::UI);
    RectTransform& rect = *Of(object);
    rect.setAnchoredPosition({});
    return rect;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    m_anchorMin = min;
    m_anchorMax = max;
    Recompute();
}

void RectTransform::setPivot(Vec2 pivot) {
    m_pivot = pivot;
    Recompute();
}

void RectTransform::setAnchoredPosition(Vec2 position) {
    m_anchoredPosition = position;
    Recompute();
}

Vec3 RectTransform::anchoredPosition3D() const {
    return Vec3(m_anchoredPosition, localPosition().z);
}

void RectTransform::setAnchoredPosition3D(const Vec3& position) {
    // z goes in first, as the Recompute that follows keeps whatever z it finds.
    StoreLocalPosition(Vec3(localPosition().xy(), position.z));
    setAnchoredPosition(position.xy());
}

void RectTransform::setSizeDelta(Vec2 sizeDelta) {
    m_sizeDelta = sizeDelta;
    Recompute();
}

Vec2 RectTransform::offsetMin() const {
    return m_anchoredPosition - m_sizeDelta * m_pivot;
}
Vec2 RectTransform::offsetMax() const {
    return offsetMin() + m_sizeDelta;
}

void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    // Stored without its setter, so that Recompute runs once, with both values in place.
    m_sizeDelta = max - min;
    setAnchoredPosition(min + m_sizeDelta * m_pivot);
}

void RectTransform::SetSize(Axis axis, float size) {
    // Recompute's sum turned round: a size of 170 between anchors 0 and 1 of a parent 200 wide
    // takes -30.
    Along(m_sizeDelta, axis) = size - Along(parentRect().size() * (m_anchorMax - m_anchorMin), axis);
    Recompute();
}

void RectTransform::SetSize(Vec2 size) {
    setSizeDelta(size - parentRect().size() * (m_anchorMax - m_anchorMin));
}

void RectTransform::PlaceFromStart(Axis axis, float inset, float size) {
    if (axis == Axis::Horizontal) {
        m_anchorMin.x = m_anchorMax.x = 0.f;
        m_anchoredPosition.x = inset + size * m_pivot.x;
    } else {
        m_anchorMin.y = m_anchorMax.y = 1.f;
        // y points up, so the inset counts down from the top: inset 10, size 40 and pivot 0.5 give
        // -30.
        m_anchoredPosition.y = -inset - size * (1.f - m_pivot.y);
    }
    Along(m_sizeDelta, axis) = size;
    Recompute();
}

void RectTransform::Stretch() {
    m_anchoredPosition = m_sizeDelta = Vec2::zero;
    SetAnchors(Vec2::zero, Vec2::one);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
    return {TransformPoint({m_rect.x, m_rect.y, 0.f}), TransformPoint({m_rect.x, m_rect.yMax(), 0.f}),
            TransformPoint({m_rect.xMax(), m_rect.yMax(), 0.f}), TransformPoint({m_rect.xMax(), m_rect.y, 0.f})};
}

Rect RectTransform::RectIn(const Transform& other) const {
    // Going up the tree is exact even while something further up is scaled to nothing.
    Mat4 matrix;
    const Transform* step = this;
    for (; step && step != &other; step = step->parent()) {
        matrix = Mat4::TRS(step->localPosition(), step->localRotation(), step->localScale()) * matrix;
    }
    // The climb ended without meeting `other`, so the matrix leads to world space and needs one
    // more step.
    if (!step) matrix = other.worldToLocal() * matrix;
    return TransformRect(m_rect, matrix);
}

std::optional<Vec3> RectTransform::ScreenToWorld(Vec2 screenPoint, const Camera* camera) const {
    constexpr float OVERLAY_EYE = -10000.f;
    // Overlay canvases lie in the world at one unit to a pixel, so without a camera the screen
    // point itself gives x and y.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint) : Ray(Vec3(screenPoint, OVERLAY_EYE), Vec3::forward);
    const std::optional<float> distance = Plane(forward(), position()).Raycast(ray);
    return distance ? std::optional(ray.PointAt(*distance)) : std::nullopt;
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPoint, const Camera* camera) const {
    const Vec3 scale = worldScale();
    const std::optional<Vec3> world = ScreenToWorld(screenPoint, camera);
    // A scale of 0 cannot be undone, so no local point exists.
    if (!world || scale.x == 0.f || scale.y == 0.f) return std::nullopt;
    return InverseTransformPoint(*world).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint, const Camera* camera) const {
    const std::optional<Vec2> local = ScreenToLocal(screenPoint, camera);
    return local && m_rect.Contains(*local);
}

Vec2 RectTransform::WorldToScreen(const Vec3& worldPoint, const Camera* camera) {
    return camera ? camera->WorldToScreenPoint(worldPoint).xy() : worldPoint.xy();
}

Vec2 RectTransform::screenCenter() const {
    const Canvas* canvas = Canvas::Of(object());
    return WorldToScreen(TransformPoint(Vec3(m_rect.center())), canvas ? canvas->eventCamera() : nullptr);
}

void RectTransform::OnValuesAnimated() {
    Transform::OnValuesAnimated();
    // An animation that wrote the local position wins here; otherwise Recompute would put the old
    // place back.
    if (localPosition().xy() != m_placedAt) OnLocalPositionSet();
    Recompute();
}

void RectTransform::OnAfterLoad() {
    Transform::OnAfterLoad();
    Recompute();
}

void RectTransform::OnEnable() {
    MarkParentLayoutDirty();
}
void RectTransform::OnDisable() {
    MarkParentLayoutDirty();
}

void RectTransform::OnLocalPositionSet() {
    // Equal means that Recompute put it there, or that only z has changed.
    if (localPosition().xy() == m_placedAt) return;
    m_placedAt = localPosition().xy();
    m_anchoredPosition = m_placedAt - anchorPoint();
}

void RectTransform::OnReparented(Keep keep) {
    if (keep == Keep::World) {
        // Keeps the present size and place by refitting both values to the new parent. This has to
        // come before Recompute, which replaces the rectangle.
        m_sizeDelta = size() - parentRect().size() * (m_anchorMax - m_anchorMin);
        m_anchoredPosition = localPosition().xy() - anchorPoint();
    }
    Recompute();
}

Rect RectTransform::parentRect() const {
    const RectTransform* above = Of(parent());
    // Without a rectangle above, the anchors add nothing and the size delta is the whole size.
    return above ? above->m_rect : Rect();
}

Vec2 RectTransform::anchorPoint() const {
    const Rect above = parentRect();
    return above.min() + above.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

void RectTransform::Recompute() {
    // Noted before it is stored, so that OnLocalPositionSet does not take it for a move from
    // outside.
    m_placedAt = anchorPoint() + m_anchoredPosition;
    if (m_placedAt != localPosition().xy()) StoreLocalPosition(Vec3(m_placedAt, localPosition().z));

    const Vec2 size = parentRect().size() * (m_anchorMax - m_anchorMin) + m_sizeDelta;
    const Rect rect(-size * m_pivot, size);
    // Rectangles below depend on this one, not on where it lies, so a mere move ends here.
    if (std::exchange(m_rect, rect) == rect) return;
    NoteChange();

    for (int i = 0; i < childCount(); ++i) {
        if (RectTransform* below = Of(child(i))) below->Recompute();
    }
    // An inactive branch keeps its rectangles current but tells nobody; OnEnable marks the
    // parent's layout later.
    if (!object().activeInHierarchy()) return;
    MarkParentLayoutDirty();
    object().Notify([](Component& component) { component.OnRectChanged(); });
}

void RectTransform::MarkParentLayoutDirty() const {
    if (RectTransform* above = Of(parent())) Layout::MarkDirty(*above);
}

Rect TransformRect(const Rect& rect, const Mat4& matrix) {
    const Vec2 center = matrix.TransformPoint(Vec3(rect.center())).xy();
    // Absolute values give the box around a turned rectangle: 4 by 2 turned by 90 degrees becomes
    // 2 by 4.
    const Vec2 size(std::abs(matrix(0, 0) * rect.width) + std::abs(matrix(0, 1) * rect.height),
                    std::abs(matrix(1, 0) * rect.width) + std::abs(matrix(1, 1) * rect.height));
    return {center - size * 0.5f, size};
}

}  // namespace engine
