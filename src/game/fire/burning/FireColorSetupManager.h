#pragma once

#include "engine/scene/Component.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fire/burning/FireColorConfig.h"

namespace engine {
class Material;
}  // namespace engine

namespace game {

/// Loads the assets of each fire colour on demand and lends out copies of its materials, so that each burning object
/// can animate a copy of its own and give it back.
class FireColorSetupManager : public Component {
    CLASS(FireColorSetupManager, Component)

public:
    using FireColorVariants = FireColorConfig::Variant;
    using FireColorType = game::FireColorType;
    static constexpr int COLOR_COUNT = 5;

    /// None outside a run.
    static Ptr<FireColorSetupManager> instance() { return s_instance; }

    /// Once per colour.
    void LoadColor(FireColorType color);
    bool IsLoaded(FireColorType color) const { return m_loaded[Index(color)]; }
    /// One borrower at a time animates each copy.
    std::shared_ptr<Material> GetDecorationBurnMaterial(FireColorType color);
    void ReturnDecorationBurnMaterial(FireColorType color, std::shared_ptr<Material> material);
    /// Shared, not lent.
    std::shared_ptr<Material> GetDecorationBurnedMaterial(FireColorType color) const;

    static std::string_view ColorName(FireColorType color);
    /// None for a colour that is not loaded.
    std::shared_ptr<FireColorConfig> GetColorConfig(FireColorType color, FireColorConfig::Variant variant) const;
    /// A copy of the configuration's fire material, lent until it comes back.
    std::shared_ptr<Material> GetConfigMaterial(const std::shared_ptr<FireColorConfig>& config);
    void ReturnConfigMaterial(const std::shared_ptr<FireColorConfig>& config, std::shared_ptr<Material> material);

private:
    static size_t Index(FireColorType color) { return static_cast<size_t>(color); }
    void OnCreate() override;
    void OnDestroy() override;

    static inline Ptr<FireColorSetupManager> s_instance;
    std::array<bool, COLOR_COUNT> m_loaded{};
    std::array<std::shared_ptr<Material>, COLOR_COUNT> m_originalBurnMaterial;
    std::array<std::vector<std::shared_ptr<Material>>, COLOR_COUNT> m_freeDecorationBurnMaterial;
    std::array<std::shared_ptr<Material>, COLOR_COUNT> m_burnedViewMaterial;
    std::array<std::array<std::shared_ptr<FireColorConfig>, 4>, COLOR_COUNT> m_loadedColors;
    std::map<const FireColorConfig*, std::vector<std::shared_ptr<Material>>> m_freeConfigMaterials;
};

}  // namespace game
