#pragma once

#include "game/core/pools/PoolSet.h"
#include "game/core/singletons/SingletonComponent.h"

namespace game {

/// The pools of a run, by template name. Objects request theirs while a level is set up, and all are built together
/// with the sizes that the rules give for the area, so that nothing is copied during play.
class PoolManager : public SingletonComponent<PoolManager> {
    CLASS(PoolManager, SingletonComponent<PoolManager>)

public:
    /// Whether the pools that `Build` makes may grow.
    enum class PoolLimits { Limited, Unlimited };

    /// Builds pools with one instance, and every ten seconds writes how far they have grown as a rule file.
    static inline bool sm_printPools = false;

    static PoolLimits poolLimits() { return instance()->m_poolLimits; }
    static void setPoolLimits(PoolLimits limits) { instance()->m_poolLimits = limits; }

    /// The handle works from the next `Build` on. A size in the rules holds over `size`; else the largest request does.
    static Shared<PoolHandler> RequestPool(std::string_view name, int size);
    /// Requests the pool and builds it now, unless it exists.
    static Shared<PoolHandler> CreatePool(std::string_view name, int initialSize, bool canGrow, bool temporary);
    /// None when the name was never requested.
    static Shared<PoolHandler> GetHandler(std::string_view name);
    static bool ContainsPool(std::string_view name) { return GetHandler(name) != nullptr; }
    static void ResizePool(std::string_view name, int newSize);

    /// Drops every pool, takes the sizes of the area about to load, and broadcasts POOL_MANAGER_READY for new requests.
    static void PreBuild(std::string_view levelSku, std::string_view area);
    /// Whether the area's settings give a pool of that name its size: one of the creatures that it pools.
    static bool IsSized(std::string_view name) { return instance()->m_poolSizes.contains(name); }
    /// Builds every requested pool that has none yet.
    static void Build();
    static void Rebuild() { Build(); }
    /// Every pool, or only the temporary ones.
    static void Clear(bool all);

private:
    static constexpr float PRINT_INTERVAL = 10.f;

    void OnFrame() override;
    void BuildPool(std::string_view name, bool canGrow, bool temporary);
    void PrintPools() const;

    PoolSet m_pools;
    OrderedMap<std::string, int> m_poolSizes;
    std::string m_levelArea;  // "level_0_area1"
    float m_printTimer = PRINT_INTERVAL;
    PoolLimits m_poolLimits = PoolLimits::Limited;
};

}  // namespace game
