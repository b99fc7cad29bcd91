/*
 * Runs an armoured flier that carries a cannon. Spawn looks up how many hits the armour takes for
 * the dragon's breaking tier, and ReduceDurability counts them down to the explosion. Each frame
 * CustomUpdate turns the cannon through TurnCannon, which works from the aim kept in m_cannonAim
 * and not from the eye's own rotation, so Spawn resets both.
 */
#include "game/ai/machines/MachineGoblinWarBoat.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/DragonSense.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/world/views/ViewControl.h"

namespace game {
namespace {

constexpr float LIFT = 0.01f;  // so that the cannon points a little above its aim

}  // namespace

DESCRIBE(MachineGoblinWarBoat, m_targetDummy, m_cannonEye, m_armorDurabilityPerTier, m_ground)

void MachineGoblinWarBoat::OnCreate() {
    m_minTierToBreak = m_armorDurabilityPerTier.GetMinTier();
    MachineAir::OnCreate();
}

void MachineGoblinWarBoat::Spawn(ISpawner* spawner) {
    // Cleared first, so that hits left from the last life do not carry over when there is no
    // breaking tier or no entry for it.
    m_armorDurability = {};
    if (const std::optional<DragonTier> tier = DragonSense::BreakingTier()) {
        const auto found = m_armorDurabilityPerTier.find(*tier);
        if (found != m_armorDurabilityPerTier.end()) m_armorDurability = found->second;
    }
    SetGroundSolid(true);
    MachineAir::Spawn(spawner);
    // Each life starts with the cannon pointing ahead, in the plane of play, whichever way the last one left it.
    m_cannonAim = AheadAim();
    if (m_cannonEye) m_cannonEye->setRotation(m_cannonAim);
}

void MachineGoblinWarBoat::SetGroundSolid(bool solid) {
    for (const Ref<Collider>& ground : m_ground) {
        if (ground) ground->setTrigger(!solid);
    }
}

void MachineGoblinWarBoat::CustomUpdate() {
    MachineAir::CustomUpdate();
    // While it fires, its attack aims the cannon.
    if (GetSignal(SignalType::Ranged) || !m_cannonEye) return;
    const Ptr<Transform> sensed = enemy();
    if (GetSignal(SignalType::Warning) && sensed) {
        Vec3 aim = sensed->position() - m_cannonEye->position();
        aim.z = 0.f;
        aim = aim.normalized();
        // Added after normalising, so the tilt does not depend on the enemy's distance: on a level
        // aim 0.01 is about 0.6 degrees.
        aim.y += LIFT;
        TurnCannon(Quat::LookRotation(aim, Vec3::forward), Time::SmoothDelta() * CANNON_TURN);
    } else {
        TurnCannon(AheadAim(), Time::SmoothDelta() * CANNON_TURN);
    }
    if (m_targetDummy) {
        m_targetDummy->setPosition(m_cannonEye->position() + m_cannonEye->forward() * DUMMY_DISTANCE);
    }
}

Quat MachineGoblinWarBoat::AheadAim() const {
    Vec3 aim = direction().x <= 0.f ? Vec3::left : Vec3::right;
    aim.y += LIFT;
    return Quat::LookRotation(aim, Vec3::forward);
}

void MachineGoblinWarBoat::TurnCannon(const Quat& wanted, float maxDegrees) {
    m_cannonAim = Quat::RotateTowards(m_cannonAim, wanted, maxDegrees);
    if (m_cannonEye) m_cannonEye->setRotation(m_cannonAim);
}

bool MachineGoblinWarBoat::ReduceDurability(bool boost, EntityType source) {
    if (m_armorDurability.count < 1 || GetSignal(SignalType::Burning)) return false;
    // Checked before the hit is counted, so a ram without boost costs the armour nothing and only
    // broadcasts the message.
    if (m_armorDurability.needBoost && !boost) {
        Messenger::Broadcast<MessengerEvents::BREAK_OBJECT_NEED_TURBO>();
        return false;
    }
    ReceiveHit();
    // With 3 hits left, two rams return here with 2 and then 1 left; the third brings the count to
    // 0 and goes on to the explosion.
    if (--m_armorDurability.count >= 1) return true;
    SetGroundSolid(false);
    if (m_viewControl) m_viewControl->PlayExplosion();
    Smash(source);
    return true;
}

}  // namespace game
