/*
 * Swaps the materials of the renderers it finds for replacements loaded by name. Each slot is
 * looked up in two memories that last as long as the component: m_materialDictionary for names
 * already loaded and m_blackList for names without a replacement. Only a name in neither, on a
 * material with one of the listed properties, leads to a load.
 */
#include "game/devtools/profiler/SceneMaterialDynamicLoader.h"

#include "engine/base/Log.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/devtools/optimization/OptimizationDataInfo.h"

namespace game {

DESCRIBE(SceneMaterialDynamicLoader)

void SceneMaterialDynamicLoader::OnCreate() {
    SwapMaterial();
}

void SceneMaterialDynamicLoader::SwapMaterial() {
    for (Renderer* renderer : SceneObjectExt::FindObjectsOfType<Renderer>(false)) processRenderer(*renderer);
}

void SceneMaterialDynamicLoader::processRenderer(Renderer& renderer) {
    Renderer::Materials materials = renderer.sharedMaterials();
    const auto& normalMaps = OptimizationDataInfo::instance()->PropertiesNameTofind;
    // The slots are changed in this local list; the renderer gets them only through
    // setSharedMaterials at the end.
    for (std::shared_ptr<Material>& slot : materials) {
        if (!slot || std::ranges::find(m_blackList, slot->name()) != m_blackList.end()) continue;
        const std::string name = slot->name();
        if (const auto known = m_materialDictionary.find(name); known != m_materialDictionary.end()) {
            slot = known->second;
            continue;
        }
        // A material with none of these properties enters neither memory, so it is examined again
        // whenever it turns up.
        for (const std::string_view property : normalMaps) {
            if (!slot->HasProperty(property)) continue;
            if (!m_materialDictionary.contains(name)) {
                const std::string path = fmt::format("{}{}", HD_FOLDER, name);
                if (std::shared_ptr<Material> replacement = Resources::Load<Material>(path)) {
                    m_materialDictionary.emplace(name, std::move(replacement));
                    Log::Info("material loaded {} materialID {}", path, slot->instanceId());
                } else {
                    Log::Info("material null {} materialID {}", path, slot->instanceId());
                    // After a failed load the loop goes on to the next property. A material that
                    // has two of them fails twice in a row, and this check keeps its name in the
                    // list once.
                    if (std::ranges::find(m_blackList, name) == m_blackList.end()) m_blackList.push_back(name);
                }
            }
            if (const auto loaded = m_materialDictionary.find(name); loaded != m_materialDictionary.end()) {
                slot = loaded->second;
                break;
            }
        }
    }
    if (!materials.empty()) renderer.setSharedMaterials(materials);
}

std::string SceneMaterialDynamicLoader::CheckMaterials() const {
    std::string report;
    const auto& normalMaps = OptimizationDataInfo::instance()->PropertiesNameTofind;
    for (const auto& [name, material] : m_materialDictionary) {
        const bool present = std::ranges::any_of(normalMaps, [&](std::string_view property) {
            // HasProperty guards the texture lookup, and one property with a texture set is enough
            // to report True.
            return material->HasProperty(property) && material->GetTexture(property);
        });
        report += fmt::format("Material {} normal present: {}\n", name, present ? "True" : "False");
    }
    return report;
}

}  // namespace game
