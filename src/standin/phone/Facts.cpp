#include "standin/phone/Facts.h"

#include "engine/base/Culture.h"
#include "engine/base/Files.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "standin/phone/Phone.h"

namespace standin {
namespace {

constexpr const char* PLUGIN = "com.zekt.ZEKTNative";
constexpr const char* COUNTRY = "CN";
constexpr int SDK_LEVEL = 29;

/// In Unix milliseconds: the first time that anyone asked.
int64_t InstallDate() {
    const Files::Path file = Files::UserFolder() / "phone" / "installed";
    if (const auto stored = Numbers::ParseLong(Files::Read(file).value_or(""))) return *stored;
    const int64_t now = DateTime::UtcNow().unixMilliseconds();
    return Files::Write(file, std::to_string(now)) ? now : 0;
}

Json ConnectionType(const Json&) {
    const Reachability reachability = Device::reachability();
    return reachability == Reachability::None ? "None" : reachability == Reachability::Carrier ? "4G" : "Wifi";
}

Json FreeBytes(const Json&) {
    return Files::FreeSpace(Files::UserFolder()).value_or(0);
}

void ProvideMemory(Phone& phone) {
    const auto total = [](const Json&) { return Device::facts().memoryBytes; };
    const auto used = [](const Json&) { return std::min<int64_t>(Device::ProcessMemory(), INT_MAX); };
    phone.Provide(PLUGIN, "GetMaxDeviceMemory", total);
    phone.Provide(PLUGIN, "GetMaxHeapMemory", total);
    for (const char* method : {"GetMemoryUsage", "GetUsedHeapMemory", "GetTotalMemoryPSS"})
        phone.Provide(PLUGIN, method, used);
    phone.ProvideConstant(PLUGIN, "GetMaxMemoryUsage", INT_MAX);
    phone.ProvideConstant(PLUGIN, "GetDeviceMemoryThreshold", 256 << 20);
    // The game's quality can depend on this one, and a simulated run must be the same anywhere.
    phone.Provide(PLUGIN, "GetAvailableDeviceMemory", [](const Json&) {
        return Time::simulated() ? Device::facts().memoryBytes / 2 : Device::AvailableMemory();
    });
}

void ProvideLocale(Phone& phone) {
    phone.ProvideConstant(PLUGIN, "getUserLocation", COUNTRY);
    phone.ProvideConstant(PLUGIN, "GetUserCountryISO", COUNTRY);
    phone.ProvideConstant(FRAMEWORK, "GetDeviceCountryCode", COUNTRY);
    phone.ProvideConstant("java.util.Locale", "getCountry", COUNTRY);
    phone.Provide(FRAMEWORK, "GetDeviceLanguage", [](const Json&) { return Culture::System().name; });
    phone.Provide(PLUGIN, "GetGameLanguageISO",
                  [](const Json&) { return Strings::Split(Culture::System().name, '-').front(); });
}

}  // namespace

void ProvideFacts(Phone& phone) {
    ProvideMemory(phone);
    ProvideLocale(phone);

    phone.ProvideConstant(PLUGIN, "GetBundleVersion", GORVLAND_VERSION);
    phone.ProvideConstant(PLUGIN, "GetAndroidID", Phone::IdFor("device"));
    phone.ProvideConstant(FRAMEWORK, "GetDeviceSDK", SDK_LEVEL);
    phone.ProvideConstant("android.os.Build$VERSION", "SDK_INT", SDK_LEVEL);
    phone.Provide(FRAMEWORK, "GetInstallDate", [](const Json&) { return InstallDate(); });
    // This phone shows no notification that could open the game: it is always started from its icon.
    phone.ProvideConstant(FRAMEWORK, "GetAppOpenedBy", "icon");

    phone.Provide(PLUGIN, "GetConnectionType", ConnectionType);
    phone.Provide(FRAMEWORK, "GetCurrentInternetTechnology", ConnectionType);
    phone.ProvideAction(FRAMEWORK, "OpenExternalURL",
                        [](const Json& arguments) { Device::OpenLink(arguments[0].text()); });

    phone.Provide(FRAMEWORK, "GetDeviceFreeDiskSpace", FreeBytes);
    phone.Provide("android.os.StatFs", "getAvailableBytes", FreeBytes);
    phone.ProvideConstant(FRAMEWORK, "GetExternalStorage", Files::UserFolder().string());
    phone.ProvideConstant(FRAMEWORK, "GetPicturesFolder", (Files::UserFolder() / "pictures").string());
}

}  // namespace standin
