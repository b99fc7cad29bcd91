/*
 * Sorts the game's errors as they are logged and leaves it to the two checks to fail the script.
 * The log's listener calls Hear, which only records, since it may run on another thread than the
 * script; the mutex guards the three lists that both sides use.
 */
#include "drive/core/ErrorWatch.h"

#include "drive/core/Failure.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"

namespace drive {

ErrorWatch::ErrorWatch(std::vector<std::string> allowed) : m_allowed(std::move(allowed)) {
    // The listener holds a pointer to this object, so the destructor has to remove it.
    m_listener = Log::AddListener([this](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) Hear(message);
    });
}

ErrorWatch::~ErrorWatch() {
    Log::RemoveListener(m_listener);
}

void ErrorWatch::Allow(std::string text) {
    const std::lock_guard lock(m_mutex);
    m_allowed.push_back(std::move(text));
}

std::vector<std::string> ErrorWatch::allowed() const {
    const std::lock_guard lock(m_mutex);
    return m_allowed;
}

void ErrorWatch::Expect(std::string text) {
    const std::lock_guard lock(m_mutex);
    m_expected.push_back({std::move(text)});
}

void ErrorWatch::Hear(std::string_view error) {
    const std::lock_guard lock(m_mutex);
    bool announced = std::ranges::any_of(m_allowed, [&](const auto& text) { return Strings::Contains(error, text); });
    // The loop runs even for an allowed error, so that it can still meet an expectation, and one
    // error may meet several.
    for (Expectation& expected : m_expected) {
        if (Strings::Contains(error, expected.text)) announced = expected.met = true;
    }
    if (!announced) m_unexpected.emplace_back(error);
}

void ErrorWatch::CheckUnexpected() {
    const std::lock_guard lock(m_mutex);
    // The list is emptied before failing, so a later check does not report the same errors again;
    // only the first is named.
    if (!m_unexpected.empty()) Fail("the game logged an error: {}", std::exchange(m_unexpected, {}).front());
}

void ErrorWatch::CheckExpected() {
    const std::lock_guard lock(m_mutex);
    for (const Expectation& expected : std::exchange(m_expected, {})) {
        if (!expected.met) Fail("no error was logged that contains \"{}\"", expected.text);
    }
}

}  // namespace drive
