/*
 * Checks that the console's level holds back only what is printed while listeners get every
 * message, and that an exception thrown in a guarded call ends as a logged error. The console
 * level and the listeners are shared by both tests, so each sets the level to Warning and removes
 * its listener before it compares what was heard.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/base/Guard.h"

namespace engine {
namespace {

/// What the standard error stream shows of one of each kind of message.
std::string Printed() {
    testing::internal::CaptureStderr();
    Log::Info("eaten");
    Log::Warning("low on fire");
    Log::Error("no {}", "data");
    return testing::internal::GetCapturedStderr();
}

TEST(Log, TheConsoleShowsTheLevelsFromItsLowestWithTheirKindWhileListenersHearThemAll) {
    std::vector<std::pair<Log::Level, std::string>> heard;
    const int listener =
        Log::AddListener([&](Log::Level level, std::string_view message) { heard.emplace_back(level, message); });
    Log::SetConsoleLevel(Log::Level::Warning);
    EXPECT_EQ(Printed(), "warning: low on fire\nerror: no data\n");
    Log::SetConsoleLevel(Log::Level::Info);
    EXPECT_EQ(Printed(), "eaten\nwarning: low on fire\nerror: no data\n");
    Log::SetConsoleLevel(Log::Level::Error);
    EXPECT_EQ(Printed(), "error: no data\n");
    Log::SilenceConsole();
    EXPECT_EQ(Printed(), "");
    Log::SetConsoleLevel(Log::Level::Warning);
    // The listener writes to a local vector by reference, so it must be gone before the test
    // returns.
    Log::RemoveListener(listener);
    // Four rounds of three messages, the silenced round included, make twelve.
    ASSERT_EQ(heard.size(), 12u);
    EXPECT_EQ(heard[11], std::pair(Log::Level::Error, std::string("no data")));
}

TEST(Log, WhatAGuardedCallThrowsIsLoggedUnderItsCulpritsNameAndGoesNoFurther) {
    struct Lamp : Trackable {
        std::string DebugName() const override { return "the lamp"; }
    };
    std::vector<std::string> heard;
    const int listener = Log::AddListener([&](Log::Level level, std::string_view message) {
        if (level == Log::Level::Error) heard.emplace_back(message);
    });
    Log::SilenceConsole();
    const Lamp lamp;
    bool after = false;
    Guard(&lamp, [] { throw std::runtime_error("out of oil"); });
    // Without a culprit the message stands alone, with no name or colon before it.
    Guard(nullptr, [] { throw std::runtime_error("no wick"); });
    Guard(&lamp, [&] { after = true; });
    Log::SetConsoleLevel(Log::Level::Warning);
    Log::RemoveListener(listener);
    EXPECT_EQ(heard, std::vector<std::string>({"the lamp: out of oil", "no wick"}));
    EXPECT_TRUE(after);
}

}  // namespace
}  // namespace engine
