/*
 * Answers questions about the machine from Linux system files, `uname` and SDL, and hands links to
 * the desktop. Fixed facts are measured on first use and then kept, while memory figures are read
 * anew on each call. On a simulated clock the defaults of `DeviceFacts` stand in and links are
 * only noted. Reachability and the app's language are plain settings that other code writes here.
 */
#include "engine/device/Device.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/base/codec/Digest.h"

namespace engine::Device {
namespace {

constexpr std::string_view LINK_SCHEMES[] = {"https://", "http://", "mailto:"};

std::optional<DeviceFacts> s_facts;
// Atomic because background threads ask for it too, as `Http` does before an exchange.
std::atomic<Reachability> s_reachability = Reachability::LocalArea;
std::string s_lastLink;
std::string s_appLanguage;

std::string ReadText(const Files::Path& path) {
    return Strings::Trim(Files::Read(path).value_or(""));
}

/// The value of the first line "key: value" or "key=value" of a system file's text.
std::string EntryIn(std::string_view text, std::string_view key) {
    for (const std::string& line : Strings::Lines(Strings::Trim(text))) {
        // The key is matched as the start of the line, then separators and quotes are trimmed from
        // the rest: "MemTotal:  2048 kB" gives "2048 kB".
        if (line.starts_with(key)) return Strings::Trim(line.substr(key.size()), " \t:=\"");
    }
    return {};
}

std::string ReadEntry(const Files::Path& path, std::string_view key) {
    return EntryIn(ReadText(path), key);
}

// The files count in units of 1024 bytes, so "2048 kB" becomes 2097152. A missing file, key or
// number gives 0.
int64_t ReadMemory(const Files::Path& path, std::string_view key) {
    return Numbers::ParseLong(Strings::TrimEnd(ReadEntry(path, key), " kB")).value_or(0) * 1024;
}

DeviceFacts Measure() {
    utsname system{};
    uname(&system);
    DeviceFacts facts;
    facts.name = system.nodename;
    facts.model = ReadText("/sys/devices/virtual/dmi/id/product_name");
    if (facts.model.empty()) facts.model = "PC";
    facts.operatingSystem = Strings::Trim(
        fmt::format("{} {} {}", system.sysname, system.release, ReadEntry("/etc/os-release", "PRETTY_NAME")));
    facts.processor = ReadEntry("/proc/cpuinfo", "model name");
    facts.processorCount = SDL_GetCPUCount();
    facts.processorMegahertz = ProcessorMegahertz(ReadText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq"),
                                                  ReadText("/proc/cpuinfo"));
    facts.memoryBytes = ReadMemory("/proc/meminfo", "MemTotal");
    // If SDL fails or reports nothing positive, the default density stays.
    if (float dots = 0; SDL_GetDisplayDPI(0, nullptr, &dots, nullptr) == 0 && dots > 0) facts.dotsPerInch = dots;
    // Only a digest of the machine's id, which is not for servers to see.
    const std::string machine = ReadText("/etc/machine-id");
    // The default id still stands while its size is read, so the digest is cut to the same 32
    // characters. Without a machine id the host name is hashed, so the name must be filled in
    // before this.
    facts.uniqueId =
        Digest::Sha256Hex("gorvland " + (machine.empty() ? facts.name : machine)).substr(0, facts.uniqueId.size());
    return facts;
}

/// The address is one argument of the program; no shell reads it.
bool StartOpener(std::string address) {
    char program[] = "xdg-open";
    // The argument list takes writable strings and must end with a null pointer.
    char* arguments[] = {program, address.data(), nullptr};
    pid_t child = 0;
    // This call returns the error number itself rather than setting `errno`.
    if (const int error = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ)) {
        Log::Warning("The link cannot be opened, because {} did not start: {}", program, std::strerror(error));
        return false;
    }
    // It may live as long as the browser does.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    // True means only that the program started; its exit status is not looked at.
    return true;
}

}  // namespace

int ProcessorMegahertz(std::string_view maxKilohertz, std::string_view cpuinfo) {
    // A text of "3600000" gives 3600. One that does not parse, such as the empty text of an absent
    // file, falls through to the other source.
    if (const auto kilohertz = Numbers::ParseInt(Strings::Trim(maxKilohertz))) return *kilohertz / 1000;
    return static_cast<int>(Numbers::ParseDouble(EntryIn(cpuinfo, "cpu MHz")).value_or(0));
}

const DeviceFacts& facts() {
    // Facts given to `SetFacts` beforehand are kept, and then nothing is measured.
    if (!s_facts) s_facts = Time::simulated() ? DeviceFacts() : Measure();
    return *s_facts;
}

void SetFacts(DeviceFacts facts) {
    s_facts = std::move(facts);
}

int64_t AvailableMemory() {
    return ReadMemory("/proc/meminfo", "MemAvailable");
}

int64_t ProcessMemory() {
    return ReadMemory("/proc/self/status", "VmRSS");
}

Reachability reachability() {
    return s_reachability;
}

void SetReachability(Reachability reachability) {
    s_reachability = reachability;
}

const std::string& appLanguage() {
    return s_appLanguage;
}

void SetAppLanguage(std::string language) {
    s_appLanguage = std::move(language);
}

bool OpenLink(const std::string& address) {
    const std::string lower = Strings::ToLower(address);
    if (std::ranges::none_of(LINK_SCHEMES, [&](std::string_view scheme) { return lower.starts_with(scheme); }) ||
        std::ranges::any_of(address, [](unsigned char c) { return c < ' '; })) {
        Log::Warning("A link was not opened, because it is not a web or mail address");
        return false;
    }
    s_lastLink = address;
    return Time::simulated() || StartOpener(address);
}

const std::string& LastLink() {
    return s_lastLink;
}

}  // namespace engine::Device
