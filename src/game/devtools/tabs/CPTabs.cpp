/*
 * Fills the developer panel with its pages, and holds the page that draws the console's history.
 * The panel receives the pages as owned objects, in the order in which they are added. The console
 * page keeps no lines of its own: it reads them from CPConsoleTab in every draw and remembers only
 * how many it last drew, to know when to scroll.
 */
#include "engine/panels/Gui.h"
#include "game/devtools/ControlPanel.h"
#include "game/devtools/cheats/CPGachaTest.h"
#include "game/devtools/cheats/CPGlobalEventsTest.h"
#include "game/devtools/cheats/CPResultsScreenTest.h"
#include "game/devtools/debug/CNDebug.h"
#include "game/devtools/dragon/DragonDebugControls.h"
#include "game/devtools/panel/CPConsoleTab.h"
#include "game/devtools/profiler/CPProfilerSwitches.h"
#include "game/devtools/quality/CPQualitySettings.h"
#include "game/devtools/tabs/CPDownloadablesTab.h"
#include "game/devtools/tabs/CPGameTabs.h"
#include "game/devtools/tabs/CPInfoTabs.h"
#include "game/devtools/tabs/CPMissionGenerator.h"
#include "game/devtools/tech/CPTechTab.h"

namespace game {
namespace {

/// The console's history, newest at the bottom.
class CPConsolePage : public CPTab {
public:
    std::string_view title() const override { return "Console"; }

    // Forgetting the count makes the first draw after the page opens scroll to the newest line, if
    // there is one.
    void OnShow() override { m_shown = 0; }

    void OnGui() override {
        if (Gui::Button("Clear")) CPConsoleTab::ClearLogs();
        Gui::Separator();
        Gui::BeginChild("Lines");
        // Taken after the Clear button has been handled, since a span owns nothing and must not
        // view lines that were just cleared.
        const std::span<const CPConsoleTab::LogData> logs = CPConsoleTab::logs();
        for (const CPConsoleTab::LogData& line : logs) {
            // A line with no colour, or with one that does not parse, is drawn as plain wrapped
            // text.
            const std::optional<Color> color = line.color.empty() ? std::nullopt : Color::Parse(line.color);
            if (color) {
                Gui::TextColored(*color, line.message);
            } else {
                Gui::TextWrapped(line.message);
            }
        }
        // Scrolls only when the number of lines has changed, so a developer can read further up
        // while nothing new arrives.
        if (logs.size() != m_shown) Gui::ScrollToBottom();
        m_shown = logs.size();
        Gui::EndChild();
    }

private:
    size_t m_shown = 0;
};

}  // namespace

// The order of these calls is the order of the tab bar, so a new page goes where its tab should
// stand.
void CPAddTabs(ControlPanel& panel) {
    panel.AddTab(std::make_unique<CPConsolePage>());
    panel.AddTab(std::make_unique<CPStats>());
    panel.AddTab(std::make_unique<CPTabLoadedStuff>());
    panel.AddTab(std::make_unique<CPQuickSettings>());
    panel.AddTab(std::make_unique<CPResultsScreenTest>());
    panel.AddTab(std::make_unique<CPGachaTest>());
    panel.AddTab(std::make_unique<CPGatchaDynamicProbabilities>());
    panel.AddTab(std::make_unique<CPGlobalEventsTest>());
    panel.AddTab(std::make_unique<CPModifiers>());
    panel.AddTab(std::make_unique<CPMissionGenerator>());
    panel.AddTab(std::make_unique<CPTutorialSteps>());
    panel.AddTab(std::make_unique<CPSpecialDragons>());
    panel.AddTab(std::make_unique<CPBonus>());
    panel.AddTab(std::make_unique<CPBoss>());
    panel.AddTab(std::make_unique<CPSelectors>());
    panel.AddTab(std::make_unique<CNDebug>());
    panel.AddTab(std::make_unique<CPQualitySettings>());
    panel.AddTab(std::make_unique<CPTechTab>());
    panel.AddTab(std::make_unique<CPProfilerSwitches>());
    panel.AddTab(std::make_unique<CPDragonTab>());
    panel.AddTab(std::make_unique<CPDownloadablesTab>());
}

}  // namespace game
