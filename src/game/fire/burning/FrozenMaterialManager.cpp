/*
 * Hands out a frozen copy of a material, building it at the first request and keeping it under the
 * source's address until the source is gone or all are cleared.
 */
#include "game/fire/burning/FrozenMaterialManager.h"

#include "engine/render/Material.h"
#include "game/core/constants/Materials.h"

namespace game {

std::shared_ptr<Material> FrozenMaterialManager::GetFrozenMaterialFor(const std::shared_ptr<Material>& source) {
    if (!source) return nullptr;
    auto& variants = instance()->m_frozenReferences;
    // This must precede the lookup: a new material may get the address of a destroyed one and
    // would then be given the old one's variant.
    std::erase_if(variants, [](const auto& entry) { return entry.second.source.expired(); });
    Variant& variant = variants[source.get()];
    // A fresh entry has no material yet and goes on to be built.
    if (variant.material) return variant.material;

    namespace Property = GameConstants::Materials::Property;
    variant = {source, source->Copy()};
    Material& material = *variant.material;
    material.EnableKeyword(GameConstants::Materials::Keyword::FREEZE);
    material.SetColor(Property::FRESNEL_COLOR, Color32(114, 248, 255, 255));
    material.SetColor(Property::FRESNEL_COLOR_2, Color32(186, 144, 255, 255));
    material.SetFloat(Property::FRESNEL_POWER, 0.91f);
    material.SetColor(Property::GOLD_COLOR, Color32(179, 250, 254, 64));
    return variant.material;
}

void FrozenMaterialManager::CleanFrozenMaterials() {
    if (isInstanceCreated()) instance()->m_frozenReferences.clear();
}

}  // namespace game
