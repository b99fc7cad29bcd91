/*
 * Turns a brain's plan into running behaviours. The constructor makes the instances, Reset readies
 * them and enters a first state, and Update runs the present state's behaviours before it follows
 * a queued transition. While a state is present, an event only fills that queue; with none, it
 * goes straight to DoTransition, the one place where the present state changes.
 */
#include "game/ai/brains/StateMachine.h"

#include "engine/base/Random.h"
#include "game/ai/brains/StateComponent.h"

namespace game {

StateMachine::StateMachine(std::shared_ptr<const Brain> brain, AIPilot& pilot)
    : m_brain(std::move(brain)), m_pilot(pilot) {
    for (const Brain::State& state : m_brain->states()) {
        std::vector<StateComponent*>& behaviours = m_states.emplace_back();
        for (const Class* type : state.behaviours) {
            const bool shared = m_brain->IsShared(*type);
            const auto made = std::ranges::find(m_instances, type, [](auto& each) { return &each->objectClass(); });
            // A shared behaviour listed by three states is made once, at the first, and the other
            // two get the same pointer.
            if (shared && made != m_instances.end()) {
                behaviours.push_back(made->get());
                continue;
            }
            auto* instance = static_cast<StateComponent*>(type->Create().release());
            m_instances.emplace_back(instance);
            // The state's list was added above, so its index is the size less one: 2 for the third
            // state.
            if (!shared) instance->m_state = static_cast<int>(m_states.size()) - 1;
            behaviours.push_back(instance);
        }
    }
}

StateMachine::~StateMachine() = default;

void StateMachine::Reset() {
    Exit();
    if (!m_initialised) {
        for (const auto& instance : m_instances) instance->Initialise(*this, m_pilot);
    }
    // The signals that the behaviours set here are no reason to enter a state.
    m_initialised = false;
    for (const auto& instance : m_instances) instance->OnSpawn();
    m_initialised = true;

    const std::vector<int>& first = m_brain->firstStates();
    if (!first.empty()) DoTransition(first[Random::Index(first)], {});
}

void StateMachine::Remove() {
    if (!m_initialised) return;
    Exit();
    // Cleared before the calls below, so that events raised in OnRemove are ignored. A later Reset
    // would initialise the behaviours again.
    m_initialised = false;
    for (const auto& instance : m_instances) instance->OnRemove();
}

void StateMachine::Update() {
    const int state = m_current;
    for (StateComponent* behaviour : m_running) {
        behaviour->OnUpdate();
        // A change of state also repoints the list this loop walks, so the loop must not go on.
        if (m_current != state) return;  // it cost the creature its life
    }
    if (m_queuedTransition == NONE) return;
    // Taken out first, so that the transition starts with no displaced event and a new one can be
    // stored while it runs.
    auto displaced = std::exchange(m_displacedBodyEvent, std::nullopt);
    DoTransition(m_queuedTransition, m_transitionParam);
    // Asked again only if the behaviours just entered have queued nothing themselves. It is queued
    // in turn, and so followed by the next update at the earliest.
    if (displaced && m_current != NONE && m_queuedTransition == NONE) OnBodyEvent(displaced->first, displaced->second);
}

void StateMachine::OnBodyEvent(BrainEvent event, const EventParams& params) {
    if (!m_initialised) return;
    const int to = m_brain->Follow(event, m_current);
    // An event that leads nowhere, or to the present state, leaves an earlier queued transition in
    // place.
    if (to == NONE || to == m_current) return;
    if (m_current == NONE) return DoTransition(to, params);
    m_queuedTransition = to;
    m_transitionParam = params;
    m_queuedBodyEvent = event;
    m_displacedBodyEvent.reset();
}

void StateMachine::Transition(BrainEvent event, int fromState, const EventParams& params) {
    if (!m_initialised) return;
    const int to = m_brain->Follow(event, fromState);
    if (to == NONE || to == m_current) return;
    if (m_current == NONE) return DoTransition(to, params);
    // The body's parameters must be saved before they are overwritten below. If both events lead
    // to the same state, nothing is lost and nothing is saved.
    if (m_queuedBodyEvent && m_queuedTransition != to) {
        m_displacedBodyEvent.emplace(*m_queuedBodyEvent, m_transitionParam);
    }
    m_queuedTransition = to;
    m_transitionParam = params;
    m_queuedBodyEvent.reset();
}

// `params` is a copy because Update passes m_transitionParam, which an event raised in OnEnter
// overwrites while later behaviours have yet to be entered.
void StateMachine::DoTransition(int to, EventParams params) {
    m_queuedTransition = NONE;
    m_queuedBodyEvent.reset();
    if (to == NONE) m_displacedBodyEvent.reset();
    const std::span<StateComponent* const> leaving = BehavioursOf(m_current);
    const std::span<StateComponent* const> entering = BehavioursOf(to);
    for (StateComponent* behaviour : leaving) {
        // A shared behaviour that is in both states gets neither OnExit here nor OnEnter below,
        // and so runs on.
        if (!std::ranges::count(entering, behaviour)) behaviour->OnExit();
    }
    // Changed between the exits and the entries: events raised in OnExit are followed from the old
    // state, those in OnEnter from the new one.
    m_previous = std::exchange(m_current, to);
    // Up to five behaviours are copied into the near array; with six, the span points at the
    // state's own list instead.
    if (entering.size() <= m_nearRunning.size()) {
        std::ranges::copy(entering, m_nearRunning.begin());
        m_running = std::span(m_nearRunning).first(entering.size());
    } else {
        m_running = entering;
    }
    // Drops what OnExit may have queued, or an update with no present state would follow it into a
    // state.
    if (to == NONE) m_queuedTransition = NONE;
    for (StateComponent* behaviour : entering) {
        if (!std::ranges::count(leaving, behaviour)) behaviour->OnEnter(params);
    }
}

Ptr<StateComponent> StateMachine::FindBehaviour(std::string_view state, const Class& type) const {
    for (int index = 0; index < std::ssize(m_states); ++index) {
        if (NameOf(index) != state) continue;
        for (StateComponent* behaviour : m_states[index]) {
            if (behaviour->objectClass().IsA(type)) return behaviour;
        }
    }
    return nullptr;
}

std::string_view StateMachine::NameOf(int state) const {
    return state == NONE ? std::string_view() : m_brain->states()[state].name;
}

std::span<StateComponent* const> StateMachine::BehavioursOf(int state) const {
    return state == NONE ? std::span<StateComponent* const>() : m_states[state];
}

}  // namespace game
