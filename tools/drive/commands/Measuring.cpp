// The wall clock and the memory of the game's process, for scripts that measure how fast and how big it is.
#include <time.h>

#include "drive/Driver.h"
#include "drive/core/Expression.h"
#include "drive/core/Stopwatch.h"
#include "drive/core/Tally.h"
#include "engine/base/Files.h"
#include "engine/base/ProcessMemory.h"
#include "engine/base/Strings.h"
#include "engine/device/Device.h"
#include "engine/reflect/AssetRegistry.h"

namespace drive {
namespace {

constexpr double MEGABYTE = 1 << 20;

/// Whether this build checks its memory with a sanitizer, whose own bookkeeping makes the process grow.
#ifdef GORVLAND_SANITIZED
constexpr bool SANITIZED = true;
#else
constexpr bool SANITIZED = false;
#endif

/// The most memory that the process has held at once, in megabytes.
double PeakMegabytes() {
    const std::string status = Files::Read("/proc/self/status").value_or("");
    const size_t at = status.find("VmHWM:");
    if (at == std::string::npos) return 0;
    return std::strtod(status.c_str() + at + 6, nullptr) / 1024;
}

/// The processor time that the game's own thread has spent since the launch began: the work that it does, whatever the
/// load of the machine, without what the rasteriser's threads and the waits for them take.
double MainThreadSeconds() {
    timespec spent{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &spent);
    return static_cast<double>(spent.tv_sec) + static_cast<double>(spent.tv_nsec) * 1e-9;
}

/// The megabytes that live assets hold, by kind, largest first.
Json AssetMegabytes() {
    std::map<std::string, double, std::less<>> byKind;
    AssetRegistry::Visit([&](const AssetRegistry::Entry& entry) {
        byKind[std::string(entry.className)] += static_cast<double>(entry.bytes) / MEGABYTE;
    });
    std::vector<std::pair<std::string, double>> sorted(byKind.begin(), byKind.end());
    std::ranges::sort(sorted, std::greater<>(), &std::pair<std::string, double>::second);
    Json out = Json::Object();
    for (const auto& [kind, megabytes] : sorted) out.Set(kind, std::round(megabytes * 10) / 10);
    return out;
}

void StartStopwatch(Driver&, Arguments&) {
    Stopwatch::Start();
}

/// "NAME while CONDITION": from now on, how long the condition holds, frame by frame.
void StartTally(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    arguments.Require("while");
    Tallies::Start(name, arguments.Rest(), driver.variables());
}

/// Prints "NAME: value", the form in which the benchmarks report their figures.
void Figure(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    arguments.Require("=");
    const std::string text(arguments.Rest());
    fmt::print("{}: {}\n", name, Expression(text, driver.variables()).Evaluate().ToString());
    std::fflush(stdout);
}

}  // namespace

DRIVE_COMMAND("stopwatch start", "", StartStopwatch)
DRIVE_COMMAND("figure", "NAME = EXPRESSION", Figure)
DRIVE_COMMAND("tally", "NAME while CONDITION", StartTally)
DRIVE_QUERY("tally", Tallies::Read)
DRIVE_VALUE("stopwatch.seconds", Stopwatch::Seconds())
DRIVE_VALUE("stopwatch.game", Stopwatch::GameSeconds())
DRIVE_VALUE("stopwatch.frames", Stopwatch::Frames())
DRIVE_VALUE("stopwatch.slow", Stopwatch::SlowFrames())
DRIVE_VALUE("stopwatch.slowest", Stopwatch::Slowest())
DRIVE_VALUE("process.seconds", Stopwatch::ProcessSeconds())
DRIVE_VALUE("process.main_cpu_seconds", MainThreadSeconds())
DRIVE_VALUE("process.mb", static_cast<double>(Device::ProcessMemory()) / MEGABYTE)
DRIVE_VALUE("process.peak_mb", PeakMegabytes())
DRIVE_VALUE("process.heap_mb", static_cast<double>(ProcessMemory::HeapBytes()) / MEGABYTE)
DRIVE_VALUE("assets.mb", AssetMegabytes())
DRIVE_VALUE("build.sanitized", SANITIZED)

}  // namespace drive
