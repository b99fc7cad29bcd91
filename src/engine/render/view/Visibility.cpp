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
    struct Eye {
        Frustum frustum;
        LayerMask mask;
    };
    static std::vector<Eye> eyes;
    eyes.clear();
    for (const Camera* camera : Camera::All()) eyes.push_back({camera->frustum(), camera->cullingMask()});

    // One pass over the renderers, whatever the number of cameras, measuring each at most once and only for a camera
    // that shows its layer.
    const auto seenByAny = [](const Renderer& renderer) {
        if (eyes.empty()) return false;
        const int layer = renderer.object().layer();
        std::optional<std::optional<Bounds>> bounds;
        for (const Eye& eye : eyes) {
            if (!eye.mask.Has(layer)) continue;
            if (!bounds) bounds = renderer.cullingBounds();
            if (*bounds && eye.frustum.Intersects(**bounds)) return true;
        }
        return false;
    };
    static std::vector<Ref<Renderer>> changed;
    changed.clear();
    const auto see = [](Renderer* renderer, bool seen) {
        if (std::exchange(renderer->m_visible, seen) != seen) changed.emplace_back(renderer);
    };
    if (eyes.size() == 1) {
        // The usual case, kept to the least that each renderer costs: its layer is kept aside until one changes.
        static uint32_t layerChangesSeen = 0;
        const uint32_t layerChanges = SceneObject::layerChanges();
        const bool layersChanged = std::exchange(layerChangesSeen, layerChanges) != layerChanges;
        const Eye& eye = eyes.front();
        // Each renderer lies on its own lines of memory, far from the last, so they are asked for some way ahead: the
        // line of its flags and the line of its class's table of calls.
        constexpr size_t PREFETCH_AHEAD = 8;
        const std::span<Renderer* const> all = Renderer::All();
        for (size_t i = 0; i < all.size(); ++i) {
            if (i + PREFETCH_AHEAD < all.size()) {
                const Renderer* ahead = all[i + PREFETCH_AHEAD];
                __builtin_prefetch(ahead);
                __builtin_prefetch(&ahead->m_layerKept);
            }
            Renderer* renderer = all[i];
            if (layersChanged || !renderer->m_layerKept) {
                renderer->m_keptLayer = renderer->object().layer();
                renderer->m_layerKept = true;
            }
            bool seen = renderer->m_embedded;
            if (!seen && eye.mask.Has(renderer->m_keptLayer)) {
                const std::optional<Bounds> bounds = renderer->cullingBounds();
                seen = bounds && eye.frustum.Intersects(*bounds);
            }
            see(renderer, seen);
        }
    } else {
        for (Renderer* renderer : Renderer::All()) see(renderer, renderer->embedded() || seenByAny(*renderer));
    }
    for (const Ref<Renderer>& renderer : changed) {
        if (renderer)
            renderer->object().Notify(renderer->visible() ? &Component::OnBecameVisible
                                                          : &Component::OnBecameInvisible);
    }
}

}  // namespace engine
