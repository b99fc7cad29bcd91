#pragma once

#include "engine/base/Json.h"
#include "engine/base/Trackable.h"

namespace game {

/// Fetches the server's quality and game settings once a launch, and keeps them for the next one. When the server does
/// not know the device, it is told which profile the game chose.
class ServerFeatureSettings : public Trackable {
public:
    static constexpr std::string_view CACHE_SERVER_QUALITY_KEY = "fSettings_data";
    static constexpr std::string_view CACHE_SERVER_GAME_KEY = "gameSettings_data";

    // What earlier launches fetched, or none.
    static Json CachedQualitySettings() { return Cached(CACHE_SERVER_QUALITY_KEY); }
    static Json CachedGameSettings() { return Cached(CACHE_SERVER_GAME_KEY); }
    /// The reply without the values that their keys cannot have. None unless it is a JSON object.
    static Json Usable(std::string_view reply);

    /// Once a frame, from when the rules have been read.
    void Update(const std::string& calculatedProfile);

private:
    static Json Cached(std::string_view key);
    static void Store(std::string_view key, std::string_view reply);

    void CheckConnection();
    void RequestSettings();
    void UpdateUpload(const std::string& calculatedProfile);

    // In seconds of game time.
    std::optional<float> m_timeToConnectionCheck = 0.f;
    float m_timeLeftToUpload = 0.f;
};

}  // namespace game
