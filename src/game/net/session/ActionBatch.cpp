/*
 * Gathers actions with Add, counts their waiting time down in Advance, and turns them into one
 * JSON array in Take once they are due.
 */
#include "game/net/session/ActionBatch.h"

namespace game {
namespace {

constexpr int STACK_ACTIONS_MIN_TIME = 2000;
constexpr int STACK_ACTIONS_MAX_TIME = 7000;

}  // namespace

void ActionBatch::Add(std::string_view action, Json arguments, bool sendNow) {
    if (empty()) m_millisecondsOpen = STACK_ACTIONS_MAX_TIME;
    // An action added 6.9 seconds after the first moves the due time to 8.9 seconds; one added at
    // 7.1 joins the batch without moving it.
    if (m_millisecondsOpen > 0) m_millisecondsUntilDue = STACK_ACTIONS_MIN_TIME;
    m_actions.emplace_back(action, arguments.isObject() ? std::move(arguments) : Json::Object());
    m_sendNow |= sendNow;
}

bool ActionBatch::Advance(float seconds) {
    if (empty()) return false;
    const int step = static_cast<int>(seconds * 1000);
    m_millisecondsOpen -= step;
    m_millisecondsUntilDue -= step;
    // An urgent action still waits for the next Advance, which then reports the batch due whatever
    // the counters say.
    return m_sendNow || m_millisecondsUntilDue <= 0;
}

Json ActionBatch::Take() {
    Json list = Json::Array();
    for (const auto& [action, arguments] : m_actions)
        list.Add(Json::Object({{"aid", m_nextId++}, {"action", action}, {"args", arguments}}));
    Clear();
    return list;
}

void ActionBatch::Clear() {
    m_actions.clear();
    m_sendNow = false;
}

}  // namespace game
