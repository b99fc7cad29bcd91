#include "game/app/quality/ServerFeatureSettings.h"

namespace game {

// TODO(net): GameServerManager's CheckConnection, GetQualitySettings, GetGameSettings and SetQualitySettings
// TODO(profile): CacheServerManager, which keeps the replies

Json ServerFeatureSettings::CachedQualitySettings() {
    return {};
}

Json ServerFeatureSettings::CachedGameSettings() {
    return {};
}

void ServerFeatureSettings::Update(const std::string& calculatedProfile) {}

}  // namespace game
