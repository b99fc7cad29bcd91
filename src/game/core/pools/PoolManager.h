#pragma once

#include <limits>
#include <unordered_set>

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
    static void Build() { instance()->BuildAll(std::numeric_limits<double>::infinity()); }
    /// The same during play: what cannot be made in a few milliseconds of this frame the next frames make, a few
    /// milliseconds each, and until then an instance still owed is made when it is asked for. What a new instance
    /// requests is built as soon as it is made.
    static void Rebuild();
    /// Every pool, or only the temporary ones.
    static void Clear(bool all);

private:
    static constexpr float PRINT_INTERVAL = 10.f;
    /// Real seconds a frame of play that the pools of a rebuild spend making their instances.
    static constexpr double MAKE_PER_FRAME = 0.003;

    void OnFrame() override;
    void BuildAll(double makeUntil);
    /// With so many instances as can be made before `makeUntil` of real time; it owes the others.
    void BuildPool(std::string_view name, bool canGrow, bool temporary,
                   double makeUntil = std::numeric_limits<double>::infinity());
    /// Around the making of owed instances: builds what they requested.
    void OnMakingOwed(bool starting);
    void PrintPools() const;

    PoolSet m_pools;
    OrderedMap<std::string, int> m_poolSizes;
    std::string m_levelArea;  // "level_0_area1"
    float m_printTimer = PRINT_INTERVAL;
    /// The names that the last build tried, each once.
    std::unordered_set<std::string> m_tried;
    bool m_building = false;
    /// How many pools had been requested as each making of owed instances began.
    std::vector<size_t> m_requestedBeforeMaking;
    /// Some pool owes instances, to be made from the frame after the rebuild on.
    bool m_owing = false;
    int64_t m_makeFromFrame = 0;
    PoolLimits m_poolLimits = PoolLimits::Limited;
};

}  // namespace game
