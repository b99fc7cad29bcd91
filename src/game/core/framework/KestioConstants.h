/*
 * Holds the framework's shared constants, enumerations and plain records, and declares the helpers
 * for environment addresses. Some enumerations double as numbers: a build environment indexes a
 * table of texts, and an Android API level is computed from its position, so their order matters.
 * PopupMergeType sits in the outer namespace, where event headers can forward declare it, and an
 * alias offers it inside KestioConstants as well.
 */
#pragma once

namespace game {

/// Which question an account merge puts to the player.
enum class PopupMergeType {
    POPUP_MERGE_LOCAL_OR_ONLINE_ACCOUNTS,
    POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITH_PROGRESS,
    POPUP_MERGE_DIFFERENT_GAMECENTER_ACOUNT_WITHOUT_PROGRESS,
};

/// The enumerations, fixed texts and small records of the framework.
namespace KestioConstants {

// Ends in a slash, so a relative path can follow directly.
inline constexpr std::string_view DESKTOP_DEVICE_STORAGE_PATH_SIMULATED = "DeviceStorageSimulated/";
inline constexpr std::string_view FS = "/";

// The first three texts correspond to a single value of eSocialPlatforms below, so that value
// alone does not tell which of them applies.
inline constexpr std::string_view SOCIAL_PLATFORM_IOS_GAMECENTER = "gamecenter";
inline constexpr std::string_view SOCIAL_PLATFORM_ANDROID_GOOGLE = "google";
inline constexpr std::string_view SOCIAL_PLATFORM_ANDROID_AMAZON = "gamecircle";
inline constexpr std::string_view SOCIAL_PLATFORM_FACEBOOK = "facebook";
inline constexpr std::string_view SOCIAL_PLATFORM_WEIBO = "weibo";
inline constexpr std::string_view SOCIAL_PLATFORM_SIWA = "siwa";
inline constexpr std::string_view SOCIAL_PLATFORM_VXA = "vxa";

// The same numbers as the positions in eAndroidMarkets below. Add a market at the same number in
// both to keep them matching.
inline constexpr int MARKET_GOOGLE_PLAY = 0;
inline constexpr int MARKET_AMAZON = 1;

// The values index the texts in GetUrlEnvironmentSuffix. A new environment needs its text at the
// same position there and a higher BUILD_ENVIRONMENT_COUNT.
enum class eBuildEnvironments {
    BUILD_LOCAL,
    BUILD_INTEGRATION,
    BUILD_DEV,
    BUILD_STAGE_QC,
    BUILD_STAGE,
    BUILD_PRODUCTION
};
// Sizes the table of suffixes. If it is raised without a new text, the last element is an empty
// view and that environment gets no folder.
inline constexpr size_t BUILD_ENVIRONMENT_COUNT = 6;

enum class eSocialPlatforms { GAMECENTER_OR_GOOGLEPLAY_OR_GAMECIRCLE, FACEBOOK, WEIBO };
enum class eiOSCPUs { armv7, arm64 };
enum class eAndroidCPUs { armeabi_v7a, arm64_v8a, x86, x86_64 };
// NONE is not zero: a value-initialised eMutexTakenBy is MUTEX_TAKEN_BY_INIT, so set NONE
// explicitly.
enum class eMutexTakenBy { MUTEX_TAKEN_BY_INIT, MUTEX_TAKEN_BY_THREAD, MUTEX_TAKEN_BY_UPDATE, NONE };
enum class eAndroidMarkets { MARKET_GOOGLE_PLAY, MARKET_AMAZON };
enum class eIosVersion { v9_1, v10_0 };
// Spelt like the screenOrientation values of an Android manifest.
enum class eAndroidOrientations { fullSensor, sensorPortrait, sensorLandscape, userPortrait, userLandscape };
// Must stay consecutive and start at 16, because ApiLevel derives the number from the position.
enum class eAndroidAPIs {
    API_LEVEL_16,
    API_LEVEL_17,
    API_LEVEL_18,
    API_LEVEL_19,
    API_LEVEL_20,
    API_LEVEL_21,
    API_LEVEL_22,
    API_LEVEL_23,
    API_LEVEL_24,
    API_LEVEL_25,
    API_LEVEL_26,
    API_LEVEL_27,
    API_LEVEL_28,
    API_LEVEL_29,
};
using PopupMergeType = game::PopupMergeType;

/// The number in the value's name.
constexpr int ApiLevel(eAndroidAPIs api) {
    // API_LEVEL_26 stands at position 10, which gives 16 + 10 = 26.
    return 16 + static_cast<int>(api);
}

struct PopupButton {
    std::string m_strText;
    std::string m_strParam;
};

/// A popup that the framework asks the game to show.
struct PopupConfig {
    std::string m_strTitle;
    std::string m_strMessage;
    std::string m_strIconURL;
    std::string m_strIconURLOnlyFilename;
    std::vector<PopupButton> m_kPopupButtons;
};

/// The environment's folder in server addresses, such as "prod".
std::string_view GetUrlEnvironmentSuffix(eBuildEnvironments environment);
/// Both results end in "/".
std::string GetUrlWithEnvironment(std::string_view baseUrl, eBuildEnvironments environment);
// Strips the folder only if the address ends in the one for this environment; otherwise the
// address just gets its final slash.
std::string GetUrlWithoutEnvironment(std::string_view url, eBuildEnvironments environment);

}  // namespace KestioConstants

}  // namespace game
