/*
 * Keeps a camera and a piece of the scene matched to each other after each frame. One component
 * sets a camera's pixel rectangle from a UI rectangle; the other sizes its object from a camera's
 * view.
 */
#include "game/ui/layout/ViewportFitters.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/app/SceneController.h"

namespace game {

DESCRIBE(AdjustCameraViewportToUIRect, m_targetCamera, m_targetRect)
DESCRIBE(AdjustDarkScreenToViewport, m_darkUpdate, m_targetCamera)

void AdjustCameraViewportToUIRect::Apply() {
    if (!activeAndEnabled() || !m_targetCamera || !m_targetRect) return;
    const Ptr<Canvas> canvas = Canvas::Of(m_targetRect->object());
    if (!canvas) return;
    const std::array<Vec3, 4> corners = m_targetRect->WorldCorners();
    // Corners 0 and 2 are opposite ones, taken as the minimum and maximum of the pixel rectangle.
    m_targetCamera->setPixelRect(Rect::FromMinMax(RectTransform::WorldToScreen(corners[0], canvas->eventCamera()),
                                                  RectTransform::WorldToScreen(corners[2], canvas->eventCamera())));
}

void AdjustDarkScreenToViewport::OnAfterFrame() {
    if (m_darkUpdate) FitViewport();
}

void AdjustDarkScreenToViewport::FitViewport() {
    constexpr float VIEWS_COVERED = 1.2f;
    // Looked up only while no camera is set, so a given one is kept.
    if (!m_targetCamera) m_targetCamera = SceneController::GetMainCameraForCurrentScene();
    if (!activeAndEnabled() || !m_targetCamera) return;
    // The local z serves as the distance from the camera. A half view of 4 x 3 gives a scale of
    // 9.6 x 7.2.
    const Vec2 halfView = m_targetCamera->HalfSizeAt(transform().localPosition().z);
    transform().setLocalScale(Vec3(halfView * 2.f * VIEWS_COVERED, 1.f));
}

}  // namespace game
