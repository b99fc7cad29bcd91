#include "game/app/quality/SystemInfo.h"

#include "engine/device/Device.h"
#include "engine/render/Graphics.h"
#include "game/platform/native/NativeBinding.h"

namespace game {
namespace {

/// The shader model that OpenGL ES 3.0 amounts to, times ten.
constexpr int SHADER_LEVEL = 35;
/// OpenGL ES does not tell how much memory it has, so it is taken to get this part of the system's.
constexpr int GRAPHICS_MEMORY_DIVISOR = 4;

int Megabytes(int64_t bytes) {
    return static_cast<int>(bytes / (1 << 20));
}

SystemInfo TakeSnapshot() {
    const DeviceFacts& device = Device::facts();
    const GraphicsFacts graphics = Graphics::Facts();
    INativeImplementation& native = *NativeBinding::Instance();
    const int deviceMemory = Megabytes(native.GetMaxDeviceMemory());
    return {
        .operatingSystem = device.operatingSystem,
        .deviceModel = device.model,
        .deviceName = device.name,
        .deviceUniqueIdentifier = device.uniqueId,
        .systemMemorySize = std::max(Megabytes(device.memoryBytes), deviceMemory),
        .availableMemorySize = Megabytes(native.GetAvailableDeviceMemory()),
        .deviceMemorySize = deviceMemory,
        .heapMemorySize = Megabytes(native.GetMaxHeapMemory()),
        .graphicsMemorySize = Megabytes(device.memoryBytes) / GRAPHICS_MEMORY_DIVISOR,
        .processorType = device.processor,
        .processorFrequency = device.processorMegahertz,
        .processorCount = device.processorCount,
        .graphicsDeviceVendor = graphics.vendor,
        .graphicsDeviceVersion = graphics.version,
        .graphicsShaderLevel = SHADER_LEVEL,
        .maxTextureSize = graphics.maxTextureSize,
        .drawsInSoftware = graphics.software,
    };
}

}  // namespace

const SystemInfo& SystemInfo::Get() {
    static const SystemInfo snapshot = TakeSnapshot();
    return snapshot;
}

}  // namespace game
