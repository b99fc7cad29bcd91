#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Shared.h"
#include "game/china/features/events/CNEventData.h"

namespace game {

enum class CNEventSignal { EVENT_REFRESH };

/// The events that the China server publishes: sets of tasks with rewards. Progress and claims are kept in the stored
/// preferences, and a copy in the player's profile follows the player to another device. What is reported before the
/// events have arrived is lost.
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

    /// The profile's copy: the progress and claims of the events at hand (or, before any have arrived, those last
    /// loaded), and the day of the last login counted, as a JSON text.
    std::string eventProgressToJson() const;
    /// Takes a profile's copy. Over the preferences it decides for the events that it holds, at once for those at hand;
    /// a later login day than the stored one is taken too, so that a day already counted is not counted again.
    void ProcessEventProgressSavedData(std::string_view text);
    /// Forgets the profile's copy; the preferences stay.
    void ResetSavedProgress() {
        _carriedProgress = Json::Object();
        _carriedLastLogin = 0;
    }

    /// An owner has one callback for a signal.
    void RegisterEvent(const void* owner, CNEventSignal signal, Callback<> callback);

private:
    /// The event's part of the profile's copy, as it stands.
    static Json ProgressOf(const CNEventData& event);
    /// Whether the profile's copy holds the event, and is not of a day gone by for a daily one.
    bool IsCarried(const CNEventData& event) const;
    void TakeCarried(CNEventData& event) const;

    std::vector<Shared<CNEventData>> _eventDataList;
    std::map<CNEventSignal, std::map<const void*, Callback<>>> _eventListener;
    int64_t _lastTickTime = 0;
    /// By event id: {"<task>": progress, "<task>_claim": claimed, "<condition>_chest": claimed}.
    Json _carriedProgress = Json::Object();
    /// China server time of the last login counted where the copy was made; 0 for none.
    int64_t _carriedLastLogin = 0;
};

}  // namespace game
