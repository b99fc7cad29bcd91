#pragma once

#include "engine/base/Geometry.h"
#include "game/core/framework/GameContext.h"

namespace game {

enum class EAppOpenedBy { E_OPENED_BY_ICON, E_OPENED_BY_LOCAL_NOTIFICATION, E_OPENED_BY_PUSH_NOTIFICATION };
enum class EInternetReachabilityMode { UpdatePeriodically, UpdateAfterGainingFocus };
enum class InternetReachability { NOT_REACHABLE, REACHABLE_VIA_CARRIER_DATA, REACHABLE_VIA_LOCAL_AREA_NETWORK };
enum class EFreeDiskSpaceIn { B, KB, MB, GB, TB };

/// The game's one source of facts about the device. What the device does not know is empty, false or 0.
class DeviceUtilsManager : public Component {
    CLASS(DeviceUtilsManager, Component)

public:
    static constexpr float INTERNET_REACHABILITY_POLL_PERIOD = 5.f;  // seconds

    /// In pixels.
    struct Insets {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };

    static Ptr<DeviceUtilsManager> SharedInstance() { return GameContext::MainComponent<DeviceUtilsManager>(); }

    /// As last polled.
    InternetReachability internetReachability() const { return m_internetReachability; }
    bool isOnline() const { return m_internetReachability != InternetReachability::NOT_REACHABLE; }
    void SetInternetReachabilityMode(EInternetReachabilityMode mode);
    void ScheduleNextInternetReachabilityUpdate();

    /// How the game was last opened or brought back.
    EAppOpenedBy CheckAppOpenedBy();
    /// Of the local notification that opened it.
    std::string strNotificationSku() const;

    /// Saves nothing itself.
    void ExitGame();

    /// Two letters.
    std::string GetDeviceCountryCode() const;
    /// Such as "zh-CN".
    std::string GetDeviceLanguage() const;
    std::string GetCurrentInternetTechnology() const;
    bool CheckIsAppFromStore() const;
    int64_t GetInstallDate() const;
    int GetDeviceSDK() const;
    std::string GetArchitecture() const;
    std::string GetInstallerPackageName() const;
    std::string GetMACAddress() const;
    std::string GetDeviceMarketingID() const;
    bool CheckEmailAccountAvailable() const;

    bool DeviceHasCutout() const;
    bool DeviceHasHomeIndicator() const;
    Insets DeviceGetCutoutSafeArea() const;
    std::vector<Rect> DeviceGetCutoutBounds() const;

    void OpenMarketForRating(std::string_view strIOSAppID, bool bUseNativePopup);
    void OpenExternalURL(std::string_view strURL);

    std::string GetExternalStorage() const;
    std::string GetPicturesFolder() const;
    std::string GetAndroidPackageCodePath() const { return {}; }
    std::string GetAndroidPackageOBBPath() const { return {}; }
    /// In bytes.
    int64_t GetDeviceFreeDiskSpace() const;
    double GetDeviceFreeDiskSpace(EFreeDiskSpaceIn unit) const;
    /// Such as "5.00GB".
    std::string GetDeviceFreeDiskSpaceFormatted() const;
    /// In ticks; 0 when there is no such folder.
    int64_t GetCreationTimeAsLong(const std::filesystem::path& folder) const;

    void onNativeEventDevice(std::string_view strJSONEvent);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnAppPause(bool paused) override;
    void OnAppFocus(bool focused) override;
    void RestartPolling();
    void ReadReachability();

    EAppOpenedBy m_eAppOpenedBy = EAppOpenedBy::E_OPENED_BY_ICON;
    bool m_bNeedToRecheckAppOpenedBy = true;
    EInternetReachabilityMode m_internetReachabilityMode = EInternetReachabilityMode::UpdatePeriodically;
    InternetReachability m_internetReachability = InternetReachability::NOT_REACHABLE;
    std::optional<double> m_updateInternetReachabilityAt;  // real time
    int m_internetReachabilityUpdatesSoFar = 0;
};

}  // namespace game
