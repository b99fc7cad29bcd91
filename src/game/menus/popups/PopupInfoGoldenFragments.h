#pragma once

#include "game/meta/rewards/Reward.h"
#include "game/ui/popups/PopupLauncher.h"

namespace game {

/// Told once, the first time a reward turns into golden fragments: what they are for.
class PopupInfoGoldenFragments : public Component {
    CLASS(PopupInfoGoldenFragments, Component)

public:
    static constexpr std::string_view PATH = "UI/Popups/Tutorial/PF_PopupInfoGoldenFragments";

    /// Whether the reward will be replaced by golden fragments the player has not been told of.
    static bool Check(const RewardPtr& reward);
    /// After `delay` seconds of game time.
    static void Show(PopupLauncher::TrackingAction action, float delay);
    static void CheckAndShow(const RewardPtr& reward, float delay, PopupLauncher::TrackingAction action);
};

}  // namespace game
