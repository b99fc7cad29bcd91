#pragma once

#include "game/menus/popups/PopupDailyRewards.h"

namespace game {

/// The richer week that welcome back gives a returning player: shown and collected as the daily rewards are, but its
/// double buttons multiply by welcome back's own factor, and its seventh and last day is collected as it stands.
/// Nothing shows while that week is not running.
class PopupBoostedDailyRewards : public PopupDailyRewards {
    CLASS(PopupBoostedDailyRewards, PopupDailyRewards)

public:
    static constexpr std::string_view PATH = "UI/Popups/Menu/PF_PopupBoostedDailyRewards";

    void InitWithCurrentData(bool dismissButtonAllowed) override;
    void OnAdRewardCallback(bool success) override;
    void OnMultiplierButton();

protected:
    /// Welcome back's week while it runs; none once it is over.
    DailyRewardsSequence* Sequence() const override;
    bool AdOnLastDay() const override { return false; }

private:
    static int Multiplier();
};

}  // namespace game
