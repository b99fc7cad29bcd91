#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Graphic;
class Renderer;
}  // namespace engine

namespace game {

/// Forces the drawing order of chosen renderers and interface graphics.
class RenderQueueSetter : public Component {
    CLASS(RenderQueueSetter, Component)

public:
    static constexpr int DEFAULT_UI_QUEUE = 3000;

    struct Target {
        RECORD(Target)
        Ref<Renderer> renderer;
        int newRenderQueue = DEFAULT_UI_QUEUE;
    };

    struct UITarget {
        RECORD(UITarget)
        Ref<Graphic> target;
        int newRenderQueue = DEFAULT_UI_QUEUE;
    };

    /// Everything at or below a transform.
    struct TransformTarget {
        RECORD(TransformTarget)
        Ref<Transform> target;
        int newRenderQueue = DEFAULT_UI_QUEUE;
        bool graphics = true;
        bool renderers = true;
    };

    /// A queue of 0 or more holds over those of the targets. An entry with no target is passed over.
    void Apply(int overrideRenderQueue = -1) const;
    /// What is wrong with the content: an entry that names no target.
    std::vector<std::string> FindProblems() const;
    /// Texts are left alone.
    static void Apply(const Transform& root, int queue, bool applyToRenderers = true, bool applyToGraphics = true);

private:
    void OnStart() override;

    bool m_applyOnStart = true;
    std::vector<Target> m_targets;
    std::vector<UITarget> m_uiTargets;
    std::vector<TransformTarget> m_transformTargets;
};

}  // namespace game
