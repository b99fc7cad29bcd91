/*
 * Gives several creature kinds their resistance to a dragon's rams, and one its fire. At each
 * spawn the armoured kinds load a hit count for the current dragon's tier; ReduceDurability then
 * takes hits off it and smashes the body once none is left. The shield is set at spawn too, by
 * comparing tiers, while the phoenix follows its pilot's fire action every update.
 */
#include "game/ai/body/MachineArmor.h"

#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/DragonSense.h"
#include "game/ai/pilots/Pilot.h"
#include "game/app/InstanceManager.h"
#include "game/app/run/GameSceneControllerBase.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/PlayerEvents.h"
#include "game/fx/particles/ParticleManager.h"
#include "game/world/devices/DeviceSpawners.h"
#include "game/world/entities/IEntity.h"
#include "game/world/views/ViewControl.h"

namespace game {

DESCRIBE(ArmorDurability, m_armorDurabilityPerTier)
DESCRIBE(MachineArmored, m_armor)
DESCRIBE(MachineAirVehicle, m_armor, m_ground)
DESCRIBE(MachineShieldman, m_shield, m_shieldTier)
DESCRIBE(MachinePhoenix, m_fire, m_fireParticleName, m_fireAnchorName)

void ArmorDurability::Reset() {
    m_minTierToBreak = m_armorDurabilityPerTier.GetMinTier();
    const std::optional<DragonTier> tier = DragonSense::BreakingTier();
    // No dragon and a tier without an entry end alike, with a default Hit.
    const auto found = tier ? m_armorDurabilityPerTier.find(*tier) : m_armorDurabilityPerTier.end();
    m_current = found == m_armorDurabilityPerTier.end() ? game::Hit{} : found->second;
}

bool ArmorDurability::Hit(bool boost, const std::string& sku) {
    // This one test covers a dragon that has no hits to give and armour already used up; both are
    // answered with the tier message and no count.
    if (broken()) {
        Messenger::Broadcast<MessengerEvents::BIGGER_DRAGON_NEEDED>(m_minTierToBreak, sku);
        return false;
    }
    if (m_current.needBoost && !boost) {
        Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
        return false;
    }
    // From a count of 3, the counted hits leave 2, 1 and 0. The third still returns true, and
    // broken() then tells the caller to smash the body.
    --m_current.count;
    return true;
}

void MachineArmored::Spawn(ISpawner* spawner) {
    MachineGround::Spawn(spawner);
    m_armor.Reset();
}

bool MachineArmored::ReduceDurability(bool boost, EntityType source) {
    if (!m_armor.Hit(boost, entity() ? entity()->sku() : std::string())) return false;
    ReceiveHit();
    // The call names Machine because this class's own Smash refuses and returns false.
    if (m_armor.broken()) Machine::Smash(source);
    return true;
}

void MachineAirVehicle::OnCreate() {
    MachineAir::OnCreate();
    m_passengers = GetComponentInChildren<DevicePassengersSpawner>(true);
    if (m_passengers) m_passengers->Initialize();
}

void MachineAirVehicle::Spawn(ISpawner* spawner) {
    m_armor.Reset();
    if (m_passengers) {
        // Riders of its last life that are still out go back to their pools first; then all at once, as passengers
        // never spread over frames.
        if (!m_passengers->CanRespawn()) m_passengers->ForceRemoveEntities();
        m_passengers->Respawn();
        m_passengers->PassengersEnterDevice();
    }
    // Undoes the triggers that breaking left on the ground in an earlier life.
    SetGroundSolid(true);
    MachineAir::Spawn(spawner);
}

void MachineAirVehicle::SetGroundSolid(bool solid) {
    for (const Ref<Collider>& ground : m_ground) {
        if (ground) ground->setTrigger(!solid);
    }
}

bool MachineAirVehicle::ReduceDurability(bool boost, EntityType source) {
    // Tested before the armour, so a ram on a burning vehicle costs no hit and sends no message.
    if (GetSignal(SignalType::Burning)) return false;
    if (!m_armor.Hit(boost, entity() ? entity()->sku() : std::string())) return false;
    ReceiveHit();
    if (m_armor.broken()) {
        // Passengers get out while the ground is still solid and the body not yet smashed.
        if (m_passengers) m_passengers->PassengersLeaveDevice();
        SetGroundSolid(false);
        Machine::Smash(source);
    }
    return true;
}

bool MachineAirVehicle::Burn(Transform* burner, EntityType source, KillType killType, bool instant,
                             FireColorType color) {
    const bool burnt = MachineAir::Burn(burner, source, killType, instant, color);
    // Passengers burn only if the body accepted the fire.
    if (burnt && m_passengers) m_passengers->PassengersBurn(source);
    return burnt;
}

void MachineShieldman::Spawn(ISpawner* spawner) {
    const std::optional<DragonTier> tier = DragonSense::BreakingTier();
    // An equal tier still meets the shield: one of TIER_0 stays enabled against TIER_0 and is
    // disabled for any higher dragon.
    if (m_shield) m_shield->setEnabled(!tier || m_shieldTier >= *tier);
    m_hitTime = 0.f;
    MachineGround::Spawn(spawner);
}

void MachineShieldman::OnCollisionEnter(const Collision& collision) {
    MachineGround::OnCollisionEnter(collision);
    const Ptr<GameSceneControllerBase> run = InstanceManager::gameSceneControllerBase();
    const float now = run ? run->elapsedSeconds() : 0.f;
    // m_hitTime holds the end of the pause, not the last hit: an impact at 10 s sets 12, and
    // collisions up to and including 12 show nothing. Without a run there is no clock, so no
    // collision is held back.
    if (now <= m_hitTime && run) return;
    if (view()) view()->Impact();
    m_hitTime = now + IMPACT_SECONDS;
}

void MachinePhoenix::OnCreate() {
    MachineAir::OnCreate();
    const Ptr<SceneObject> anchor = object().FindDescendant(m_fireAnchorName);
    if (!m_fireParticleName.empty() && anchor) {
        m_fireView = ParticleManager::InitLeveledParticleObject(m_fireParticleName, &anchor->transform()).get();
    }
    // Comes after the particle view is made, so that it starts unlit too.
    SetFire(false);
}

void MachinePhoenix::Spawn(ISpawner* spawner) {
    MachineAir::Spawn(spawner);
    SetFire(false);
}

void MachinePhoenix::CustomUpdate() {
    MachineAir::CustomUpdate();
    const bool firing = pilot() && pilot()->IsActionPressed(PilotAction::Fire);
    // Acts only on a change; with no pilot the fire goes out.
    if (firing != m_phoenixActive) SetFire(firing);
}

void MachinePhoenix::SetFire(bool lit) {
    if (m_fire) m_fire->SetActive(lit);
    if (m_fireView) m_fireView->SetActive(lit);
    m_phoenixActive = lit;
}

}  // namespace game
