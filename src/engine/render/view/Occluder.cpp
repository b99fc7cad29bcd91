/*
 * Keeps a list of the enabled rectangles, and works out for each its corners in the world and the
 * bounds and layers of the rock around it.
 */
#include "engine/render/view/Occluder.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

std::vector<Occluder*> enabledOccluders;

}  // namespace

DESCRIBE(Occluder, m_size)

std::span<Occluder* const> Occluder::All() {
    // A view of the list itself, so enabling an occluder may invalidate it.
    return enabledOccluders;
}

std::array<Vec3, 4> Occluder::Corners() const {
    std::array<Vec3, 4> corners;
    for (size_t i = 0; i < corners.size(); ++i)
        corners[i] = transform().TransformPoint(Vec3((QUAD_CORNERS[i] - Vec2::one * 0.5f) * m_size, 0.f));
    return corners;
}

const std::optional<Occluder::Rock>& Occluder::rock() const {
    // The outer optional says whether the search has run, the inner whether it found a renderer,
    // so finding none is remembered too. Renderers added under the parent after the first call are
    // not counted.
    if (!m_rock) {
        std::optional<Rock> found;
        const Ptr<SceneObject> parent = object().parent();
        // Renderers that a static batch has taken over still tell where their meshes lie.
        for (const Renderer* renderer :
             parent ? parent->GetComponentsInChildren<Renderer>(true) : std::vector<Renderer*>{}) {
            if (!found)
                found = Rock{.bounds = renderer->bounds()};
            else
                found->bounds.Encapsulate(renderer->bounds());
            if (std::ranges::find(found->layers, renderer->object().layer()) == found->layers.end())
                found->layers.push_back(renderer->object().layer());
        }
        m_rock = found;
    }
    return *m_rock;
}

void Occluder::OnEnable() {
    enabledOccluders.push_back(this);
}

void Occluder::OnDisable() {
    std::erase(enabledOccluders, this);
}

}  // namespace engine
