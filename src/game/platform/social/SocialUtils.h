#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/OrderedMap.h"
#include "game/platform/social/ESocialPlatform.h"

namespace engine {
class Texture;
}

namespace game {

class SocialPlatformManager;

/// What a platform says of the player. What it does not say is empty.
class SocialProfileInfo {
public:
    static constexpr std::string_view KEY_ID = "id";
    static constexpr std::string_view KEY_FIRST_NAME = "first_name";
    static constexpr std::string_view KEY_LAST_NAME = "last_name";
    static constexpr std::string_view KEY_GENDER = "gender";
    static constexpr std::string_view KEY_EMAIL = "email";

    void SetValueAsString(std::string_view key, std::string value) { m_values[key] = std::move(value); }
    std::string GetValueAsString(std::string_view key) const { return m_values.Get(key); }
    std::string Id() const { return GetValueAsString(KEY_ID); }
    std::string FirstName() const { return GetValueAsString(KEY_FIRST_NAME); }
    std::string LastName() const { return GetValueAsString(KEY_LAST_NAME); }
    std::string Gender() const { return GetValueAsString(KEY_GENDER); }
    std::string Email() const { return GetValueAsString(KEY_EMAIL); }

    int YearOfBirth = 0;

private:
    OrderedMap<std::string, std::string> m_values;
};

/// The player's name and picture as last seen. What it stores is shared by all platforms.
class SocialCache {
public:
    static constexpr std::string_view PROFILE_IMAGE_STORAGE_PATH = "ProfileImg.bytes";

    std::string ProfileName() const;
    void setProfileName(const std::string& name);
    /// Whose they are.
    std::string SocialId() const;
    void setSocialId(const std::string& id);
    /// May be none.
    const std::shared_ptr<Texture>& ProfilePicture() const { return m_profilePicture; }

    /// Reads the picture, unless that has been tried already.
    void LoadInfo();
    void Invalidate();

    bool HasBeenUpdatedFromPlatform = false;

private:
    std::shared_ptr<Texture> m_profilePicture;
    bool m_isPictureLoaded = false;
};

/// One social platform. The game session does the logging in; a derived class answers for the platform's own service
/// and passes its events on to the `SocialPlatformManager`.
class SocialUtils : public Trackable {
public:
    using EPlatform = ESocialPlatform;
    using ProfileInfo = SocialProfileInfo;
    /// Gets none from a platform that says nothing.
    using OnProfileInfo = Callback<const ProfileInfo*>;
    using OnSimpleInfo = Callback<const std::string& /*name*/, const std::shared_ptr<Texture>& /*picture*/>;

    static std::string EPlatformToKey(EPlatform platform);
    /// None unless the key is exactly a platform's name.
    static EPlatform KeyToEPlatform(std::string_view key);

    EPlatform GetPlatform() const { return m_platform; }
    std::string GetPlatformKey() const { return EPlatformToKey(m_platform); }
    /// The framework's name for it; empty for None.
    std::string_view EPlatformToKestioSocialPlatform() const;
    virtual std::string GetPlatformNameTID() const { return {}; }
    bool GetIsEnabled() const { return m_isEnabled; }
    void SetIsEnabled(bool enabled) { m_isEnabled = enabled; }
    /// Whether it logs in without the player's doing.
    bool IsImplicit() const { return m_isImplicit; }

    virtual void Init(SocialPlatformManager& manager) = 0;
    virtual void Login(bool isAppInit, bool forceMerge);
    void Logout();
    virtual bool IsLoggedIn() const = 0;
    /// Whether the caller must put a limit on the login's time.
    virtual bool IsLogInTimeoutEnabled() const { return false; }
    virtual void OnLogInTimeout() {}

    virtual std::string GetSocialID() const { return {}; }
    virtual std::string GetUserName() const { return {}; }
    virtual void GetProfileInfoFromPlatform(const OnProfileInfo& onDone) { onDone(nullptr); }

    SocialCache& Cache() { return m_cache; }
    /// From the cache if that is fresh, else on a later frame. A new request drops one that is still waiting.
    void Profile_GetSimpleInfo(OnSimpleInfo onDone);
    bool Profile_NeedsSocialIdToBeUpdated() const;
    bool Profile_NeedsInfoToBeUpdated() const;
    /// Once a frame.
    void Profile_Update();

protected:
    SocialUtils(EPlatform platform, bool isImplicit) : m_platform(platform), m_isImplicit(isImplicit) {}

private:
    void Profile_PerformGetInfoDone();

    EPlatform m_platform;
    bool m_isImplicit;
    bool m_isEnabled = true;
    SocialCache m_cache;
    OnSimpleInfo m_onGetInfoDone;
    std::optional<std::string> m_profileNameFromPlatform;  // has come, and is not in the cache yet
};

}  // namespace game
