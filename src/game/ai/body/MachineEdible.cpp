/*
 * Turns being eaten into signals on the machine, a kill message and a final pose. The eater's side
 * drives the steps: a bite starts the dying, swallowing reports the kill with its reward, and the
 * end of swallowing raises Destroyed. Holding is a separate path, which only sets signals and can
 * be undone. No step is recorded here, so the caller has to keep the order.
 */
#include "game/ai/body/MachineEdible.h"

#include "engine/reflect/Describe.h"
#include "game/ai/pilots/Pilot.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/dragon/eating/HoldPreyPoint.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace game {

DESCRIBE(MachineEdible, rotateToMouth)

void MachineEdible::Attach(IMachine* machine, IEntity* entity, Pilot* pilot) {
    MachineComponent::Attach(machine, entity, pilot);
    // Without an entity or a definition the resistance keeps the value it had, which is 1 at
    // first.
    if (entity && entity->def()) m_biteResistance = entity->def()->GetAsFloat("biteResistance", 1.f);
    // Clearing first keeps a second Attach from listing the same points twice; without a pilot the
    // list stays empty.
    m_holdPreyPoints.clear();
    if (pilot)
        for (HoldPreyPoint* point : pilot->GetComponentsInChildren<HoldPreyPoint>(true))
            m_holdPreyPoints.emplace_back(point);
}

void MachineEdible::Bite() {
    LeaveBubble();
    m_machine->SetSignal(SignalType::Panic, true);
    m_machine->SetSignal(SignalType::Chewing, true);
    BeginDying();
    // The cast gives null for no entity and for an IEntity that is not an Entity, and then nothing
    // is unregistered.
    if (auto* entity = dynamic_cast<Entity*>(m_entity.get()); entity && EntityManager::isInstanceCreated()) {
        EntityManager::instance()->UnregisterEntity(entity);
    }
}

void MachineEdible::BeingSwallowed(bool rewardsPlayer, EntityType source, KillType killType) {
    // A kill that earns nothing sends no message and leaves onDieStatus as it was.
    if (!rewardsPlayer || !m_entity) return;
    Reward reward = m_entity->GetOnKillReward(DyingReason::EATEN);
    m_entity->onDieStatus.source = source;
    m_entity->onDieStatus.reason = DyingReason::EATEN;
    // Only the player can lose health by eating: for another eater a reward of -5 becomes 0, while
    // +5 stays.
    if (source != EntityType::PLAYER && reward.health < 0.f) reward.health = 0.f;
    Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&m_machine->transform(), m_entity.get(), reward, killType);
}

void MachineEdible::EndSwallowed() {
    m_machine->SetSignal(SignalType::Destroyed, true);
}

void MachineEdible::BiteAndHold() {
    m_machine->SetSignal(SignalType::Panic, true);
    m_machine->SetSignal(SignalType::Latched, true);
    LeaveBubble();
}

void MachineEdible::ReleaseHold() {
    m_machine->SetSignal(SignalType::Panic, false);
    m_machine->SetSignal(SignalType::Latched, false);
}

Quat MachineEdible::GetDyingFixRot() const {
    const Quat tailFirst = Quat::AngleAxis(90.f, Vec3::forward);
    const Quat headFirst = Quat::AngleAxis(180.f, Vec3::up) * tailFirst;
    const Transform& body = m_machine->transform();
    switch (rotateToMouth) {
        case RotateToMouthType::No: return Quat::identity;
        case RotateToMouthType::TailFirst: return tailFirst;
        case RotateToMouthType::HeadFirst: return headFirst;
        case RotateToMouthType::ClosestFirst: {
            const Ptr<Transform> parent = body.parent();
            if (!parent) return tailFirst;
            // The body's right axis is taken into the parent's frame. Pointing to -x there gives
            // headFirst; an x of 0 or more gives tailFirst.
            return (parent->rotation().inverse() * body.right()).x < 0.f ? headFirst : tailFirst;
        }
        case RotateToMouthType::Sideways: {
            // Picks the nearer of two opposite yaws. A local yaw of 120 is 30 degrees from 90 and
            // gives 90; a yaw of -60 is 150 degrees away and gives 270.
            const float y = Quat::Angle(body.localRotation(), Quat::AngleAxis(90.f, Vec3::up)) > 90.f ? 270.f : 90.f;
            return Quat::AngleAxis(y, Vec3::up) * tailFirst;
        }
    }
    return Quat::identity;
}

}  // namespace game
