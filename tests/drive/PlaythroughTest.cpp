#include "drive/core/Playthrough.h"

#include <csignal>

#include "drive/Driver.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/input/Input.h"

namespace drive {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

// Goes up with each reading of `test.reads`, so a reading tells how many came before it in this
// process.
int s_leftInMemory = 0;
std::vector<Touch> s_lastHeldTouches;
Vec2 s_landing;
bool s_lit = false;

// Runs as a step of the frame once a script asks for it. The touches are copied only while one is
// down, so the heading and the count of fingers can still be read after they lift.
void WatchTouches() {
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began && touch.fingerId == 0) s_landing = touch.position;
        if (touch.isDown()) s_lastHeldTouches.assign(Input::touches().begin(), Input::touches().end());
    }
}

// `test crash` raises SIGKILL, which cannot be caught, so the crashing process has no chance to
// report itself.
DRIVE_COMMAND("test log", "TEXT", [](Driver&, Arguments& arguments) { Log::Error("{}", arguments.Word()); })
DRIVE_COMMAND("test crash", "", [](Driver&, Arguments&) { raise(SIGKILL); })
DRIVE_COMMAND("test watch touches", "", [](Driver&, Arguments&) { AddFrameStep(Phase::Present, WatchTouches); })
DRIVE_COMMAND("test light", "on|off", [](Driver&, Arguments& arguments) { s_lit = arguments.Word() == "on"; })
DRIVE_VALUE("test.reads", ++s_leftInMemory)
DRIVE_VALUE("test.lit", s_lit)
DRIVE_VALUE("test.chance", Random::Bits())
DRIVE_VALUE("test.fingers", Input::touchCount())
DRIVE_VALUE("test.heldFingers", s_lastHeldTouches.size())
DRIVE_VALUE("test.heading", Vec2::SignedAngle(Vec2::right, s_lastHeldTouches.at(0).position - s_landing))

const std::string STAGE = "open driver/SC_DriverStage\n";

/// What the driver reports; nothing if the script passes.
std::string Outcome(const std::string& script, int64_t seed = 1, launcher::WindowSize window = {}) {
    const Files::Path file = Files::MakeTemporaryFolder() / "test.play";
    EXPECT_TRUE(Files::Write(file, STAGE + script));
    testing::internal::CaptureStderr();
    const int exitCode = Play({.script = file, .seed = seed, .window = window});
    const std::string report = testing::internal::GetCapturedStderr();
    // A passing script gives nothing even if it wrote to stderr; the suffix keeps a failure with
    // an empty report from looking like a pass.
    return exitCode == 0 ? "" : report + " (failed)";
}

TEST(Playthrough, ALoggedErrorFailsTheScriptUnlessItWasAnnounced) {
    EXPECT_THAT(Outcome("test log oops"), AllOf(HasSubstr("test.play:2"), HasSubstr("logged an error: oops")));
    EXPECT_EQ(Outcome("expect error oo\ntest log oops"), "");
    EXPECT_THAT(Outcome("expect error oo\ntest log oops\ntest log oops"), HasSubstr("test.play:4"));
    EXPECT_THAT(Outcome("expect error oo\nwait 1s\ntest log oops"), HasSubstr("no error was logged"));
    EXPECT_EQ(Outcome("allow error oo\nrestart\n" + STAGE + "test log oops\ntest log oops"), "");
}

TEST(Playthrough, ACrashIsReportedWithItsLine) {
    EXPECT_THAT(Outcome("restart\n" + STAGE + "test crash"), AllOf(HasSubstr("test.play:4"), HasSubstr("crashed")));
}

TEST(Playthrough, ARestartForgetsWhatWasInMemory) {
    EXPECT_EQ(Outcome("expect test.reads == 1 and test.reads == 2\nrestart\n" + STAGE + "expect test.reads == 1"), "");
}

TEST(Playthrough, TheGivenWindowLastsThroughRestartsAndComesBackAfterAnotherShape) {
    const std::string given = "expect screen.width == 1024 and screen.height == 768\n";
    // The given shape must hold at the start, after `window as given`, after a restart from
    // another shape and after an abrupt one.
    EXPECT_EQ(Outcome(given + "window 1680x720\nexpect screen.width == 1680\nwindow as given\n" + given +
                          "window 1280x720\nrestart\n" + STAGE + given + "restart abruptly\n" + STAGE + given,
                      1, {1024, 768}),
              "");
}

TEST(Playthrough, TheSeedDecidesChance) {
    const auto chanceWith = [](int64_t seed) {
        // The condition is there to fail, as the report then tells the value. Only the piece from
        // its name to the line's end is compared; if the name is missing, `substr` throws and the
        // test fails.
        const std::string report = Outcome("expect test.chance < 0", seed);
        const size_t start = report.find("test.chance is");
        return report.substr(start, report.find('\n', start) - start);
    };
    EXPECT_EQ(chanceWith(5), chanceWith(5));
    EXPECT_NE(chanceWith(5), chanceWith(6));
}

TEST(Playthrough, SteeringDragsOneFingerAndBoostsWithAnother) {
    // Angles turn counterclockwise from the right, so up-left is 135. Boosting holds a second
    // finger down. `test.fingers` is read live and is 0 once steering is over, while the heading
    // is that of the last held touch.
    EXPECT_EQ(Outcome("test watch touches\n"
                      "steer up-left for 1s boosting\n"
                      "expect test.heading == 135 +- 1 and test.heldFingers == 2\n"
                      "steer -20 for 2 frames\n"
                      "expect test.heading == -20 +- 1 and test.heldFingers == 1\n"
                      "wait 1 frame\n"
                      "expect test.fingers == 0"),
              "");
}

TEST(Playthrough, ATallyCountsTheTimeItsConditionHeldAndTheLongestStretchWithoutIt) {
    // The light is on for 1 and 0.5 seconds and off for 2 and then 1: the time held adds up to
    // 1.5, the longest stretch without is 2 rather than 3, and the whole is 4.5.
    EXPECT_EQ(Outcome("test light on\n"
                      "tally light while test.lit\n"
                      "wait 1s\n"
                      "test light off\n"
                      "wait 2s\n"
                      "test light on\n"
                      "wait 0.5s\n"
                      "test light off\n"
                      "wait 1s\n"
                      "expect tally(light).held == 1.5 +- 0.1 and tally(light).longestWithout == 2 +- 0.1\n"
                      "expect tally(light).seconds == 4.5 +- 0.1\n"
                      // One that cannot be read does not hold; one started again starts afresh.
                      "tally light while position(Nowhere).x > 0\n"
                      "wait 1s\n"
                      "expect tally(light).held == 0 and tally(light).longestWithout == 1 +- 0.1\n"
                      "expect tally(other) == none"),
              "");
    EXPECT_THAT(Outcome("tally light while nothing.known"), HasSubstr("there is no value nothing.known"));
}

TEST(Playthrough, ATrailGoesOnThroughARestartLeavesOutLinesThatSayTheSameAndNamesTheFirstFieldThatMoved) {
    const Files::Path folder = Files::MakeTemporaryFolder();
    const Files::Path kept = folder / "stage.trail";
    // Unlike `Outcome`, this keeps one folder for all its runs, so the trail renewed first is what
    // later runs are held to. It returns the output of passing runs as well.
    const auto play = [&](const std::string& script, bool renew = false, int64_t seed = 1) {
        const Files::Path file = folder / "test.play";
        EXPECT_TRUE(Files::Write(file, STAGE + script));
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        const int exitCode = Play({.script = file, .seed = seed, .renewTrails = renew});
        const std::string report = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
        return exitCode == 0 ? report : report + " (failed)";
    };
    const std::string script =
        "trail stage every 500ms\nwait 1s\nmove Left to -2 0 1\nwait 1s\nrestart\n" + STAGE + "wait 1s\n";

    EXPECT_THAT(play(script, true), HasSubstr("renewed the trail"));
    const std::string trail = Files::Read(kept).value_or("");
    // A line every half a second from its start, the clock going on after the restart, but none that says what the
    // last one said: the stage stands still but for the lamp moved and the new process. The end is kept all the same.
    const std::vector<std::string> lines = Strings::Split(trail, '\n');
    // The heading, 0.00, 1.50 with the lamp moved at 1.0, 2.50 after the restart at 2.0, the end
    // at 3.00, and the empty piece after the last newline.
    ASSERT_EQ(lines.size(), 6u) << trail;
    EXPECT_THAT(lines[0], AllOf(HasSubstr("# The trail stage of test.play, every 0.5 s"), HasSubstr("seed 1")));
    EXPECT_THAT(lines[1], AllOf(testing::StartsWith("0.00 | scene SC_DriverStage | "), HasSubstr(" | world ")));
    EXPECT_THAT(lines[2], testing::StartsWith("1.50 | "));
    EXPECT_THAT(lines[3], testing::StartsWith("2.50 | "));
    EXPECT_EQ(lines[4].substr(4), lines[3].substr(4));
    EXPECT_THAT(lines[4], testing::StartsWith("3.00 | "));
    EXPECT_EQ(play(script), "");

    // The lamp moved at another time parts the world from the kept trail there, and the report says where.
    const std::string later =
        "trail stage every 500ms\nwait 1500ms\nmove Left to -2 0 1\nwait 500ms\nrestart\n" + STAGE + "wait 1s\n";
    // At 1.50 the kept trail already has the lamp moved, while this run moves it only after that
    // line.
    EXPECT_THAT(play(later), AllOf(HasSubstr("the trail stage has changed: it parts from the kept one at 1.50 s:"),
                                   HasSubstr("the world (world) was"), Not(HasSubstr("(scene)")),
                                   HasSubstr("renew it with ./check trails --renew"), HasSubstr("(failed)")));
    EXPECT_THAT(play(script + "wait 1s\n"),
                AllOf(HasSubstr("it goes on past the kept one's end at 3.00 s, to 4.00 s"), HasSubstr("(failed)")));
    EXPECT_THAT(play("trail stage every 500ms\nwait 1s\n"),
                AllOf(HasSubstr("it ends at 1.00 s, where the kept one goes on to 3.00 s"), HasSubstr("(failed)")));
    // Under another seed the game plays otherwise, as it may: the trail is not held to the kept one.
    EXPECT_THAT(play(later, false, 2), AllOf(HasSubstr("was not compared"), Not(HasSubstr("(failed)"))));
    // The runs that did not renew, failed or not, must leave the kept file as it was.
    EXPECT_EQ(Files::Read(kept), trail);

    EXPECT_THAT(play("trail other every 500ms\n"), AllOf(HasSubstr("is not kept in"), HasSubstr("(failed)")));
    EXPECT_THAT(play("trail stage every 2 frames\n"), HasSubstr("a trail's interval is a length of time"));
}

TEST(Playthrough, ATrailKeepsToItsIntervalAfterAJumpOfTheClock) {
    const Files::Path folder = Files::MakeTemporaryFolder();
    const Files::Path file = folder / "test.play";
    // The lamp moves a few frames after the jump, while a trail that made up the lost lines one a frame would still be
    // catching up: its line is kept at the next interval's end all the same.
    EXPECT_TRUE(Files::Write(file, STAGE + "trail stage every 500ms\nwait 1s\nclock advance 10s\nwait 100ms\n"
                                           "move Left to -2 0 1\nwait 1s\n"));
    testing::internal::CaptureStdout();
    EXPECT_EQ(Play({.script = file, .seed = 1, .renewTrails = true}), 0);
    testing::internal::GetCapturedStdout();
    std::vector<std::string> times;
    for (const std::string& line : Strings::Split(Files::Read(folder / "stage.trail").value_or(""), '\n'))
        if (!line.empty() && !line.starts_with('#')) times.push_back(line.substr(0, line.find(' ')));
    // The jump takes the clock from 1 to 11 and the lamp moves at 11.1, so 11.50 is the first line
    // to differ; 12.00 is the last before the script ends at 12.1.
    EXPECT_THAT(times, testing::ElementsAre("0.00", "11.50", "12.00"));
}

}  // namespace
}  // namespace drive
