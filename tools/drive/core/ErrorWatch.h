#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace drive {

/// Hears the errors that the game logs, on any thread, and holds them against what the script has announced.
class ErrorWatch {
public:
    explicit ErrorWatch(std::vector<std::string> allowed);
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;
    ~ErrorWatch();

    void Allow(std::string text);
    std::vector<std::string> allowed() const;
    void Expect(std::string text);

    /// Fails if an error came that was neither allowed nor expected.
    void CheckUnexpected();
    /// Fails if an expected error has not come, and expects none from here on.
    void CheckExpected();

private:
    struct Expectation {
        std::string text;
        bool met = false;
    };

    void Hear(std::string_view error);

    mutable std::mutex m_mutex;
    std::vector<std::string> m_allowed;
    std::vector<Expectation> m_expected;
    std::vector<std::string> m_unexpected;
    int m_listener;
};

}  // namespace drive
