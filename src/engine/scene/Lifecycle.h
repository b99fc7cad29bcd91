#pragma once

#include "engine/scene/Component.h"

namespace engine {

enum class FrameHook { PhysicsStep, Frame, AfterFrame, AfterDrawing, Count };

/// Owns every scene object and runs the components' hooks at the right moments. Private to the scene engine.
class Lifecycle {
public:
    static SceneObject& Adopt(std::unique_ptr<SceneObject> object);

    /// Brings the effective active flags of `roots` and all below them up to date, and runs the hooks that follow.
    static void RefreshActive(std::span<SceneObject* const> roots);
    static void RefreshActive(SceneObject& root);
    /// Runs the create hook and the enable or disable hook, as far as the component's state calls for them.
    static void Create(Component& component);
    static void SyncEnabled(Component& component);

    static void RunStarts();
    /// Runs the pending start hooks, then the hook itself.
    static void Run(FrameHook hook);
    /// The component turned out not to override the hook.
    static void MarkIdle(Component& component, FrameHook hook);

    static void DestroyLater(Object& objectOrComponent, float delay);
    static void DestroyDue();
    static void DestroyNow(std::span<SceneObject* const> roots);
    static void DestroyNow(Component& component);
    /// Frees what was destroyed. Only when no game code is on the stack.
    static void ReleaseMemory();
    /// Destroys and frees whatever is left, templates included.
    static void Clear();

private:
    static void CollectChanges(SceneObject& object, std::vector<Component*>& waking, std::vector<Component*>& sleeping);
    static void List(Component& component);
    static void RunHook(Component& component, FrameHook hook);
    static void RunDestroyHook(Component& component);
};

}  // namespace engine
