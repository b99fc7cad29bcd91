#pragma once

#include "engine/scene/Component.h"

namespace engine {
class ScrollView;
class Text;
}  // namespace engine

namespace game {

/// The control panel's page that prints the console. The history outlives it.
class CPConsoleTab : public Component {
    CLASS(CPConsoleTab, Component)

public:
    static constexpr size_t MAX_OUTPUT_LENGTH = 40000;  // characters

    struct LogData {
        std::string message;
        std::string color;  // may be empty
    };

    static void Log(std::string message, std::string color = {});
    static void ClearLogs();
    /// Oldest first.
    static std::span<const LogData> logs();

    void OnClearConsoleButton();

private:
    void OnCreate() override;
    void OnEnable() override;

    void Output(std::string_view text, std::string_view color = {});
    void PrintLogs();
    void ClearConsole() { m_outputSb.clear(); }
    Routine ResetScrollPos();

    Ref<ScrollView> m_outputScroll;
    Ref<Text> m_outputText;

    std::string m_outputSb;
};

}  // namespace game
