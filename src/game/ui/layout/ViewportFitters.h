#pragma once

#include "engine/ui/RectTransform.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

/// Makes a camera draw exactly inside a piece of the interface.
class AdjustCameraViewportToUIRect : public Component {
    CLASS(AdjustCameraViewportToUIRect, Component)

public:
    Ptr<Camera> targetCamera() const { return m_targetCamera; }
    void setTargetCamera(Camera* camera) { m_targetCamera = camera; }
    Ptr<RectTransform> targetRect() const { return m_targetRect; }
    void setTargetRect(RectTransform* rect) { m_targetRect = rect; }

    void Apply();

private:
    void OnAfterFrame() override { Apply(); }

    Ref<Camera> m_targetCamera;
    Ref<RectTransform> m_targetRect;
};

/// Stretches its object, a unit square before a camera, over more than the whole view.
class AdjustDarkScreenToViewport : public Component {
    CLASS(AdjustDarkScreenToViewport, Component)

public:
    /// Unless given, the scene's main camera.
    Ptr<Camera> targetCamera() const { return m_targetCamera; }
    void setTargetCamera(Camera* camera) { m_targetCamera = camera; }

    void FitViewport();

private:
    void OnEnable() override { FitViewport(); }
    void OnAfterFrame() override;

    bool m_darkUpdate = true;  // in every frame
    Ref<Camera> m_targetCamera;
};

}  // namespace game
