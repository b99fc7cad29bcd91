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
    if (dynamic_cast<Text*>(&graphic)) return;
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
        return overrideRenderQueue >= 0 ? overrideRenderQueue : entry.newRenderQueue;
    };
    for (const Target& entry : m_targets) SetQueue(*entry.renderer, queueOf(entry));
    for (const UITarget& entry : m_uiTargets) SetQueue(*entry.target, queueOf(entry));
    for (const TransformTarget& entry : m_transformTargets)
        Apply(*entry.target, queueOf(entry), entry.renderers, entry.graphics);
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
