/*
 * Tests the spheres of each group against its camera's frustum in the culling step, and raises an
 * event only where the answer has changed. Groups join a shared list as they are made, and dead
 * ones are dropped at the next update. Each sphere's flag lies at the same index in a second list.
 */
#include "engine/render/view/CullingGroup.h"

#include "engine/base/FrameStep.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

std::vector<Ref<CullingGroup>>& Groups() {
    static std::vector<Ref<CullingGroup>> groups;
    return groups;
}

}  // namespace

FRAME_STEP(Phase::Culling, CullingGroup::UpdateAll)

CullingGroup::CullingGroup() {
    Groups().emplace_back(this);
}

void CullingGroup::setCamera(Camera* camera) {
    m_camera = camera;
}

void CullingGroup::EraseSwapBack(int index) {
    if (index < 0 || index >= std::ssize(m_spheres)) return;
    // Spheres may have been added since the last update: with 3 spheres and 2 flags, back() would
    // be another sphere's flag.
    m_visible.resize(m_spheres.size());
    m_spheres[index] = m_spheres.back();
    m_visible[index] = m_visible.back();
    m_spheres.pop_back();
    m_visible.pop_back();
}

void CullingGroup::UpdateAll() {
    std::erase_if(Groups(), [](const Ref<CullingGroup>& group) { return !group; });
    // By index: a listener may make or destroy groups.
    for (size_t i = 0; i < Groups().size(); ++i) {
        if (CullingGroup* group = Groups()[i]) group->Update();
    }
}

void CullingGroup::Update() {
    if (!m_camera || !m_camera->activeAndEnabled()) return;
    const Frustum frustum = m_camera->frustum();
    const Ref<CullingGroup> self = this;
    m_visible.resize(m_spheres.size());
    // A listener may destroy this group or shorten its list, so both are checked again before each
    // sphere.
    for (size_t i = 0; self && i < std::min(m_spheres.size(), m_visible.size()); ++i) {
        const bool visible = frustum.Intersects(m_spheres[i].center, m_spheres[i].radius);
        if (visible == m_visible[i]) continue;
        m_visible[i] = visible;
        m_onChanged.Invoke(static_cast<int>(i), visible);
    }
}

}  // namespace engine
