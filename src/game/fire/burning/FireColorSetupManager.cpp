/*
 * Loads the look of each fire colour on demand and lends out material copies. LoadColor fills the
 * configs and the two burn materials of a colour, and until it has run for that colour the getters
 * have nothing to give. Ash and config materials are borrowed with a Get call and handed back with
 * the matching Return call, which puts them on a free list for the next borrower. The burnt
 * material is not lent but shared.
 */
#include "game/fire/burning/FireColorSetupManager.h"
#include "game/fire/burning/MachineInflammableManager.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/resources/Resources.h"

namespace game {

namespace {

constexpr std::string_view CONFIG_FOLDER = "Game/Fire/ColorConfigs/Fire";
constexpr std::string_view ASH_MATERIAL = "Game/Materials/RedBurnToAshes";
constexpr std::string_view ICE_ASH_MATERIAL = "Game/Materials/IceBurnToAshes";
constexpr std::string_view BURNT_MATERIAL = "Game/Materials/InflammableDestructible/burnt_texture";
constexpr std::string_view ICE_BURNT_MATERIAL = "Game/Materials/InflammableDestructible/Ice_burnt_texture";

// Set once, when a config material is copied; a copy reused from the free list keeps the value it
// got then.
const PropertyId SEED("_Seed");

// Hands out a copy so that changes to it don't reach the loaded asset; null if the load fails.
std::shared_ptr<Material> CopyOf(std::string_view path) {
    const std::shared_ptr<Material> loaded = Resources::Load<Material>(path);
    return loaded ? loaded->Copy() : nullptr;
}

}  // namespace

DESCRIBE(FireColorSetupManager)

std::string_view FireColorSetupManager::ColorName(FireColorType color) {
    // The order must match Index(color), as the name becomes part of the asset path.
    static constexpr std::array<std::string_view, COLOR_COUNT> NAMES{"Red", "Blue", "Ice", "Lava", "Purple"};
    return NAMES[Index(color)];
}

void FireColorSetupManager::OnCreate() {
    s_instance = this;
    LoadColor(FireColorType::RED);
}

void FireColorSetupManager::OnDestroy() {
    // Clears the instance only if it is this one, so a manager that has since taken over stays
    // registered.
    if (s_instance.get() == this) s_instance = nullptr;
}

void FireColorSetupManager::LoadColor(FireColorType color) {
    const size_t i = Index(color);
    if (i >= COLOR_COUNT || m_loaded[i]) return;
    MachineInflammableManager::instance()->RegisterColor(color);
    // In the order of FireColorConfig::Variant, because GetColorConfig uses the variant's value as
    // the index. The name Blue with Toon loads Game/Fire/ColorConfigs/FireBlueToon.
    static constexpr std::array<std::string_view, 4> SUFFIXES{"", "Toon", "Explosion", "Underwater"};
    for (size_t v = 0; v < SUFFIXES.size(); ++v) {
        m_loadedColors[i][v] =
            Resources::Load<FireColorConfig>(fmt::format("{}{}{}", CONFIG_FOLDER, ColorName(color), SUFFIXES[v]));
    }
    const bool ice = color == FireColorType::ICE;
    m_originalBurnMaterial[i] = CopyOf(ice ? ICE_ASH_MATERIAL : ASH_MATERIAL);
    m_burnedViewMaterial[i] = CopyOf(ice ? ICE_BURNT_MATERIAL : BURNT_MATERIAL);
    // Set even when an asset failed to load, so a later call for this colour does not try again.
    m_loaded[i] = true;
}

std::shared_ptr<Material> FireColorSetupManager::GetDecorationBurnMaterial(FireColorType color) {
    const size_t i = Index(color);
    std::vector<std::shared_ptr<Material>>& free = m_freeDecorationBurnMaterial[i];
    // The list grows by one copy only when it is empty, so it ends up no larger than the most
    // materials out at once. An unloaded colour has no original to copy and gives null.
    if (free.empty()) {
        if (!m_originalBurnMaterial[i]) return nullptr;
        free.push_back(m_originalBurnMaterial[i]->Copy());
    }
    std::shared_ptr<Material> material = std::move(free.front());
    free.erase(free.begin());
    return material;
}

void FireColorSetupManager::ReturnDecorationBurnMaterial(FireColorType color, std::shared_ptr<Material> material) {
    // The colour must be the one the material was taken for, or the next borrower of that list
    // gets the wrong look.
    if (material) m_freeDecorationBurnMaterial[Index(color)].push_back(std::move(material));
}

std::shared_ptr<FireColorConfig> FireColorSetupManager::GetColorConfig(FireColorType color,
                                                                       FireColorConfig::Variant variant) const {
    const size_t i = Index(color);
    if (i >= COLOR_COUNT || !m_loaded[i]) return nullptr;
    return m_loadedColors[i][static_cast<size_t>(variant)];
}

std::shared_ptr<Material> FireColorSetupManager::GetConfigMaterial(const std::shared_ptr<FireColorConfig>& config) {
    if (!config || !config->m_fireMaterial) return nullptr;
    // Filed under the config's address, not its contents: a material has to come back with the
    // same config object to be found again.
    std::vector<std::shared_ptr<Material>>& free = m_freeConfigMaterials[config.get()];
    if (!free.empty()) {
        std::shared_ptr<Material> material = std::move(free.front());
        free.erase(free.begin());
        return material;
    }
    std::shared_ptr<Material> copy = config->m_fireMaterial->Copy();
    copy->SetFloat(SEED, Random::Value());
    return copy;
}

void FireColorSetupManager::ReturnConfigMaterial(const std::shared_ptr<FireColorConfig>& config,
                                                 std::shared_ptr<Material> material) {
    if (config && material) m_freeConfigMaterials[config.get()].push_back(std::move(material));
}

std::shared_ptr<Material> FireColorSetupManager::GetDecorationBurnedMaterial(FireColorType color) const {
    // One material for all decorations of the colour, so a change made to it shows on each of
    // them.
    return m_burnedViewMaterial[Index(color)];
}

}  // namespace game
