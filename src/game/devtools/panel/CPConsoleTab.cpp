/*
 * Keeps a log shared by the whole program and shows it in the tab. `Log` can be called before a
 * tab exists: lines are stored either way, and enabling the tab prints them all again. The list
 * and the pointer to the tab are static, while the text shown belongs to the tab.
 */
#include "game/devtools/panel/CPConsoleTab.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "engine/ui/controls/ScrollView.h"
#include "game/app/GameSettings.h"

namespace game {
namespace {

std::vector<CPConsoleTab::LogData> sm_logs;
Ref<CPConsoleTab> sm_instance;

/// Cuts from the front, between characters.
void KeepLast(std::string& text, size_t characters) {
    if (text.size() <= characters) return;
    size_t start = text.size();
    while (start > 0 && characters > 0) {
        // In UTF-8 the bytes after a character's first have 10 as their top bits. Only first bytes
        // are counted, so the cut never splits a character.
        const bool continuesCharacter = (text[--start] & 0xC0) == 0x80;
        if (!continuesCharacter) --characters;
    }
    text.erase(0, start);
}

}  // namespace

DESCRIBE(CPConsoleTab, m_outputScroll, m_outputText, OnClearConsoleButton)

void CPConsoleTab::Log(std::string message, std::string color) {
    // Shown first, because the next line moves both strings away.
    if (sm_instance && sm_instance->activeAndEnabled()) sm_instance->Output(message, color);
    sm_logs.push_back({std::move(message), std::move(color)});
}

void CPConsoleTab::ClearLogs() {
    sm_logs.clear();
}

std::span<const CPConsoleTab::LogData> CPConsoleTab::logs() {
    return sm_logs;
}

void CPConsoleTab::OnCreate() {
    sm_instance = this;
}

void CPConsoleTab::OnEnable() {
    ClearConsole();
    PrintLogs();
}

void CPConsoleTab::OnClearConsoleButton() {
    ClearConsole();
    // The list must be empty before printing, so that only the heading comes back.
    ClearLogs();
    PrintLogs();
}

void CPConsoleTab::PrintLogs() {
    Output(fmt::format("Gorvland v{} console output", GameSettings::internalVersion().ToString()));
    for (const LogData& line : sm_logs) Output(line.message, line.color);
}

void CPConsoleTab::Output(std::string_view text, std::string_view color) {
    if (!m_outputSb.empty()) m_outputSb += '\n';
    m_outputSb += color.empty() ? std::string(text) : fmt::format("<color={}>{}</color>", color, text);
    // Limits the text on screen; the stored lines stay whole.
    KeepLast(m_outputSb, MAX_OUTPUT_LENGTH);
    m_outputText->setText(m_outputSb);

    // A view that was on the newest line stays on it; one that was scrolled up is left alone.
    constexpr float NEAR_BOTTOM = 0.01f;
    if (m_outputScroll->verticalNormalizedPosition() < NEAR_BOTTOM) StartRoutine(ResetScrollPos());
}

Routine CPConsoleTab::ResetScrollPos() {
    // The scroll position is set at the end of the frame, not straight after the text changes;
    // zero is the bottom.
    co_await EndOfFrame();
    m_outputScroll->setNormalizedPosition(Vec2::zero);
}

}  // namespace game
