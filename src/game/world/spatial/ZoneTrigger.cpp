/*
 * Turns the dragon's collider contacts into announcements of the zone it is in. Each trigger
 * counts the dragon's colliders, and the file's shared state counts triggers per zone id and keeps
 * the entered zones in order. Only the first trigger entered and the last one left of a zone
 * change that order. While the intro movement runs, contacts are counted but not announced.
 */
#include "game/world/spatial/ZoneTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/WorldEvents.h"
#include "game/dragon/DragonPlayer.h"
#include "game/profile/UsersManager.h"

namespace game {
namespace {

/// One trigger for each zone entered and not yet left, the present one last.
std::vector<Ref<ZoneTrigger>> s_activeZones;
/// By zone id: how many of its triggers the dragon is in.
std::map<std::string, int> s_enters;
int s_zonetriggers = 0;

bool IsPlayer(const Collider& collider) {
    return collider.object().tag() == "Player";
}

bool IsIntroMovement() {
    const Ptr<DragonPlayer> player = InstanceManager::player();
    return player && player->IsIntroMovement();
}

void Announce(bool entered, ZoneTrigger* trigger) {
    Messenger::Broadcast<MessengerEvents::MISSION_ZONE>(entered, trigger);
}

}  // namespace

DESCRIBE(ZoneTrigger, m_zoneId, m_zoneTid, m_isStartingArea)

void ZoneTrigger::OnCreate() {
    ++s_zonetriggers;
}

void ZoneTrigger::OnDestroy() {
    // An area can be unloaded with the dragon inside, and nobody may be told of a trigger that is gone.
    if (m_inside > 0 && s_enters[m_zoneId] > 0) --s_enters[m_zoneId];
    std::erase(s_activeZones, this);
    // The shared state outlives every trigger, so the last one to go empties it for the next
    // level.
    if (--s_zonetriggers > 0) return;
    s_enters.clear();
    s_activeZones.clear();
}

bool ZoneTrigger::Counts() const {
    return !m_isStartingArea || std::ranges::count(UsersManager::currentUser()->visitedZones, m_zoneId) > 0;
}

void ZoneTrigger::OnTriggerEnter(Collider& other) {
    if (!IsPlayer(other) || !Counts()) return;
    if (IsIntroMovement()) {
        // One waiting routine serves all colliders that enter during the intro; m_inside still
        // rises, which is how the routine knows later whether the dragon stayed.
        if (!m_checkIntroMovement) m_checkIntroMovement = StartRoutine(CheckIntroMovement());
    } else if (m_inside == 0) {
        CountEntry();
    }
    ++m_inside;
}

Routine ZoneTrigger::CheckIntroMovement() {
    co_await Until([] { return !IsIntroMovement(); });
    if (m_inside > 0 && Counts()) CountEntry();
}

void ZoneTrigger::OnTriggerExit(Collider& other) {
    if (!IsPlayer(other) || m_inside < 1) return;
    if (--m_inside == 0 && !IsIntroMovement()) CountExit();
}

void ZoneTrigger::CountEntry() {
    if (++s_enters[m_zoneId] != 1) return;
    if (!s_activeZones.empty()) Announce(false, s_activeZones.back());
    s_activeZones.emplace_back(this);
    Announce(true, this);
}

void ZoneTrigger::CountExit() {
    if (--s_enters[m_zoneId] != 0 || s_activeZones.empty()) return;
    // Compared by id, because the dragon may enter a zone by one trigger and leave it by another.
    const auto isThisZone = [this](const ZoneTrigger* trigger) { return trigger->m_zoneId == m_zoneId; };
    const bool wasPresent = isThisZone(s_activeZones.back());
    if (wasPresent) Announce(false, this);
    std::erase_if(s_activeZones, isThisZone);
    // After entering A and then B, leaving B announces B left and A entered; leaving A first is
    // silent, as B stays present.
    if (wasPresent && !s_activeZones.empty()) Announce(true, s_activeZones.back());
}

}  // namespace game
