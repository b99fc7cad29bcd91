#pragma once

#include "engine/base/Json.h"

namespace game {

// The server's reply that overrides the game's content. Dates are Unix milliseconds, and "time to" is in seconds.

/// What a customisation and an experiment have in common: changes that hold for a time.
struct ApiContentWindow {
    explicit ApiContentWindow(const Json& data);

    /// Both ends included.
    bool IsValidForTimestamp(int64_t time) const { return startDate <= time && time <= endDate; }
    bool CheckTargetability(bool allowed) const { return allowed || !targetable; }

    int64_t code;
    int64_t startDate;
    int64_t endDate;
    int64_t timeToEnd;
    /// It was picked for this player, which needs the player's consent.
    bool targetable;
    /// Each is an object of rule file, sku and property.
    std::vector<Json> rules;
};

struct ApiCustomisation : ApiContentWindow {
    explicit ApiCustomisation(const Json& data) : ApiContentWindow(data), popups(data["popups"]) {}

    Json popups;
};

struct ApiExperiment : ApiContentWindow {
    explicit ApiExperiment(const Json& data)
        : ApiContentWindow(data), name(data["name"].AsString()), groupName(data["groupName"].AsString()) {}

    std::string name;
    std::string groupName;
};

struct ApiLiveEvent {
    explicit ApiLiveEvent(const Json& data);

    int64_t code;
    std::string name;
    int64_t timeToStart;
    int64_t timeToEnd;
    int64_t timeToExpire;
    /// Whether the reply gave all three countdowns, without which the event has no state but died.
    bool hasCountdowns;
    int priority;
    std::vector<Json> rules;
};

struct Customiser {
    /// None for a text that is no such reply, as an error is not.
    static std::optional<Customiser> Parse(std::string_view text);

    bool IsValidForTimestamp(int64_t time) const { return validUntil && time < *validUntil; }
    /// May be none.
    const ApiExperiment* GetFirstValidExperiment(int64_t time) const;
    bool IsExperimentCodeValid(int64_t code, int64_t time) const;

    /// It is applied at once, whatever its windows, and not stored.
    bool online = false;
    std::vector<ApiCustomisation> customisations;
    std::vector<ApiLiveEvent> liveEvents;
    std::vector<ApiExperiment> experiments;
    int64_t timeToNext = -1;
    std::optional<int64_t> validUntil;
};

}  // namespace game
