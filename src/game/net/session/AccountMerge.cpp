// The half of the game session that joins the player's account to one of a social platform.

#include "engine/base/Preferences.h"
#include "game/core/text/StringUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/net/NetworkManager.h"
#include "game/net/ServerManager.h"
#include "game/net/session/SessionSocialPlatforms.h"

namespace game {
namespace {

using enum EMergeType;
using enum PopupMergeType;

constexpr std::string_view MERGE_C = "/api/merge/c";
constexpr std::string_view MERGE_D = "/api/merge/d";
constexpr std::string_view MERGE_E = "/api/merge/e";
constexpr std::string_view MERGE_ORPHANED = "/api/merge/orphaned";

constexpr std::string_view KEY_MERGED_PLATFORM = "Merge.SocialPlatform";
constexpr std::string_view KEY_GAMECENTER_MARKETING_ID = "GameCenter.MarketingID";

// Gives the id by which an account is known on the anonymous platform. Moving the player to that
// account means passing this id to SetAnonymousPlatformUserID.
std::string AnonymousIdOf(const Json& account) {
    return account["mappings"][GameSessionManager::ANONYMOUS_PLATFORM].AsString();
}

}  // namespace

void GameSessionManager::RegisterMergeEndPoints() {
    constexpr auto AES = EPacketEncryption::E_ENCRYPTION_AES;
    NetworkManager& network = *NetworkManager::SharedInstance();
    network.RegistryEndPoint(MERGE_C, AES, {200, 201, 204, 300, 302, 400, 401, 403, 409, 500, 503},
                             {this, &GameSessionManager::OnMergeResponse});
    network.RegistryEndPoint(MERGE_D, AES, {201, 400}, {this, &GameSessionManager::OnMergeXPlatformPass});
    network.RegistryEndPoint(MERGE_E, AES, {200, 400, 401, 404}, {this, &GameSessionManager::OnMergeXPlatformResponse});
    // The orphaned notice has an empty handler, since nothing here depends on its answer.
    network.RegistryEndPoint(MERGE_ORPHANED, AES, {200}, {});
}

// Signing in

void GameSessionManager::LogInToSocialPlatform(std::string_view platformId, bool forceMerge) {
    m_socialPlatforms->LogIn(platformId, forceMerge);
}

void GameSessionManager::LogOutFromSocialPlatform(std::string_view platformId) {
    m_socialPlatforms->LogOut(platformId);
}

bool GameSessionManager::CheckIfSocialPlatformAuthenticated(std::string_view platformId) const {
    return m_socialPlatforms->CheckIfAuthenticated(platformId);
}

void GameSessionManager::ProcessSocialPlatformSettingsButton(std::string_view platformId) {
    // Drops the remembered cancel and the declined account first. Otherwise MergeUnlessDeclined
    // would sign the player out again when the button leads to a sign-in with the account declined
    // earlier.
    ResetSocialPlatformCancelState();
    m_socialPlatforms->ProcessSettingsButton(platformId);
}

bool GameSessionManager::IsGameCenterLoginProcessFinished() const {
    return m_socialPlatforms->gameServiceSignInFinished();
}

void GameSessionManager::OnGetSocialPlatformToken(std::string_view platformId, const Json& token, bool forceMerge) {
    // The token must be in the member before the platforms are told, because ProcessMergeAccounts,
    // which they may call from there, reads it from the member. A false answer means that the
    // token belongs to a platform that is not the current one, and it is dropped.
    m_socialToken = token;
    if (!m_socialPlatforms->OnGetPlatformToken(platformId, forceMerge)) m_socialToken = {};
}

void GameSessionManager::SetSocialPlatformLoginCancelled(bool cancelled) {
    m_socialLoginCancelled = cancelled;
    SaveKeys();
}

void GameSessionManager::ResetSocialPlatformCancelState() {
    // Needs no save of its own, as ResetMergePopupRestriction ends with SaveKeys.
    m_socialLoginCancelled = false;
    ResetMergePopupRestriction();
}

void GameSessionManager::OnGetGameCenterMarketingID(const Json& data) {
    if (!data.isObject()) return;
    m_marketingId = data["marketingID"].AsString();
    // This value is kept in memory but not written, so it does not replace an id stored by an
    // earlier run.
    if (m_marketingId == "NotAvailable") return;
    Preferences::SetString(KEY_GAMECENTER_MARKETING_ID, m_marketingId);
    Preferences::Flush();
}

std::string GameSessionManager::GetDeviceMarketingID() const {
    // The id reported in this run wins; the stored one serves until there is one.
    return m_marketingId.empty() ? Preferences::GetString(KEY_GAMECENTER_MARKETING_ID) : m_marketingId;
}

void GameSessionManager::SIWA_AddListener(SIWAListener* listener) {
    m_socialPlatforms->apple().AddListener(listener);
}

bool GameSessionManager::SIWA_IsPlatformSupported() const {
    return m_socialPlatforms->apple().IsPlatformSupported();
}

bool GameSessionManager::SIWA_IsSignedIn() const {
    return m_socialPlatforms->apple().IsSignedIn();
}

std::string GameSessionManager::SIWA_GetUserId() const {
    return m_socialPlatforms->apple().UserId();
}

void GameSessionManager::VXAA_AddListener(VXASocialPlatformManager::Listener* listener) {
    m_socialPlatforms->identity().AddListener(listener);
}

bool GameSessionManager::VXA_IsLoggedIn() const {
    return m_socialPlatforms->identity().IsLoggedIn();
}

std::string GameSessionManager::VXA_GetUserId() const {
    return m_socialPlatforms->identity().GetUserID();
}

// Merging

bool GameSessionManager::ProcessMergeAccounts(std::string_view platformId, const std::string& userId,
                                              std::string userName, bool forceMerge) {
    // OnGetPlatformToken passes no name for these two platforms. Theirs stays empty, so
    // MergeGameAccounts leaves out targetPlatformData, while an empty name from another platform
    // becomes a placeholder that is sent.
    const bool nameless =
        platformId == KestioConstants::SOCIAL_PLATFORM_SIWA || platformId == KestioConstants::SOCIAL_PLATFORM_VXA;
    if (userName.empty() && !nameless) userName = "NAME_NOT_AVAILABLE";
    // False means that the user id or the token is missing, and ProcessSettingsButton then opens
    // the platform's app instead. True does not prove that a request went out, since
    // MergeGameAccounts drops it while logged out.
    if (userId.empty() || m_socialToken.isNone()) return false;
    MergeGameAccounts(platformId, userId, userName, m_socialToken, forceMerge);
    return true;
}

void GameSessionManager::MergeGameAccounts(std::string_view platformId, const std::string& userId,
                                           const std::string& userName, const Json& token, bool force) {
    if (!m_logged) return;
    Json body = Json::Object({{"targetPlatform", platformId}, {"targetPlatformId", userId}});
    // Credentials and name are added only when there are any; the platform, the user id and the
    // force flag are part of every request.
    if (!token.isNone()) body.Set("targetPlatformCredentials", token);
    if (!userName.empty()) {
        body.Set("targetPlatformData",
                 Json::Object({{"name", StringUtils::EncodeNonAsciiCharacters(userName)}, {"alias", ""}}));
    }
    ServerManager::SharedInstance()->SendCommand(MERGE_C, credentials(), body.Set("force", force).ToString());
}

bool GameSessionManager::OnMergeResponse(const std::string& body, const std::string&, int status) {
    const Json reply = Json::Parse(body);
    // Integer division takes the 2xx statuses together: 200, 201 and 204 all give 2. A 300 or 302
    // whose body is not an object matches no branch of its own and ends as a plain failure.
    if (status / 100 == 2) {
        StoreCachedMergedSocialPlatform(E_MERGE_DIRECT);
        listener().onMergeSucceeded();
    } else if (status == 300 && reply.isObject()) {
        OnMergeChoices(reply);
    } else if (status == 302 && reply.isObject()) {
        // Here the whole reply is the one online account, unlike a 300, which holds several by
        // user id. SetAnonymousPlatformUserIDFromMergeOnlineAccount can take it over later.
        m_mergeOnlineAccount = reply;
        listener().onMergeShowPopupNeeded(POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITH_PROGRESS, {}, reply);
    } else if (status == 409) {
        // The false tells the listener that it need not sign out of the platform. The popup that
        // follows has no account to show.
        listener().onMergeFailed(false);
        listener().onMergeShowPopupNeeded(POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITHOUT_PROGRESS, {}, {});
    } else {
        listener().onMergeFailed(true);
    }
    return false;
}

void GameSessionManager::OnMergeChoices(const Json& accounts) {
    // Both are emptied first, so that an account from an earlier reply cannot linger when this one
    // lacks it.
    m_mergeLocalAccount = m_mergeOnlineAccount = {};
    for (const auto& [uid, account] : accounts.members()) {
        // The reply maps user ids to accounts. If m_uid is "a" and the reply holds "a" with a
        // lastSession and "b" with mappings, "b" becomes the online account and "a" the local one.
        // An account with neither field is passed over.
        if (uid != m_uid && account.Has("mappings")) {
            m_mergeOnlineAccount = account;
        } else if (account.Has("lastSession")) {
            m_mergeLocalAccount = account;
        }
    }
    // Kept for MergeConfirmAfterPopup, which runs only once the player has answered.
    m_mergeAnonymousUserId = AnonymousIdOf(m_mergeOnlineAccount);

    // With this setting on, the popup gets the online account alone; otherwise it gets both, for
    // the player to choose between.
    if (ServerManager::SharedInstance()->GetServerAuthBConfig()["new"].AsBool()) {
        listener().onMergeShowPopupNeeded(POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITH_PROGRESS, {},
                                          m_mergeOnlineAccount);
    } else {
        listener().onMergeShowPopupNeeded(POPUP_MERGE_LOCAL_OR_ONLINE_ACCOUNTS, m_mergeLocalAccount,
                                          m_mergeOnlineAccount);
    }
}

void GameSessionManager::MergeConfirmAfterPopup(bool confirmed, bool disconnectSocial) {
    if (confirmed) {
        // The notice and onMergeOrphaned concern the account that is being left, so both come
        // before SetAnonymousPlatformUserID moves to the other one.
        ServerManager::SharedInstance()->SendCommand(MERGE_ORPHANED, credentials());
        listener().onMergeOrphaned(m_uid);
        m_declinedAccountId.clear();
        StoreCachedMergedSocialPlatform(E_MERGE_SELECTED_GC);
        return SetAnonymousPlatformUserID(m_mergeAnonymousUserId);
    }
    // Remembers which game service account was declined, so that MergeUnlessDeclined does not
    // offer the same merge at the next sign-in. Declining on another kind of platform leaves no
    // such mark.
    if (SessionSocialPlatforms::IsGameService(m_socialPlatforms->CurrentPlatformId()))
        m_declinedAccountId = m_socialPlatforms->GameServiceUserId(true);
    SaveKeys();
    // Signing out comes last, after the user id has been read from the game service.
    if (disconnectSocial) m_socialPlatforms->DisconnectAfterDecline();
}

void GameSessionManager::SetAnonymousPlatformUserIDFromMergeOnlineAccount() {
    // Does nothing until a merge reply has left an online account. Unlike MergeConfirmAfterPopup,
    // this path sends no orphaned notice and reads the anonymous id from the account itself.
    if (m_mergeOnlineAccount.isNone()) return;
    m_socialLoginCancelled = false;
    m_declinedAccountId.clear();
    StoreCachedMergedSocialPlatform(E_MERGE_NEW_USER_WITH_GC);
    SetAnonymousPlatformUserID(AnonymousIdOf(m_mergeOnlineAccount));
}

void GameSessionManager::ResetAnonymousPlatformUserID() {
    m_declinedAccountId.clear();
    SetAnonymousPlatformUserID({});
}

void GameSessionManager::ResetMergePopupRestriction() {
    m_declinedAccountId.clear();
    SaveKeys();
}

void GameSessionManager::StoreCachedMergedSocialPlatform(EMergeType type) {
    onMergeStored(type);
    // Stores the platform that is current at this moment, so the call has to come before LogOut
    // clears it. The type goes only to onMergeStored and is not saved here.
    Preferences::SetString(KEY_MERGED_PLATFORM, m_socialPlatforms->CurrentPlatformId());
    Preferences::Flush();
}

std::string GameSessionManager::GetStoreCachedMergedSocialPlatform() {
    return Preferences::GetString(KEY_MERGED_PLATFORM);
}

// Moving to another kind of device

void GameSessionManager::MergeXPlatformRequestPass() {
    if (m_logged) ServerManager::SharedInstance()->SendCommand(MERGE_D, credentials());
}

bool GameSessionManager::OnMergeXPlatformPass(const std::string& body, const std::string&, int status) {
    // A 201 without a pass counts as a failure too, so the listener is not handed an empty pass.
    if (const Json reply = Json::Parse(body); status == 201 && reply.Has("pass")) {
        listener().onMergeXPlatformPass(reply["pass"].AsString(), reply["secondsToExpire"].AsLong());
    } else {
        listener().onMergeXPlatformPassFailed();
    }
    return false;
}

void GameSessionManager::MergeXPlatformSendPass(std::string_view pass, std::string_view platformId) {
    if (!m_logged) return;
    // The platform comes from the caller, but the user id is the game service's and the token is
    // the last one kept by OnGetSocialPlatformToken.
    const Json body = Json::Object({{"migrationPass", pass},
                                    {"targetPlatform", platformId},
                                    {"targetPlatformId", m_socialPlatforms->GameServiceUserId(false)},
                                    {"targetPlatformToken", m_socialToken}});
    ServerManager::SharedInstance()->SendCommand(MERGE_E, credentials(), body.ToString());
}

bool GameSessionManager::OnMergeXPlatformResponse(const std::string& body, const std::string&, int status) {
    using enum EMergeXPlatformErrorResult;
    // loginWith maps platforms to user ids, and only its first entry is reported. A 200 with an
    // empty loginWith falls to the other branch and ends as E_MERGE_ERROR_UNKNOWN.
    if (const Json loginWith = Json::Parse(body)["loginWith"]; status == 200 && !loginWith.members().empty()) {
        const auto& [platform, userId] = loginWith.members().front();
        listener().onMergeXPlatformSucceeded(platform, userId.AsString());
    } else {
        listener().onMergeXPlatformFailed(status == 401   ? E_MERGE_ERROR_NOT_VALID
                                          : status == 404 ? E_MERGE_ERROR_EXPIRED
                                                          : E_MERGE_ERROR_UNKNOWN);
    }
    return false;
}

}  // namespace game
