#pragma once

#include "game/core/pools/PoolSet.h"
#include "game/core/singletons/SingletonComponent.h"

namespace game {

/// Pools of interface and feedback objects whose templates the caller already holds.
class UIPoolManager : public SingletonComponent<UIPoolManager> {
    CLASS(UIPoolManager, SingletonComponent<UIPoolManager>)

public:
    /// When a pool of the template's name exists, gives its handle and ignores the rest. Free instances hang under
    /// `container`, which a clear leaves standing.
    static Shared<PoolHandler> CreatePool(SceneObject& source, SceneObject& container, int initialSize, bool canGrow,
                                          bool temporary);
    static Shared<PoolHandler> CreatePool(SceneObject& source, int initialSize, bool canGrow, bool temporary);
    /// None when there is no such pool.
    static Shared<PoolHandler> GetHandler(std::string_view name);
    /// Every pool, or only the temporary ones.
    static void Clear(bool all);

private:
    void OnFrame() override { m_pools.Update(); }

    PoolSet m_pools;
};

}  // namespace game
