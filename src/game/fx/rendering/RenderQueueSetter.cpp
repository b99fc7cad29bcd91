/*
 * Writes render queue numbers into the materials of chosen renderers and interface graphics. On
 * start, if the flag allows, the member Apply walks three lists: single renderers, single
 * graphics, and transforms, which it passes to the static Apply to reach what lies below them.
 * Both routes end in the SetQueue overloads. The number is stored in the material, so whatever
 * holds the same material object gets it too.
 */
#include "game/fx/rendering/RenderQueueSetter.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/text/Text.h"

namespace game {
namespace {

void SetQueue(Renderer& renderer, int queue) {
    for (const std::shared_ptr<Material>& material : renderer.materials()) {
        if (material) material->setRenderQueue(queue);
    }
}

void SetQueue(Graphic& graphic, int queue) {
    // This holds for a text listed directly in the interface targets as well.
    if (dynamic_cast<Text*>(&graphic)) return;
    // The copy keeps the new queue off the loaded default material.
    if (!graphic.material()) graphic.setMaterial(Resources::Load<Material>("UI/Default")->Copy());
    graphic.material()->setRenderQueue(queue);
}

}  // namespace

DESCRIBE(RenderQueueSetter, m_applyOnStart, m_targets, m_uiTargets, m_transformTargets)
DESCRIBE(RenderQueueSetter::Target, renderer, newRenderQueue)
DESCRIBE(RenderQueueSetter::UITarget, target, newRenderQueue)
DESCRIBE(RenderQueueSetter::TransformTarget, target, newRenderQueue, graphics, renderers)

void RenderQueueSetter::OnStart() {
    if (m_applyOnStart) Apply();
}

void RenderQueueSetter::Apply(int overrideRenderQueue) const {
    const auto queueOf = [=](const auto& entry) {
        // Zero counts as an override: Apply(0) gives 0 to all entries, while Apply(-1) leaves an
        // entry its own, such as 3000.
        return overrideRenderQueue >= 0 ? overrideRenderQueue : entry.newRenderQueue;
    };
    for (const Target& entry : m_targets) {
        if (entry.renderer) SetQueue(*entry.renderer, queueOf(entry));
    }
    for (const UITarget& entry : m_uiTargets) {
        if (entry.target) SetQueue(*entry.target, queueOf(entry));
    }
    // Transforms come last, so a graphic that is also listed above ends with the transform's
    // queue.
    for (const TransformTarget& entry : m_transformTargets) {
        if (entry.target) Apply(*entry.target, queueOf(entry), entry.renderers, entry.graphics);
    }
}

std::vector<std::string> RenderQueueSetter::FindProblems() const {
    std::vector<std::string> problems;
    const auto check = [&](std::string_view list, const auto& entries, const auto& targetOf) {
        for (size_t i = 0; i < entries.size(); ++i) {
            if (!targetOf(entries[i])) problems.push_back(fmt::format("entry {} of {} names no target", i, list));
        }
    };
    check("targets", m_targets, [](const Target& entry) { return bool(entry.renderer); });
    check("uiTargets", m_uiTargets, [](const UITarget& entry) { return bool(entry.target); });
    check("transformTargets", m_transformTargets, [](const TransformTarget& entry) { return bool(entry.target); });
    return problems;
}

void RenderQueueSetter::Apply(const Transform& root, int queue, bool applyToRenderers, bool applyToGraphics) {
    if (applyToRenderers) {
        for (Renderer* renderer : root.GetComponentsInChildren<Renderer>(true)) SetQueue(*renderer, queue);
    }
    if (applyToGraphics) {
        for (Graphic* graphic : root.GetComponentsInChildren<Graphic>(true)) SetQueue(*graphic, queue);
    }
}

}  // namespace game
