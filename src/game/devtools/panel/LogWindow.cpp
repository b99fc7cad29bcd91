#include "game/devtools/panel/LogWindow.h"

#include "engine/base/DateTime.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/device/Screen.h"
#include "engine/panels/Gui.h"
#include "engine/reflect/Describe.h"
#include "game/platform/native/NativeBinding.h"

namespace game {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// With keepEmpty, "a\n\nb" gives "a", "" and "b", and an empty text gives one empty line; without
// it they give "a" and "b", and nothing.
std::vector<std::string> SplitLines(std::string_view text, bool keepEmpty) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        if (keepEmpty || !piece.empty()) lines.emplace_back(piece);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return lines;
}

Color ColorOf(LogType type) {
    switch (type) {
        case LogType::Error: return {1.f, 0.4f, 0.f};
        case LogType::Warning: return {1.f, 0.92f, 0.016f};
        case LogType::Exception: return {1.f, 0.f, 0.f};
        default: return Color::white;
    }
}

}  // namespace

DESCRIBE(LogWindow, m_minimized)

// The model

bool LogWindow::Log::Passes(const LogEntry& entry) const {
    switch (entry.logType) {
        case LogType::Error:
            if (!m_errors) return false;
            break;
        case LogType::Warning:
            if (!m_warnings) return false;
            break;
        case LogType::Log:
            if (!m_messages) return false;
            break;
        case LogType::Exception:
            if (!m_exceptions) return false;
            break;
        // Asserts never show in the window, whatever the switches, but they stay in m_entries and
        // so reach the dump.
        case LogType::Assert: return false;
    }
    if (m_filter.empty()) return true;
    // The search ignores case and takes one line at a time. It covers stack traces even when they
    // are switched off, so an entry can pass on a line that is not shown.
    const std::string filter = Lower(m_filter);
    const auto has = [&](const std::string& line) { return Lower(line).find(filter) != std::string::npos; };
    return std::ranges::any_of(entry.m_message, has) || std::ranges::any_of(entry.m_stacktrace, has);
}

int LogWindow::Log::LinesNewerThan(size_t i) const {
    int count = 0;
    for (size_t j = i + 1; j < m_filteredEntries.size(); ++j) count += m_filteredEntries[j]->LineCount(m_stacktraces);
    return count;
}

void LogWindow::Log::Add(std::shared_ptr<LogEntry> entry) {
    m_entries.push_back(entry);
    if (!Passes(*entry)) return;
    const bool scrolled = m_first > 0;
    // Reanchor looks the anchor up in the list it was recorded from, so that list is copied before
    // the new entry goes in.
    if (scrolled) m_previousFilteredEntries = m_filteredEntries;
    m_filteredEntries.push_back(entry);
    m_lines += entry->LineCount(m_stacktraces);
    m_width = std::max(m_width, entry->width);
    // Scrolled away from the newest line, the view keeps showing the same lines.
    if (scrolled) Reanchor();
}

void LogWindow::Log::SetFilter(bool messages, bool warnings, bool errors, bool exceptions, bool stacktraces,
                               std::string filter) {
    m_messages = messages;
    m_warnings = warnings;
    m_errors = errors;
    m_exceptions = exceptions;
    m_stacktraces = stacktraces;
    m_filter = std::move(filter);
    // The old list is kept for Reanchor, and the exchange leaves m_filteredEntries empty for the
    // rebuild below.
    m_previousFilteredEntries = std::exchange(m_filteredEntries, {});
    m_lines = 0;
    m_width = 0.f;
    for (const std::shared_ptr<LogEntry>& entry : m_entries) {
        if (!Passes(*entry)) continue;
        m_filteredEntries.push_back(entry);
        m_lines += entry->LineCount(m_stacktraces);
        m_width = std::max(m_width, entry->width);
    }
    Reanchor();
}

// Sets m_first so that the anchor entry keeps its height in the view. Entries are matched by
// pointer, so equal texts are not confused. The result may be negative or too large;
// RefreshScrollPosition clamps the scroll it makes from it.
void LogWindow::Log::Reanchor() {
    const auto indexIn = [&](const std::shared_ptr<LogEntry>& entry) -> std::optional<size_t> {
        const auto found = std::ranges::find(m_filteredEntries, entry);
        if (found == m_filteredEntries.end()) return {};
        return static_cast<size_t>(found - m_filteredEntries.begin());
    };
    const int anchor = m_anchorEntryIndex;
    if (m_previousFilteredEntries.empty() || anchor < 0 ||
        anchor >= static_cast<int>(m_previousFilteredEntries.size())) {
        m_first = 0;
        return;
    }
    if (const std::optional<size_t> kept = indexIn(m_previousFilteredEntries[anchor])) {
        // Take entries of 3, 2 and 4 lines, newest first, with m_first at 4: the anchor is the
        // middle entry, one line in. When a new 2-line entry arrives, 2 + 3 lines are newer than
        // the anchor, and m_first becomes 5 + 1 = 6.
        m_first = LinesNewerThan(*kept) + m_anchorOffset;
        return;
    }
    int gone = 0;
    for (int i = anchor; i >= 0; --i) {
        const std::shared_ptr<LogEntry>& entry = m_previousFilteredEntries[i];
        if (const std::optional<size_t> kept = indexIn(entry)) {
            // The anchor is gone, so the nearest older survivor is placed gone - m_anchorOffset
            // lines below the view's top edge. For a lost anchor of 3 lines, scrolled 1 line in,
            // that is 2; with 10 lines newer than the survivor, m_first becomes 8.
            m_first = LinesNewerThan(*kept) - (gone - m_anchorOffset);
            return;
        }
        gone += entry->LineCount(m_stacktraces);
    }
    // Nothing from the anchor back to the oldest entry is left, so the view goes to the oldest
    // end.
    m_first = m_lines - m_visibleLines;
}

std::vector<LogWindow::Line> LogWindow::Log::GetVisibleLines() {
    std::vector<Line> shown;
    int line = 0;
    bool anchored = false;
    for (size_t i = m_filteredEntries.size(); i-- > 0 && static_cast<int>(shown.size()) < m_visibleLines;) {
        const LogEntry& entry = *m_filteredEntries[i];
        const int count = entry.LineCount(m_stacktraces);
        for (int k = 0; k < count && static_cast<int>(shown.size()) < m_visibleLines; ++k, ++line) {
            if (line < m_first) continue;
            if (!anchored) {
                anchored = true;
                m_anchorEntryIndex = static_cast<int>(i);
                // line - k is the number of the entry's own first line. If m_first is 4 and falls
                // on the entry's second line, the offset is 4 - (4 - 1) = 1, the lines hidden
                // above the view.
                m_anchorOffset = m_first - (line - k);
            }
            shown.push_back({entry.LineAt(k), entry.logType});
        }
    }
    return shown;
}

std::string LogWindow::Log::GetDump() const {
    std::string dump;
    // Goes over m_entries and not the filtered list, and always with stack traces, so the switches
    // don't affect the dump.
    for (auto entry = m_entries.rbegin(); entry != m_entries.rend(); ++entry) {
        const int count = (*entry)->LineCount(true);
        for (int k = 0; k < count; ++k) {
            if (k == 0) {
                switch ((*entry)->logType) {
                    case LogType::Error: dump += "Error: "; break;
                    case LogType::Warning: dump += "Warning: "; break;
                    case LogType::Log: dump += "Message: "; break;
                    default: break;
                }
            }
            dump += (*entry)->LineAt(k);
            dump += '\n';
        }
    }
    return dump;
}

void LogWindow::Log::Refit(int visibleLines) {
    m_visibleLines = visibleLines;
    m_width = 0.f;
    // Entries that the filter hides are measured too, as SetFilter later reads their widths
    // without measuring.
    for (const std::shared_ptr<LogEntry>& entry : m_entries) entry->Measure();
    for (const std::shared_ptr<LogEntry>& entry : m_filteredEntries) m_width = std::max(m_width, entry->width);
}

// m_first is left as it was. If it is above 0, the next entry that passes makes Add copy an empty
// list, and Reanchor then returns to the newest line.
void LogWindow::Log::Clear() {
    m_entries.clear();
    m_filteredEntries.clear();
    m_lines = 0;
    m_width = 0.f;
}

// The window

std::shared_ptr<LogWindow::LogEntry> LogWindow::MakeEntry(std::string_view message, std::string_view stacktrace,
                                                          LogType type) {
    auto entry = std::make_shared<LogEntry>();
    entry->logType = type;
    entry->m_message = SplitLines(message, true);
    std::vector<std::string> stack = SplitLines(stacktrace, false);
    // Exceptions keep their whole stack trace; every other type loses its first non-empty line.
    if (type != LogType::Exception && !stack.empty()) stack.erase(stack.begin());
    for (std::string& line : stack) entry->m_stacktrace.push_back("  " + line);
    entry->Measure();
    return entry;
}

void LogWindow::OnCreate() {
    // The listener holds a bare this, so it must be removed before the window goes; OnDestroy does
    // that with the id kept here.
    m_listener =
        LogCallbackHandler::RegisterLogCallbackThreaded([this](std::string_view message, std::string_view stacktrace,
                                                               LogType type) { OnLog(message, stacktrace, type); });
}

void LogWindow::OnDestroy() {
    // Once it returns, no thread is inside the listener.
    if (m_listener >= 0) engine::Log::RemoveListener(m_listener);
    m_listener = -1;
}

void LogWindow::OnLog(std::string_view message, std::string_view stacktrace, LogType type) {
    // Measuring and adding wait for the main thread.
    const std::scoped_lock lock(m_queueLock);
    m_preInitializationEntries.push_back({std::string(message), std::string(stacktrace), type});
}

void LogWindow::LogEntry::Measure() {
    // Stack lines count even while hidden, so switching them on needs no new measuring. Starting
    // from 0 lets Refit make an entry narrower.
    width = 0.f;
    for (int k = 0; k < LineCount(true); ++k) width = std::max(width, Gui::TextWidth(LineAt(k)) + 2.f * LabelBuffer);
}

void LogWindow::SetUp() {
    LayOut();
    m_log.emplace(m_amountOfLines);
}

void LogWindow::LayOut() {
    const Vec2 screen = Screen::Size();
    m_laidOutFor = screen;
    m_lineHeight = Gui::FontSize() + 4.f;
    m_scrollViewHeight = screen.y * 0.5f - 60.f;
    // Cuts the band to whole lines. On a screen 1050 px high with a font size of 16, a line is 20
    // px, 525 - 60 = 465 is cut to 460, and 23 lines fit.
    m_scrollViewHeight -= std::fmod(m_scrollViewHeight, m_lineHeight);
    m_heightIncludingScrollbar = m_scrollViewHeight + Gui::ScrollbarSize();
    m_windowRect = {0.f, screen.y - m_heightIncludingScrollbar, screen.x, m_heightIncludingScrollbar};
    m_amountOfLines = static_cast<int>(m_scrollViewHeight / m_lineHeight);
}

// Needs m_log, which OnFrame sets up before it drains the queue. An error or exception opens a
// minimised window.
void LogWindow::Process(const Entry& entry) {
    if (entry.type == LogType::Error || entry.type == LogType::Exception) m_minimized = false;
    m_log->Add(MakeEntry(entry.message, entry.stacktrace, entry.type));
    RefreshScrollPosition();
}

void LogWindow::RefreshScrollPosition() {
    const int most = m_log->lines() - m_amountOfLines;
    // most is the highest first line that still fills the view. With 30 lines and room for 23 it
    // is 7, so a first line of 9 is held at 7, which is 140 px at 20 px a line. Below 1 the clamp
    // is skipped, as std::clamp needs its bounds in order.
    const float y = most < 1 ? 0.f : m_lineHeight * static_cast<float>(std::clamp(m_log->first(), 0, most));
    // Only where the model moves the view does it take the place that the wheel or the scrollbar gave it.
    if (y == m_scrollPosition.y) return;
    m_scrollPosition.y = y;
    m_scrollMoved = true;
}

void LogWindow::ApplyFilter() {
    if (!m_log) return;
    m_log->SetFilter(m_messages, m_warnings, m_errors, m_exceptions, m_stacktraces, m_filter);
    RefreshScrollPosition();
}

std::string LogWindow::Dump() const {
    if (!m_log) return {};
    const std::string name = "Log_dump_" + DateTime::Now().ToString("yyyy-MM-dd-HH-mm-ss") + ".txt";
    const std::string path = NativeBinding::Instance()->GetPersistentDataPath() + "/" + name;
    if (const FileStatus status = Files::Write(path, m_log->GetDump()); !status) {
        // Plain Log would mean the nested model class here. The empty path tells the caller that
        // the dump failed.
        engine::Log::Warning("The log was not dumped: {}", status.message);
        return {};
    }
    return path;
}

void LogWindow::OnFrame() {
    if (!m_log) {
        SetUp();
    } else if (!(Screen::Size() == m_laidOutFor)) {
        // A window that the player resizes takes the band along, at the text's new size.
        LayOut();
        m_log->Refit(m_amountOfLines);
        RefreshScrollPosition();
    }
    std::vector<Entry> arrived;
    {
        // The lock covers only the swap. Entries are added outside it so that logging threads
        // don't wait, and so that a message logged on this thread while adding can't lock the same
        // mutex twice.
        const std::scoped_lock lock(m_queueLock);
        arrived.swap(m_preInitializationEntries);
    }
    // Comes before the early returns below, so messages are taken in even while the window is
    // minimised or the clear question is open.
    for (const Entry& entry : arrived) Process(entry);

    const Vec2 screen = Screen::Size();
    if (m_clearPopUp) {
        // Two buttons just below the middle of the screen, with a third of the width that they leave between them and
        // on either side; each fills a window of its own, so nothing is drawn between them.
        const float x = std::floor((screen.x - 200.f) / 3.f);
        const float y = screen.y - std::floor((screen.y - 50.f) / 2.f);
        const auto button = [&](std::string_view label, float left) {
            const bool pressed = Gui::Begin(fmt::format("Log##{}", label), {left, y, 100.f, 50.f}, false, false) &&
                                 Gui::Button(label, Gui::ContentRegionAvail());
            Gui::End();
            return pressed;
        };
        if (button("CLEAR", x)) {
            m_log->Clear();
            m_clearPopUp = false;
        }
        if (button("CANCEL", 2.f * x + 100.f)) m_clearPopUp = false;
        return;
    }
    if (m_minimized) {
        // Without padding, which grows with the text on a tall screen, the button is the window's whole square.
        if (Gui::Begin("Log##minimised", {0.f, screen.y - MaximizeButtonSize, MaximizeButtonSize, MaximizeButtonSize},
                       false, false) &&
            Gui::Button("Log", Gui::ContentRegionAvail()))
            m_minimized = false;
        Gui::End();
        return;
    }
    DrawTopBar();
    DrawLines();
}

void LogWindow::DrawTopBar() {
    const Vec2 screen = Screen::Size();
    // Squares along the band's top edge: the switches from the left, the commands at the right end, and between them
    // the field of the filter. A switch's label does not show its state.
    if (Gui::Begin("Log##bar", {0.f, m_windowRect.y - ButtonSize, screen.x, ButtonSize}, false, false)) {
        const auto square = [](std::string_view label, float x) {
            Gui::SetCursorPos({x, 0.f});
            return Gui::Button(label, {ButtonSize, ButtonSize});
        };
        const std::pair<std::string_view, bool*> SWITCHES[] = {{"Msg", &m_messages},
                                                               {"Wrn", &m_warnings},
                                                               {"Err", &m_errors},
                                                               {"Exc", &m_exceptions},
                                                               {"Trc", &m_stacktraces}};
        float x = 0.f;
        for (const auto& [label, on] : SWITCHES) {
            if (square(label, x)) {
                *on = !*on;
                ApplyFilter();
            }
            x += ButtonSize;
        }
        // On a screen 1280 px wide the five switches end at 300 and the four commands start at
        // 1040, which leaves 740 px for the filter field.
        const float commands = screen.x - 4.f * ButtonSize;
        Gui::SetCursorPos({x, (ButtonSize - Gui::LineHeight()) / 2.f});
        Gui::SetNextItemWidth(commands - x);
        if (Gui::InputText("##filter", m_filter)) ApplyFilter();
        if (square("X", commands)) {
            m_filter.clear();
            ApplyFilter();
        }
        // Only opens the question, which OnFrame draws from the next frame on; the entries go when
        // CLEAR is pressed there.
        if (square("Clr", commands + ButtonSize)) m_clearPopUp = true;
        if (square("Dmp", commands + 2.f * ButtonSize)) Dump();
        if (square("_", commands + 3.f * ButtonSize)) m_minimized = true;
    }
    Gui::End();
}

void LogWindow::DrawLines() {
    const Vec2 content = {std::max(Screen::Size().x - Gui::ScrollbarSize(), m_log->width()),
                          std::max(m_scrollViewHeight, m_lineHeight * static_cast<float>(m_log->lines()))};
    if (Gui::BeginScrollView("Log##lines", m_windowRect, content)) {
        // Sideways the view is the wheel's and the scrollbar's alone. Down, it takes a scroll that the model set from
        // the next frame on; until then it keeps its own.
        m_scrollPosition.x = Gui::ScrollX();
        if (std::exchange(m_scrollMoved, false))
            Gui::SetScrollY(m_scrollPosition.y);
        else
            m_scrollPosition.y = Gui::ScrollY();
        m_log->SetFirstVisible(static_cast<int>(m_scrollPosition.y / m_lineHeight));
        // One row a line from the view's top edge, each moved sideways with the scroll.
        const float top = Gui::ScrollY();
        float row = 0.f;
        // Only the lines in view are drawn, however long the log is. The call also records the
        // anchor that the next Add or SetFilter relies on.
        for (const Line& line : m_log->GetVisibleLines()) {
            Gui::SetCursorPos({LabelBuffer, top + row * m_lineHeight});
            Gui::TextColored(ColorOf(line.type), line.text);
            row += 1.f;
        }
    }
    Gui::End();
}

}  // namespace game
