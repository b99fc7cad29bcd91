#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/panels/Gui.h"
#include "game/devtools/PanelTaps.h"
#include "game/devtools/panel/LogWindow.h"
#include "game/platform/native/NativeBinding.h"
#include "support/DrawnTest.h"

namespace game {
namespace {

using testing::ElementsAre;
class LogWindowTest : public PanelTaps<EngineTest> {
protected:
    /// Open on a screen of 1280 by 720, and set up by its first frame.
    LogWindow& OpenWindow() {
        Screen::OnResized(1280, 720);
        LogWindow& window = *Make<LogWindow>("log");
        window.setMinimized(false);
        RunFrames(1);
        return window;
    }
};
using Entry = LogWindow::LogEntry;

std::vector<std::string> Texts(const std::vector<LogWindow::Line>& lines) {
    std::vector<std::string> texts;
    for (const LogWindow::Line& line : lines) texts.push_back(line.text);
    return texts;
}

TEST_F(LogWindowTest, MessagesAndStackTracesSplitIntoLines) {
    const auto message = LogWindow::MakeEntry("one\ntwo", "at a\nat b\n", LogType::Log);
    EXPECT_THAT(message->m_message, ElementsAre("one", "two"));
    EXPECT_THAT(message->m_stacktrace, ElementsAre("  at b"));
    const auto exception = LogWindow::MakeEntry("one\ntwo", "at a\nat b\n", LogType::Exception);
    EXPECT_THAT(exception->m_stacktrace, ElementsAre("  at a", "  at b"));
}

TEST_F(LogWindowTest, TheViewShowsTheNewestFirstFiltersAndDumps) {
    LogWindow::Log log(4);
    log.Add(LogWindow::MakeEntry("old message", "", LogType::Log));
    log.Add(LogWindow::MakeEntry("an ASSERT", "", LogType::Assert));
    log.Add(LogWindow::MakeEntry("a warning", "", LogType::Warning));
    log.Add(LogWindow::MakeEntry("an error", "", LogType::Error));
    log.Add(LogWindow::MakeEntry("an exception", "", LogType::Exception));
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("an exception", "an error", "a warning", "old message"));

    log.SetFilter(true, true, true, true, true, "WARN");
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("a warning"));
    // Each switch hides its own kind alone.
    const std::tuple<bool, bool, bool, bool, std::vector<std::string>> switches[] = {
        {false, true, true, true, {"an exception", "an error", "a warning"}},
        {true, false, true, true, {"an exception", "an error", "old message"}},
        {true, true, false, true, {"an exception", "a warning", "old message"}},
        {true, true, true, false, {"an error", "a warning", "old message"}},
    };
    for (const auto& [messages, warnings, errors, exceptions, shown] : switches) {
        log.SetFilter(messages, warnings, errors, exceptions, true, "");
        EXPECT_EQ(Texts(log.GetVisibleLines()), shown) << messages << warnings << errors << exceptions;
        EXPECT_EQ(log.lines(), static_cast<int>(shown.size()));
    }
    log.SetFilter(true, true, true, true, true, "");
    EXPECT_EQ(log.GetDump(), "an exception\nError: an error\nWarning: a warning\nan ASSERT\nMessage: old message\n");
    // Only an entry's first line has the prefix, and its stack lines are dumped whatever the view shows.
    LogWindow::Log traced(1);
    traced.Add(LogWindow::MakeEntry("two\nlines", "at a\nat b", LogType::Warning));
    traced.SetFilter(true, true, true, true, false, "nowhere");
    EXPECT_EQ(traced.GetDump(), "Warning: two\nlines\n  at b\n");
    // Clearing removes every entry, the hidden ones too.
    log.SetFilter(false, true, true, true, true, "");
    log.Clear();
    EXPECT_TRUE(log.GetVisibleLines().empty());
    log.SetFilter(true, true, true, true, true, "");
    EXPECT_TRUE(log.GetVisibleLines().empty());
    EXPECT_EQ(log.GetDump(), "");
}

TEST_F(LogWindowTest, AScrolledViewKeepsItsLinesWhenMoreArriveOrStackLinesHide) {
    LogWindow::Log log(2);
    for (int i = 0; i < 5; ++i) log.Add(LogWindow::MakeEntry(fmt::format("m{}", i), "x\ntrace", LogType::Log));
    // Newest first, each message and its stack line: m4, trace, m3, trace ...
    log.SetFirstVisible(2);
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("m3", "  trace"));
    log.Add(LogWindow::MakeEntry("m5", "x\ntrace", LogType::Log));
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("m3", "  trace"));
    log.SetFilter(true, true, true, true, false, "");
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("m3", "m2"));

    // At the top, a new line shows on top.
    log.SetFirstVisible(0);
    log.Add(LogWindow::MakeEntry("m6", "", LogType::Warning));
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("m6", "m5"));

    // Scrolled into the middle of an entry, the view keeps its lines too.
    log.SetFilter(true, true, true, true, true, "");
    log.SetFirstVisible(6);
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("  trace", "m2"));
    log.Add(LogWindow::MakeEntry("m7", "x\ntrace", LogType::Log));
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("  trace", "m2"));
    log.SetFilter(true, false, true, true, true, "");
    EXPECT_THAT(Texts(log.GetVisibleLines()), ElementsAre("  trace", "m2"));

    // Scrolled down to the oldest entry, it stays there as well.
    LogWindow::Log oldest(2);
    for (int i = 0; i < 3; ++i) oldest.Add(LogWindow::MakeEntry(fmt::format("m{}", i), "x\ntrace", LogType::Log));
    oldest.SetFirstVisible(4);
    EXPECT_THAT(Texts(oldest.GetVisibleLines()), ElementsAre("m0", "  trace"));
    oldest.Add(LogWindow::MakeEntry("m3", "x\ntrace", LogType::Log));
    EXPECT_THAT(Texts(oldest.GetVisibleLines()), ElementsAre("m0", "  trace"));
}

// When the entry at the top of the view is filtered out, the next older one that stays keeps its row; with none,
// the view goes to the oldest lines.
TEST_F(LogWindowTest, AScrolledViewWhoseTopEntryIsFilteredOutKeepsTheNextOlderOneWhereItWas) {
    const auto logOf = [](std::initializer_list<std::pair<std::string_view, LogType>> entries) {
        LogWindow::Log log(2);
        for (const auto& [text, type] : entries) log.Add(LogWindow::MakeEntry(text, "", type));
        return log;
    };
    constexpr LogType M = LogType::Log, W = LogType::Warning;
    const auto hideWarnings = [](LogWindow::Log& log) { log.SetFilter(true, false, true, true, true, ""); };

    // Newest first: m4, m3, w2, its second line, m1, m0; the view from that second line, one above m1.
    LogWindow::Log twoLines = logOf({{"m0", M}, {"m1", M}, {"w2\nmore", W}, {"m3", M}, {"m4", M}});
    twoLines.SetFirstVisible(3);
    EXPECT_THAT(Texts(twoLines.GetVisibleLines()), ElementsAre("more", "m1"));
    hideWarnings(twoLines);
    EXPECT_THAT(Texts(twoLines.GetVisibleLines()), ElementsAre("m3", "m1"));

    // Two hidden in a row, down to the oldest entry: m0, two rows below the top, stays two rows below it.
    LogWindow::Log toTheOldest = logOf({{"m0", M}, {"w1", W}, {"w2", W}, {"m3", M}, {"m4", M}, {"m5", M}});
    toTheOldest.SetFirstVisible(3);
    EXPECT_THAT(Texts(toTheOldest.GetVisibleLines()), ElementsAre("w2", "w1"));
    hideWarnings(toTheOldest);
    EXPECT_THAT(Texts(toTheOldest.GetVisibleLines()), ElementsAre("m4", "m3"));

    // Nothing older stays: the last lines.
    LogWindow::Log noneOlder = logOf({{"w0", W}, {"m1", M}, {"m2", M}, {"m3", M}});
    noneOlder.SetFirstVisible(3);
    EXPECT_THAT(Texts(noneOlder.GetVisibleLines()), ElementsAre("w0"));
    hideWarnings(noneOlder);
    EXPECT_THAT(Texts(noneOlder.GetVisibleLines()), ElementsAre("m2", "m1"));

    // A second change before the view is listed again finds its anchor past the end of the list: the newest lines.
    LogWindow::Log twice = logOf({{"m0", M}, {"m1", M}, {"m2", M}, {"w3", W}});
    EXPECT_THAT(Texts(twice.GetVisibleLines()), ElementsAre("w3", "m2"));
    hideWarnings(twice);
    hideWarnings(twice);
    EXPECT_EQ(twice.first(), 0);
}

TEST_F(LogWindowTest, TheLogIsAsWideAsTheWidestLineOfTheEntriesThatPass) {
    const auto width = [](std::string_view line) { return Gui::TextWidth(line) + 10.f; };
    const auto traced = LogWindow::MakeEntry("short", "at here\nat a place deep down the stack", LogType::Log);
    EXPECT_FLOAT_EQ(traced->width, width("  at a place deep down the stack")) << "a stack line counts";
    const auto wide = LogWindow::MakeEntry("a\nwarning of some width", "", LogType::Warning);
    EXPECT_FLOAT_EQ(wide->width, width("warning of some width"));

    LogWindow::Log log(3);
    log.Add(LogWindow::MakeEntry("tiny", "", LogType::Log));
    log.Add(traced);
    log.Add(wide);
    EXPECT_FLOAT_EQ(log.width(), traced->width);
    log.SetFilter(false, true, true, true, true, "");
    EXPECT_FLOAT_EQ(log.width(), wide->width) << "only what passes";
    log.Add(LogWindow::MakeEntry("a message wider than any before it, though hidden", "", LogType::Log));
    EXPECT_FLOAT_EQ(log.width(), wide->width);
    log.SetFilter(true, true, true, true, true, "tiny");
    EXPECT_FLOAT_EQ(log.width(), width("tiny"));
    log.SetFilter(true, true, true, true, true, "nowhere");
    EXPECT_FLOAT_EQ(log.width(), 0.f);
    log.Clear();
    EXPECT_FLOAT_EQ(log.width(), 0.f);
}

TEST_F(LogWindowTest, TheBandScrollsSidewaysOverItsWidestLineAndDownByWholeLines) {
    LogWindow& window = OpenWindow();
    const Rect band = window.windowRect();
    const float bar = Gui::ScrollbarSize();
    const float lineHeight = Gui::FontSize() + 4.f;
    const int shown = window.log()->visibleLines();
    EXPECT_FLOAT_EQ(band.y + band.height, 720.f);
    EXPECT_FLOAT_EQ(band.height - bar, static_cast<float>(shown) * lineHeight) << "whole lines over the scrollbar";
    EXPECT_EQ(shown, static_cast<int>((720.f / 2.f - 60.f) / lineHeight)) << "all that fit in half the screen less 60";

    const auto xOf = [&](const std::string& text) {
        const std::optional<Rect> row = Gui::FindItem(text);
        return row ? row->x : std::nanf("");
    };
    for (int i = 0; i < 3 * shown; ++i) window.OnLog(fmt::format("line {}", i), "", LogType::Log);
    RunFrames(2);
    // While every line fits, the wheel has nothing to scroll sideways.
    Input::Inject(input::MouseMove{{640.f, band.height / 2.f}});
    RunFrames(1);
    Input::Inject(input::Wheel{{1.f, 0.f}});
    RunFrames(2);
    EXPECT_FLOAT_EQ(xOf(fmt::format("line {}", 3 * shown - 1)), 5.f);

    const std::string longest(300, 'W');
    window.OnLog(longest, "", LogType::Log);
    RunFrames(2);
    EXPECT_FLOAT_EQ(xOf(longest), 5.f);

    // Turned to the right, the rows move left; as far as it goes, the widest line ends a margin short of the bar.
    Input::Inject(input::Wheel{{1.f, 0.f}});
    RunFrames(2);
    EXPECT_LT(xOf(longest), 5.f);
    EXPECT_FLOAT_EQ(window.scrollPosition().x, 5.f - xOf(longest));
    Input::Inject(input::Wheel{{1000.f, 0.f}});
    RunFrames(2);
    EXPECT_NEAR(xOf(longest) + window.log()->width() - 5.f, 1280.f - bar, 0.5f);
    Input::Inject(input::Wheel{{-1000.f, 0.f}});
    RunFrames(2);
    EXPECT_FLOAT_EQ(xOf(longest), 5.f);

    // Down, the view shows from the line that its scroll has reached, at its top. A message taken in in the same
    // frame, which leaves the view on the newest line, does not undo the turn.
    Input::Inject(input::Wheel{{0.f, -1.f}});
    window.OnLog("turned down", "", LogType::Log);
    RunFrames(2);
    const int first = window.log()->first();
    ASSERT_GT(first, 0);
    EXPECT_EQ(first, static_cast<int>(window.scrollPosition().y / lineHeight));
    // Newest first: that message, the longest line, then "line 3 * shown - 1" and older.
    const std::string top = fmt::format("line {}", 3 * shown + 1 - first);
    const std::optional<Rect> topRow = Gui::FindItem(top);
    ASSERT_TRUE(topRow) << top;
    EXPECT_NEAR(topRow->y + topRow->height, 720.f - band.y, 1.f) << "at the band's top";
    const std::optional<Rect> nextRow = Gui::FindItem(fmt::format("line {}", 3 * shown - first));
    ASSERT_TRUE(nextRow);
    EXPECT_FLOAT_EQ(nextRow->y, topRow->y - lineHeight) << "a line height below";

    // A message that arrives meanwhile leaves the same lines in view: the scroll follows the model, which moves it
    // down only, so a sideways turn in that frame counts.
    Input::Inject(input::Wheel{{1.f, 0.f}});
    window.OnLog("a newer warning", "", LogType::Warning);
    RunFrames(3);
    EXPECT_EQ(window.log()->first(), first + 1);
    EXPECT_FLOAT_EQ(window.scrollPosition().y, static_cast<float>(first + 1) * lineHeight);
    EXPECT_GT(window.scrollPosition().x, 0.f);
    ASSERT_TRUE(Gui::FindItem(top));
    EXPECT_FLOAT_EQ(Gui::FindItem(top)->y, topRow->y);
    // So does a change of the filter: with the warnings hidden, the view moves up by that line.
    Tap("Wrn");
    EXPECT_EQ(window.log()->first(), first);
    ASSERT_TRUE(Gui::FindItem(top));
    EXPECT_FLOAT_EQ(Gui::FindItem(top)->y, topRow->y);
}

TEST_F(LogWindowTest, AMessageThatIsNotShownLeavesAViewScrolledByOneLineWhereItIs) {
    LogWindow& window = OpenWindow();
    const int shown = window.log()->visibleLines();
    // One line more than the band holds, scrolled down as far as it goes: by that one line.
    for (int i = 0; i <= shown; ++i) window.OnLog(fmt::format("line {}", i), "", LogType::Log);
    RunFrames(2);
    Input::Inject(input::MouseMove{{640.f, 100.f}});
    RunFrames(1);
    Input::Inject(input::Wheel{{0.f, -1000.f}});
    RunFrames(2);
    ASSERT_EQ(window.log()->first(), 1);
    window.OnLog("an assert, kept but never shown", "", LogType::Assert);
    RunFrames(3);
    EXPECT_EQ(window.log()->first(), 1);
    EXPECT_EQ(window.log()->GetVisibleLines().back().text, "line 0");
}

TEST_F(LogWindowTest, AResizedWindowTakesTheBandAlongAtItsTextsNewSize) {
    LogWindow& window = OpenWindow();
    const std::string longest(200, 'W');
    for (int i = 0; i < 40; ++i) window.OnLog(fmt::format("line {}", i), "", LogType::Log);
    window.OnLog(longest, "", LogType::Log);
    RunFrames(2);
    const float narrowWidth = window.log()->width();

    Screen::OnResized(2520, 1080);
    RunFrames(2);
    const float lineHeight = Gui::FontSize() + 4.f;
    const Rect band = window.windowRect();
    EXPECT_FLOAT_EQ(band.y + band.height, 1080.f) << "at the foot of the screen";
    EXPECT_FLOAT_EQ(band.width, 2520.f);
    EXPECT_EQ(window.log()->visibleLines(), static_cast<int>((1080.f / 2.f - 60.f) / lineHeight));
    EXPECT_FLOAT_EQ(band.height - Gui::ScrollbarSize(), static_cast<float>(window.log()->visibleLines()) * lineHeight);
    EXPECT_FLOAT_EQ(window.log()->width(), Gui::TextWidth(longest) + 10.f);
    EXPECT_GT(window.log()->width(), narrowWidth) << "the text grew with the screen";
    EXPECT_EQ(window.log()->GetVisibleLines().size(), static_cast<size_t>(window.log()->visibleLines()));
    const std::optional<Rect> top = Gui::FindItem(longest);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y + top->height, 1080.f - band.y, 1.f) << "the newest line at the band's top";
}

TEST_F(LogWindowTest, LinesFromOtherThreadsWaitForTheMainOne) {
    LogWindow& window = *Make<LogWindow>("log");
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < 50; ++i) engine::Log::Info("thread {} line {}", t, i);
            });
    }
    RunFrames(2);
    ASSERT_TRUE(window.log().has_value());
    EXPECT_GE(window.log()->entryCount(), 200u);
    EXPECT_TRUE(window.minimized());
    engine::Log::Error("broken");
    EXPECT_TRUE(TakeError("broken"));
    RunFrames(1);
    EXPECT_FALSE(window.minimized());
}

// As when the panel is laid out again: the window that has gone stops listening, and the new one hears each line once.
TEST_F(LogWindowTest, AWindowMadeAfterOneThatHasGoneHearsEachLineOnce) {
    Make<LogWindow>("gone")->object().Destroy();
    RunFrames(1);
    LogWindow& window = *Make<LogWindow>("log");
    RunFrames(1);
    engine::Log::Info("heard once");
    std::jthread([] { engine::Log::Info("heard once from elsewhere"); }).join();
    RunFrames(1);
    EXPECT_EQ(window.log()->GetDump(), "Message: heard once from elsewhere\nMessage: heard once\n");
}

TEST_F(LogWindowTest, TheDumpGoesToTheDevicesPersistentFolderUnderTheLocalTime) {
    LogWindow& window = *Make<LogWindow>("log");
    RunFrames(1);
    engine::Log::Info("kept for later");
    RunFrames(1);
    const std::string path = window.Dump();
    const std::string folder = NativeBinding::Instance()->GetPersistentDataPath() + "/";
    ASSERT_TRUE(path.starts_with(folder)) << path;
    const std::string name = path.substr(folder.size());
    EXPECT_THAT(name, testing::MatchesRegex("Log_dump_[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]{2}-[0-9]{2}\\.txt"));
    const std::optional<std::string> dump = Files::Read(path);
    ASSERT_TRUE(dump);
    EXPECT_THAT(*dump, testing::HasSubstr("Message: kept for later\n"));

    // A dump that cannot be written names no file.
    Files::FailCalls(0, FileError::NoSpace, 1000);
    EXPECT_EQ(window.Dump(), "");
    EXPECT_TRUE(Files::StopFailing());
}

/// How many pixels of the screen have the colour.
int PixelsOf(Color color) {
    return static_cast<int>(std::ranges::count(Screen::Capture()->GetPixels(), Color32(color)));
}

class DrawnLogWindowTest : public DrawnTest {
protected:
    DrawnLogWindowTest() : DrawnTest(640, 360) {}
};

TEST_F(DrawnLogWindowTest, ALineIsOrangeForAnErrorYellowForAWarningAndRedForAnException) {
    LogWindow& window = *Make<LogWindow>("log");
    window.setMinimized(false);
    RunFrames(1);
    const std::pair<LogType, Color> COLOURS[] = {
        {LogType::Error, {1.f, 0.4f, 0.f}}, {LogType::Warning, {1.f, 0.92f, 0.016f}}, {LogType::Exception, Color::red}};
    for (const auto& [type, colour] : COLOURS) {
        window.log()->Clear();
        window.OnLog("WWWWWWWW", "", type);
        RunFrames(1);
        for (const auto& [other, otherColour] : COLOURS)
            EXPECT_EQ(PixelsOf(otherColour) > 0, other == type)
                << static_cast<int>(type) << " " << static_cast<int>(other);
    }
}

TEST_F(LogWindowTest, TheBarsSquaresSwitchKindsAndItsFieldFiltersTheLines) {
    LogWindow& window = OpenWindow();
    window.OnLog("a message", "", LogType::Log);
    window.OnLog("a warning", "", LogType::Warning);
    RunFrames(2);
    const auto shown = [&] { return Texts(window.log()->GetVisibleLines()); };
    // Squares of 60 on the band's top edge: the switches from the left, the commands at the right end.
    const float bar = 720.f - window.windowRect().y;
    const std::pair<std::string_view, float> SQUARES[] = {{"Msg", 0.f},    {"Wrn", 60.f},   {"Err", 120.f},
                                                          {"Exc", 180.f},  {"Trc", 240.f},  {"X", 1040.f},
                                                          {"Clr", 1100.f}, {"Dmp", 1160.f}, {"_", 1220.f}};
    for (const auto& [label, x] : SQUARES) {
        const std::optional<Rect> square = Gui::FindItem(label);
        ASSERT_TRUE(square) << label;
        EXPECT_EQ(*square, Rect(x, bar, 60.f, 60.f)) << label;
    }
    // The field, whose label is hidden, fills the room between them.
    const std::optional<Rect> field = Gui::FindItem("");
    ASSERT_TRUE(field);
    EXPECT_FLOAT_EQ(field->xMin(), 300.f);
    EXPECT_FLOAT_EQ(field->xMax(), 1040.f);
    EXPECT_NEAR(field->center().y, bar + 30.f, 3.f) << "halfway up the bar";

    Tap("Wrn");
    EXPECT_THAT(shown(), ElementsAre("a message"));
    Tap("Wrn");
    EXPECT_THAT(shown(), ElementsAre("a warning", "a message"));
    // The field filters as it is typed in; "X" empties it.
    Input::Inject(input::MouseMove{{660.f, bar + 30.f}});
    RunFrames(1);
    Input::Inject(input::MouseChange{MouseButton::Left, true});
    Input::Inject(input::MouseChange{MouseButton::Left, false});
    RunFrames(2);
    Input::Inject(input::Typing{"WARN"});
    RunFrames(2);
    EXPECT_THAT(shown(), ElementsAre("a warning"));
    Tap("X");
    EXPECT_THAT(shown(), ElementsAre("a warning", "a message"));
}

TEST_F(LogWindowTest, TheLogIsClearedOnlyOnceItsClearingIsConfirmed) {
    LogWindow& window = OpenWindow();
    window.OnLog("kept until cleared", "", LogType::Log);
    RunFrames(1);
    Tap("Clr");
    ASSERT_TRUE(Gui::FindItem("CANCEL")) << "asked first";
    EXPECT_FALSE(Gui::FindItem("Clr")) << "the question stands alone";
    // Just below the middle of the screen, a third of the width the two leave over between them and either side:
    // from the top, 720 - (720 - 50) / 2 = 385 down, and (1280 - 200) / 3 = 360 across.
    EXPECT_EQ(*Gui::FindItem("CLEAR"), Rect(360.f, 720.f - 385.f - 50.f, 100.f, 50.f));
    EXPECT_EQ(*Gui::FindItem("CANCEL"), Rect(2.f * 360.f + 100.f, 720.f - 385.f - 50.f, 100.f, 50.f));
    Tap("CANCEL");
    EXPECT_EQ(window.log()->GetVisibleLines().size(), 1u);
    Tap("Clr");
    Tap("CLEAR");
    EXPECT_TRUE(window.log()->GetVisibleLines().empty());
    EXPECT_TRUE(Gui::FindItem("Clr")) << "the log is shown again";
}

TEST_F(LogWindowTest, TheMinimisedLogIsOneSizeOfButtonOnAnyScreen) {
    (void)Make<LogWindow>("log");
    for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2520, 1080}}) {
        SCOPED_TRACE(fmt::format("{}x{}", width, height));
        Screen::OnResized(width, height);
        RunFrames(2);
        const std::optional<Rect> button = Gui::FindItem("Log");
        ASSERT_TRUE(button);
        EXPECT_FLOAT_EQ(button->width, LogWindow::MaximizeButtonSize);
        EXPECT_FLOAT_EQ(button->height, LogWindow::MaximizeButtonSize);
        EXPECT_FLOAT_EQ(button->x, 0.f);
    }
}

}  // namespace
}  // namespace game
