#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Shared.h"
#include "game/china/features/events/CNEventData.h"

namespace game {

enum class CNEventSignal { EVENT_REFRESH };

/// The events that the China server publishes: sets of tasks with rewards. Progress and claims are kept in the stored
/// preferences. What is reported before the events have arrived is lost.
class CNEventManager {
public:
    static Ptr<CNEventManager> SharedInstance();

    /// Takes the server's array of events, counts the login, and announces EVENT_DATA_RECEIVE.
    void OnEventsReceived(const Json& reply);
    /// Of events with the same id, the first is kept.
    void InitEventData(const Json& reply);
    /// Drops the events that have ended, and starts the daily ones again at midnight.
    void OnTick();

    void UpdateCNEvent(CNSubEventType eventType, int amount);
    /// Counts the kill of a creature for the tasks that hunt its kind.
    void OnKill(std::string_view origin);

    const std::vector<Shared<CNEventData>>& eventDataList() const { return _eventDataList; }
    bool HasEventData() const { return !_eventDataList.empty(); }
    /// Chests do not count.
    bool HasCanClaimEvent() const;
    Shared<CNEventData> GetEventByID(std::string_view id) const;
    OrderedMap<std::string, std::string> GetAllEventsIDTitle() const;

    void ResetDailyEvent();
    /// True the first time it is asked on a day.
    static bool CheckLoginForDays();

    void LoadEventProgress();
    void SaveEventProgress() const;
    /// Of the events whose ids are 0 to 99.
    static void DeleteEventProgress();

    /// An owner has one callback for a signal.
    void RegisterEvent(const void* owner, CNEventSignal signal, Callback<> callback);

private:
    std::vector<Shared<CNEventData>> _eventDataList;
    std::map<CNEventSignal, std::map<const void*, Callback<>>> _eventListener;
    int64_t _lastTickTime = 0;
};

}  // namespace game
