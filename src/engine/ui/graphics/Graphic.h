#pragma once

#include "engine/ui/UiComponent.h"
#include "engine/ui/graphics/UiMesh.h"

namespace engine {

class Canvas;

/// Base of whatever a canvas draws and pointers hit. An object has at most one.
class Graphic : public UiComponent {
    CLASS(Graphic, UiComponent)

public:
    Color color() const { return m_color; }
    void setColor(Color color);
    void SetAlpha(float alpha) { setColor({m_color.r, m_color.g, m_color.b, alpha}); }
    /// None for the default.
    const std::shared_ptr<Material>& material() const { return m_material; }
    void setMaterial(std::shared_ptr<Material> material);
    /// Whether pointers hit it.
    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool target) { m_raycastTarget = target; }
    /// How far outside its rectangle pointers still hit it.
    float hitMargin() const { return m_hitMargin; }
    void setHitMargin(float margin) { m_hitMargin = margin; }
    /// None outside a canvas.
    Ptr<Canvas> canvas() const;

    /// Multiplies the colour without rebuilding the mesh; controls show their state by it.
    Color tint() const { return m_tint; }
    void setTint(Color tint);
    /// Both run in real time, and end at once on an inactive object.
    void CrossFadeTint(Color tint, float seconds);
    void CrossFadeAlpha(float alpha, float seconds);

    /// Has `FillMesh` called again before the next drawing.
    void SetMeshDirty();
    /// Has the layout around it done again, because its preferred size has changed.
    void SetLayoutDirty();
    /// Rebuilt first if it is out of date.
    const UiMesh& mesh();
    /// Around the mesh as it was last built.
    const Rect& meshBounds() const { return m_meshBounds; }
    /// Changes whenever what is to be drawn does.
    uint32_t revision() const { return m_revision; }
    /// In its own space, as the mesh was last built, a rectangle where it paints every pixel opaque, before its tint
    /// and with its own material; none where it paints none so or cannot tell.
    virtual std::optional<Rect> solidRect() const { return std::nullopt; }

protected:
    /// Adds the triangles, with `color` in their vertices, to an empty mesh.
    virtual void FillMesh(UiMesh& mesh) = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;
    void OnValuesAnimated() override;

    Color m_color{1.f, 1.f, 1.f, 1.f};
    bool m_raycastTarget = true;

private:
    Routine Fade(float seconds);
    /// What is drawn has changed.
    void Revise();

    std::shared_ptr<Material> m_material;
    float m_hitMargin = 0.f;

    UiMesh m_mesh;
    Rect m_meshBounds;
    bool m_meshDirty = true;
    uint32_t m_revision = 1;
    Color m_tint{1.f, 1.f, 1.f, 1.f};
    Color m_tintGoal{1.f, 1.f, 1.f, 1.f};
    RoutineHandle m_fade;
};

/// Takes hits and draws nothing.
class HitArea : public Graphic {
    CLASS(HitArea, Graphic)

private:
    void FillMesh(UiMesh&) override {}
};

/// Changes the mesh of the graphic on its object. Several run in the order of the components.
class MeshModifier : public UiComponent {
    CLASS(MeshModifier, UiComponent)

public:
    virtual void ModifyMesh(UiMesh& mesh) = 0;

protected:
    /// None if the object has none.
    Ptr<Graphic> graphic() const;
    void SetMeshDirty();

    void OnEnable() override { SetMeshDirty(); }
    void OnDisable() override { SetMeshDirty(); }
    void OnValuesAnimated() override { SetMeshDirty(); }
};

}  // namespace engine
