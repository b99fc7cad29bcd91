/*
 * Drives a pilot with a state machine, the brain, which is made only if a resource is given, so
 * each use checks for it. Spawn prepares a new or reused creature: it ends the old state, sets
 * place, area, heading and target, and resets the brain last, so that the brain starts from the
 * new values.
 */
#include "game/ai/pilots/AIPilot.h"

#include "engine/base/Random.h"
#include "engine/reflect/Describe.h"
#include "game/ai/body/IMachine.h"
#include "game/world/spatial/AreaBounds.h"
#include "game/world/spawners/ISpawner.h"

namespace game {

DESCRIBE(AIPilot, m_brainResource, m_data, m_railSeparation, m_useSpawnerRotation)

void AIPilot::OnCreate() {
    Pilot::OnCreate();
    if (m_brainResource) m_brain = std::make_unique<StateMachine>(m_brainResource, *this);
}

void AIPilot::OnDestroy() {
    if (m_brain) m_brain->Remove();
}

void AIPilot::Spawn(ISpawner* spawner) {
    // A creature that was culled is still in the state of its last life.
    BrainExit();
    ReleaseAction(Action::Jump);

    // Must come before SetArea, which takes the position as home; m_target then copies that home.
    transform().setPosition(transform().position() + Vec3::forward * zOffset());
    SetArea(spawner);
    if (m_useSpawnerRotation) {
        const Quat rotation = spawner ? spawner->rotation() : Quat::identity;
        SetDirection(rotation * Vec3::forward);
        m_machine->setUpVector(rotation * m_machine->upVector());
    } else {
        SetDirection(Random::Value() < 0.5f ? Vec3::right : Vec3::left);
    }
    Stop();
    m_target = m_homePosition;
    m_slowDown = false;
    if (m_brain) m_brain->Reset();
}

void AIPilot::SetArea(ISpawner* spawner) {
    m_homePosition = transform().position();
    const Shared<AreaBounds> area = spawner ? spawner->area() : nullptr;
    // Without an area from the spawner, it gets a small rectangle around its home.
    setArea(area ? area : std::make_shared<RectAreaBounds>(m_homePosition, Vec2(2.f, 2.f)));
    setGuideFunction(spawner ? spawner->guideFunction().get() : nullptr);
}

void AIPilot::CustomUpdate() {
    Pilot::CustomUpdate();
    // Stops thinking once dying, though OnTrigger still passes events to the brain.
    if (m_brain && !m_machine->IsDead() && !m_machine->IsDying()) m_brain->Update();
}

void AIPilot::BrainExit() {
    if (m_brain) m_brain->Exit();
}

void AIPilot::OnTrigger(BrainEvent trigger, const EventParams& params) {
    if (m_brain) m_brain->OnBodyEvent(trigger, params);
}

}  // namespace game
