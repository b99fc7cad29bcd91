/*
 * Polls from Update until a connection check succeeds, then asks once for both kinds of settings
 * and stores the usable replies in the cache, where the next launch reads them. Two countdowns
 * carry the state between frames: one to the next check, empty while none is due, and one for how
 * long an upload may still wait for a login. A reply that asks for an upload starts the second.
 */
#include "game/app/quality/ServerFeatureSettings.h"

#include "engine/base/Time.h"
#include "game/app/quality/FeatureSettings.h"
#include "game/net/GameServerManager.h"
#include "game/net/GameSessionManager.h"
#include "game/profile/CacheServerManager.h"

namespace game {
namespace {

constexpr float SERVER_TIME_TO_WAIT_BETWEEN_CONNECTION_CHECKS = 15.f;
constexpr float SERVER_TIME_TO_WAIT_FOR_LOGIN_WHEN_TOLD_TO_UPLOAD = 90.f;

}  // namespace

Json ServerFeatureSettings::Usable(std::string_view reply) {
    const Json given = Json::Parse(reply);
    if (!given.isObject()) return {};
    Json usable = Json::Object();
    for (const auto& [key, value] : given.members()) {
        // Only a known key with a value that does not parse is dropped: a key that FeatureSettings
        // does not list is kept as it came.
        const bool isBad =
            FeatureSettings::Datas().contains(key) && !FeatureSettings::ParseValue(key, value.AsString());
        if (!isBad) usable.Set(key, value);
    }
    return usable;
}

Json ServerFeatureSettings::Cached(std::string_view key) {
    return Usable(CacheServerManager::SharedInstance()->GetVariable(key));
}

void ServerFeatureSettings::Store(std::string_view key, std::string_view reply) {
    // A reply that is no JSON object leaves what an earlier launch stored in place.
    if (const Json settings = Usable(reply); !settings.isNone())
        CacheServerManager::SharedInstance()->SetVariable(key, settings.ToString());
}

void ServerFeatureSettings::Update(const std::string& calculatedProfile) {
    // The countdown starts at zero, so the first call checks at once.
    if (m_timeToConnectionCheck && (*m_timeToConnectionCheck -= Time::Delta()) <= 0.f) CheckConnection();
    if (m_timeLeftToUpload > 0.f) UpdateUpload(calculatedProfile);
}

void ServerFeatureSettings::CheckConnection() {
    // Emptied before the request goes out, so that later frames start no second check while this
    // one is pending. A failure sets it again, a success leaves it empty for good.
    m_timeToConnectionCheck.reset();
    const auto onChecked = [this](const ErrorPtr& error) {
        if (error) {
            m_timeToConnectionCheck = SERVER_TIME_TO_WAIT_BETWEEN_CONNECTION_CHECKS;
        } else {
            RequestSettings();
        }
    };
    GameServerManager::SharedInstance()->CheckConnection({this, onChecked});
}

void ServerFeatureSettings::RequestSettings() {
    const auto onQualitySettings = [this](const ErrorPtr& error, const ServerResponse& reply) {
        if (error) return;
        Store(CACHE_SERVER_QUALITY_KEY, reply.response);
        if (reply.upLoadRequired) m_timeLeftToUpload = SERVER_TIME_TO_WAIT_FOR_LOGIN_WHEN_TOLD_TO_UPLOAD;
    };
    const auto onGameSettings = [](const ErrorPtr& error, const ServerResponse& reply) {
        if (!error) Store(CACHE_SERVER_GAME_KEY, reply.response);
    };
    GameServerManager::SharedInstance()->GetQualitySettings({this, onQualitySettings});
    GameServerManager::SharedInstance()->GetGameSettings({this, onGameSettings});
}

void ServerFeatureSettings::UpdateUpload(const std::string& calculatedProfile) {
    if (!GameSessionManager::SharedInstance()->IsLogged()) {
        m_timeLeftToUpload -= Time::Delta();
        return;
    }
    // Cleared before the profile is looked at: with a login there is one attempt, and an empty
    // profile ends the wait too.
    m_timeLeftToUpload = 0.f;
    if (calculatedProfile.empty()) return;
    GameServerManager::SharedInstance()->SetQualitySettings(Json::Object({{"profile", calculatedProfile}}).ToString(),
                                                            {});
}

}  // namespace game
