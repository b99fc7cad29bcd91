#pragma once

#include "game/china/platform/Hooks.h"
#include "game/dragon/equip/Equipable.h"

namespace engine {
class Material;
class MeshRenderer;
class Renderer;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

/// Dresses a dragon model: the skin's materials on body and wings, the skin's accessories and the equipped pets on
/// their attach points, and the breath's fire templates. It serves the player in a run and the previews in the menus.
class DragonEquip : public Component {
    CLASS(DragonEquip, Component)

public:
    static constexpr std::string_view SHADOW_DISGUISE = "shadow";
    /// A copy of the built-in silhouette, made by the first to wake and shared by all.
    static std::shared_ptr<Material> sm_silhouetteMaterial;

    /// Caches the renderers, materials and attach points, and takes the dragon's sku.
    void Init();
    /// As the China edition dresses it: without the executioner's hat.
    void EquipDisguise(std::string_view disguiseSku);
    /// Leaves off each of the skin's accessories for which `leaveOff` is true.
    void EquipDisguiseWW(std::string_view disguiseSku, const BoolString& leaveOff);
    /// The locked silhouette.
    void EquipDisguiseShadow();
    /// Loads and puts on the body and wing materials of a skin name.
    void SetSkin(std::string_view name);
    /// Puts the empty skin on: in the cached materials, the dragon's own opaque ones become the empty body and its
    /// cut-out ones the empty wings.
    void CleanSkin();
    /// Makes the skinned mesh one mesh with the rigid parts, each part on the bone named by its anchor, all drawn
    /// with one texture in which the main textures lie side by side.
    static void CustomCombine(SkinnedMeshRenderer& skinnedMesh, std::span<MeshRenderer* const> parts,
                              std::span<const std::string> boneAnchors);
    void RemoveAccessories();
    void EquipPets(bool useTournamentPets);
    void EquipPet(std::string_view petSku, int slot);
    void UnequipAllPets();
    void TogglePets(bool show, bool animate);
    /// The fire type that the profile has equipped for this dragon.
    void EquipFire();
    /// Gives the breath the templates named by the fire type's "firePrefab" and "fireMegaPrefab".
    void EquipFire(std::string_view fireSku);
    void EquipDefaultFire();
    /// The fire type that waking in a run equips, as things stand: the default in a tournament, else the profile's,
    /// or the default where the profile has none or a fire on trial has no run left. Empty where waking equips none.
    std::string FireOnWaking() const;
    /// Loads the templates of that fire, for waking to find them loaded: the loading of a run does so ahead of it.
    void LoadFireAhead() const;
    void HideResultsEquipment();
    /// None for an empty point.
    Ptr<AttachPoint> GetAttachPoint(EquipablePoint point) const;
    /// Asks the start step to dress the dragon so.
    void InitAtStart(std::string_view disguiseSku, bool isTournament, bool arePetsVisible);

    const std::string& dragonSku() const { return m_dragonSku; }
    void setDragonSku(std::string sku) { m_dragonSku = std::move(sku); }
    const std::string& dragonDisguiseSku() const { return m_dragonDisguiseSku; }
    void setDragonDisguiseSku(std::string sku) { m_dragonDisguiseSku = std::move(sku); }
    bool showPets() const { return m_showPets; }
    void setShowPets(bool show) {
        m_showPets = show;
        TogglePets(show, false);
    }
    const std::shared_ptr<Material>& bodyMaterial() const { return m_bodyMaterial; }
    const std::shared_ptr<Material>& wingsMaterial() const { return m_wingsMaterial; }
    bool menuMode() const { return m_menuMode; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDisguiseChanged(const std::string& dragonSku);
    void OnPetChanged(const std::string& dragonSku, int slot, const std::string& petSku);
    void OnFireChanged(const std::string& dragonSku, const std::string& fireSku);
    void EquipAccessories(std::string_view disguiseSku, const BoolString& leaveOff);
    /// The profile's fire type for the dragon; empty for none or the default.
    static std::string EquippedFire(std::string_view dragonSku);
    static std::string ChosenFire(std::string_view dragonSku);
    /// The fire type kept for the dragon, or else the one that every dragon has.
    static std::string DefaultFire(std::string_view dragonSku);
    /// Those named by the fire type's "firePrefab" and "fireMegaPrefab"; none for a type not known.
    static std::vector<std::string> FireTemplates(std::string_view fireSku);

    bool m_menuMode = false;
    bool m_equipPets = true;
    bool m_equipOnAwake = true;
    std::string m_dragonSku;
    std::string m_dragonDisguiseSku;
    std::array<Ref<AttachPoint>, static_cast<size_t>(EquipablePoint::Count)> m_attachPoints;
    bool m_showPets = true;
    std::shared_ptr<Material> m_bodyMaterial;
    std::shared_ptr<Material> m_wingsMaterial;
    std::vector<Ref<Renderer>> m_renderers;
    std::vector<std::vector<std::shared_ptr<Material>>> m_originalMaterials;

    bool m_initAtStart = false;
    bool m_initAtStartUseTournament = false;
    bool m_arePetsVisible = true;
    std::string m_initAtStartDisguise;
};

}  // namespace game
