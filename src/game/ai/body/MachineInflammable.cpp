/*
 * Takes a creature from Idle through Burning to Ashes, with a stop at Burned if its ash can
 * dissolve. Burn and Burned only choose the next state and wake the owner; the change itself
 * happens in the next Update. A difference between m_state and m_nextState therefore means that
 * work is waiting.
 */
#include "game/ai/body/MachineInflammable.h"

#include "engine/base/Time.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Renderer.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/ScoreEvents.h"
#include "game/fire/burning/MachineInflammableManager.h"
#include "game/world/entities/IEntity.h"

namespace game {

DESCRIBE(MachineInflammable, m_burningTime, m_canBeDissolved, m_ashExceptions, m_disableOnBurn)

void MachineInflammable::Init() {
    // The renderers are gathered once and kept over later calls, without those listed as ash
    // exceptions.
    if (m_renderers.empty()) {
        for (Renderer* renderer : m_machine->GetComponentsInChildren<Renderer>(true)) {
            if (std::ranges::find(m_ashExceptions, renderer, &Ref<Renderer>::get) == m_ashExceptions.end()) {
                m_renderers.emplace_back(renderer);
            }
        }
    }
    // Shows again what an earlier burn has hidden, so that a creature used once more starts whole.
    ShowAshExceptions(true);
    ShowFlimsyParts(true);
    m_state = m_nextState = State::Idle;
}

void MachineInflammable::Burn(EntityType source, KillType killType, bool instant, FireColorType color) {
    LeaveBubble();
    m_burnedColor = color;
    // With 0 the timer runs out in the same Update that enters Burning, and the following Update
    // moves on.
    m_actualBurningTime = instant ? 0.f : m_burningTime;
    m_machine->SetSignal(SignalType::Burning, true);
    m_machine->SetSignal(SignalType::Panic, true);
    ShowFlimsyParts(false);
    if (m_entity) {
        // Stored before BeginDying, so that whatever it sets off finds the cause of death in
        // place.
        m_entity->onDieStatus.source = source;
        m_entity->onDieStatus.reason = DyingReason::BURNED;
    }
    BeginDying();
    if (m_entity) {
        const Reward reward = m_entity->GetOnKillReward(DyingReason::BURNED);
        Messenger::Broadcast<MessengerEvents::ENTITY_KILLED>(&m_machine->transform(), m_entity.get(), reward, killType);
    }
    m_nextState = State::Burning;
    Wake();
}

void MachineInflammable::Burned() {
    m_nextState = State::Ashes;
    Wake();
}

bool MachineInflammable::Update() {
    if (m_nextState != m_state) ChangeState();
    // After ChangeState the two differ only if entering the state has already asked for another,
    // as when Burned is called from within Add.
    if (m_state != State::Burning) return m_nextState != m_state;
    m_timer -= Time::Delta();
    if (m_timer > 0.f) return true;
    m_timer = 0.f;
    m_nextState = m_canBeDissolved ? State::Burned : State::Ashes;
    return true;
}

void MachineInflammable::ChangeState() {
    m_state = m_nextState;
    switch (m_state) {
        case State::Burning: m_timer = m_actualBurningTime; break;
        case State::Burned:
            ShowAshExceptions(false);
            // From here the component rests: Update returns false until Burned is called and leads
            // on to Ashes.
            MachineInflammableManager::Add(this, m_burnedColor);
            break;
        case State::Ashes: m_machine->SetSignal(SignalType::Destroyed, true); break;
        case State::Idle: break;
    }
}

void MachineInflammable::ShowAshExceptions(bool shown) {
    for (const Ref<Renderer>& renderer : m_ashExceptions) {
        if (renderer) renderer->setEnabled(shown);
    }
}

void MachineInflammable::ShowFlimsyParts(bool shown) {
    for (const Ref<SceneObject>& part : m_disableOnBurn) {
        if (part) part->SetActive(shown);
    }
}

}  // namespace game
