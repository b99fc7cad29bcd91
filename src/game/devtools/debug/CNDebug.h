#pragma once

#include "game/devtools/tabs/CPTab.h"

namespace game {

/// The China server's clock, shifted by hours or days to try what waits for a time. No request goes to a server:
/// the clock runs on from its shifted value, and every later server time is moved as much.
class CNDebug : public CPTab {
public:
    std::string_view title() const override { return "China clock"; }
    void OnGui() override;

    void OnResetButtonClick();
    void OnAddHourButton() { Shift(3600); }
    void OnMinusHourButton() { Shift(-3600); }
    void OnAddDayButton() { Shift(86400); }
    void OnMinusDayButton() { Shift(-86400); }
    /// Re-bases the clock on now, moved by so many seconds.
    static void sendAdjustServerTime(int64_t seconds);
    /// A server's answer: its "time" becomes the clock.
    static void OnAdjustServerTimeResponse(const Json& request, const Json& reply);

private:
    static void Shift(int64_t seconds);
};

}  // namespace game
