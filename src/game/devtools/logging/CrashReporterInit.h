#pragma once

namespace game {

/// The crash reporter's test hooks. This edition ships no reporter, so there is nothing to start or to report to.
class CrashReporterInit {
public:
    using TestFunc = std::function<void()>;

    static inline bool isInitialized = false;
    static inline TestFunc nonfatalFunc;

    /// Throws, as nothing sets `nonfatalFunc`: an error that the loop catches and logs.
    static void LogCrashReportNonFatal() { nonfatalFunc(); }
    /// Ends the process as a real crash would.
    [[noreturn]] static void LogCrashReportCrash() { std::abort(); }
};

}  // namespace game
