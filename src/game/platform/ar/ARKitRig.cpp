/*
 * Holds the components that scale the AR content and draw the found surfaces. The scale manager
 * announces each new content scale through a shared event, and the camera scaler acts on the scale
 * by moving the content's cameras rather than the content. Each plane visualizer takes its extent
 * from the anchor manager and rebuilds its own mesh when the corners change.
 */
#include "game/platform/ar/ARKitRig.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"

namespace game {

DESCRIBE(ARKitCameraNearFar, attachedCamera)
DESCRIBE(ARKitContentScaleManager, m_ContentScale)
DESCRIBE(ARKitCameraScaler, m_ScaledContent, m_ScaledObjectOrigin)
DESCRIBE(ARCoreTrackedPlaneVisualizer, m_bCanRender)

void ARKitCameraNearFar::OnStart() {
    attachedCamera = GetComponent<Camera>();
    // Without a camera on the same object the component stays idle, as OnFrame() makes the same
    // check.
    if (!attachedCamera) return;
    currentNearZ = attachedCamera->nearClip();
    currentFarZ = attachedCamera->farClip();
}

void ARKitCameraNearFar::OnFrame() {
    if (!attachedCamera) return;
    if (currentNearZ != attachedCamera->nearClip() || currentFarZ != attachedCamera->farClip()) {
        currentNearZ = attachedCamera->nearClip();
        currentFarZ = attachedCamera->farClip();
    }
}

void ARKitContentScaleManager::setContentScale(float scale) {
    if (scale == m_ContentScale) return;
    const float previous = m_ContentScale;
    // Listeners receive the clamped value, which may differ from the one asked for.
    m_ContentScale = std::clamp(scale, MIN_SCALE, MAX_SCALE);
    if (!ContentScaleChangedEvent.empty()) ContentScaleChangedEvent.Invoke(m_ContentScale, previous);
}

void ARKitContentScaleManager::OnStart() {
    // Announces the starting scale against an unscaled 1, so listeners already added need not wait
    // for a change.
    if (!ContentScaleChangedEvent.empty()) ContentScaleChangedEvent.Invoke(m_ContentScale, 1.f);
}

void ARKitCameraScaler::SetScaledContent(SceneObject* content) {
    m_ScaledContent = content;
    m_kCameras.clear();
    m_kCameraPlaces.clear();
    if (!content) return;
    for (Camera* camera : content->GetComponentsInChildren<Camera>(false)) {
        m_kCameras.emplace_back(camera);
        // Kept at the same index as its camera. OnAfterFrame() starts from these places each time,
        // so repeated scaling does not add up; calling this while the cameras are already moved
        // would record the moved places.
        m_kCameraPlaces.push_back(camera->transform().localPosition());
    }
}

void ARKitCameraScaler::OnStart() {
    ARKitContentScaleManager::ContentScaleChangedEvent.Add({this, &ARKitCameraScaler::ContentScaleChanged});
}

void ARKitCameraScaler::OnAfterFrame() {
    // A smaller content is the same as cameras that stand further from its origin.
    if (m_CameraScale <= 0.f) return;
    for (size_t i = 0; i < m_kCameras.size(); ++i) {
        if (!m_kCameras[i]) continue;
        Transform& place = m_kCameras[i]->transform();
        // With the origin at zero and a scale of 0.1, a camera recorded at z = -2 goes to z = -20,
        // and the content looks a tenth of its size. The position is written every frame, so other
        // local moves of the camera are overridden.
        place.setLocalPosition(m_ScaledObjectOrigin + (m_kCameraPlaces[i] - m_ScaledObjectOrigin) / m_CameraScale);
    }
}

// The planes

const std::array<Color, 15> ARCoreTrackedPlaneVisualizer::k_PlaneColors{{
    {1.f, 1.f, 1.f},
    {0.956f, 0.262f, 0.211f},
    {0.913f, 0.117f, 0.388f},
    {0.611f, 0.152f, 0.654f},
    {0.403f, 0.227f, 0.717f},
    {0.247f, 0.317f, 0.709f},
    {0.129f, 0.588f, 0.952f},
    {0.011f, 0.662f, 0.956f},
    {0.f, 0.737f, 0.831f},
    {0.f, 0.588f, 0.533f},
    {0.298f, 0.686f, 0.313f},
    {0.545f, 0.764f, 0.29f},
    {0.803f, 0.862f, 0.223f},
    {1.f, 0.921f, 0.231f},
    {1.f, 0.756f, 0.027f},
}};

bool ARCoreTrackedPlaneVisualizer::AreVerticesListsEqual(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
    return a == b;
}

void ARCoreTrackedPlaneVisualizer::OnCreate() {
    m_MeshRenderer = GetComponent<MeshRenderer>();
    m_Mesh = std::make_shared<Mesh>();
    m_Mesh->setName("ARPlane");
    if (m_MeshRenderer) m_MeshRenderer->setMesh(m_Mesh);
    // The count is shared by all planes and wraps round the palette: 14 takes the last colour and
    // 15 the first again.
    m_color = k_PlaneColors[static_cast<size_t>(s_PlaneCount++) % k_PlaneColors.size()];
    m_color.a = 0.5f;
}

void ARCoreTrackedPlaneVisualizer::SetExtent(float width, float depth) {
    const float x = width / 2.f;
    const float z = depth / 2.f;
    // Centred on zero because the plane's object itself stands at the tracked centre. A 2 by 1
    // surface spans -1 to 1 in x and -0.5 to 0.5 in z. The corners go round the rim in order,
    // which the fan in OnFrame() relies on.
    m_MeshVertices = {{-x, 0.f, -z}, {-x, 0.f, z}, {x, 0.f, z}, {x, 0.f, -z}};
}

void ARCoreTrackedPlaneVisualizer::OnFrame() {
    // Set before the early return below, so hiding or showing works even when the shape has not
    // changed.
    if (m_MeshRenderer) m_MeshRenderer->setEnabled(m_bCanRender);
    if (!m_Mesh || AreVerticesListsEqual(m_PreviousFrameMeshVertices, m_MeshVertices)) return;
    m_PreviousFrameMeshVertices = m_MeshVertices;
    m_PlaneCenter = Vec3::zero;
    for (const Vec3& corner : m_MeshVertices) m_PlaneCenter += corner / static_cast<float>(m_MeshVertices.size());
    // A fan from the centre, faded towards the rim.
    std::vector<Vertex> vertices{{.position = m_PlaneCenter, .color = Color32(m_color), .normal = Vec3::up}};
    m_MeshColors.assign(1, m_color);
    m_MeshIndices.clear();
    Color rim = m_color;
    rim.a = 0.f;
    for (size_t i = 0; i < m_MeshVertices.size(); ++i) {
        vertices.push_back({.position = m_MeshVertices[i], .color = Color32(rim), .normal = Vec3::up});
        m_MeshColors.push_back(rim);
        // Vertex 0 is the centre, so corner i is vertex i + 1. The remainder closes the fan: with
        // four corners the last triangle is 0, 4, 1.
        const int next = static_cast<int>((i + 1) % m_MeshVertices.size()) + 1;
        m_MeshIndices.insert(m_MeshIndices.end(), {0, static_cast<int>(i) + 1, next});
    }
    m_Mesh->Clear();
    m_Mesh->EditVertices() = std::move(vertices);
    m_Mesh->EditIndices().assign(m_MeshIndices.begin(), m_MeshIndices.end());
}

}  // namespace game
