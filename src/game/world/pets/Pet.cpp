/*
 * Reads a pet's mine and cage powers from its definition, and keeps the entity manager's list in
 * step with the pet's life: on the list at start, off it at the game's end or at destruction,
 * whichever comes first. The m_registered flag ties these steps together.
 */
#include "game/world/pets/Pet.h"

#include "engine/reflect/Describe.h"
#include "game/content/DefinitionsManager.h"
#include "game/world/entities/EntityManager.h"

namespace game {

DESCRIBE(Pet, m_sku)

void Pet::OnCreate() {
    onDieStatus = {};
    // Must come before the power is read, since it fills m_def from m_sku; with no definition both
    // powers stay off.
    InitFromDef();
    const std::string power = m_def ? m_def->GetAsString("powerup", "") : std::string();
    m_canExplodeMines = power == "explode_mine";
    m_canBreakCages = power == "cage_breaker";
    m_charging = false;
}

void Pet::InitFromDef() {
    m_def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, m_sku);
    m_maxHealth = 1.f;
}

void Pet::OnStart() {
    if (!EntityManager::isInstanceCreated() || m_registered) return;
    EntityManager::instance()->RegisterPet(this);
    m_registered = true;
}

void Pet::OnEnable() {
    Broadcaster::AddListener(BroadcastEventType::GAME_ENDED, this);
}

void Pet::OnDisable() {
    Broadcaster::RemoveListener(BroadcastEventType::GAME_ENDED, this);
}

void Pet::OnDestroy() {
    if (m_registered && EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterPet(this);
    m_registered = false;
}

void Pet::OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo&) {
    if (eventType == BroadcastEventType::GAME_ENDED) OnEnded();
}

void Pet::OnEnded() {
    if (m_registered && EntityManager::isInstanceCreated()) EntityManager::instance()->UnregisterPet(this);
    // Cleared so that OnDestroy does not unregister the pet a second time.
    m_registered = false;
    object().SetActive(false);
}

}  // namespace game
