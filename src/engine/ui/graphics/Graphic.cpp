/*
 * Holds the state common to drawn UI components and decides how much work a change causes. Changes
 * of shape, colour or material mark the mesh as out of date, and mesh() rebuilds it when next
 * asked; a tint raises only the revision. Fades run as a routine that moves m_tint towards
 * m_tintGoal.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/Layout.h"

namespace engine {

DESCRIBE(Graphic, m_color, m_material, m_raycastTarget, m_hitMargin)
DESCRIBE(HitArea)
DESCRIBE(MeshModifier)

void Graphic::setColor(Color color) {
    if (std::exchange(m_color, color) != color) SetMeshDirty();
}

void Graphic::setMaterial(std::shared_ptr<Material> material) {
    if (material == m_material) return;
    m_material = std::move(material);
    SetMeshDirty();
}

Ptr<Canvas> Graphic::canvas() const {
    return Canvas::Of(object());
}

void Graphic::setTint(Color tint) {
    m_fade.Stop();
    m_tintGoal = tint;
    if (std::exchange(m_tint, tint) != tint) Revise();
}

void Graphic::CrossFadeTint(Color tint, float seconds) {
    // A tint equal to the present one still goes through setTint, which stops a fade that is
    // leading away from it.
    if (seconds <= 0.f || tint == m_tint || !activeAndEnabled()) return setTint(tint);
    m_fade.Stop();
    m_tintGoal = tint;
    m_fade = StartRoutine(Fade(seconds));
}

void Graphic::CrossFadeAlpha(float alpha, float seconds) {
    // Starts from the goal, not the present tint: during a fade from white to red, fading alpha to
    // 0 heads for clear red.
    CrossFadeTint(m_tintGoal.WithAlpha(alpha), seconds);
}

Routine Graphic::Fade(float seconds) {
    const Color from = m_tint;
    for (float elapsed = 0.f; elapsed < seconds;) {
        co_await NextFrame();
        elapsed += Time::UnscaledDelta();
        m_tint = Color::Lerp(from, m_tintGoal, elapsed / seconds);
        Revise();
    }
}

void Graphic::SetMeshDirty() {
    m_meshDirty = true;
    Revise();
}

void Graphic::Revise() {
    ++m_revision;
    transform().NoteChange();
}

void Graphic::SetLayoutDirty() {
    // Changes missed while inactive are made up for by OnEnable, which marks the layout itself.
    if (activeAndEnabled()) Layout::MarkDirty(rectTransform());
}

const UiMesh& Graphic::mesh() {
    // The flag is cleared before filling, so a SetMeshDirty during the fill still causes another
    // rebuild.
    if (!std::exchange(m_meshDirty, false)) return m_mesh;
    m_mesh.Clear();
    FillMesh(m_mesh);
    for (MeshModifier* modifier : GetComponents<MeshModifier>()) {
        if (modifier->enabled()) modifier->ModifyMesh(m_mesh);
    }

    // Starting at the first vertex keeps the origin out of the bounds of a mesh that lies away
    // from it.
    Vec2 min = m_mesh.vertices.empty() ? Vec2() : m_mesh.vertices.front().position.xy();
    Vec2 max = min;
    for (const Vertex& vertex : m_mesh.vertices) {
        min = Vec2::Min(min, vertex.position.xy());
        max = Vec2::Max(max, vertex.position.xy());
    }
    m_meshBounds = Rect::FromMinMax(min, max);
    return m_mesh;
}

void Graphic::OnEnable() {
    SetMeshDirty();
    Layout::MarkDirty(rectTransform());
}

void Graphic::OnDisable() {
    // Ends a running fade at its goal, so the graphic doesn't come back with a half-faded tint.
    setTint(m_tintGoal);
    if (RectTransform* rect = RectTransform::Of(object())) Layout::MarkDirty(*rect);
}

void Graphic::OnRectChanged() {
    SetMeshDirty();
}
void Graphic::OnValuesAnimated() {
    SetMeshDirty();
}

Ptr<Graphic> MeshModifier::graphic() const {
    return GetComponent<Graphic>();
}

void MeshModifier::SetMeshDirty() {
    if (graphic()) graphic()->SetMeshDirty();
}

}  // namespace engine
