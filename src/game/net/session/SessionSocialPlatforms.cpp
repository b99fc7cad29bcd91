#include "game/net/session/SessionSocialPlatforms.h"

#include "game/net/GameSessionManager.h"

namespace game {

using namespace KestioConstants;

// TODO(platform): drive GameCenterManager, WeiboManager, SIWAFacade and VXASocialPlatformManager from here

SessionSocialPlatforms::SessionSocialPlatforms(GameSessionManager& session) : m_session(session) {}
SessionSocialPlatforms::~SessionSocialPlatforms() = default;

bool SessionSocialPlatforms::IsGameService(std::string_view platformId) {
    return platformId == SOCIAL_PLATFORM_IOS_GAMECENTER || platformId == SOCIAL_PLATFORM_ANDROID_GOOGLE ||
           platformId == SOCIAL_PLATFORM_ANDROID_AMAZON;
}

void SessionSocialPlatforms::LogIn(std::string_view platformId, bool) {
    m_currentPlatformId = platformId;
    if (IsGameService(platformId)) m_session.SetSocialPlatformLoginCancelled(false);
}

void SessionSocialPlatforms::LogOut(std::string_view) {
    m_currentPlatformId.clear();
}

bool SessionSocialPlatforms::CheckIfAuthenticated(std::string_view) const {
    return false;
}

bool SessionSocialPlatforms::OnGetPlatformToken(std::string_view platformId, bool) {
    return platformId == m_currentPlatformId;
}

void SessionSocialPlatforms::ProcessSettingsButton(std::string_view) {}
void SessionSocialPlatforms::DisconnectAfterDecline() {}

std::string SessionSocialPlatforms::GameServiceUserId(bool) const {
    return {};
}

}  // namespace game
