#pragma once

#include "engine/base/Event.h"
#include "engine/base/Vector.h"

namespace engine {

class Camera;

struct CullingSphere {
    Vec3 center;
    float radius = 0.f;
};

/// Tells, once a frame, which of many spheres have come into a camera's view or left it. A sphere starts out of view.
class CullingGroup : public Trackable {
public:
    CullingGroup();
    CullingGroup(const CullingGroup&) = delete;

    /// While it is none or disabled, nothing changes.
    void setCamera(Camera* camera);
    /// For changing freely. What is known of a sphere goes by its index.
    std::vector<CullingSphere>& spheres() { return m_spheres; }
    /// Removes a sphere by moving the last, and what is known of it, into its place.
    void EraseSwapBack(int index);

    bool IsVisible(int index) const { return index >= 0 && index < std::ssize(m_visible) && m_visible[index]; }
    /// The sphere's index, and whether it is now in view.
    Event<int, bool>& onChanged() { return m_onChanged; }

    static void UpdateAll();

private:
    void Update();

    Ref<Camera> m_camera;
    std::vector<CullingSphere> m_spheres;
    std::vector<bool> m_visible;
    Event<int, bool> m_onChanged;
};

}  // namespace engine
