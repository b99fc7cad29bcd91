/*
 * Answers requests for the player's name and picture from a cache, and asks the platform first
 * when that cache is stale. Profile_GetSimpleInfo either answers at once or starts a platform
 * request, whose name waits in m_profileNameFromPlatform until Profile_Update moves it into the
 * cache and runs the callback. The cached name and id live in PersistencePrefs and the picture in
 * a device file. Login and logout go to GameSessionManager under the framework's platform name.
 */
#include "game/platform/social/SocialUtils.h"

#include "engine/reflect/Describe.h"
#include "engine/render/Texture.h"
#include "game/core/files/FileUtils.h"
#include "game/core/framework/KestioConstants.h"
#include "game/net/GameSessionManager.h"
#include "game/profile/PersistencePrefs.h"

namespace game {

std::string SocialCache::ProfileName() const {
    return PersistencePrefs::Social_ProfileName();
}

void SocialCache::setProfileName(const std::string& name) {
    PersistencePrefs::Social_ProfileName.Set(name);
}

std::string SocialCache::SocialId() const {
    return PersistencePrefs::Social_Id();
}

void SocialCache::setSocialId(const std::string& id) {
    PersistencePrefs::Social_Id.Set(id);
}

void SocialCache::LoadInfo() {
    // The flag goes up before the read, so a file that is missing is not looked for again on later
    // calls.
    if (std::exchange(m_isPictureLoaded, true)) return;
    if (const auto bytes = FileUtils::OpenBinaryFileInDeviceStorage(PROFILE_IMAGE_STORAGE_PATH)) {
        m_profilePicture = Texture::Decode(*bytes, PROFILE_IMAGE_STORAGE_PATH);
    }
}

void SocialCache::Invalidate() {
    setProfileName("");
    setSocialId("");
    m_profilePicture = nullptr;
    FileUtils::TryRemoveFileInDeviceStorage(PROFILE_IMAGE_STORAGE_PATH);
    HasBeenUpdatedFromPlatform = false;
}

std::string SocialUtils::EPlatformToKey(EPlatform platform) {
    return std::string(EnumName(platform));
}

ESocialPlatform SocialUtils::KeyToEPlatform(std::string_view key) {
    for (const EPlatform platform : {EPlatform::Facebook, EPlatform::Weibo, EPlatform::SIWA, EPlatform::VXA}) {
        if (key == EnumName(platform)) return platform;
    }
    return EPlatform::None;
}

std::string_view SocialUtils::EPlatformToKestioSocialPlatform() const {
    switch (m_platform) {
        case EPlatform::Facebook: return KestioConstants::SOCIAL_PLATFORM_FACEBOOK;
        case EPlatform::Weibo: return KestioConstants::SOCIAL_PLATFORM_WEIBO;
        case EPlatform::SIWA: return KestioConstants::SOCIAL_PLATFORM_SIWA;
        case EPlatform::VXA: return KestioConstants::SOCIAL_PLATFORM_VXA;
        case EPlatform::None: break;
    }
    return {};
}

void SocialUtils::Login(bool, bool forceMerge) {
    GameSessionManager::SharedInstance()->LogInToSocialPlatform(EPlatformToKestioSocialPlatform(), forceMerge);
}

void SocialUtils::Logout() {
    GameSessionManager::SharedInstance()->LogOutFromSocialPlatform(EPlatformToKestioSocialPlatform());
}

bool SocialUtils::Profile_NeedsSocialIdToBeUpdated() const {
    return IsLoggedIn() && GetSocialID() != m_cache.SocialId();
}

bool SocialUtils::Profile_NeedsInfoToBeUpdated() const {
    // A matching id is not enough: HasBeenUpdatedFromPlatform starts false, so a logged-in player
    // with stored id "12" and platform id "12" is still asked for once per run. A logged-out
    // player needs nothing and gets what is cached.
    return Profile_NeedsSocialIdToBeUpdated() || (IsLoggedIn() && !m_cache.HasBeenUpdatedFromPlatform);
}

void SocialUtils::Profile_GetSimpleInfo(OnSimpleInfo onDone) {
    m_onGetInfoDone = std::move(onDone);
    if (!Profile_NeedsInfoToBeUpdated()) return Profile_PerformGetInfoDone();

    if (Profile_NeedsSocialIdToBeUpdated()) {
        // Invalidate blanks the stored id, so the new one must be set after it. The other way
        // round the ids would differ again at the next check.
        m_cache.Invalidate();
        m_cache.setSocialId(GetSocialID());
    }
    // Must come before the request, because a platform may answer inside the call, as the base
    // class does with null.
    m_profileNameFromPlatform.reset();
    // No info still yields a name, the empty one, so that Profile_Update sees an answer and the
    // request ends.
    GetProfileInfoFromPlatform(
        {this, [this](const ProfileInfo* info) { m_profileNameFromPlatform = info ? info->FirstName() : ""; }});
}

void SocialUtils::Profile_Update() {
    if (!m_profileNameFromPlatform) return;
    // Emptying the optional makes one answer count for one frame only.
    m_cache.setProfileName(*std::exchange(m_profileNameFromPlatform, std::nullopt));
    m_cache.HasBeenUpdatedFromPlatform = true;
    Profile_PerformGetInfoDone();
}

void SocialUtils::Profile_PerformGetInfoDone() {
    m_cache.LoadInfo();
    // The callback is taken out of the member before it runs, so a new request made from inside it
    // is kept.
    std::exchange(m_onGetInfoDone, {})(m_cache.ProfileName(), m_cache.ProfilePicture());
}

}  // namespace game
