#pragma once

#include "engine/base/Json.h"
#include "game/assets/downloadables/Error.h"

namespace game::Downloadables {

struct Config {
    static Config FromJson(const Json& json) {
        Config config{json["autoEnabled"].AsBool(true), json["maxTrackingEventsPerErrorType"].AsInt(1)};
        for (const auto& [name, error] : json["errors"].members())
            config.maxTimesPerSession.emplace(Error::StringToType(name), error["max"].AsInt());
        return config;
    }

    int GetMaxTimesPerSessionPerErrorType(Error::EType type, int fallback = std::numeric_limits<int>::max()) const {
        const auto found = maxTimesPerSession.find(type);
        return found == maxTimesPerSession.end() ? fallback : found->second;
    }

    /// Whether files are fetched that nobody has requested.
    bool isAutomaticDownloaderEnabled = false;
    /// For each file, unless the type has a maximum of its own.
    int maxTrackingEventsPerErrorType = 0;
    std::map<Error::EType, int> maxTimesPerSession;
};

}  // namespace game::Downloadables
