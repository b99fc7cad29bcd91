#include "game/core/events/Messenger.h"

namespace game {

Event<>& Messenger::ListenersWithoutArguments(MessengerEvents event) {
    // Never destroyed: listeners may still leave while the statics of the process go.
    static auto& eventTable = *new std::array<Event<>, static_cast<size_t>(MessengerEvents::COUNT)>;
    return eventTable.at(static_cast<size_t>(event));
}

}  // namespace game
