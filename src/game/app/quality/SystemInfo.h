#pragma once

namespace game {

/// The facts of the device, as they were when first asked for: `SystemInfo::Get().deviceModel`.
struct SystemInfo {
    static const SystemInfo& Get();

    std::string operatingSystem;
    std::string deviceModel;
    std::string deviceName;
    std::string deviceUniqueIdentifier;

    // In megabytes.
    int systemMemorySize = 0;
    int availableMemorySize = 0;
    int deviceMemorySize = 0;
    int heapMemorySize = 0;
    int graphicsMemorySize = 0;

    std::string processorType;
    int processorFrequency = 0;  ///< MHz
    int processorCount = 0;

    // OpenGL ES does not tell these two.
    int graphicsDeviceID = 0;
    int graphicsDeviceVendorID = 0;
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion;
    int graphicsShaderLevel = 0;
    int maxTextureSize = 0;
    bool supportsImageEffects = true;
    bool drawsInSoftware = false;
};

}  // namespace game
