/*
 * Answers questions about the device, mostly by sending a named query to the native side and
 * converting the reply. Two answers are kept instead of being asked for each time. Network
 * reachability is polled from `OnFrame` at a scheduled time, and how the game was opened is asked
 * again only after a pause. `RestartPolling` begins a new round of network reads on creation,
 * start, focus or a change of mode, and `ReadReachability` decides whether another read follows.
 */
#include "game/platform/native/DeviceUtilsManager.h"

#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "engine/device/Device.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/Engine.h"
#include "game/core/framework/KestioUtils.h"
#include "game/net/GameSessionManager.h"
#include "game/platform/native/NativeClass.h"
#include "game/platform/native/NativeEventsManager.h"

namespace game {
namespace {

constexpr int READS_AFTER_FOCUS = 3;
constexpr int64_t KILO = 1024;

InternetReachability PresentReachability() {
    switch (Device::reachability()) {
        case Reachability::Carrier: return InternetReachability::REACHABLE_VIA_CARRIER_DATA;
        case Reachability::LocalArea: return InternetReachability::REACHABLE_VIA_LOCAL_AREA_NETWORK;
        case Reachability::None: break;
    }
    return InternetReachability::NOT_REACHABLE;
}

std::string AskText(std::string_view query) {
    return KESTIO_NATIVE.Call(query).AsString();
}

bool AskFlag(std::string_view query) {
    return KESTIO_NATIVE.Call(query).AsBool();
}

}  // namespace

DESCRIBE(DeviceUtilsManager)

void DeviceUtilsManager::OnCreate() {
    KESTIO_NATIVE.Call("DeviceUtils_Initialise");
    // Whoever caused this manager to be made may ask straight away.
    RestartPolling();
}

void DeviceUtilsManager::OnStart() {
    KestioUtils::KestioCanLog();
    RestartPolling();
}

void DeviceUtilsManager::OnFrame() {
    // An empty time means that polling has stopped. Each read either moves the time forward or
    // clears it, so a passed deadline causes one read, not one per frame.
    if (m_updateInternetReachabilityAt && Time::Real() >= *m_updateInternetReachabilityAt) ReadReachability();
}

void DeviceUtilsManager::OnAppPause(bool paused) {
    // Only marks the answer as stale; the native side is asked at the next `CheckAppOpenedBy`.
    if (paused) m_bNeedToRecheckAppOpenedBy = true;
}

void DeviceUtilsManager::OnAppFocus(bool focused) {
    if (focused) RestartPolling();
}

void DeviceUtilsManager::SetInternetReachabilityMode(EInternetReachabilityMode mode) {
    m_internetReachabilityMode = mode;
    RestartPolling();
}

// Replaces any pending read with one a full period from now. It also wakes polling that had
// stopped, without resetting the count of reads.
void DeviceUtilsManager::ScheduleNextInternetReachabilityUpdate() {
    m_updateInternetReachabilityAt = Time::Real() + INTERNET_REACHABILITY_POLL_PERIOD;
}

void DeviceUtilsManager::RestartPolling() {
    // The count must be cleared before the read, which raises it and compares it with the limit.
    m_internetReachabilityUpdatesSoFar = 0;
    ReadReachability();
}

void DeviceUtilsManager::ReadReachability() {
    m_internetReachability = PresentReachability();
    // In the after-focus mode a round ends at the first online result or at the third read.
    // Offline throughout, the reads come at about 0, 5 and 10 seconds, then stop until the next
    // restart. The periodic mode skips the count and always schedules another. `isOnline` looks at
    // the value stored just above, so that assignment has to come first.
    if (m_internetReachabilityMode == EInternetReachabilityMode::UpdateAfterGainingFocus &&
        (++m_internetReachabilityUpdatesSoFar >= READS_AFTER_FOCUS || isOnline())) {
        m_updateInternetReachabilityAt.reset();
    } else {
        ScheduleNextInternetReachabilityUpdate();
    }
}

EAppOpenedBy DeviceUtilsManager::CheckAppOpenedBy() {
    // Reading the flag also clears it, so repeated calls return the stored answer until the next
    // pause. The flag starts true, which makes the first call ask.
    if (std::exchange(m_bNeedToRecheckAppOpenedBy, false)) {
        const std::string opener = AskText("GetAppOpenedBy");
        // Any reply other than these two words, an empty one included, counts as opened by the
        // icon.
        m_eAppOpenedBy = opener == "local"  ? EAppOpenedBy::E_OPENED_BY_LOCAL_NOTIFICATION
                         : opener == "push" ? EAppOpenedBy::E_OPENED_BY_PUSH_NOTIFICATION
                                            : EAppOpenedBy::E_OPENED_BY_ICON;
    }
    return m_eAppOpenedBy;
}

void DeviceUtilsManager::ExitGame() {
    Engine::RequestQuit();
}

std::string DeviceUtilsManager::strNotificationSku() const {
    return AskText("GetNotificationSku");
}

std::string DeviceUtilsManager::GetDeviceCountryCode() const {
    return AskText("GetDeviceCountryCode");
}

std::string DeviceUtilsManager::GetDeviceLanguage() const {
    return AskText("GetDeviceLanguage");
}

std::string DeviceUtilsManager::GetCurrentInternetTechnology() const {
    return AskText("GetCurrentInternetTechnology");
}

bool DeviceUtilsManager::CheckIsAppFromStore() const {
    return AskFlag("CheckIsAppFromStore");
}

int64_t DeviceUtilsManager::GetInstallDate() const {
    return KESTIO_NATIVE.Call("GetInstallDate").AsLong();
}

int DeviceUtilsManager::GetDeviceSDK() const {
    return KESTIO_NATIVE.Call("GetDeviceSDK").AsInt();
}

std::string DeviceUtilsManager::GetArchitecture() const {
    return AskText("GetArchitecture");
}

std::string DeviceUtilsManager::GetInstallerPackageName() const {
    return AskText("GetInstallerPackageName");
}

std::string DeviceUtilsManager::GetMACAddress() const {
    return AskText("GetMACAddress");
}

std::string DeviceUtilsManager::GetDeviceMarketingID() const {
    return AskText("GetDeviceMarketingID");
}

bool DeviceUtilsManager::CheckEmailAccountAvailable() const {
    return AskFlag("CheckEmailAccountAvailable");
}

bool DeviceUtilsManager::DeviceHasCutout() const {
    return AskFlag("DeviceHasCutout");
}

bool DeviceUtilsManager::DeviceHasHomeIndicator() const {
    return AskFlag("DeviceHasHomeIndicator");
}

DeviceUtilsManager::Insets DeviceUtilsManager::DeviceGetCutoutSafeArea() const {
    const Json insets = KESTIO_NATIVE.Call("DeviceGetCutoutSafeArea");
    // The values are taken by position, so the native reply must list left, right, top, bottom, in
    // the order of the fields of `Insets`.
    return {insets[0].AsInt(), insets[1].AsInt(), insets[2].AsInt(), insets[3].AsInt()};
}

std::vector<Rect> DeviceUtilsManager::DeviceGetCutoutBounds() const {
    const Json cutouts = KESTIO_NATIVE.Call("DeviceGetCutoutBounds");
    std::vector<Rect> bounds;
    for (const Json& cutout : cutouts.items()) {
        bounds.push_back({cutout[0].AsFloat(), cutout[1].AsFloat(), cutout[2].AsFloat(), cutout[3].AsFloat()});
    }
    return bounds;
}

void DeviceUtilsManager::OpenMarketForRating(std::string_view strIOSAppID, bool bUseNativePopup) {
    KESTIO_NATIVE.Call("OpenMarketForRating", {strIOSAppID, bUseNativePopup});
}

void DeviceUtilsManager::OpenExternalURL(std::string_view strURL) {
    KESTIO_NATIVE.Call("OpenExternalURL", {strURL});
}

std::string DeviceUtilsManager::GetExternalStorage() const {
    return AskText("GetExternalStorage");
}

std::string DeviceUtilsManager::GetPicturesFolder() const {
    return AskText("GetPicturesFolder");
}

int64_t DeviceUtilsManager::GetDeviceFreeDiskSpace() const {
    return KESTIO_NATIVE.Call("GetDeviceFreeDiskSpace").AsLong();
}

double DeviceUtilsManager::GetDeviceFreeDiskSpace(EFreeDiskSpaceIn unit) const {
    auto amount = static_cast<double>(GetDeviceFreeDiskSpace());
    // The unit's place in the enum is the number of divisions, so the order of `EFreeDiskSpaceIn`
    // matters. Fractions are dropped before each division: 3,000,000 bytes in MB goes to 2929.69,
    // is cut to 2929, and ends as about 2.86.
    for (int step = 0; step < static_cast<int>(unit); ++step) amount = std::trunc(amount) / KILO;
    return amount;
}

std::string DeviceUtilsManager::GetDeviceFreeDiskSpaceFormatted() const {
    auto unit = EFreeDiskSpaceIn::KB;
    // Climbs while the whole part is above 1024. For 5,368,709,120 bytes it passes 5,242,880 KB
    // and 5120 MB and stops at 5 GB. Exactly 1024 MB stays in MB. It starts at KB, so 512 bytes
    // come out as 0.50 KB, and TB is the last unit, whatever the amount.
    while (unit != EFreeDiskSpaceIn::TB && std::trunc(GetDeviceFreeDiskSpace(unit)) > KILO) {
        unit = static_cast<EFreeDiskSpaceIn>(static_cast<int>(unit) + 1);
    }
    return fmt::format("{:.2f}{}", GetDeviceFreeDiskSpace(unit), EnumName(unit));
}

// A path that is not a folder gives 0; a folder whose time cannot be read gives the ticks of
// `DateTime::min`.
int64_t DeviceUtilsManager::GetCreationTimeAsLong(const std::filesystem::path& folder) const {
    // Not every file system records creation, so the time of the last change stands for it.
    return Files::IsFolder(folder) ? Files::ModifiedTime(folder).value_or(DateTime::min).ticks() : 0;
}

void DeviceUtilsManager::onNativeEventDevice(std::string_view strJSONEvent) {
    // Events with another name are ignored.
    if (NativeEvent(strJSONEvent).name == "iOSMemoryWarning")
        GameSessionManager::SharedInstance()->WarnAboutIOSMemory();
}

}  // namespace game
