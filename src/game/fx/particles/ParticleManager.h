#pragma once

#include "game/content/DefinitionNode.h"
#include "game/core/singletons/SingletonComponent.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

/// Owns the pools of all short-lived effects, by name. In a run their sizes come from the area's rules and they never
/// grow; an effect that the rules do not list gets one instance.
class ParticleManager : public SingletonComponent<ParticleManager> {
    CLASS(ParticleManager, SingletonComponent<ParticleManager>)

public:
    enum class PoolLimits { Unlimited, LoadedArea, LevelEditor };

    /// The variant that every effect has.
    static constexpr std::string_view MASTER = "Master";

    ParticleManager();
    ~ParticleManager() override;

    PoolLimits poolLimits() const { return m_poolLimits; }
    void setPoolLimits(PoolLimits limits) { m_poolLimits = limits; }

    /// Clears, and notes the sizes of the present area. Each pool is built when it is first asked for.
    static void PreBuild();
    /// Loads the template of the next pool that the present area gives instances, as building the pool would, so that
    /// what the pool is made of, its materials' shaders among it, is ready before the area asks for it. False once
    /// none is left.
    static bool LoadAhead();
    /// Fits the pools to the present area, and drops those that it does not list.
    static void Rebuild();
    /// Every handler handed out so far is invalid for good.
    static void Clear();
    /// Destroys the idle instances.
    static void ClearUnsued();

    /// None for an empty name; invalid when the template does not load.
    static Shared<ParticleHandler> CreatePool(std::string_view name);
    static Shared<ParticleHandler> CreatePool(const ParticleData& data) {
        return CreatePool(std::string_view(data.name));
    }
    /// None for a name that is not known. Builds nothing.
    static Shared<ParticleHandler> GetHandler(std::string_view name);

    /// Pools of blood that are built from now on hold this effect instead.
    static void EnableBloodOverride(std::string name);
    static void DisableBloodOverride() { instance()->m_overrideBlood = false; }
    static bool IsBloodOverrided() { return instance()->m_overrideBlood; }

    // One-off effects outside the pools, which come inactive, under the anchor, and belong to the caller. Any may be
    // none.
    /// The best variant that this device may have; empty when there is none.
    static std::string_view GetVariant(std::string_view id);
    static Ptr<ParticleEmitter> InitParticle(const SceneObject* source, Transform* anchor);
    static Ptr<ParticleEmitter> InitLeveledParticle(std::string_view id, Transform* anchor);
    /// Loads the template that `InitLeveledParticle` makes its effect of, and makes nothing: none where there is none.
    static Ptr<SceneObject> LoadLeveledParticle(std::string_view id);
    static Ptr<SceneObject> InitLeveledParticleObject(std::string_view id, Transform* anchor);

private:
    struct PoolContainer {
        std::shared_ptr<Pool> pool;
        Shared<ParticleHandler> handler = std::make_shared<ParticleHandler>();
        int size = 1;
        std::string_view variant = MASTER;
        bool isBlood = false;
        std::string fire;  // the fire type that it belongs to; empty for all

        void DropPool();
    };

    void OnFrame() override;
    /// None when the sizes do not come from rules.
    std::optional<std::vector<Definition>> PoolSizeList() const;
    PoolContainer& ResetContainer(const DefinitionNode& def);
    void BuildPool(const std::string& name, PoolContainer& container);

    std::map<std::string, PoolContainer, std::less<>> m_pools;
    std::vector<std::string> m_ahead;  // of the area's pools, those for `LoadAhead`, in the rules' order
    size_t m_nextAhead = 0;
    PoolLimits m_poolLimits = PoolLimits::Unlimited;
    bool m_useBlood = true;
    bool m_overrideBlood = false;
    std::string m_overrideBloodName;
    std::string m_currentFireSku;
};

}  // namespace game
