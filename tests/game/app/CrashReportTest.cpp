// How often logged errors are reported to analytics, on the simulated real clock.
#include "engine/base/Time.h"
#include "game/app/services/GVExceptionListener.h"
#include "support/EngineTest.h"

namespace game {
namespace {

class CountingListener : public GVExceptionListener {
public:
    std::vector<std::string> reports;

private:
    // Keeps each report as one line of text, with the fatal flag first, so the test can compare
    // kinds, messages and order in a single check.
    void Report(bool isFatal, std::string_view type, std::string_view message) override {
        reports.push_back(fmt::format("{} {} {}", isFatal, type, message));
    }
};

using CrashReportTest = EngineTest;

TEST_F(CrashReportTest, AnErrorIsReportedOnlyAfterFiveQuietMinutesAndTheRestAreDropped) {
    CountingListener listener;
    ASSERT_LT(Time::Real(), 1.0);
    // The errors at 0 and 299 are dropped, and 299 does not restart the wait, since 300 is
    // reported. The error at 450 is 150 seconds after that report and is dropped; 601 is 301
    // seconds after it and passes.
    for (const double at : {0.0, 299.0, 300.0, 450.0, 601.0}) {
        // The clock may already stand a fraction past 0, so the skip is kept from going negative.
        Time::SkipReal(std::max(at - Time::Real(), 0.0));
        listener.OnUnhandledException(fmt::format("at {}", at), "trace", LogType::Error);
        listener.OnUnhandledException("a warning", "trace", LogType::Warning);
    }
    Time::SkipReal(1000);
    listener.OnUnhandledException("thrown", "trace", LogType::Exception);
    EXPECT_EQ(listener.reports,
              (std::vector<std::string>{"false Error at 300", "false Error at 601", "true Exception thrown"}));
}

}  // namespace
}  // namespace game
