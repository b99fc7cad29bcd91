#pragma once

#include "engine/base/Json.h"

namespace game {

/// Gameplay actions that wait to travel together. The batch is due two seconds after its latest action, but only the
/// actions of its first seven seconds can put it off.
class ActionBatch {
public:
    void Add(std::string_view action, Json arguments, bool sendNow);
    /// Counts a frame, and says whether the batch is due.
    bool Advance(float seconds);
    bool empty() const { return m_actions.empty(); }

    /// Empties the batch into the array that the server reads. Ids run on from one batch to the next.
    Json Take();
    void Clear();
    void RestartIds() { m_nextId = 1; }

private:
    std::vector<std::pair<std::string, Json>> m_actions;
    int m_nextId = 1;
    int m_millisecondsUntilDue = 0;
    int m_millisecondsOpen = 0;
    bool m_sendNow = false;
};

}  // namespace game
