#pragma once

#include "engine/scene/Component.h"
#include "game/dragon/equip/Equipable.h"

namespace engine {
class Renderer;
}

namespace game {

/// Dresses a creature with accessories of the season, picked by weight from groups, when the creature is created.
class EntityEquip : public Component {
    CLASS(EntityEquip, Component)

public:
    struct WeightedItem {
        RECORD(WeightedItem)

        std::string equipableTemplateName;  // the accessory's template id
        bool defaultItemLOW = false;        // the item worn on low-detail devices
        float probability = 1.f;
        std::vector<Ref<SceneObject>> toDisableOnEquip;
        Vec3 position;
        Vec3 scale = Vec3::one;
        Vec3 rotation;  // Euler degrees
    };

    struct WeightedGroup {
        RECORD(WeightedGroup)

        std::string name;
        float probability = 1.f;
        std::vector<WeightedItem> items;
    };

    struct Seasons {
        RECORD(Seasons)

        std::string season;
        std::vector<WeightedGroup> groups;
    };

    /// Nothing when the creature lacks a free attach point of the accessory's kind.
    void EquipItem(const WeightedItem& item);
    /// Of all that it wears, hidden ones too.
    std::vector<Renderer*> EquipedRenderers() const;
    bool HasSomethingEquiped() const { return !m_equippedSkus.empty(); }
    bool HasEquipped(std::string_view sku) const;
    const std::vector<Seasons>& seasonalItems() const { return m_seasonalItems; }
    void setSeasonalItems(std::vector<Seasons> items) { m_seasonalItems = std::move(items); }

private:
    void OnCreate() override;
    void Dress(const Seasons& season);

    std::vector<Seasons> m_seasonalItems;
    std::array<Ref<AttachPoint>, static_cast<size_t>(EquipablePoint::Count)> m_attachPoints;
    std::vector<std::string> m_equippedSkus;
};

}  // namespace game
