/*
 * Shifts the China server clock and the offset for later server times, and draws the tab for both.
 * Each shift button passes its seconds to Shift, which moves the two together: pressing +1 hour
 * twice adds 7200 s to each.
 */
#include "game/devtools/debug/CNDebug.h"

#include "engine/panels/Gui.h"
#include "game/china/platform/channel/OriginQuick.h"
#include "game/china/platform/server/CNConnectionManager.h"

namespace game {

void CNDebug::sendAdjustServerTime(int64_t seconds) {
    if (const Ptr<CNConnectionManager> connection = CNConnectionManager::SharedInstance())
        connection->SetClock(connection->currentServerTime() + seconds);
}

void CNDebug::OnAdjustServerTimeResponse(const Json&, const Json& reply) {
    // Unlike a shift, the reply's time is absolute and replaces the clock outright.
    if (const Ptr<CNConnectionManager> connection = CNConnectionManager::SharedInstance())
        connection->SetClock(reply["time"].AsLong());
}

void CNDebug::Shift(int64_t seconds) {
    sendAdjustServerTime(seconds);
    // Adds up over presses, and does so even when there is no connection whose clock could move.
    OriginQuick::cheatTime += seconds;
}

void CNDebug::OnResetButtonClick() {
    // Clears only the offset. The clock itself is not set here, so it keeps the shifts already
    // made.
    OriginQuick::cheatTime = 0;
}

void CNDebug::OnGui() {
    const Ptr<CNConnectionManager> connection = CNConnectionManager::SharedInstance();
    // In digits: the panels' font has no Chinese, which the server clock's own format uses.
    Gui::Text(connection ? CNConnectionManager::GetDT(connection->currentServerTime()).ToString("yyyy-MM-dd HH:mm:ss")
                         : std::string("No China server client"));
    Gui::Text(fmt::format("Offset of later server times: {} s", OriginQuick::cheatTime));
    if (Gui::Button("-1 day")) OnMinusDayButton();
    Gui::SameLine();
    if (Gui::Button("-1 hour")) OnMinusHourButton();
    Gui::SameLine();
    if (Gui::Button("+1 hour")) OnAddHourButton();
    Gui::SameLine();
    if (Gui::Button("+1 day")) OnAddDayButton();
    Gui::SameLine();
    if (Gui::Button("Reset offset")) OnResetButtonClick();
}

}  // namespace game
