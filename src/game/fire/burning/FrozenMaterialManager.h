#pragma once

#include "game/core/singletons/Singleton.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

/// Keeps the icy variant of every creature material, made once per scene.
class FrozenMaterialManager : public Singleton<FrozenMaterialManager> {
public:
    /// The same variant for the same source until the next scene switch.
    static std::shared_ptr<Material> GetFrozenMaterialFor(const std::shared_ptr<Material>& source);
    /// Forgets every variant.
    static void CleanFrozenMaterials();

private:
    struct Variant {
        std::weak_ptr<Material> source;  // an address is not reused while its source lives
        std::shared_ptr<Material> material;
    };

    std::map<const Material*, Variant> m_frozenReferences;
};

}  // namespace game
