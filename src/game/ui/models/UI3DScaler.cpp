/*
 * Fits a model into a UI rectangle in two parts: measuring the model's bounds and the rectangle,
 * then deriving scale and position from both. The measurements are kept, so each can be renewed on
 * its own.
 */
#include "game/ui/models/UI3DScaler.h"

#include "engine/reflect/Describe.h"
#include "game/core/objects/SceneObjectExt.h"

namespace game {

DESCRIBE(UI3DScaler, m_rect, m_fitType, m_constantUpdateRect, m_constantUpdateBounds)

void UI3DScaler::OnAfterFrame() {
    // Bounds with no extent are measured again in each frame, which catches a model that arrives
    // later.
    Refresh(m_constantUpdateBounds || m_modelBounds.extents == Vec3::zero, m_constantUpdateRect);
}

void UI3DScaler::MeasureModel() {
    const Quat rotation = transform().localRotation();
    // In the neutral pose, local space equals the parent's, and neither an earlier fit nor a turn
    // affects the size. Only the rotation is put back; Refresh sets position and scale.
    transform().SetLocal(Vec3::zero, Quat::identity, Vec3::one);
    const Bounds inWorld = SceneObjectExt::ComputeRendererBounds(this, true);
    m_modelBounds = Bounds::FromSize(transform().InverseTransformPoint(inWorld.center),
                                     Vec3::Abs(transform().InverseTransformVector(inWorld.size())));
    transform().setLocalRotation(rotation);
}

void UI3DScaler::Refresh(bool updateBounds, bool updateRect) {
    if (!m_rect) return;
    if (updateBounds) MeasureModel();
    if (updateRect) m_area = m_rect->RectIn(*transform().parent());
    const Vec2 modelSize = m_modelBounds.size().xy();
    if (modelSize.x == 0.f || modelSize.y == 0.f) return;

    const Vec2 ratios = m_area.size() / modelSize;
    // An area of 200 x 100 and a model of 2 x 4 give ratios of 100 and 25: FIT takes 25, ENVELOPE
    // 100.
    const float scale = m_fitType == FitType::FIT ? std::min(ratios.x, ratios.y) : std::max(ratios.x, ratios.y);
    // The model's centre may lie off its origin, so the scaled offset is subtracted.
    const Vec3 place(m_area.center() - m_modelBounds.center.xy() * scale);
    if (transform().localScale() == Vec3::one * scale && transform().localPosition() == place) return;
    transform().SetLocal(place, transform().localRotation(), Vec3::one * scale);
}

}  // namespace game
