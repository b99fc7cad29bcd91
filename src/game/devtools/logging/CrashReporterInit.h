#pragma once

namespace game {

/// The crash reporter's test hooks. This edition ships no reporter, so there is nothing to start or to report to.
class CrashReporterInit {
public:
    using TestFunc = std::function<void()>;
    static constexpr std::string_view NAME = "CrashReporter";

    static inline bool isInitialized = false;
    static inline TestFunc nonfatalFunc;

    /// Throws, as nothing sets `nonfatalFunc`: an error that the loop catches and logs.
    static void LogCrashReportNonFatal() { nonfatalFunc(); }
    /// Ends the process as a real crash would.
    [[noreturn]] static void LogCrashReportCrash() { std::abort(); }
    /// With no reporter, a log has nowhere to go.
    static void LogCrashReport() {}
    /// Throws a test error and catches it at once.
    static void LogCrashReportException() {
        try {
            throw std::runtime_error("a test of the crash reporter");
        } catch (const std::runtime_error&) {
        }
    }
};

}  // namespace game
