#pragma once

#include "game/profile/PersistenceStates.h"

/// What persistence and the player's identity keep in the stored preferences. A missing text reads as empty.
namespace game::PersistencePrefs {

/// One preference: `Social_Id()` reads it and `Social_Id.Set(id)` writes it. For text, bool, int, int64_t and
/// EMergeState.
template <class T>
struct Entry {
    T operator()() const;
    void Set(const T& value) const;

    std::string_view key;
    /// For an int or a bool.
    int whenMissing = 0;
};
using Text = Entry<std::string>;

inline constexpr Entry<bool> IsCloudSaveEnabled{"cloudSaveEnabled", 1};
inline constexpr Text Social_PlatformKey{"socialPlatform"};
inline constexpr Text Social_Id{"socialId"};
inline constexpr Text Social_ProfileName{"socialProfileName"};
inline constexpr Entry<bool> Social_WasLoggedInWhenQuit{"socialWasLoggedInWhenQuit"};
inline constexpr Entry<bool> Social_EverLoggedInExplicitly{"socialEverLoggedInExplicitly"};
inline constexpr Entry<EMergeState> Social_ImplicitMergeState{"socialImpliciMergeState"};
inline constexpr Text ServerUserId{"serverUserId"};
inline constexpr Entry<int> SavePathsLatestIndex{"savePathsLatestIndex"};
/// The quality profile that the player chose.
inline constexpr Text UserProfileName{"userProfileLevel"};
inline constexpr Text ServerLanguage{"serverLanguage"};
inline constexpr Text LatestMarketingIdNotified{"latestMarketingIdNotified"};
inline constexpr Text MarketingId{"marketingId"};
inline constexpr Entry<int64_t> Cp2InterstitialLatestAt{"cp2InterstitialLatestAt"};
inline constexpr Text CountryCodeOnInstall{"countryCodeOnInstall"};
// The save and the ids from before another account's progress replaced them.
inline constexpr Text BackupProgress{"backupProgress"};
inline constexpr Text BackupUserId{"backupUserId"};
inline constexpr Text BackupAnonymousUserId{"backupAnonymousUserId"};

/// There is only ever the one profile.
std::string ActiveProfileName();
/// 0 when it is missing or no number.
int ServerUserIdAsInt();

/// Writes the preferences to disk if one of these has been set since the last call.
void Update();
/// Deletes them all.
void Clear();

}  // namespace game::PersistencePrefs
