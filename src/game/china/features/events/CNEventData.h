#pragma once

#include "engine/base/Json.h"

namespace game {

enum class CNSubEventType {
    EVENT_TYPE_LOGIN,
    EVENT_TYPE_LOGIN_FOR_DAYS,
    EVENT_TYPE_RECHARGE,
    EVENT_TYPE_SINGLE_SCORE,
    EVENT_TYPE_TOTAL_SCORE,
    EVENT_TYPE_SINGLE_COIN,
    EVENT_TYPE_TOTAL_COIN,
    EVENT_TYPE_SINGLE_ALIVE_TIME,
    EVENT_TYPE_TOTAL_ALIVE_TIME,
    EVENT_TYPE_OPEN_STANDARD_EGG,
    EVENT_TYPE_OPEN_PREMIUM_EGG,
    EVENT_TYPE_RELIVE_BY_GEMS,
    EVENT_TYPE_MISSION_REFRESH,
    EVENT_TYPE_EXCHANGE_COIN_BY_GEMS,
    EVENT_TYPE_DEVOUR_DRAGON,
    EVENT_TYPE_DEVOUR_SPIDER,
    EVENT_TYPE_DEVOUR_FLYINGPIG,
    EVENT_TYPE_DEVOUR_MINES,
    EVENT_TYPE_DEVOUR_WITCH,
    EVENT_TYPE_DEVOUR_GOBLIN,
    EVENT_TYPE_DEVOUR_SHEEP,
    EVENT_TYPE_DEVOUR_HORSE,
    EVENT_TYPE_DEVOUR_COW,
    EVENT_TYPE_DEVOUR_BIRD,
    EVENT_TYPE_DEVOUR_FISH,
    EVENT_TYPE_DEVOUR_TROLL,
    EVENT_TYPE_DEVOUR_GHOST
};

enum class CNEventRewardType {
    REWARD_TYPE_COIN,
    REWARD_TYPE_GEM,
    REWARD_TYPE_STANDARD_EGG,
    REWARD_TYPE_GOLDEN_EGG,
    REWARD_TYPE_PET,
    /// Golden fragments.
    REWARD_TYPE_PET_PIECE
};

struct CNSubEventReward {
    CNEventRewardType subRewardType{};
    int subRewardAmount = 0;
    std::string subRewardSku;
};

/// One task of an event.
struct CNSubEvent {
    static CNSubEvent CreateFromJSON(const Json& data);

    bool IsSubEventFinished() const { return currentSubEventCount >= subEventCount; }
    /// Adds to the progress or replaces it, as the task's type has it.
    void Report(int amount);
    void Reset();

    int subEventID = 0;
    /// The text id of its description, which takes the target as its one parameter.
    std::string subEventDesc;
    CNSubEventType subEventType{};
    /// The target.
    int subEventCount = 0;
    std::vector<CNSubEventReward> subEventReward;

    int currentSubEventCount = 0;
    bool hasClaimed = false;
};

struct CNExtraRewardItem {
    CNEventRewardType extraRewardType{};
    int extraRewardAmount = 0;
    std::string extraRewardSku;
};

/// A chest that opens once so many of its event's tasks are finished.
struct CNExtraReward {
    static CNExtraReward CreateFromJSON(const Json& data);

    int extraRewardConditionAmount = 0;
    std::vector<CNExtraRewardItem> extraRewardList;

    bool hasClaimed = false;
};

struct CNEventData {
    static CNEventData CreateFromJSON(const Json& data);

    bool IsEventFinished() const;
    void Reset();

    std::string eventID;
    std::string eventTitle;
    std::string eventDesc;
    bool eventDailyReset = false;
    /// Unix seconds. The start is only shown.
    int64_t eventStart = 0;
    int64_t eventEnd = 0;
    /// When there is one, the event asks for an update instead of showing its tasks.
    std::string min_version;
    std::vector<CNSubEvent> subList;
    std::vector<CNExtraReward> extraList;
};

}  // namespace game
