/*
 * Turns an event name set in data into a messenger broadcast, either directly or by picking a
 * dispatcher on the same object by id.
 */
#include "game/core/events/GameEventDispatcher.h"

#include "engine/base/Strings.h"
#include "engine/reflect/Describe.h"
#include "game/core/events/Messenger.h"

namespace game {

DESCRIBE(GameEventDispatcher, m_id, m_eventTypeName, Dispatch, DispatchById)

void GameEventDispatcher::Dispatch() {
    // Upper-casing the name first is what makes its letter case irrelevant.
    const auto event = ParseEnum<MessengerEvents>(Strings::ToUpper(m_eventTypeName));
    if (!event) throw std::invalid_argument(fmt::format("\"{}\" is not a messenger event", m_eventTypeName));
    Messenger::Broadcast(*event);
}

// An id that no dispatcher has is ignored without an error.
void GameEventDispatcher::DispatchById(int id) {
    if (id == m_id) return Dispatch();
    for (GameEventDispatcher* other : GetComponents<GameEventDispatcher>()) {
        if (other->m_id == id) return other->Dispatch();
    }
}

}  // namespace game
