#pragma once

#include "game/devtools/cheats/TestSetting.h"

namespace game {

/// Forces a season of the year, and the panel's control that chooses it.
class CPSeasonSelector {
public:
    static constexpr std::string_view FORCED_SEASON_SKU = "CPSeasonSelector.FORCED_SEASON_SKU";
    static constexpr std::string_view DEFAULT_SEASON_SKU = "default";

    /// "default" for the normal rule, "none", or a season's sku.
    static constexpr TestSetting<std::string, std::string_view> forcedSeasonSku{FORCED_SEASON_SKU, DEFAULT_SEASON_SKU};

    /// "default", "none" and every season of the rules.
    void OnShow();
    void OnGui();
    void OnValueChanged(int index);

private:
    std::vector<std::string> m_choices;
    int m_selected = 0;
};

}  // namespace game
