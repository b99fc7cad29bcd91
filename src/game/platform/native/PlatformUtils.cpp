/*
 * Gives the game its Android services, such as sharing, toasts, free space and the player's
 * country, by calling Java classes by name. Instance hands out the Android implementation through
 * the PlatformUtils base. Most methods are a single call whose missing answer turns into a
 * default. The country at install is the exception: it is worked out from the device and the
 * social platform, then stored, so later changes to either do not alter it.
 */
#include "game/platform/native/PlatformUtils.h"

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "engine/scene/Engine.h"
#include "game/content/LocalizationManager.h"
#include "game/content/settings/KestioSettings.h"
#include "game/platform/native/NativeClass.h"
#include "game/platform/social/SocialUtils.h"
#include "game/profile/PersistencePrefs.h"

namespace game {
namespace {

constexpr NativeClass UTILS{"com.pellmark.utils.PlatformUtils"};
constexpr NativeClass TOASTS{"com.pellmark.utils.ToastInterface"};
constexpr NativeClass LOCALE{"java.util.Locale"};
constexpr NativeClass BUILD_VERSION{"android.os.Build$VERSION"};
constexpr NativeClass FILE_SYSTEM{"android.os.StatFs"};
constexpr NativeClass PACKAGES{"android.content.pm.PackageManager"};
constexpr NativeClass INTENTS{"android.content.Intent"};
constexpr NativeClass FILE_PROVIDER{"androidx.core.content.FileProvider"};

// 1,073,741,824 bytes, or 1 GiB, for a device that gives no figure.
constexpr int64_t ASSUMED_FREE_BYTES = int64_t{1} << 30;
constexpr int WITH_ACTIVITIES = 1;

}  // namespace

Ptr<PlatformUtils> PlatformUtils::Instance() {
    static PlatformUtilsAndroidImpl instance;
    return &instance;
}

std::vector<std::string> PlatformUtils::GetCommandLineArgs() {
    return Engine::options().arguments;
}

std::string PlatformUtils::Country_GetCodeOnInstall() {
    std::string country = PersistencePrefs::CountryCodeOnInstall();
    // Once a country is stored it wins over whatever the device or the platform says now.
    if (!country.empty()) return country;

    country = Strings::ToUpper(Country_GetCurrentCode());
    const std::string platformKey = PersistencePrefs::Social_PlatformKey();
    // The social platform overrules the device. Weibo means China wherever the device is, and
    // another platform on a Chinese device means the worldwide default. With no platform chosen
    // the device's own code stays, so "gb" is stored as "GB".
    if (platformKey == SocialUtils::EPlatformToKey(ESocialPlatform::Weibo)) {
        country = COUNTRY_CODE_CHINA;
    } else if (!platformKey.empty() && country == COUNTRY_CODE_CHINA) {
        country = COUNTRY_CODE_WW_DEFAULT;
    }
    // If the device failed to name a country, the stored text is empty and the next call works it
    // out again.
    PersistencePrefs::CountryCodeOnInstall.Set(country);
    return country;
}

int PlatformUtilsAndroidImpl::GetSDKLevel() {
    // Gives 0 where the device does not tell, which is below every real level.
    return BUILD_VERSION.Call("SDK_INT").AsInt();
}

void PlatformUtilsAndroidImpl::ShareImage(std::string_view filename, std::string_view caption,
                                          std::string_view subject) {
    Json intent = Json::Object({{"action", "ACTION_SEND"}, {"EXTRA_TEXT", caption}});
    // Without a file the caption is shared as plain text along with the subject. With one, the
    // caption goes with the picture and the subject is not used.
    if (filename.empty()) {
        intent.Set("type", "text/plain").Set("EXTRA_SUBJECT", subject);
    } else {
        // Has to equal the authority under which the app declares its FileProvider. A bundle id of
        // "com.example.game" gives "com.example.game.provider".
        const std::string authority = KestioSettings::LoadOrDefault()->GetBundleID() + ".provider";
        // The picture goes as a content address from the FileProvider, and the receiving app can
        // open it only because the flag grants it read access.
        intent.Set("type", "image/png")
            .Set("EXTRA_STREAM", FILE_PROVIDER.Call("getUriForFile", {authority, filename}))
            .Set("flags", "FLAG_GRANT_READ_URI_PERMISSION");
    }
    INTENTS.Call("startChooser", {intent, LocalizationManager::SharedInstance()->Localize("TID_GEN_SHARE_WITH")});
}

void PlatformUtilsAndroidImpl::MakeToast(std::string_view text, bool longDuration) {
    TOASTS.Call("makeToast", {text, longDuration});
}

std::string PlatformUtilsAndroidImpl::GetTrackingId() {
    return UTILS.Call("getTrackingId").AsString();
}

void PlatformUtilsAndroidImpl::askPermissions() {
    UTILS.Call("requestPermissions");
}

bool PlatformUtilsAndroidImpl::arePermissionsGranted() {
    return UTILS.Call("arePermissionsGranted").AsBool();
}

int64_t PlatformUtilsAndroidImpl::getFreeDataSpaceAvailable() {
    // Measures the storage that holds the user folder, which need not be the only one on the
    // device.
    return FILE_SYSTEM.Call("getAvailableBytes", {Files::UserFolder().string()}).AsLong(ASSUMED_FREE_BYTES);
}

bool PlatformUtilsAndroidImpl::ApplicationExists(std::string_view applicationURI) {
    try {
        // No answer also counts as not installed, as on a device without this method.
        return !PACKAGES.Call("getPackageInfo", {applicationURI, WITH_ACTIVITIES}).isNone();
    } catch (const std::exception&) {
        return false;  // failing is how it says that there is no such package
    }
}

std::string PlatformUtilsAndroidImpl::Country_GetCurrentCode() {
    // A device without the method gives the worldwide default, while one whose method throws gives
    // an empty text and a warning in the log.
    if (!LOCALE.Has("getCountry")) return std::string(COUNTRY_CODE_WW_DEFAULT);
    try {
        return LOCALE.Call("getCountry").AsString();
    } catch (const std::exception& error) {
        Log::Warning("The device does not name its country: {}", error.what());
        return {};
    }
}

}  // namespace game
