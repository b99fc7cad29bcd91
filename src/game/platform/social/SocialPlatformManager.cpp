/*
 * Registers the social platforms, passes questions on to them and carries one login at a time from
 * request to callback. A login is settled in two steps: the platform's answer arrives as
 * SOCIAL_LOGGED, the server's verdict on the saves as one of the merge messages. The handlers only
 * record these in m_login, and UpdateLogin, run each frame, decides when both parts are there and
 * calls back. OnCreate must have added the listeners before a login can finish, and Init must have
 * registered the platform.
 */
#include "game/platform/social/SocialPlatformManager.h"

#include "engine/reflect/Describe.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/editions/FlavourManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/events/ProfileEvents.h"
#include "game/core/framework/KestioConstants.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/social/SocialPlatforms.h"
#include "game/profile/PersistencePrefs.h"
#include "game/profile/PersistenceUtils.h"

namespace game {
namespace {

std::shared_ptr<SocialUtils> MakePlatform(ESocialPlatform id) {
    switch (id) {
        case ESocialPlatform::VXA: return std::make_shared<SocialUtilsVXA>();
        case ESocialPlatform::SIWA: return std::make_shared<SocialUtilsSIWA>();
        case ESocialPlatform::Weibo: return std::make_shared<SocialUtilsWeibo>();
        default: return std::make_shared<SocialUtilsDummy>(false, false);
    }
}

/// An account that has never been played has only a token of a profile, which a new player's stands in for.
std::string ProfileToMerge(const Json& cloudAccount) {
    const std::string profile = cloudAccount["profile"].ToString();
    // The comparison is on exact text, so it depends on how ToString orders and spaces the keys. A
    // missing profile, an empty object and the one with both numbers at 0 all give the default
    // data.
    if (cloudAccount.Has("profile") && profile != "{}" && profile != R"({"sc":0,"pc":0})") return profile;
    return PersistenceUtils::GetDefaultDataFromProfile().ToString();
}

}  // namespace

DESCRIBE(SocialPlatformManager)

void SocialPlatformManager::OnCreate() {
    Messenger::AddListener<MessengerEvents::SOCIAL_LOGGED>({this, &Self::OnLogged});
    Messenger::AddListener<MessengerEvents::MERGE_SUCCEEDED>({this, [this] { OnMerged(ELoginResult::Ok); }});
    Messenger::AddListener<MessengerEvents::MERGE_FAILED>({this, [this] { OnMerged(ELoginResult::Error); }});
    Messenger::AddListener<MessengerEvents::MERGE_SHOW_POPUP_NEEDED>({this, &Self::OnMergeQuestion});
}

void SocialPlatformManager::Init(bool useAgeProtection) {
    // Later calls do nothing until Reset. The flag is set before the age check, so a protected
    // player's manager also counts as initialised, with no platforms.
    if (std::exchange(m_isInited, true)) return;
    m_platforms.clear();
    m_supportedPlatformIds.clear();
    m_currentPlatformId = EPlatform::None;
    if (useAgeProtection) return;

    if (IsSocialPlatformIdSupportedByDevicePlatform(EPlatform::SIWA) &&
        GameSessionManager::SharedInstance()->SIWA_IsPlatformSupported()) {
        AddSocialPlatform(EPlatform::SIWA);
    }
    if (FeatureSettingsManager::IsImplicitCloudSaveEnabled()) AddSocialPlatform(EPlatform::VXA);

    const EPlatform last = SocialUtils::KeyToEPlatform(PersistencePrefs::Social_PlatformKey());
    // The platform of the last session returns only if it is registered this time. If SIWA was in
    // use at quitting but isn't allowed now, VXA becomes current, or None when that is missing
    // too.
    if (PersistencePrefs::Social_WasLoggedInWhenQuit() && IsPlatformIdSupported(last)) {
        m_currentPlatformId = last;
    } else if (IsPlatformIdSupported(EPlatform::VXA)) {
        m_currentPlatformId = EPlatform::VXA;
    }
}

Ptr<SocialUtils> SocialPlatformManager::AddSocialPlatform(EPlatform platformId) {
    const std::shared_ptr<SocialUtils> platform = MakePlatform(platformId);
    // Checked before Init, so a disabled platform never signs up as a listener.
    if (!platform->GetIsEnabled()) return nullptr;
    platform->Init(*this);
    // The id is listed only when the key is new; adding a platform again replaces the object
    // without a second entry in the list.
    if (m_platforms.insert_or_assign(platformId, platform).second) m_supportedPlatformIds.push_back(platformId);
    return platform.get();
}

Ptr<SocialUtils> SocialPlatformManager::GetPlatform(EPlatform platformId) const {
    const auto found = m_platforms.find(platformId);
    return found == m_platforms.end() ? nullptr : found->second.get();
}

bool SocialPlatformManager::IsSocialPlatformIdSupportedByDevicePlatform(EPlatform platform) {
    return platform != EPlatform::SIWA ||
           FlavourManager::GetCurrentFlavour()->GetSetting(Flavour::SettingKey::SIWA_ALLOWED);
}

bool SocialPlatformManager::GetIsEnabled() const {
    // Asks the platforms afresh instead of testing whether the list is empty, so one disabled
    // since its registration doesn't count.
    return std::ranges::any_of(m_supportedPlatformIds, [this](EPlatform id) { return IsPlatformIdSupported(id); });
}

void SocialPlatformManager::OnLogInTimeout(EPlatform id) {
    if (const Ptr<SocialUtils> platform = GetPlatform(id)) platform->OnLogInTimeout();
}

std::string SocialPlatformManager::GetPlatformName(EPlatform id) const {
    const std::string tid = Ask(id, &SocialUtils::GetPlatformNameTID);
    return tid.empty() ? "" : LocalizationManager::SharedInstance()->Localize(tid);
}

void SocialPlatformManager::GetProfileInfo(EPlatform id, const SocialUtils::OnProfileInfo& onDone) {
    if (const Ptr<SocialUtils> platform = GetPlatform(id)) return platform->GetProfileInfoFromPlatform(onDone);
    // Callers always get an answer: for an unregistered platform it is null, given inside the
    // call.
    onDone(nullptr);
}

void SocialPlatformManager::GetSimpleProfileInfo(EPlatform id, const SocialUtils::OnSimpleInfo& onDone) {
    if (const Ptr<SocialUtils> platform = GetPlatform(id)) return platform->Profile_GetSimpleInfo(onDone);
    onDone("", nullptr);
}

void SocialPlatformManager::InvalidateCachedSocialInfo(EPlatform id) {
    if (const Ptr<SocialUtils> platform = GetPlatform(id)) platform->Cache().Invalidate();
}

void SocialPlatformManager::Login(EPlatform platformId, bool isSilent, bool, OnLoginDone onDone, bool forceMerge) {
    // Leaves the current platform and a login under way untouched.
    if (!IsPlatformIdSupported(platformId)) return onDone(ELoginResult::Error, "");

    // A platform that the player chose is not pushed aside by one that logs in by itself.
    if (!IsImplicit(platformId) || CurrentPlatform_IsImplicit()) m_currentPlatformId = platformId;
    // Stored before the platform is asked, because it may answer inside its Login, and OnLogged
    // ignores an answer when nothing is pending.
    m_login = PendingLogin{platformId, std::move(onDone)};

    if (!isSilent) {
        GameSessionManager::SharedInstance()->ResetSocialPlatformCancelState();
    } else if (platformId != EPlatform::VXA && PersistencePrefs::Social_Id().empty()) {
        // A silent login needs an id remembered from before, except on VXA. Without one the
        // platform isn't asked; the login is marked as failed and reported by the next
        // UpdateLogin.
        return OnLogged(false);
    }
    GetPlatform(platformId)->Login(false, forceMerge);
}

void SocialPlatformManager::Logout() {
    if (CurrentPlatform_IsLoggedIn()) GetPlatform(m_currentPlatformId)->Logout();
}

void SocialPlatformManager::OnSocialPlatformLogin(EPlatform) {
    Messenger::Broadcast<MessengerEvents::SOCIAL_LOGGED>(true);
}

// Sends the actual state instead of a plain false: if the player is still signed in after a failed
// attempt, the login goes on to wait for the merge.
void SocialPlatformManager::OnSocialPlatformLoginFailed(EPlatform platformId) {
    Messenger::Broadcast<MessengerEvents::SOCIAL_LOGGED>(IsLoggedIn(platformId));
}

void SocialPlatformManager::OnSocialPlatformLogOut(EPlatform platformId) {
    // The callback runs before the broadcast. If a login is pending, that broadcast also counts as
    // its answer.
    m_onSocialPlatformLogout();
    Messenger::Broadcast<MessengerEvents::SOCIAL_LOGGED>(IsLoggedIn(platformId));
}

void SocialPlatformManager::OnLogged(bool loggedIn) {
    // Only the first answer counts; later SOCIAL_LOGGED messages leave the pending login as it is.
    if (!m_login || std::exchange(m_login->answered, true)) return;
    // Setting the result here ends the wait even if the platform still reports a signed-in player,
    // as UpdateLogin would otherwise hold on for a merge that may not come.
    if (!loggedIn) m_login->merge = ELoginResult::Error;
}

void SocialPlatformManager::OnMerged(ELoginResult result) {
    if (m_login) m_login->merge = result;
}

void SocialPlatformManager::OnMergeQuestion(PopupMergeType type, const Json&, const Json& cloudAccount) {
    if (!m_login) return;
    switch (type) {
        using enum PopupMergeType;
        case POPUP_MERGE_LOCAL_OR_ONLINE_ACCOUNTS: OnMerged(ELoginResult::MergeLocalOrOnlineAccount); break;
        case POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITH_PROGRESS:
            OnMerged(ELoginResult::MergeDifferentAccountWithProgress);
            break;
        case POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITHOUT_PROGRESS:
            OnMerged(ELoginResult::MergeDifferentAccountWithoutProgress);
            break;
    }
    // Kept beside the result so that the callback can offer the cloud's save as a choice. After
    // other results the text stays empty.
    m_login->mergePersistence = ProfileToMerge(cloudAccount);
}

void SocialPlatformManager::OnFrame() {
    // Runs before the loop, so a login callback that sets up the platforms again doesn't change
    // the map during the walk.
    UpdateLogin();
    for (const auto& [id, platform] : m_platforms) platform->Profile_Update();
}

void SocialPlatformManager::UpdateLogin() {
    if (!m_login || !m_login->answered) return;
    const bool loggedIn = IsLoggedIn(m_login->platform);
    // Signed in, but the server hasn't judged the saves yet. Past this line a signed-in player has
    // a merge result, which makes the dereference below valid.
    if (loggedIn && !m_login->merge) return;
    // Taken out first, since the callback may start the next login.
    const PendingLogin login = *std::exchange(m_login, std::nullopt);
    // A player who is no longer signed in gets Error, even if a merge had succeeded.
    login.onDone(loggedIn ? *login.merge : ELoginResult::Error, login.mergePersistence);
}

}  // namespace game
