/*
 * Lets one pet throw gifts and another fetch prey for the dragon, both out of spawners found in
 * the pet's own tree. The gift thrower works alone: a due time presses the button, and an event of
 * the clip brings out the gift and lets the button go. The dog's work is split between two states:
 * PetDecideDogAction raises onTimedAction when the time and the spawner allow it, and
 * PetTakePreyToPlayer brings out the prey, carries it ahead of the dragon and ends with
 * OnPreyReleased.
 */
#include "game/ai/behaviours/pets/PetFetch.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "game/content/ContentNeeds.h"
#include "game/dragon/eating/MachineEatBehaviour.h"
#include "game/world/entities/Entity.h"
#include "game/world/pets/PetSpawners.h"
#include "game/world/views/PreyAnimationEvents.h"

namespace game {

DESCRIBE(PetXmasElfGiftData, m_timeSecondAction)
DESCRIBE(PetXmasElfGift)
DESCRIBE(PetTakePreyToPlayerData, m_possiblePreyList, m_speedMultiplier, m_eatPauseAfterPreyRelease)
DESCRIBE(PetTakePreyToPlayer)
DESCRIBE(PetDecideDogActionData, m_timeSecondAction)
DESCRIBE(PetDecideDogAction)

namespace {

template <class T>
bool HasBelow(const Component& pilot) {
    return !pilot.object().GetComponentsInChildren<T>(true).empty();
}

/// The elf throws what its spawner below it holds, as its clip lets go.
void NeedsItsGiftsAndItsThrow(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!HasBelow<PetXmasElfSpawner>(pilot))
        say(fmt::format("{} finds no PetXmasElfSpawner in the pet's tree to bring out its gifts", behaviour.name()));
    // Without this event OnAttachProjectile is not called: no gift would come out, and the button
    // would stay down until OnExit.
    ContentNeeds::NeedsClipEvents(pilot, behaviour, {"AttachProjectile"}, say);
}

/// The dog fetches what its spawner below it brings out.
void NeedsItsFetch(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!HasBelow<PetDogSpawner>(pilot))
        say(fmt::format("{} finds no PetDogSpawner in the pet's tree to bring out its prey", behaviour.name()));
}

/// It carries the prey in its eater's mouth.
void NeedsAnEaterToCarry(const Component& pilot, const Class& behaviour, const ContentNeeds::Say& say) {
    if (!pilot.GetComponent<MachineEatBehaviour>())
        say(fmt::format("{} finds no MachineEatBehaviour on the pet's object to carry the prey", behaviour.name()));
}

}  // namespace

// Both dog states need the spawner: one asks it whether it may respawn, the other takes the prey
// from it.
CONTENT_NEEDS(PetXmasElfGift, NeedsItsGiftsAndItsThrow)
CONTENT_NEEDS(PetDecideDogAction, NeedsItsFetch)
CONTENT_NEEDS(PetTakePreyToPlayer, NeedsItsFetch)
CONTENT_NEEDS(PetTakePreyToPlayer, NeedsAnEaterToCarry)

// Gifts.

void PetXmasElfGift::OnInitialise() {
    m_due = Time::Now() + Draw(data().m_timeSecondAction);
    m_spawner = m_pilot->GetComponentInChildren<PetXmasElfSpawner>(true).get();
    m_events = m_pilot->GetComponentInChildren<PreyAnimationEvents>(true).get();
}

void PetXmasElfGift::OnEnter(const EventParams&) {
    if (m_events) m_events->onAttachProjectile.Add({this, &PetXmasElfGift::OnAttachProjectile});
}

void PetXmasElfGift::OnExit() {
    if (m_events) m_events->onAttachProjectile.Remove({this, &PetXmasElfGift::OnAttachProjectile});
    // A state left between the press and the clip's event would otherwise keep the button down, as
    // OnAttachProjectile no longer hears the clip.
    m_pilot->ReleaseAction(Action::Button_A);
}

void PetXmasElfGift::OnUpdate() {
    // While the spawner has nothing left, the due time stays in the past, so the throw comes in
    // the first update that finds a gift available.
    if (Time::Now() < m_due || !m_spawner || !m_spawner->HasAvailableEntities()) return;
    m_due = Time::Now() + Draw(data().m_timeSecondAction);
    // The throw's clip drops the gift as it lets go.
    m_pilot->PressAction(Action::Button_A);
}

void PetXmasElfGift::OnAttachProjectile() {
    if (m_spawner) {
        m_spawner->RamdomizeEntity();
        m_spawner->Respawn();
    }
    m_pilot->ReleaseAction(Action::Button_A);
}

// The dog.

void PetDecideDogAction::OnInitialise() {
    m_due = Time::Now() + Draw(data().m_timeSecondAction);
    m_spawner = m_pilot->GetComponentInChildren<PetDogSpawner>(true).get();
}

void PetDecideDogAction::OnUpdate() {
    // However late it is, it waits for the spawner.
    if (Time::Now() < m_due || !m_spawner || !m_spawner->CanRespawn()) return;
    // The next wait runs from the moment the event is raised, not from the dog's return. Raised at
    // 100 s with a draw of 5, it is due at 105, and a dog back at 108 may go again as soon as
    // CanRespawn agrees.
    m_due = Time::Now() + Draw(data().m_timeSecondAction);
    Transition(onTimedAction);
}

void PetTakePreyToPlayer::OnInitialise() {
    m_frontDistance = DragonSize() * 6.f;
    m_eater = m_pilot->GetComponent<MachineEatBehaviour>().get();
    m_spawner = m_pilot->GetComponentInChildren<PetDogSpawner>(true).get();
}

// A failed spawn, a lost prey and a proper drop all end here, so the brain gets the same event and
// a pause in seconds for each.
void PetTakePreyToPlayer::Released() {
    m_param.object = nullptr;
    m_param.seconds = Draw(data().m_eatPauseAfterPreyRelease);
    Transition(OnPreyReleased, m_param);
}

void PetTakePreyToPlayer::OnEnter(const EventParams&) {
    if (m_eater) m_eater->AdvanceHold(false);
    m_prey = nullptr;
    if (m_spawner) {
        m_spawner->RamdomizeEntity();
        m_spawner->Respawn();
        m_prey = dynamic_cast<Entity*>(m_spawner->operatorEntity().get());
    }
    // dynamic_cast turns a null entity into a null prey, so an empty spawner and a prey without a
    // machine both end the fetch before any hold begins.
    if (!m_prey || !m_prey->machine()) {
        m_prey = nullptr;
        if (m_spawner) m_spawner->ForceReset();
        return Released();
    }
    // The dog may carry the prey out of view, where it must not die; the drop in OnUpdate sets
    // this back.
    m_prey->setDieOutsideFrustum(false);
    m_pilot->SlowDown(false);
    if (m_eater) {
        m_eater->StartHold(m_prey->machine().get(), true);
        m_eater->InstantGrabMotion();
    }
}

void PetTakePreyToPlayer::OnUpdate() {
    m_pilot->GoTo(DragonPosition() + DragonHeading() * m_frontDistance);
    if (!m_prey || !m_prey->object().activeInHierarchy() || !m_prey->machine() || m_prey->machine()->IsDead() ||
        m_prey->machine()->IsDying()) {
        m_prey = nullptr;
        return Released();
    }
    if (m_eater) m_eater->InstantGrabMotion();
    const Vec3 to = position() - DragonPosition();
    // With a front distance of 6 the dog lets go once it is ahead of the dragon and nearer than 6:
    // at 5.9 (34.81 < 36) it drops, at exactly 6 it carries on.
    if (!InFrontOfDragon(position()) || to.lengthSquared() >= m_frontDistance * m_frontDistance) return;
    if (m_eater) m_eater->EndHold();
    m_prey->setDieOutsideFrustum(true);
    m_prey = nullptr;
    Released();
}

void PetTakePreyToPlayer::OnExit() {
    if (m_eater) {
        m_eater->AdvanceHold(true);
        m_eater->setEnabled(false);
    }
}

}  // namespace game
