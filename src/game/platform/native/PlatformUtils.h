#pragma once

#include "engine/base/Ref.h"

namespace game {

/// Facts and actions that differ from one kind of phone to another.
class PlatformUtils {
public:
    static constexpr std::string_view COUNTRY_CODE_WW_DEFAULT = "US";
    static constexpr std::string_view COUNTRY_CODE_CHINA = "CN";
    static constexpr std::string_view COUNTRY_CODE_KOREA = "KR";
    static constexpr std::array COUNTRY_CODES{COUNTRY_CODE_WW_DEFAULT, COUNTRY_CODE_CHINA, COUNTRY_CODE_KOREA};

    static Ptr<PlatformUtils> Instance();
    virtual ~PlatformUtils() = default;

    virtual void GetTokens() = 0;
    /// With no file name, only the texts are shared.
    virtual void ShareImage(std::string_view filename, std::string_view caption, std::string_view subject) = 0;
    virtual void MakeToast(std::string_view text, bool longDuration) = 0;
    virtual std::string GetTrackingId() = 0;
    virtual std::string FormatPrice(float price, std::string_view currencyLocale) = 0;
    virtual void askPermissions() {}
    virtual bool arePermissionsGranted() { return true; }
    /// In bytes.
    virtual int64_t getFreeDataSpaceAvailable() { return 0; }
    virtual void ReportProgress(std::string_view achievementId, double progress) {}
    virtual std::vector<std::string> GetCommandLineArgs();
    /// The engine reads no pressure from a mouse or an ordinary touch screen.
    virtual bool InputPressureSupprted() { return false; }
    virtual bool ApplicationExists(std::string_view applicationURI) { return false; }

    /// Empty when the device does not say.
    virtual std::string Country_GetCurrentCode() = 0;
    /// Worked out once, from the device's country and the social platform last used, and then stored.
    std::string Country_GetCodeOnInstall();
};

class PlatformUtilsAndroidImpl : public PlatformUtils {
public:
    static int GetSDKLevel();

    void GetTokens() override {}
    void ShareImage(std::string_view filename, std::string_view caption, std::string_view subject) override;
    void MakeToast(std::string_view text, bool longDuration) override;
    std::string GetTrackingId() override;
    std::string FormatPrice(float, std::string_view) override { return {}; }
    void askPermissions() override;
    bool arePermissionsGranted() override;
    int64_t getFreeDataSpaceAvailable() override;
    bool ApplicationExists(std::string_view applicationURI) override;
    std::string Country_GetCurrentCode() override;
};

}  // namespace game
