/*
 * Turns the player's crossings of trigger volumes into calls on the fog manager. The base class
 * tracks whether the player is inside and scales the volume by the factor that its subclass
 * returns on entry. A FogArea registers itself with the manager, while a FogAreaTrigger only
 * broadcasts an id, which listening areas compare with their own. Both routes meet in the
 * inherited inside flag, which later decides whether Leave has anything to undo.
 */
#include "game/fx/ambience/FogArea.h"
#include "game/dragon/DragonPlayer.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/Messenger.h"

namespace game {

DESCRIBE(StickyPlayerTrigger)
DESCRIBE(FogArea, m_insideScale, m_attributes, m_isFireFog, m_enterTransitionDuration, m_exitTransitionDuration,
         m_activateOnLevelLoaded, m_canReceiveFogAreaEvents, m_fogAreaId)
DESCRIBE(FogAreaTrigger, m_fogAreaId, m_insideScaleMultiplier)

void StickyPlayerTrigger::OnTriggerEnter(Collider& other) {
    // The tag is tested first, so another collider cannot set the flag. A repeated entry stops
    // here and does not activate the area twice.
    if (other.object().tag() != "Player" || std::exchange(m_playerInside, true)) return;
    transform().setLocalScale(m_startScale * OnPlayerEntered());
}

void StickyPlayerTrigger::OnTriggerExit(Collider& other) {
    if (other.object().tag() == "Player") Leave();
}

void StickyPlayerTrigger::Leave() {
    if (!std::exchange(m_playerInside, false)) return;
    OnPlayerLeft();
    transform().setLocalScale(m_startScale);
}

void FogArea::OnStart() {
    if (m_activateOnLevelLoaded) Broadcaster::AddListener(BroadcastEventType::GAME_LEVEL_LOADED, this);
}

void FogArea::OnEnable() {
    if (m_canReceiveFogAreaEvents)
        Messenger::AddListener<MessengerEvents::FOG_AREA_CHANGE>({this, &FogArea::OnFogAreaChanged});
}

void FogArea::OnDisable() {
    Messenger::RemoveListener<MessengerEvents::FOG_AREA_CHANGE>({this, &FogArea::OnFogAreaChanged});
    // An area disabled with the player inside would otherwise stay in the manager's list, since
    // Leave is what takes it out.
    Leave();
}

// A scene without a fog manager (a menu that shows a level, a tool) keeps its areas quiet.
void FogArea::OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) {
    if (const Ptr<FogManager> manager = InstanceManager::fogManager()) manager->setFirstTime(true);
    OnFogAreaChanged(m_fogAreaId);
}

void FogArea::OnFogAreaChanged(int id) {
    // Switching by id sets the flag but leaves the scale alone. With id 7, a broadcast of 7
    // activates this area and one of 0 deactivates it.
    m_playerInside = id == m_fogAreaId;
    if (!m_playerInside) return OnPlayerLeft();
    if (const Ptr<FogManager> manager = InstanceManager::fogManager()) manager->ActivateArea(this);
}

float FogArea::OnPlayerEntered() {
    // The dragon's entry shows the fog of where it arrives at once.
    if (const Ptr<FogManager> manager = InstanceManager::fogManager()) {
        if (const Ptr<DragonPlayer> player = InstanceManager::player(); player && player->IsIntroMovement())
            manager->setFirstTime(true);
        manager->ActivateArea(this);
    }
    return m_insideScale;
}

void FogArea::OnPlayerLeft() {
    if (const Ptr<FogManager> manager = InstanceManager::fogManager()) manager->DeactivateArea(this);
}

float FogAreaTrigger::OnPlayerEntered() {
    Messenger::Broadcast<MessengerEvents::FOG_AREA_CHANGE>(m_fogAreaId);
    return m_insideScaleMultiplier;
}

void FogAreaTrigger::OnPlayerLeft() {
    Messenger::Broadcast<MessengerEvents::FOG_AREA_CHANGE>(0);
}

}  // namespace game
