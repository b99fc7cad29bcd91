#pragma once

#include "game/live/events/GVLiveEventDefinition.h"

namespace game {

/// Where the player stands in an event. Its JSON is both the server's form and the cache's.
class GVLiveEventData {
public:
    enum class State {
        NONE,
        TEASING,
        NOT_JOINED,
        JOINED,
        REWARD_AVAILABLE,
        REWARD_COLLECTED,
        FINALIZED,
        REFUND,
        REQUIRES_UPDATE
    };

    virtual ~GVLiveEventData() = default;

    virtual GVLiveEventDefinition& definition() = 0;
    const GVLiveEventDefinition& definition() const { return const_cast<GVLiveEventData*>(this)->definition(); }
    /// Whether there is an event, and the definition is that event's.
    bool HasValidDefinition() const { return m_eventId >= 1 && m_eventId == definition().m_eventId; }
    /// To its start while it is teased, to its end while it runs, and otherwise zero.
    TimeSpan remainingTime() const;

    /// The definition stays, for when the same event comes again without one.
    virtual void Clean();
    virtual void UpdateStateFromTimers();
    virtual void ParseState(const Json& data);
    void ParseDefinition(const Json& data);
    virtual Json ToJson() const;

    int m_eventId = -1;
    State m_state = State::NONE;
};

}  // namespace game
