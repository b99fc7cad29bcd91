#pragma once

#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/live/LiveFixture.h"
#include "game/menus/popups/PopupDailyRewards.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

/// The started game, for a popup of a week of daily rewards: the week brought to a day, the popup opened, and the
/// buttons that it shows. Ads are asked for again afterwards.
class DailyRewardsPopupFixture : public LiveFixture {
protected:
    ~DailyRewardsPopupFixture() override { PlatformChannelSDKManager::isNeedAD = true; }

    /// Collects the day that is next, as if it were due, and takes its reward off the stack ungranted.
    void CollectNext(DailyRewardsSequence& week) {
        week.DEBUG_SkipCooldownTimer();
        week.CollectNextReward(1.f);
        while (!user().rewardStack().empty()) user().PopReward();
    }

    /// Collects days until `day` is next, each as due; `day` is due too.
    void Reach(DailyRewardsSequence& week, int day) {
        while (week.totalRewardIdx() < day) CollectNext(week);
        week.DEBUG_SkipCooldownTimer();
    }

    template <class Popup>
    Popup& OpenPopup() {
        m_popup = PopupManager::OpenPopupInstant(Popup::PATH);
        EXPECT_TRUE(m_popup);
        RunFrames(2);
        return *m_popup->GetComponent<Popup>();
    }

    /// Those shown, as "collect ad".
    static std::string Buttons(const PopupDailyRewards& popup) {
        std::string shown;
        for (const auto& [name, button] : {std::pair{"collect", popup.collectButton()},
                                           {"ad", popup.doubleAdButton()},
                                           {"dismiss", popup.dismissButton()},
                                           {"double", popup.doubleButton()}})
            if (button && button->activeSelf()) shown += shown.empty() ? name : std::string(" ") + name;
        return shown;
    }

    Ptr<PopupController> m_popup;
};

}  // namespace game
