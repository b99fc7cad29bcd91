#pragma once

#include "game/ai/brains/Brain.h"

namespace game {

class AIPilot;
class StateComponent;

/// One creature's run through a `Brain`, with its own instances of the behaviours.
///
/// What every frame's update reads lies in its first line of memory, the present state's behaviours among it.
class alignas(64) StateMachine {
public:
    StateMachine(std::shared_ptr<const Brain> brain, AIPilot& pilot);
    ~StateMachine();

    /// Begins a life. The first call also initialises the behaviours; events before it are ignored.
    void Reset();
    /// Leaves the present state, and enters none.
    void Exit() { DoTransition(NONE, {}); }
    /// The creature is being destroyed.
    void Remove();
    /// Runs the behaviours, and then takes the last transition that was asked for.
    void Update();

    /// An event of the body's, from the present state; with no present state it is taken at once. Should a
    /// behaviour's own event take its place before the update ends, it is asked for again from the state that the
    /// behaviour's event led to: the body raises an alarm only once, and a creature that lost it would stay blind to
    /// the enemy before it.
    void OnBodyEvent(BrainEvent event, const EventParams& params = {});
    /// With no present state it is taken at once.
    void Transition(BrainEvent event, const EventParams& params = {}) { Transition(event, m_current, params); }
    void Transition(BrainEvent event, int fromState, const EventParams& params);

    // The names of states; empty for none.
    std::string_view current() const { return NameOf(m_current); }
    std::string_view previous() const { return NameOf(m_previous); }
    /// The first behaviour of that class in the named state, or none.
    Ptr<StateComponent> FindBehaviour(std::string_view state, const Class& type) const;

private:
    static constexpr int NONE = -1;

    std::string_view NameOf(int state) const;
    std::span<StateComponent* const> BehavioursOf(int state) const;
    void DoTransition(int to, EventParams params);

    /// How many of a state's behaviours are copied beside the rest of what an update reads.
    static constexpr size_t NEAR_RUNNING = 5;

    // Read by every update.
    std::span<StateComponent* const> m_running;  // the present state's behaviours, as `BehavioursOf` gives them
    int m_current = NONE;
    int m_queuedTransition = NONE;
    std::array<StateComponent*, NEAR_RUNNING> m_nearRunning{};  // holds `m_running` when they fit

    std::shared_ptr<const Brain> m_brain;
    AIPilot& m_pilot;
    std::vector<std::unique_ptr<StateComponent>> m_instances;
    std::vector<std::vector<StateComponent*>> m_states;
    bool m_initialised = false;
    int m_previous = NONE;
    EventParams m_transitionParam;
    std::optional<BrainEvent> m_queuedBodyEvent;  // what asked for the queued transition, when the body did
    std::optional<std::pair<BrainEvent, EventParams>> m_displacedBodyEvent;
};

}  // namespace game
