/*
 * Gives the base body its timed hiding: Deactivate switches the object off, keeps the callback and
 * schedules Activate, which shows the object and then calls back.
 */
#include "game/ai/body/IMachine.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(IMachine)

void IMachine::Deactivate(float duration, Callback<> callback) {
    object().SetActive(false);
    m_deactivateCallback = std::move(callback);
    CallAfter("Activate", duration, {this, &IMachine::Activate});
}

void IMachine::Activate() {
    object().SetActive(true);
    m_deactivateCallback();
}

void IMachine::SetSignal(SignalType signal, bool activated, const EventParams&) {
    SetSignal(signal, activated);
}

}  // namespace game
