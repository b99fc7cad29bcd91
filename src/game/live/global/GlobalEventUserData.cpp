/*
 * Copies a player's event record from JSON field by field, overlaying what the struct already
 * holds, and writes it back with the optional fields its caller picks.
 */
#include "game/live/global/GlobalEventUserData.h"

namespace game {

void GlobalEventUserData::Load(const Json& data) {
    if (data.Has("eventId")) eventID = data["eventId"].AsInt();
    if (data.Has("score")) score = data["score"].AsInt();
    if (data.Has("rank")) position = data["rank"].AsInt();
    if (data.Has("endTimestamp")) endTimestamp = data["endTimestamp"].AsLong();
    if (data.Has("rewardCollected")) rewardCollected = data["rewardCollected"].AsBool();
    userID = data["uid"].AsString(userID);
    name = data["name"].AsString(name);
    pictureUrl = data["pic"].AsString(pictureUrl);
}

// Numbers go out as decimal text and the flag as "True" or "False", so a score of 250 becomes
// "250". The end timestamp, name and picture are read by Load but not written here.
Json GlobalEventUserData::Save(bool includeEventID, bool includePosition, bool includeRewardCollected) const {
    Json data = Json::Object();
    if (includeEventID) data.Set("eventId", std::to_string(eventID));
    data.Set("uid", userID).Set("score", std::to_string(score));
    if (includePosition) data.Set("rank", std::to_string(position));
    if (includeRewardCollected) data.Set("rewardCollected", rewardCollected ? "True" : "False");
    return data;
}

}  // namespace game
