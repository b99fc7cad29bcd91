/*
 * Builds a pool at once, with all its initial instances, from a template that the caller passes
 * in, and files it under the template's name. A later call with that name gets the existing
 * handle.
 */
#include "game/core/pools/UIPoolManager.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(UIPoolManager)

Shared<PoolHandler> UIPoolManager::CreatePool(SceneObject& source, SceneObject& container, int initialSize,
                                              bool canGrow, bool temporary) {
    PoolSet& pools = instance()->m_pools;
    const std::string& name = source.name();
    if (!pools.GetHandler(name)) {
        // Under the manager's own object the pool makes a container for itself, which a clear
        // destroys. A container of the caller's is used directly and stays.
        const bool ownContainer = &container == &instance()->object();
        pools.Assign(
            name, std::make_shared<Pool>(source, name, "", container, initialSize, canGrow, ownContainer, temporary));
    }
    return pools.GetHandler(name);
}

Shared<PoolHandler> UIPoolManager::CreatePool(SceneObject& source, int initialSize, bool canGrow, bool temporary) {
    return CreatePool(source, instance()->object(), initialSize, canGrow, temporary);
}

Shared<PoolHandler> UIPoolManager::GetHandler(std::string_view name) {
    return isInstanceCreated() ? instance()->m_pools.GetHandler(name) : nullptr;
}

void UIPoolManager::Clear(bool all) {
    if (isInstanceCreated()) instance()->m_pools.Clear(all);
}

}  // namespace game
