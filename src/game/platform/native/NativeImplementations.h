/*
 * Declares the two implementations of INativeImplementation. The Android one passes its questions
 * to the plugin and keeps the folder paths it has learned, while the iOS one returns constants,
 * two generated ids and the user folder. Requests that the iOS class does not override, such as
 * message boxes, fall to the empty bodies of the interface.
 */
#pragma once

#include "game/platform/native/NativeBinding.h"

namespace game {

// Its constructor must run before the plugin is used, since that is where init is sent.
// NativeBinding::Instance sees to this by handing out one object.
class NativeImplementationAndroid : public INativeImplementation {
public:
    /// Starts the plugin.
    NativeImplementationAndroid();

    std::string GetBundleVersion() override;
    std::string GetUniqueUserID() override;
    std::string GetUserLocation() override;
    std::string GetAdvertisingIdentifier() override;
    std::string GetGameLanguageISO() override;
    std::string GetUserCountryISO() override;
    std::string GetConnectionType() override;
    std::string GetDeviceName() override;
    // Falls back to the user folder when the plugin has no answer.
    std::string GetPersistentDataPath() override;
    // May be empty when the plugin has the method but gives no path.
    std::string GetExpansionFilePath() override;

    int GetMemoryUsage() override;
    int GetMaxMemoryUsage() override;
    int64_t GetMaxHeapMemory() override;
    int64_t GetUsedHeapMemory() override;
    int64_t GetMaxDeviceMemory() override;
    int64_t GetAvailableDeviceMemory() override;
    int64_t GetDeviceMemoryThreshold() override;
    int GetMemoryPSS() override;

    bool IsAppInstalled(std::string_view packageId) override;
    void ShowMessageBox(std::string_view title, std::string_view message, int id) override;
    void ShowMessageBoxWithButtons(std::string_view title, std::string_view message, std::string_view ok,
                                   std::string_view cancel, int id) override;
    void TryShowPermissionExplanation(const Texts& permissions, std::string_view title, std::string_view info) override;
    bool HasPermissions(const Texts& permissions) override;
    void ToggleSpinner(bool enable, float x, float y) override;
    bool WasLastTouchPressedHard() const { return false; }

private:
    // Empty until the first answer. After that it is returned without another Call to the plugin.
    std::string m_cachedDataPath;
    // Empty means either not asked yet or answered with nothing, and both lead to a new question.
    std::string m_cachedExpansionPath;
};

/// Has no plugin behind it, and gives fixed answers.
class NativeImplementationIOS : public INativeImplementation {
public:
    // Draws the two ids that GetUniqueUserID and GetAdvertisingIdentifier return.
    NativeImplementationIOS();

    std::string GetBundleVersion() override { return "1.0.0"; }
    std::string GetUniqueUserID() override { return m_generatedUserId; }
    std::string GetUserLocation() override { return "ZEKT_OFFICE"; }
    std::string GetAdvertisingIdentifier() override { return m_generatedAdvertId; }
    std::string GetGameLanguageISO() override { return "en"; }
    std::string GetUserCountryISO() override { return "GB"; }
    std::string GetConnectionType() override { return "Wifi"; }
    std::string GetDeviceName() override { return "fake ios"; }
    std::string GetPersistentDataPath() override;
    std::string GetExpansionFilePath() override { return {}; }

    int GetMemoryUsage() override { return 0; }
    int GetMaxMemoryUsage() override { return 0; }
    // No real amount is negative, so -1 has to be told apart from a size before any sum is done
    // with it. Some of the other figures here are 0 instead.
    int64_t GetMaxHeapMemory() override { return -1; }
    int64_t GetUsedHeapMemory() override { return -1; }
    int64_t GetMaxDeviceMemory() override { return 0; }
    int64_t GetAvailableDeviceMemory() override { return -1; }
    int64_t GetDeviceMemoryThreshold() override { return -1; }
    int GetMemoryPSS() override { return -1; }

    bool IsAppInstalled(std::string_view) override { return false; }
    // Code that waits for a permission goes straight on with this class, whatever the list holds.
    bool HasPermissions(const Texts&) override { return true; }

private:
    std::string m_generatedUserId;
    std::string m_generatedAdvertId;
};

}  // namespace game
