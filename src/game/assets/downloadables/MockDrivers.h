// Drivers that do the real thing until a developer or a test tells them to fail.
#pragma once

#include "game/assets/downloadables/Drivers.h"

namespace game::Downloadables {

class MockDriver {
public:
    using EOp = DriverOp;
    enum class EExceptionType { None, UnauthorizedAccess, IOException, UriFormatException };

    static constexpr const char* ANY_PATH = "*";

    /// For every operation and path.
    void SetExceptionTypeToThrow(EExceptionType type);
    void SetExceptionTypeToThrow(EOp op, const std::string& path, EExceptionType type);
    void ClearAllExceptionTypeToThrow();

protected:
    Error FailureOf(EOp op, const std::string& path) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::pair<EOp, std::string>, EExceptionType> m_exceptions;
};

class MockDiskDriver : public DiskDriver, public MockDriver {
private:
    Error Intercept(DriverOp op, const Files::Path& path) const override { return FailureOf(op, path.string()); }
};

class MockNetworkDriver : public NetworkDriver, public MockDriver {
public:
    static inline std::atomic<int> mockThrottleSleepTime = 0;
    static inline std::atomic<std::optional<Reachability>> mockNetworkReachability;

    Reachability CurrentNetworkReachability() const override;
    int GetThrottleSleepTime() const override { return mockThrottleSleepTime; }
    Error GetResponse(const HttpRequest& request) const override;

    /// These replace what a reply says. Set them while no download runs.
    std::optional<int64_t> mockResponseContentLength;
    std::optional<int> mockResponseStatusCode;
};

}  // namespace game::Downloadables
