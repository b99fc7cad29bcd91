/*
 * Dresses a creature at its creation: it indexes the attach points below it by kind, finds the
 * entry of the active season and draws items from that entry's groups. Each drawn item goes
 * through EquipItem, which fits an instance of its template to a free attach point and records the
 * sku. The points must be indexed first, since EquipItem finds its place only through them.
 */
#include "game/world/entities/EntityEquip.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/live/seasons/SeasonManager.h"

namespace game {

DESCRIBE(EntityEquip::WeightedItem, equipableTemplateName, defaultItemLOW, probability, toDisableOnEquip, position,
         scale, rotation)
DESCRIBE(EntityEquip::WeightedGroup, name, probability, items)
DESCRIBE(EntityEquip::Seasons, season, groups)
DESCRIBE(EntityEquip, m_seasonalItems)

void EntityEquip::OnCreate() {
    for (AttachPoint* point : GetComponentsInChildren<AttachPoint>(true)) {
        const auto kind = static_cast<size_t>(point->point());
        // Kinds outside the array are passed over. Of two points of one kind, the later one found
        // is kept.
        if (kind < m_attachPoints.size()) m_attachPoints[kind] = point;
    }
    const std::string season = SeasonManager::activeSeason();
    const auto found = std::ranges::find(m_seasonalItems, season, &Seasons::season);
    if (found != m_seasonalItems.end()) Dress(*found);
}

void EntityEquip::Dress(const Seasons& season) {
    const std::vector<WeightedGroup>& groups = season.groups;
    if (static_cast<int>(FeatureSettingsManager::LevelsLOD()) <= 1) {
        // Low detail: one group at most, and its plainest item.
        for (const WeightedGroup& group : groups) {
            // Each group in turn has a chance of 1 in the number of groups. With two groups the
            // first is taken at 0.5, the second at 0.25, and in the remaining 0.25 nothing is
            // worn.
            if (Random::Value() > 1.f / static_cast<float>(groups.size())) continue;
            if (group.items.empty()) return;
            const auto plain = std::ranges::find_if(group.items, &WeightedItem::defaultItemLOW);
            EquipItem(plain != group.items.end() ? *plain : group.items.front());
            return;
        }
        return;
    }
    for (const WeightedGroup& group : groups) {
        if (Random::Value() > group.probability) continue;
        // The probabilities are summed until they reach the roll. With items of 0.5 and 0.3, a
        // roll of 0.7 passes the first (0.5) and takes the second (0.8), while 0.9 takes none.
        const float roll = Random::Value();
        float sum = 0.f;
        for (const WeightedItem& item : group.items) {
            sum += item.probability;
            if (sum >= roll) {
                EquipItem(item);
                break;
            }
        }
    }
}

void EntityEquip::EquipItem(const WeightedItem& item) {
    const Ptr<SceneObject> source = GVAddressablesManager::Instance()->LoadTemplate(item.equipableTemplateName);
    if (!source) return;
    const Ptr<SceneObject> instance = source->Instantiate();
    const Ptr<Equipable> equipable = instance ? instance->GetComponent<Equipable>() : nullptr;
    // An instance without an Equipable gets an index past the end, so it fails the range check
    // below and is destroyed.
    const auto kind = equipable ? static_cast<size_t>(equipable->attachPoint()) : m_attachPoints.size();
    const Ptr<AttachPoint> point = kind < m_attachPoints.size() ? m_attachPoints[kind].get() : nullptr;
    if (!point || point->item()) {
        // It must not be left standing in the world.
        if (instance) instance->Destroy();
        return;
    }
    point->EquipAccessory(equipable, item.position, item.scale, item.rotation);
    m_equippedSkus.push_back(equipable->sku());
    // Reached only once the accessory is in place, so that a refused one hides nothing.
    for (SceneObject* hidden : item.toDisableOnEquip) {
        if (hidden) hidden->SetActive(false);
    }
}

std::vector<Renderer*> EntityEquip::EquipedRenderers() const {
    std::vector<Renderer*> renderers;
    for (AttachPoint* point : m_attachPoints) {
        const Ptr<Equipable> item = point ? point->item() : nullptr;
        if (!item) continue;
        for (Renderer* renderer : item->GetComponentsInChildren<Renderer>(true)) renderers.push_back(renderer);
    }
    return renderers;
}

bool EntityEquip::HasEquipped(std::string_view sku) const {
    return std::ranges::find(m_equippedSkus, sku) != m_equippedSkus.end();
}

}  // namespace game
