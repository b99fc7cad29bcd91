#include "engine/render/view/Visibility.h"

#include "engine/base/FrameStep.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

FRAME_STEP(Phase::Culling, Visibility::Update)

std::span<Renderer* const> Visibility::SeenBy(const Camera& camera) {
    static std::vector<Renderer*> seen;
    seen.clear();
    const Frustum frustum = camera.frustum();
    for (Renderer* renderer : Renderer::All()) {
        if (renderer->embedded() || !camera.cullingMask().Has(renderer->object().layer())) continue;
        const std::optional<Bounds> bounds = renderer->cullingBounds();
        if (bounds && frustum.Intersects(*bounds)) seen.push_back(renderer);
    }
    return seen;
}

void Visibility::Update() {
    for (const Camera* camera : Camera::All()) {
        for (Renderer* renderer : SeenBy(*camera)) renderer->m_seenThisFrame = true;
    }

    static std::vector<Ref<Renderer>> changed;
    changed.clear();
    for (Renderer* renderer : Renderer::All()) {
        const bool seen = std::exchange(renderer->m_seenThisFrame, false) || renderer->embedded();
        if (std::exchange(renderer->m_visible, seen) != seen) changed.emplace_back(renderer);
    }
    for (const Ref<Renderer>& renderer : changed) {
        if (renderer)
            renderer->object().Notify(renderer->visible() ? &Component::OnBecameVisible
                                                          : &Component::OnBecameInvisible);
    }
}

}  // namespace engine
