#pragma once

#include "standin/backend/Route.h"

namespace standin {

// What the operator has put on, in the document "schedule", over the standing calendar of `Calendar.cpp` while that is
// on:
//
//   "tournament", "quest", "passive"  an event's definition as the game reads it
//   "season"                          a league season's dates and ranges, and its "leagues" from the lowest up
//   "rivals"                          the other players of every leaderboard, each {name, score}
//   "customiser"                      the customiser's reply
//   "globalEvent"                     a community event's definition, with its "id"
//   "chinaEvents", "activity"         the China edition's events, and its limited activity
//
// An event or a season may carry "rivals" of its own, which its leaderboard uses in place of the schedule's.
Json Schedule(Call& call);

/// The calendar's events and season for now, or for an older one that the player joined and has not finished.
Json Calendar(Call& call);

/// The calendar's tournament or quest with that code, this week's or an earlier one, finished or not; none when the
/// calendar is off or has no such occurrence.
Json CalendarOccurrence(Call& call, int64_t code);

/// How the live-data routes refuse.
inline Json Refusal(int errorCode) {
    return Json::Object({{"errorCode", errorCode}});
}

/// Whether the time that `data` has under the key, in Unix milliseconds, has come.
bool HasPassed(const Json& data, std::string_view key);

/// The language of the names of a player who has told none.
inline constexpr std::string_view DEFAULT_LANGUAGE = "zh";

/// The name that the player's lines show: one of the calendar's "players" in the player's language, picked by the
/// account.
std::string PlayerName(Call& call);

/// The rivals of `event` and, once it has a "score", the player's `entry`, best first.
Json Leaderboard(Call& call, const Json& event, const Json& entry, bool lowerIsBetter = false);

/// Which of the `rewards` a rank from 0 earns, counting in order of their targets; -1 for none.
int RewardIndexFor(const Json& rewards, int rank);

}  // namespace standin
