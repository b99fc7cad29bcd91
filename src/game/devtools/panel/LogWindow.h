#pragma once

#include <mutex>

#include "engine/scene/Component.h"
#include "game/devtools/logging/LogCallbackHandler.h"

namespace game {

/// Every message of the engine's log in a band across the bottom of the screen, newest first, with switches by kind,
/// a text filter, a clear command, a dump to a file and a minimised state. Messages from any thread wait in a locked
/// queue until the main thread takes them in.
class LogWindow : public Component {
    CLASS(LogWindow, Component)

public:
    static constexpr float ButtonSize = 60.f;
    static constexpr float MaximizeButtonSize = 80.f;
    static constexpr float LabelBuffer = 5.f;

    struct Line {
        std::string text;
        LogType type = LogType::Log;
    };

    /// One message: its lines, and those of its stack trace.
    struct LogEntry {
        std::vector<std::string> m_message;
        std::vector<std::string> m_stacktrace;
        /// Of the widest line, message or stack, plus room on either side; in pixels.
        float width = 0.f;
        LogType logType = LogType::Log;

        int LineCount(bool stacktraces) const {
            return static_cast<int>(m_message.size() + (stacktraces ? m_stacktrace.size() : 0));
        }
        const std::string& LineAt(int i) const {
            return i < static_cast<int>(m_message.size()) ? m_message[i] : m_stacktrace[i - m_message.size()];
        }
        /// Sets the width from the lines, as the panels' text is now.
        void Measure();
    };

    /// The entries, those that pass the filter, and the view over them, which keeps its lines in sight as entries
    /// come and the filter changes.
    class Log {
    public:
        explicit Log(int visibleLines) : m_visibleLines(visibleLines) {}

        void Add(std::shared_ptr<LogEntry> entry);
        void SetFilter(bool messages, bool warnings, bool errors, bool exceptions, bool stacktraces,
                       std::string filter);
        /// The lines in view, newest first. The topmost entry that shows becomes the view's anchor.
        std::vector<Line> GetVisibleLines();
        /// Every entry, newest first, whatever the filter.
        std::string GetDump() const;
        void Clear();
        void SetFirstVisible(int line) { m_first = line; }
        /// Fits the view to a band of another height, and the entries' widths to the panels' text as it is now.
        void Refit(int visibleLines);

        int first() const { return m_first; }
        void setFirst(int line) { m_first = line; }
        int lines() const { return m_lines; }
        /// Of the widest entry that passes the filter.
        float width() const { return m_width; }
        int visibleLines() const { return m_visibleLines; }
        size_t entryCount() const { return m_entries.size(); }

    private:
        bool Passes(const LogEntry& entry) const;
        void Reanchor();
        /// Lines of the filtered entries after index `i`, the newer ones.
        int LinesNewerThan(size_t i) const;

        int m_visibleLines;
        std::vector<std::shared_ptr<LogEntry>> m_entries;
        std::vector<std::shared_ptr<LogEntry>> m_filteredEntries;
        std::vector<std::shared_ptr<LogEntry>> m_previousFilteredEntries;
        int m_anchorEntryIndex = 0;
        int m_anchorOffset = 0;
        bool m_messages = true;
        bool m_warnings = true;
        bool m_errors = true;
        bool m_exceptions = true;
        bool m_stacktraces = true;
        std::string m_filter;
        int m_first = 0;
        int m_lines = 0;
        float m_width = 0.f;
    };

    struct Entry {
        std::string message;
        std::string stacktrace;
        LogType type = LogType::Log;
    };

    /// From any thread.
    void OnLog(std::string_view message, std::string_view stacktrace, LogType type);

    bool minimized() const { return m_minimized; }
    void setMinimized(bool minimized) { m_minimized = minimized; }
    /// None before the first frame that draws the window.
    const std::optional<Log>& log() const { return m_log; }
    std::optional<Log>& log() { return m_log; }
    void ApplyFilter();
    /// The view's scroll, in pixels: sideways over the lines' width, down by whole lines.
    Vec2 scrollPosition() const { return m_scrollPosition; }
    /// The band of lines with its horizontal scrollbar, in panel space (from the top left).
    const Rect& windowRect() const { return m_windowRect; }
    /// Writes the dump to "Log_dump_<local time>.txt" in the persistent folder, and gives its path.
    std::string Dump() const;

    /// Splits and measures a message as the window keeps it.
    static std::shared_ptr<LogEntry> MakeEntry(std::string_view message, std::string_view stacktrace, LogType type);

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void SetUp();
    /// The band's place and its line count, for the screen as it is.
    void LayOut();
    void Process(const Entry& entry);
    void RefreshScrollPosition();
    void DrawTopBar();
    void DrawLines();

    bool m_minimized = true;
    bool m_messages = true;
    bool m_warnings = true;
    bool m_errors = true;
    bool m_exceptions = true;
    bool m_stacktraces = true;
    std::string m_filter;
    bool m_clearPopUp = false;
    Vec2 m_scrollPosition;
    /// Set when the model moved the view, which the scroll view then takes from the window rather than giving it.
    bool m_scrollMoved = false;
    float m_lineHeight = 0.f;
    int m_amountOfLines = 0;
    float m_heightIncludingScrollbar = 0.f;
    float m_scrollViewHeight = 0.f;
    Rect m_windowRect;
    /// The screen that the band was laid out for.
    Vec2 m_laidOutFor;
    std::optional<Log> m_log;

    /// Filled by whichever thread logs, emptied by the main one.
    std::mutex m_queueLock;
    std::vector<Entry> m_preInitializationEntries;
    int m_listener = -1;
};

}  // namespace game
