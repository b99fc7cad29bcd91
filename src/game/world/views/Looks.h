// The materials that stand in for a creature's own while it is golden, frozen or in love.
#pragma once

#include "engine/render/Renderer.h"
#include "game/core/singletons/Singleton.h"
#include "game/world/views/ViewEnums.h"

namespace game {

class Entity;

/// A material that a creature may wear in place of its own.
struct SkinData {
    RECORD(SkinData)

    std::shared_ptr<Material> skin;
    float chance = 0.f;  // percent
};

/// The material slots of a model, and what each held to begin with.
class MaterialSlots {
public:
    using Choice = std::function<std::shared_ptr<Material>(const std::shared_ptr<Material>& own)>;

    /// With `copy`, the own materials become copies that no other model has.
    void Take(std::span<Renderer* const> renderers, bool copy);
    /// Fills each slot that is in use with the choice for its own material.
    void Fill(const Choice& choice) const;
    /// NORMAL draws among the skins for each slot. NONE changes nothing.
    void Show(MaterialType look, std::span<const SkinData> skins = {}) const;

    const Renderer::Materials& ownMaterials() const { return m_all; }
    int rendererCount() const { return static_cast<int>(m_renderers.size()); }
    int CountVertices() const;

private:
    struct Slots {
        Ref<Renderer> renderer;
        Renderer::Materials own;
    };

    std::vector<Slots> m_renderers;
    Renderer::Materials m_all;
};

/// Makes each material's in-love variant once.
class InloveMaterialManager : public Singleton<InloveMaterialManager> {
public:
    static std::shared_ptr<Material> GetInloveMaterialFor(const std::shared_ptr<Material>& source);
    static void CleanInloveMaterials();

private:
    struct Variant {
        std::weak_ptr<Material> source;
        std::shared_ptr<Material> material;
    };

    std::map<const Material*, Variant> m_inloveReferences;
};

/// Gold tells the player what to burn: golden creatures and, in a fury, all others, if the dragon's breath is up to it.
/// `entity` may be none.
bool LooksGolden(const Entity* entity, bool isGolden);
/// Frozen holds over in love.
MaterialType ChooseLook(bool golden, bool frozen, bool inLove);

}  // namespace game
