#include "game/world/views/Looks.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/app/InstanceManager.h"
#include "game/core/constants/Materials.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/burning/FrozenMaterialManager.h"
#include "game/world/entities/Entity.h"
#include "game/world/views/ViewControl.h"

namespace game {

namespace {

namespace Keyword = GameConstants::Materials::Keyword;
namespace Property = GameConstants::Materials::Property;
using MaterialPtr = std::shared_ptr<Material>;

// Skins are tried in order, each with its own draw, so an earlier one reduces the odds of those
// after it. Two skins at 50 percent each give the first half the time, the second a quarter and
// the own material a quarter.
MaterialPtr DrawSkin(const MaterialPtr& own, std::span<const SkinData> skins) {
    for (const SkinData& skin : skins) {
        if (skin.chance >= 100.f || Random::Range(0.f, 100.f) < skin.chance) return skin.skin;
    }
    return own;
}

MaterialPtr FrozenVariant(const MaterialPtr& own) {
    return FrozenMaterialManager::GetFrozenMaterialFor(own);
}

}  // namespace

DESCRIBE(SkinData, skin, chance)

void MaterialSlots::Take(std::span<Renderer* const> renderers, bool copy) {
    // Taking again replaces what was recorded before.
    m_renderers.clear();
    m_all.clear();
    for (Renderer* renderer : renderers) {
        Renderer::Materials own = renderer->sharedMaterials();
        for (MaterialPtr& material : own) {
            // An empty slot stays in `own`, so that positions still match the renderer's, but is
            // left out of m_all.
            if (!material) continue;
            // Copies are made slot by slot, so a material used in two slots becomes two copies.
            // They go into this record only; the renderer wears them after the next Fill.
            if (copy) material = material->Copy();
            m_all.push_back(material);
        }
        m_renderers.push_back({renderer, std::move(own)});
    }
}

void MaterialSlots::Fill(const Choice& choice) const {
    for (const auto& [renderer, own] : m_renderers) {
        if (!renderer) continue;
        // The choices go into a copy of the list, so `own` stays intact and NORMAL can bring it
        // back.
        Renderer::Materials shown = own;
        for (MaterialPtr& material : shown) {
            if (material) material = choice(material);
        }
        renderer->setMaterials(shown);
    }
}

void MaterialSlots::Show(MaterialType look, std::span<const SkinData> skins) const {
    const auto fillWith = [this](std::string_view path) {
        // Loaded once per call, then put in every slot in use.
        Fill([material = Resources::Load<Material>(path)](const MaterialPtr&) { return material; });
    };
    switch (look) {
        // Draws afresh on each call, so showing NORMAL again may change the skins.
        case MaterialType::NORMAL: Fill([skins](const MaterialPtr& own) { return DrawSkin(own, skins); }); break;
        case MaterialType::GOLD: fillWith("Game/Materials/NPC_Golden"); break;
        case MaterialType::GOLD_FREEZE: fillWith("Game/Materials/NPC_GoldenFreeze"); break;
        case MaterialType::GOLD_INLOVE: fillWith("Game/Materials/NPC_GoldenInlove"); break;
        case MaterialType::FREEZE: Fill(FrozenVariant); break;
        case MaterialType::INLOVE: Fill(InloveMaterialManager::GetInloveMaterialFor); break;
        case MaterialType::NONE: break;
    }
}

int MaterialSlots::CountVertices() const {
    size_t count = 0;
    for (const Slots& slots : m_renderers) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(slots.renderer.get());
        if (renderer && renderer->mesh()) count += renderer->mesh()->vertexCount();
    }
    return static_cast<int>(count);
}

// Later calls for the same living source get the same variant, so creatures that share a material
// share its in-love form too.
MaterialPtr InloveMaterialManager::GetInloveMaterialFor(const MaterialPtr& source) {
    auto& variants = instance()->m_inloveReferences;
    // Entries are keyed by address, and a new material may get the address of one that is gone.
    // Expired entries go before the lookup, so that it can't be given the variant of the old one.
    std::erase_if(variants, [](const auto& entry) { return entry.second.source.expired(); });
    // Adds an empty entry for a source not seen before; its null material is the sign that the
    // variant must still be made.
    Variant& variant = variants[source.get()];
    if (variant.material) return variant.material;

    constexpr Color32 PINK(225, 34, 255);
    // The source is held weakly, so the cache doesn't keep it alive.
    variant = {source, source->Copy()};
    Material& material = *variant.material;
    material.EnableKeyword(Keyword::FREEZE);
    material.SetColor(Property::FRESNEL_COLOR, PINK);
    material.SetColor(Property::FRESNEL_COLOR_2, PINK);
    material.SetFloat(Property::FRESNEL_POWER, 1.44f);
    material.SetColor(Property::GOLD_COLOR, Color32(179, 250, 254, 64));
    return variant.material;
}

void InloveMaterialManager::CleanInloveMaterials() {
    // The check avoids creating the singleton just to empty it.
    if (isInstanceCreated()) instance()->m_inloveReferences.clear();
}

bool LooksGolden(const Entity* entity, bool isGolden) {
    if (!entity || !ViewControl::sm_allowGoldenMaterial) return false;
    const Ptr<DragonPlayer> player = InstanceManager::player();
    const Ptr<DragonBreathBehaviour> breath = player ? player->breathBehaviour() : nullptr;
    // Without a player there is no breath and so no fury, which leaves only creatures golden in
    // themselves, judged below at TIER_0.
    const bool fury = breath && breath->IsFuryOn();
    if (!isGolden && !fury) return false;
    // A super fury burns whatever can burn; otherwise the dragon must be big enough.
    if (fury && breath->type() == BreathType::Mega) return entity->IsBurnable();
    return entity->IsBurnable(player ? player->tier() : DragonTier::TIER_0);
}

MaterialType ChooseLook(bool golden, bool frozen, bool inLove) {
    // Frozen is tested first, so a golden creature both frozen and in love gets GOLD_FREEZE.
    if (frozen) return golden ? MaterialType::GOLD_FREEZE : MaterialType::FREEZE;
    if (inLove) return golden ? MaterialType::GOLD_INLOVE : MaterialType::INLOVE;
    return golden ? MaterialType::GOLD : MaterialType::NORMAL;
}

}  // namespace game
