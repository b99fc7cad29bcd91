#pragma once

#include "engine/base/Json.h"
#include "engine/base/Trackable.h"

namespace game {

/// Fetches the server's quality and game settings once a launch, and keeps them for the next one. When the server does
/// not know the device, it is told which profile the game chose.
class ServerFeatureSettings : public Trackable {
public:
    // What earlier launches fetched, or none.
    static Json CachedQualitySettings();
    static Json CachedGameSettings();

    /// Once a frame, from when the rules have been read.
    void Update(const std::string& calculatedProfile);
};

}  // namespace game
