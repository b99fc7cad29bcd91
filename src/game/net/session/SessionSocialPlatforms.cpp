/*
 * Routes sign-in, sign-out and tokens to the game service, Weibo, Apple or VXA, and turns their
 * reports into calls on the game session and its listener. LogIn makes a platform the current one.
 * Its token passes through the session's OnGetSocialPlatformToken into OnGetPlatformToken, which
 * starts the merge if the platform is signed in. Game service events that arrive while another
 * platform is current still reach the listener, but leave the sign-in flags alone.
 */
#include "game/net/session/SessionSocialPlatforms.h"

#include "game/net/GameSessionManager.h"
#include "game/platform/social/logins/WeiboManager.h"

namespace game {
namespace {

using namespace KestioConstants;

constexpr float IDENTITY_TIMEOUT_SECONDS = 20.f;

GameCenterManager& GameService() {
    return *GameCenterManager::SharedInstance();
}

WeiboManager& Weibo() {
    return *WeiboManager::SharedInstance();
}

}  // namespace

SessionSocialPlatforms::SessionSocialPlatforms(GameSessionManager& session)
    : m_session(session), m_apple(SIWAFactory::GetFacade(SignInOptions::None, this)) {
    GameService().AddGameCenterListener(this);
}

bool SessionSocialPlatforms::IsGameService(std::string_view platformId) {
    return platformId == SOCIAL_PLATFORM_IOS_GAMECENTER || platformId == SOCIAL_PLATFORM_ANDROID_GOOGLE ||
           platformId == SOCIAL_PLATFORM_ANDROID_AMAZON;
}

std::string SessionSocialPlatforms::GameServiceUserId(bool force) const {
    return GameService().GetUserId(force);
}

void SessionSocialPlatforms::LogIn(std::string_view platformId, bool forceMerge) {
    // Set before any platform is called, because OnGetPlatformToken refuses a token whose platform
    // is not the current one.
    m_currentPlatformId = platformId;
    if (IsGameService(platformId)) {
        m_session.SetSocialPlatformLoginCancelled(false);
        if (!GameService().CheckIfAuthenticated()) GameService().AuthenticateLocalPlayer();
        m_gameServiceSignInFinished = true;
    } else if (platformId == SOCIAL_PLATFORM_WEIBO) {
        if (!Weibo().CheckIfInitialised()) Weibo().Initialise("all");
        Weibo().LogIn();
    } else if (platformId == SOCIAL_PLATFORM_SIWA) {
        m_apple->SignIn(false);
    } else if (platformId == SOCIAL_PLATFORM_VXA) {
        m_identity.LogIn(forceMerge, IDENTITY_TIMEOUT_SECONDS);
    }
}

void SessionSocialPlatforms::LogOut(std::string_view platformId) {
    // From here on a late token is refused, as its platform no longer matches. SignOutOf on its
    // own leaves the current platform in place.
    m_currentPlatformId.clear();
    SignOutOf(platformId);
    if (IsGameService(platformId)) m_gameServiceSignInFinished = false;
}

void SessionSocialPlatforms::SignOutOf(std::string_view platformId) {
    if (IsGameService(platformId) && GameService().CheckIfAuthenticated()) GameService().UnauthenticateLocalPlayer();
    if (platformId == SOCIAL_PLATFORM_WEIBO && Weibo().IsLoggedIn()) Weibo().LogOut();
    if (platformId == SOCIAL_PLATFORM_SIWA) m_apple->SignOut();
    if (platformId == SOCIAL_PLATFORM_VXA) m_identity.LogOut();
}

void SessionSocialPlatforms::DisconnectAfterDecline() {
    // VXA stays signed in after a declined merge. The copy matters because SignOutOf goes on
    // comparing its view after calling a platform, and a view of the member would not survive a
    // change of the current platform in between.
    if (m_currentPlatformId != SOCIAL_PLATFORM_VXA) SignOutOf(std::string(m_currentPlatformId));
}

bool SessionSocialPlatforms::CheckIfAuthenticated(std::string_view platformId) const {
    if (IsGameService(platformId)) return GameService().CheckIfAuthenticated();
    if (platformId == SOCIAL_PLATFORM_WEIBO) return Weibo().IsLoggedIn();
    if (platformId == SOCIAL_PLATFORM_SIWA) return m_apple->IsSignedIn();
    // A platform id that is none of the known ones counts as not signed in.
    return platformId == SOCIAL_PLATFORM_VXA && m_identity.IsLoggedIn();
}

bool SessionSocialPlatforms::OnGetPlatformToken(std::string_view platformId, bool forceMerge) {
    // Only this case returns false and makes the session drop the token. When the current platform
    // is not signed in, the token is kept but no merge starts.
    if (platformId != m_currentPlatformId) return false;
    if (!CheckIfAuthenticated(platformId)) return true;
    if (IsGameService(platformId)) {
        MergeUnlessDeclined(GameService().GetUserId(), GameService().GetUserName(), forceMerge);
    } else if (platformId == SOCIAL_PLATFORM_WEIBO) {
        MergeUnlessDeclined(Weibo().GetAuthUserID(), Weibo().GetAuthUserName(), forceMerge);
    } else {
        // Apple and VXA skip the check for a declined account and pass no name, which
        // ProcessMergeAccounts accepts from them.
        const std::string userId = platformId == SOCIAL_PLATFORM_SIWA ? m_apple->UserId() : m_identity.GetUserID();
        m_session.ProcessMergeAccounts(platformId, userId, {}, forceMerge);
    }
    return true;
}

void SessionSocialPlatforms::MergeUnlessDeclined(const std::string& userId, const std::string& userName,
                                                 bool forceMerge) {
    // If "g1" was declined, signing in as "g1" again only signs out, with no second popup. Signing
    // in as "g2" lifts the restriction and goes on to the merge.
    if (const std::string& declined = m_session.GetLastMergePopupID(); !declined.empty()) {
        if (declined == userId) return SignOutOf(std::string(m_currentPlatformId));
        m_session.ResetMergePopupRestriction();
    }
    m_session.ProcessMergeAccounts(m_currentPlatformId, userId, userName, forceMerge);
}

void SessionSocialPlatforms::ProcessSettingsButton(std::string_view platformId) {
    GameCenterManager& service = GameService();
    if (!IsGameService(platformId) || service.CheckIfAuthenticated()) return;
    // Tries a merge with the id and name that the service gives when forced. Without an id or a
    // kept token nothing can be merged, so the player is sent to the service's app to sign in.
    if (m_session.ProcessMergeAccounts(platformId, service.GetUserId(true), service.GetUserName(true), false)) return;
    service.ResetAuthenticatingState();
    service.LaunchGameCenterApp();
}

// What the platforms report

void SessionSocialPlatforms::EndGameServiceSignIn() {
    if (IsGameService(m_currentPlatformId)) m_gameServiceSignInFinished = true;
}

void SessionSocialPlatforms::onAuthenticationFinished() {
    // Being authenticated is not enough for a merge, which needs a token; the sign-in therefore
    // goes on in onGetToken.
    GameService().RequestUserToken();
}

void SessionSocialPlatforms::onAuthenticationFailed() {
    m_session.listener().onGameCenterAuthenticatedFailed();
    EndGameServiceSignIn();
}

void SessionSocialPlatforms::onAuthenticationCancelled() {
    // The cancel is recorded before the listener hears of it, so a listener that asks the session
    // finds the new state. A cancel while another platform is current is passed on but not
    // recorded.
    if (IsGameService(m_currentPlatformId)) m_session.SetSocialPlatformLoginCancelled(true);
    EndGameServiceSignIn();
    m_session.listener().onGameCenterAuthenticationCancelled();
}

void SessionSocialPlatforms::onUnauthenticated() {
    m_session.listener().onGameCenterUnauthenticated();
    EndGameServiceSignIn();
}

void SessionSocialPlatforms::onGetToken(const Json& token) {
    if (IsGameService(m_currentPlatformId))
        m_session.OnGetSocialPlatformToken(std::string(m_currentPlatformId), token, false);
    // The token has been handed over by now, so a merge request, if one was due, precedes this
    // call.
    m_session.listener().onGameCenterAuthenticationFinished();
    EndGameServiceSignIn();
}

void SessionSocialPlatforms::onGetDeviceMarketingID(const Json& data) {
    m_session.OnGetGameCenterMarketingID(data);
}

void SessionSocialPlatforms::onNotAuthenticatedException() {
    m_session.listener().onGameCenterNotAuthenticatedException();
    EndGameServiceSignIn();
}

void SessionSocialPlatforms::onGetAchievementsInfo(const Achievements& achievements) {
    m_session.listener().onGetAchievementsInfo(achievements);
}

void SessionSocialPlatforms::onGetLeaderboardScore(const std::string& leaderboardSku, int score, int rank) {
    m_session.listener().onGetLeaderboardScore(leaderboardSku, score, rank);
}

void SessionSocialPlatforms::OnSignedInSuccess(SignInType, const SignInCredential& credential) {
    // With a payload, success is reported only when the server has answered the merge. Without one
    // there is no token to send, so the merge counts as done at once and the current platform is
    // stored.
    if (!credential.Payload.empty())
        return m_session.OnGetSocialPlatformToken(SOCIAL_PLATFORM_SIWA, Json::Parse(credential.Payload), false);
    m_session.StoreCachedMergedSocialPlatform(EMergeType::E_MERGE_DIRECT);
    m_session.listener().onMergeSucceeded();
}

}  // namespace game
