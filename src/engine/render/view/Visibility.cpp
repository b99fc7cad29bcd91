#include "engine/render/view/Visibility.h"

#include "engine/base/FrameStep.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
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
    const std::span<Renderer* const> all = Renderer::All();
    const std::span<Renderer::Culled> culled = Renderer::s_culled;
    const auto see = [&](size_t index, bool seen) {
        if (std::exchange(culled[index].visible, seen) == seen) return;
        all[index]->m_visible = seen;
        changed.emplace_back(all[index]);
    };
    if (eyes.size() == 1) {
        // The usual case, kept to the least that each renderer costs: its layer is kept aside until one changes, and
        // its bounds until it moves, so that a renderer that stays where it is costs a look at its entry.
        static uint32_t layerChangesSeen = 0;
        const uint32_t layerChanges = SceneObject::layerChanges();
        const bool layersChanged = std::exchange(layerChangesSeen, layerChanges) != layerChanges;
        static uint32_t meshesSeen = 0;
        const bool meshesChanged = std::exchange(meshesSeen, Mesh::latestVersion()) != Mesh::latestVersion();
        const Eye& eye = eyes.front();
        // Each renderer lies on its own lines of memory, far from the last, so those that have to be asked are asked
        // for some way ahead: the line of its flags and the line of its class's table of calls.
        constexpr size_t PREFETCH_AHEAD = 8;
        for (size_t i = 0; i < all.size(); ++i) {
            if (i + PREFETCH_AHEAD < all.size()) {
                const Renderer::Culled& ahead = culled[i + PREFETCH_AHEAD];
                if (layersChanged || meshesChanged || !ahead.layerKept || !ahead.boundsKept) {
                    __builtin_prefetch(all[i + PREFETCH_AHEAD]);
                    __builtin_prefetch(&all[i + PREFETCH_AHEAD]->m_embedded);
                }
            }
            Renderer::Culled& entry = culled[i];
            if (layersChanged || !entry.layerKept) {
                entry.layer = all[i]->object().layer();
                entry.layerKept = true;
            }
            bool seen = entry.embedded;
            if (!seen && eye.mask.Has(entry.layer)) {
                if (!entry.boundsKept || meshesChanged) {
                    const Renderer& renderer = *all[i];
                    const std::optional<Bounds> bounds = renderer.cullingBounds();
                    entry.boundsKept = bounds && renderer.holdsCullingBounds();
                    if (bounds) entry.bounds = *bounds;
                    seen = bounds && eye.frustum.Intersects(*bounds);
                } else {
                    seen = eye.frustum.Intersects(entry.bounds);
                }
            }
            see(i, seen);
        }
    } else {
        for (size_t i = 0; i < all.size(); ++i) see(i, all[i]->embedded() || seenByAny(*all[i]));
    }
    for (const Ref<Renderer>& renderer : changed) {
        if (renderer)
            renderer->object().Notify(renderer->visible() ? &Component::OnBecameVisible
                                                          : &Component::OnBecameInvisible);
    }
}

}  // namespace engine
