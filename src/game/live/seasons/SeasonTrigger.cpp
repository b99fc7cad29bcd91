/*
 * Fits a scene to the active season in two ways: one component activates or destroys objects
 * already present, the other instantiates templates. Both do it on creation, save for the
 * instanciator inside an egg, and both do nothing while disabled.
 */
#include "game/live/seasons/SeasonTrigger.h"

#include "engine/base/OrderedMap.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "game/live/seasons/SeasonManager.h"
#include "game/world/collectibles/Collectible.h"

namespace game {

DESCRIBE(SeasonTrigger::SeasonalObject, obj, action)
DESCRIBE(SeasonTrigger::SeasonData, sku, targets)
DESCRIBE(SeasonTrigger, m_seasonsData)
DESCRIBE(SeasonTriggerInstanciator::SeasonalTemplate, root, resource)
DESCRIBE(SeasonTriggerInstanciator::SeasonTemplates, sku, targets)
DESCRIBE(SeasonTriggerInstanciator, m_seasonsData, m_onInstantiateEvent)

void SeasonTrigger::Apply() {
    if (!enabled()) return;
    // The spans view m_seasonsData without copying it. If a sku is listed twice, the later entry
    // replaces the earlier.
    OrderedMap<std::string, std::span<const SeasonalObject>> seasons;
    for (const SeasonData& season : m_seasonsData) seasons[season.sku] = season.targets;

    std::set<SceneObject*> handled;
    std::vector<Ref<SceneObject>> unwanted;
    // The active season goes first and claims its objects. One listed to ACTIVATE under both
    // "none" and "chineseNewYear" therefore stays in either.
    for (const SeasonalObject& target : seasons.Get(SeasonManager::activeSeason())) {
        if (!target.obj) continue;
        handled.insert(target.obj);
        if (target.action == Action::ACTIVATE) {
            target.obj->SetActive(true);
        } else {
            unwanted.push_back(target.obj);
        }
    }
    for (const auto& [sku, targets] : seasons) {
        for (const SeasonalObject& target : targets) {
            // For an object that the active season does not name, the first entry that does
            // decides: ACTIVATE removes it, DESTROY leaves it alone.
            if (target.obj && handled.insert(target.obj).second && target.action == Action::ACTIVATE)
                unwanted.push_back(target.obj);
        }
    }
    for (const Ref<SceneObject>& object : unwanted) {
        // An object that the active season lists twice can be here twice, so each is tested again.
        if (object) object->Destroy();
    }
}

void SeasonTriggerInstanciator::OnCreate() {
    // Inside an egg nothing is made until Apply is called from elsewhere.
    if (GetComponentInParents<CollectibleEgg>()) return;
    Apply();
}

// Keeps no record of what it made, so each call makes another set.
void SeasonTriggerInstanciator::Apply() {
    if (!enabled()) return;
    for (const SeasonTemplates& season : m_seasonsData) {
        if (season.sku != SeasonManager::activeSeason()) continue;
        for (const SeasonalTemplate& target : season.targets) {
            SceneObject* parent = target.root;
            m_onInstantiateEvent.Invoke(
                Resources::LoadTemplate(target.resource)->Instantiate(parent ? parent : &object()));
        }
    }
}

}  // namespace game
