#pragma once

#include <cstdint>
#include <string>

namespace engine {

enum class Reachability { None, Carrier, LocalArea };

/// What does not change while the game runs. The defaults are those of the made-up device that tests play on.
struct DeviceFacts {
    /// As the owner would read it in a list of their devices.
    std::string name = "Home PC";
    std::string model = "Test Device";
    std::string operatingSystem = "Linux";
    std::string processor = "Test Processor";
    int processorCount = 8;
    int processorMegahertz = 2400;
    int64_t memoryBytes = int64_t{8} << 30;
    float dotsPerInch = 96.f;
    /// The same on every run, and of no use to any other program.
    std::string uniqueId = "0123456789abcdef0123456789abcdef";
};

/// The machine that the game runs on. On a simulated clock it is a made-up one, so that runs repeat anywhere.
namespace Device {

const DeviceFacts& facts();
/// Replaces the facts, for a test.
void SetFacts(DeviceFacts facts);
/// The processor's top speed, from the texts of the system's files: its highest frequency in kilohertz
/// (cpufreq's cpuinfo_max_freq), or where there is none, the speed of the moment that /proc/cpuinfo gives; else 0.
int ProcessorMegahertz(std::string_view maxKilohertz, std::string_view cpuinfo);

/// These two are always measured, in bytes.
int64_t AvailableMemory();
int64_t ProcessMemory();

/// A desktop counts as being on a local network, since its servers may be on the machine itself. Any thread.
Reachability reachability();
void SetReachability(Reachability reachability);

/// The language that the game has chosen for itself, as "zh-CN", which the device's own screens over the game speak
/// too; empty until it has chosen, and then those screens speak the system's.
const std::string& appLanguage();
void SetAppLanguage(std::string language);

/// Shows a web or mail address in the desktop's own program. Any other kind of address is refused with a warning.
/// The made-up device only notes it.
bool OpenLink(const std::string& address);
/// The last address that was not refused.
const std::string& LastLink();

}  // namespace Device

}  // namespace engine
