#pragma once

#include "engine/base/Json.h"

namespace game {

/// One player in one global event: a record of the profile, or a row of a leaderboard.
struct GlobalEventUserData {
    /// Keeps what the data does not have.
    void Load(const Json& data);
    Json Save(bool includeEventID, bool includePosition, bool includeRewardCollected) const;

    int eventID = -1;
    std::string userID;
    int score = 0;
    /// From 0; -1 for none.
    int position = -1;
    /// Unix milliseconds.
    int64_t endTimestamp = 0;
    bool rewardCollected = false;
    std::string name;
    std::string pictureUrl;
    /// Fetching the event has failed since the application started.
    bool hasBeenChecked = false;
};

}  // namespace game
