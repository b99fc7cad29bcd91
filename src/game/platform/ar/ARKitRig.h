#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace game {

/// Keeps the clip distances of the tracking camera that it is on, for the tracking to use.
class ARKitCameraNearFar : public Component {
    CLASS(ARKitCameraNearFar, Component)

public:
    static inline float currentNearZ = 0.f;
    static inline float currentFarZ = 0.f;

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Camera> attachedCamera;
};

/// The scale of the AR content against the real world. Every change is announced to all who listen.
class ARKitContentScaleManager : public Component {
    CLASS(ARKitContentScaleManager, Component)

public:
    static constexpr float MIN_SCALE = 0.001f;
    static constexpr float MAX_SCALE = 1000.f;
    /// The new scale, and the one before.
    static inline Event<float, float> ContentScaleChangedEvent;

    float ContentScale() const { return m_ContentScale; }
    void setContentScale(float scale);

private:
    void OnStart() override;

    float m_ContentScale = 1.f;
};

/// Scales the cameras under the AR content about its origin, as the content scale says.
class ARKitCameraScaler : public Component {
    CLASS(ARKitCameraScaler, Component)

public:
    void SetScaledContent(SceneObject* content);
    void ContentScaleChanged(float scale, float prevScale) { m_CameraScale = scale; }
    float cameraScale() const { return m_CameraScale; }
    Vec3 m_ScaledObjectOrigin;

private:
    void OnStart() override;
    void OnAfterFrame() override;

    Ref<SceneObject> m_ScaledContent;
    float m_CameraScale = 1.f;
    std::vector<Ref<Camera>> m_kCameras;
    /// Where each camera stood when the content was given, in its parent's space.
    std::vector<Vec3> m_kCameraPlaces;
};

/// Draws one detected plane: a flat rectangle of its size, in the next of its colours, rebuilt only when its outline
/// changes.
class ARCoreTrackedPlaneVisualizer : public Component {
    CLASS(ARCoreTrackedPlaneVisualizer, Component)

public:
    static inline int s_PlaneCount = 0;
    static const std::array<Color, 15> k_PlaneColors;

    static bool AreVerticesListsEqual(const std::vector<Vec3>& a, const std::vector<Vec3>& b);
    /// Width along x and depth along z, about its centre.
    void SetExtent(float width, float depth);

    bool m_bCanRender = true;

private:
    void OnCreate() override;
    void OnFrame() override;

    std::vector<Vec3> m_PreviousFrameMeshVertices;
    std::vector<Vec3> m_MeshVertices;
    Vec3 m_PlaneCenter;
    std::vector<Color> m_MeshColors;
    std::vector<int> m_MeshIndices;
    std::shared_ptr<Mesh> m_Mesh;
    Ref<MeshRenderer> m_MeshRenderer;
    Color m_color;
};

}  // namespace game
