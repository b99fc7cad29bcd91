#pragma once

namespace game {

struct SystemInfo;

/// How strong a device is, in 0..1, by the tables of the rules. Only the processor's frequency chooses the profile; the
/// rest is for developers to look at.
struct DeviceRating {
    static DeviceRating Of(const SystemInfo& device);

    float overall() const;
    float extended() const;

    float cpuCores = 1.f;
    float gfxMemory = 1.f;
    float cpuFrequency = 0.f;
};

}  // namespace game
