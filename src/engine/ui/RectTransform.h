#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Axis.h"

namespace engine {

class Camera;

/// A transform with a rectangle, which hangs from its parent's by two anchors.
///
/// Anchors are fractions of the parent's rectangle and the pivot a fraction of this one, from the bottom left. The size
/// is the span of the anchors plus `sizeDelta`. The local position is that of the pivot, and `anchoredPosition` is the
/// same point measured from the anchors: setting either sets the other. Everything read here is always current.
class RectTransform : public Transform {
    CLASS(RectTransform, Transform)

public:
    /// None if the object's transform is a plain one.
    static Ptr<RectTransform> Of(const Transform* transform);
    static Ptr<RectTransform> Of(const SceneObject& object) { return Of(&object.transform()); }
    /// A new object with a rectangle, on its parent's layer.
    static RectTransform& Create(std::string name, SceneObject* parent = nullptr);

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    void setAnchorMin(Vec2 anchor) { SetAnchors(anchor, m_anchorMax); }
    void setAnchorMax(Vec2 anchor) { SetAnchors(m_anchorMin, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return m_pivot; }
    void setPivot(Vec2 pivot);
    Vec2 anchoredPosition() const { return m_anchoredPosition; }
    void setAnchoredPosition(Vec2 position);
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const Vec3& position);
    Vec2 sizeDelta() const { return m_sizeDelta; }
    void setSizeDelta(Vec2 sizeDelta);

    /// From the lower anchor to the bottom left corner, and from the upper anchor to the top right one.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 offset) { SetOffsets(offset, offsetMax()); }
    void setOffsetMax(Vec2 offset) { SetOffsets(offsetMin(), offset); }
    void SetOffsets(Vec2 min, Vec2 max);

    /// In its own space, around the pivot.
    const Rect& rect() const { return m_rect; }
    Vec2 size() const { return m_rect.size(); }
    /// Gives it that size without moving its anchors.
    void SetSize(Axis axis, float size);
    void SetSize(Vec2 size);
    /// Anchors one axis to the parent's left or top edge, and puts its own such edge `inset` inside it.
    void PlaceFromStart(Axis axis, float inset, float size);
    /// Covers the parent.
    void Stretch();

    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The upright rectangle around it in the space of `other`.
    Rect RectIn(const Transform& other) const;

    /// Where a screen point meets the rectangle's plane; none if it doesn't. `camera` is the canvas's event camera.
    std::optional<Vec3> ScreenToWorld(Vec2 screenPoint, const Camera* camera) const;
    std::optional<Vec2> ScreenToLocal(Vec2 screenPoint, const Camera* camera) const;
    bool ContainsScreenPoint(Vec2 screenPoint, const Camera* camera) const;
    static Vec2 WorldToScreen(const Vec3& worldPoint, const Camera* camera);
    /// Its middle on the screen, seen as its canvas is.
    Vec2 screenCenter() const;

    /// Scales the graphics on and below it about its middle, and nothing else: not the transform, nor the area hit.
    float drawnScale() const { return m_drawnScale; }
    void setDrawnScale(float scale) {
        m_drawnScale = scale;
        NoteChange();
    }

    void OnValuesAnimated() override;
    void OnAfterLoad() override;

    /// The layouts' own notes: whether anything in the branch has asked along each axis to be laid out since it last
    /// was, and the rectangle that it then had, so that a branch with nothing new in the same rectangle is passed over.
    /// One that was never laid out had a rectangle equal to none.
    struct LayoutNotes {
        static constexpr float NEVER = std::numeric_limits<float>::quiet_NaN();
        std::array<bool, 2> asked{true, true};
        std::array<Rect, 2> laidOutIn{Rect{NEVER, NEVER, NEVER, NEVER}, Rect{NEVER, NEVER, NEVER, NEVER}};
    };
    LayoutNotes& layoutNotes() { return m_layoutNotes; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnLocalPositionSet() override;
    void OnReparented(Keep keep) override;

    Rect parentRect() const;
    /// The point of the parent's space from which `anchoredPosition` is measured.
    Vec2 anchorPoint() const;
    /// Works out the position and size again, here and wherever below they depend on it.
    void Recompute();
    void MarkParentLayoutDirty() const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchoredPosition;
    Vec2 m_sizeDelta{100.f, 100.f};

    Rect m_rect{-50.f, -50.f, 100.f, 100.f};
    Vec2 m_placedAt;  // the local position that the fields above last agreed with
    float m_drawnScale = 1.f;
    LayoutNotes m_layoutNotes;
};

/// The upright rectangle around `rect` once it is placed by `matrix`, seen along z.
Rect TransformRect(const Rect& rect, const Mat4& matrix);

}  // namespace engine
