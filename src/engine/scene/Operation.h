#pragma once

#include "engine/base/Event.h"

namespace engine {

/// Work that ends on a later frame. Shared between whoever does it and whoever waits; a routine can `co_await` one.
class Operation : public Trackable {
public:
    /// Where a held operation stops.
    static constexpr float HELD_PROGRESS = 0.9f;

    bool done() const { return m_done; }
    /// 0..1.
    float progress() const { return m_progress; }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    /// A held scene load gets ready, reports `HELD_PROGRESS`, and shows nothing until it is let go.
    bool held() const { return m_held; }
    void setHeld(bool held) { m_held = held; }

    /// Calls back when it is done, or at once if it is.
    void WhenDone(Callback<> callback);

    // For whoever does the work.
    void setProgress(float progress) { m_progress = progress; }
    /// With an error, it has failed. A second call does nothing.
    void Finish(std::string error = {});

private:
    Event<> m_onDone;
    std::string m_error;
    float m_progress = 0.f;
    bool m_held = false;
    bool m_done = false;
};

}  // namespace engine
