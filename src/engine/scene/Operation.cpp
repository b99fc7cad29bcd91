/*
 * Ends an operation once and tells those waiting; a callback that comes after the end runs at
 * once.
 */
#include "engine/scene/Operation.h"

namespace engine {

void Operation::WhenDone(Callback<> callback) {
    if (m_done) {
        callback();
    } else {
        m_onDone.Add(std::move(callback));
    }
}

void Operation::Finish(std::string error) {
    if (m_done) return;
    m_done = true;
    m_progress = 1.f;
    m_error = std::move(error);
    // State is final before callbacks run, and the list is detached so none runs twice.
    std::exchange(m_onDone, {}).Invoke();
}

}  // namespace engine
