/*
 * Sets the contract between the game and the device plugin: questions about the device, its
 * storage and memory, and requests such as message boxes and the spinner. Game code gets the
 * implementation from NativeBinding::Instance and calls it through this interface. Questions are
 * mostly pure virtual, so each platform has to answer them, while most requests have an empty body
 * that a platform may leave as it is.
 */
#pragma once

#include "engine/base/Ref.h"

namespace game {

/// The studio's native plugin. Memory is in bytes. What it answers later goes to the `ZEKTNativeReceiver`.
class INativeImplementation {
public:
    using Texts = std::vector<std::string>;

    virtual ~INativeImplementation() = default;

    virtual std::string GetBundleVersion() = 0;
    virtual std::string GetUniqueUserID() = 0;
    virtual std::string GetUserLocation() = 0;
    virtual std::string GetAdvertisingIdentifier() = 0;
    virtual std::string GetGameLanguageISO() = 0;
    virtual std::string GetUserCountryISO() = 0;
    virtual std::string GetConnectionType() = 0;
    virtual std::string GetDeviceName() = 0;
    virtual void DontBackupDirectory(std::string_view path) {}
    virtual std::string GetPersistentDataPath() = 0;
    virtual std::string GetExpansionFilePath() = 0;
    virtual bool IsAudioPlayingFromOtherApps() { return false; }
    virtual void RequestExclusiveAudio(bool exclusive) {}

    virtual int GetMemoryUsage() = 0;
    virtual int GetMaxMemoryUsage() = 0;
    // The device and heap amounts are 64-bit because a device can hold more than the 2,147,483,647
    // bytes that fit in an int.
    virtual int64_t GetMaxHeapMemory() = 0;
    virtual int64_t GetUsedHeapMemory() = 0;
    virtual int64_t GetMaxDeviceMemory() = 0;
    virtual int64_t GetAvailableDeviceMemory() = 0;
    virtual int64_t GetDeviceMemoryThreshold() = 0;
    virtual int GetMemoryPSS() = 0;

    virtual bool IsAppInstalled(std::string_view packageId) = 0;
    /// Both return at once. The button pressed is reported with the same `id`.
    virtual void ShowMessageBox(std::string_view title, std::string_view message, int id) {}
    virtual void ShowMessageBoxWithButtons(std::string_view title, std::string_view message, std::string_view ok,
                                           std::string_view cancel, int id) {}
    virtual void TryShowPermissionExplanation(const Texts& permissions, std::string_view title, std::string_view info) {
    }
    /// Whether all of them are granted.
    virtual bool HasPermissions(const Texts& permissions) = 0;
    virtual void ToggleSpinner(bool enable, float x, float y) {}
    // Gives the name back unchanged unless an implementation overrides it.
    virtual std::string HashedValueForAccountName(std::string_view accountName) { return std::string(accountName); }
};

namespace NativeBinding {

// Gives the same object on every call and creates it on the first, which also starts the plugin.
Ptr<INativeImplementation> Instance();

}  // namespace NativeBinding

}  // namespace game
