#pragma once

#include "engine/base/Log.h"

namespace game {

/// Somewhere for the diagnostics of asset delivery to go.
class Logger {
public:
    virtual ~Logger() = default;

    virtual bool CanLog() const { return true; }
    void Log(std::string_view message) const {
        if (CanLog()) ExtendedLog(message);
    }
    void LogWarning(std::string_view message) const {
        if (CanLog()) ExtendedLogWarning(message);
    }
    void LogError(std::string_view message) const {
        if (CanLog()) ExtendedLogError(message);
    }

protected:
    virtual void ExtendedLog(std::string_view message) const {}
    virtual void ExtendedLogWarning(std::string_view message) const {}
    virtual void ExtendedLogError(std::string_view message) const {}
};

/// Writes to the engine's log.
class ConsoleLogger : public Logger {
public:
    explicit ConsoleLogger(std::string_view prefix) : m_prefix(prefix.empty() ? "" : fmt::format("[{}] ", prefix)) {}

private:
    void ExtendedLog(std::string_view message) const override { Log::Info("{}{}", m_prefix, message); }
    void ExtendedLogWarning(std::string_view message) const override { Log::Warning("{}{}", m_prefix, message); }
    void ExtendedLogError(std::string_view message) const override { Log::Error("{}{}", m_prefix, message); }

    std::string m_prefix;
};

class DummyLogger : public Logger {
public:
    bool CanLog() const override { return false; }
};

/// The one logger of the addressables, the bundles and the downloadables. Main thread only.
struct PackageLog {
    /// May be none.
    static inline std::shared_ptr<const Logger> logger;

    template <class... Args>
    static void Warn(fmt::format_string<Args...> format, Args&&... arguments) {
        if (logger && logger->CanLog()) logger->LogWarning(fmt::format(format, std::forward<Args>(arguments)...));
    }
};

}  // namespace game
