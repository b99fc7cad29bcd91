/*
 * Turns the server's JSON into events with their tasks and chests, and holds the rules by which a
 * task's progress grows, counts as finished and starts afresh. CNEventData::CreateFromJSON builds
 * the whole tree through the two smaller parsers. Progress and claims are not read here: they
 * start at zero and false, and CNEventManager fills them in afterwards. Report and Reset change
 * memory alone, so storing the result is up to the caller.
 */
#include "game/china/features/events/CNEventData.h"

#include <fmt/core.h>

namespace game {

CNSubEvent CNSubEvent::CreateFromJSON(const Json& data) {
    CNSubEvent task;
    const int type = data["subEventType"].AsInt();
    task.subEventID = data["subEventID"].AsInt();
    // The server's number is the enumerator's position, so reordering CNSubEventType would change
    // what the tasks count. Type 3 also reads the text TID_CNEVENT_SUB_DESC_3.
    task.subEventType = static_cast<CNSubEventType>(type);
    task.subEventCount = data["subEventCount"].AsInt();
    // The task's own words, whatever the server wrote: the text of its kind, with its target, in the language in which
    // it is shown.
    task.subEventDesc = fmt::format("TID_CNEVENT_SUB_DESC_{}", type);
    for (const Json& reward : data["subEventReward"].items()) {
        task.subEventReward.push_back({static_cast<CNEventRewardType>(reward["subRewardType"].AsInt()),
                                       reward["subRewardAmount"].AsInt(), reward["subRewardSku"].AsString()});
    }
    return task;
}

void CNSubEvent::Report(int amount) {
    using enum CNSubEventType;
    switch (subEventType) {
        case EVENT_TYPE_SINGLE_SCORE:
        case EVENT_TYPE_SINGLE_COIN:
        case EVENT_TYPE_SINGLE_ALIVE_TIME:
            if (IsSubEventFinished()) break;
            [[fallthrough]];
        // One report has to reach the target by itself. With a target of 500, a report of 300
        // gives 0 and one of 600 gives 600; a later 100 changes nothing, because a finished
        // single-run task has left the switch above.
        case EVENT_TYPE_LOGIN: currentSubEventCount = amount >= subEventCount ? amount : 0; break;
        default:
            // Summed in 64 bits and capped: 2147483640 plus 100 stops at 2147483647 instead of
            // overflowing.
            currentSubEventCount = static_cast<int>(std::min<int64_t>(int64_t{currentSubEventCount} + amount, INT_MAX));
    }
}

void CNSubEvent::Reset() {
    currentSubEventCount = 0;
    hasClaimed = false;
}

CNExtraReward CNExtraReward::CreateFromJSON(const Json& data) {
    CNExtraReward chest;
    chest.extraRewardConditionAmount = data["extraRewardConditionAmount"].AsInt();
    for (const Json& item : data["rewardItemList"].items()) {
        chest.extraRewardList.push_back({static_cast<CNEventRewardType>(item["extraRewardType"].AsInt()),
                                         item["extraRewardAmount"].AsInt(), item["extraRewardSku"].AsString()});
    }
    return chest;
}

CNEventData CNEventData::CreateFromJSON(const Json& data) {
    CNEventData event;
    event.eventID = data["eventID"].AsString();
    event.eventTitle = data["eventTitle"].AsString();
    event.eventDesc = data["eventDesc"].AsString();
    event.eventDailyReset = data["eventDailyReset"].AsBool();
    event.eventStart = data["eventStart"].AsLong();
    event.eventEnd = data["eventEnd"].AsLong();
    event.min_version = data["min_version"].AsString();
    for (const Json& task : data["eventList"].items()) event.subList.push_back(CNSubEvent::CreateFromJSON(task));
    for (const Json& chest : data["extraReward"].items())
        event.extraList.push_back(CNExtraReward::CreateFromJSON(chest));
    return event;
}

// An event without tasks counts as finished, as all_of is true for an empty list.
bool CNEventData::IsEventFinished() const {
    return std::ranges::all_of(subList, &CNSubEvent::IsSubEventFinished);
}

void CNEventData::Reset() {
    for (CNExtraReward& chest : extraList) chest.hasClaimed = false;
    for (CNSubEvent& task : subList) task.Reset();
}

}  // namespace game
