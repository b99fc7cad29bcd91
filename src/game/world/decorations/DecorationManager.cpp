/*
 * Ticks the registered decorations, then the hazards, but only between a level load or area entry
 * and the next area exit or end of the run. Objects add and remove themselves, even from inside
 * their own tick.
 */
#include "game/world/decorations/DecorationManager.h"

#include "engine/base/Time.h"
#include "game/core/collections/ListExt.h"
#include "game/world/decorations/Decoration.h"
#include "game/world/hazards/AmbientHazard.h"

namespace game {
namespace {

/// From last to first, so that each may unregister itself.
template <class T, class Tick>
void TickAll(const std::vector<Ref<T>>& list, Tick tick) {
    // The size is read again at each step, since one tick may remove several items. An index now
    // past the end is skipped.
    for (size_t i = list.size(); i-- > 0;) {
        T* item = i < list.size() ? list[i].get() : nullptr;
        if (item) Guard(item, [&] { tick(*item); });
    }
}

}  // namespace

void DecorationManager::OnCreateInstance() {
    using enum BroadcastEventType;
    for (const auto event : {GAME_LEVEL_LOADED, GAME_AREA_ENTER, GAME_AREA_EXIT, GAME_ENDED}) {
        Broadcaster::AddListener(event, this);
    }
}

void DecorationManager::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    using enum BroadcastEventType;
    // Each of the four events sets the switch, so an exit or an end turns it off. Leaving an area
    // keeps the lists; only the end empties them.
    m_updateEnabled = eventType == GAME_LEVEL_LOADED || eventType == GAME_AREA_ENTER;
    if (eventType != GAME_ENDED) return;
    m_decorations.clear();
    m_ambientHazards.clear();
}

void DecorationManager::UnregisterDecoration(Ref<Decoration> decoration) {
    ListExt::Remove(m_decorations, decoration);
}

void DecorationManager::UnregisterAmbientHazard(Ref<AmbientHazard> hazard) {
    ListExt::Remove(m_ambientHazards, hazard);
}

void DecorationManager::Update() {
    if (!m_updateEnabled) return;
    TickAll(m_decorations, [](Decoration& decoration) { decoration.CustomUpdate(); });
    const float delta = static_cast<float>(Time::Delta());
    TickAll(m_ambientHazards, [delta](AmbientHazard& hazard) { hazard.CustomUpdate(delta); });
}

}  // namespace game
