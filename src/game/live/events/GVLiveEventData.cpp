/*
 * Holds the player's state in one event and moves it along from the server's status text and the
 * definition's times. ParseState takes the id and status, then the definition if there is one, and
 * UpdateStateFromTimers corrects the state against the clock. The timers count only when the
 * definition has the event's id.
 */
#include "game/live/events/GVLiveEventData.h"

namespace game {

namespace {

using enum GVLiveEventData::State;

/// A state is written with the first of its texts.
constexpr std::pair<std::string_view, GVLiveEventData::State> STATUSES[] = {
    {"not_joined", NOT_JOINED},
    {"joined", JOINED},
    {"pending_rewards", REWARD_AVAILABLE},
    {"collected_rewards", REWARD_COLLECTED},
    {"finalized", FINALIZED},
    {"pending_refund", REFUND},
    {"requires_update", REQUIRES_UPDATE},
    {"0", NOT_JOINED},
    {"1", JOINED},
    {"2", REWARD_AVAILABLE},
    {"5", REFUND},
    {"6", REQUIRES_UPDATE},
};

// NONE, TEASING and REFUND are all written as "none", which matches no row when read back and
// leaves NONE. While the start is still ahead, the timers then restore TEASING from the
// definition.
std::string_view StatusOf(GVLiveEventData::State state) {
    for (const auto& [text, known] : STATUSES) {
        // Only the server starts a refund, never the cache.
        if (known == state && state != REFUND) return text;
    }
    return "none";
}

}  // namespace

// The time is not clamped, so it is negative once the end has passed and the state has not yet
// moved on.
TimeSpan GVLiveEventData::remainingTime() const {
    if (m_state == TEASING) return definition().timeToStart();
    if (m_state == NOT_JOINED || m_state == JOINED || m_state == REQUIRES_UPDATE) return definition().timeToEnd();
    return TimeSpan::zero;
}

void GVLiveEventData::Clean() {
    m_eventId = -1;
    m_state = NONE;
}

// A refund outranks the times, and a start still ahead outranks the current state. The end test
// relies on the enum's order: states up to JOINED can end, while REWARD_AVAILABLE and later ones
// are left alone. A joined event that ends becomes REWARD_AVAILABLE, one never joined FINALIZED.
void GVLiveEventData::UpdateStateFromTimers() {
    if (!HasValidDefinition()) return;
    if (definition().m_refund) {
        m_state = REFUND;
    } else if (definition().timeToStart() > TimeSpan::zero) {
        m_state = TEASING;
    } else if (m_state <= JOINED && definition().timeToEnd() < TimeSpan::zero) {
        m_state = m_state == JOINED ? REWARD_AVAILABLE : FINALIZED;
    } else if (m_state == TEASING) {
        m_state = NOT_JOINED;
    }
}

void GVLiveEventData::ParseState(const Json& data) {
    Clean();
    m_eventId = data["code"].AsInt(-1);
    // Clean keeps the definition, so it has to be dropped here when it belongs to another event.
    // If the id is the same it stays in use, even when the reply brings none.
    if (definition().m_eventId != m_eventId) definition().Clean();
    for (const auto& [text, state] : STATUSES) {
        if (data["status"].AsString() == text) m_state = state;
    }
    if (data["definition"].isObject()) ParseDefinition(data["definition"]);
}

void GVLiveEventData::ParseDefinition(const Json& data) {
    definition().ParseInfo(data);
    UpdateStateFromTimers();
}

Json GVLiveEventData::ToJson() const {
    Json data = Json::Object({{"code", std::to_string(m_eventId)}, {"status", StatusOf(m_state)}});
    // Without this check, a definition left from another event would be saved under this id.
    if (definition().m_eventId != m_eventId) return data;
    if (const Json written = definition().ToJson(); !written.isNone()) data.Set("definition", written);
    return data;
}

}  // namespace game
