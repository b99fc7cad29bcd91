/*
 * Adapts the daily rewards popup to welcome back's boosted week by supplying another sequence and
 * another multiplier. The number on the buttons and the factor used on collecting both come from
 * Multiplier, so they follow the same source.
 */
#include "game/menus/popups/PopupBoostedDailyRewards.h"

#include "engine/reflect/Describe.h"
#include "game/live/perks/WelcomeBackManager.h"
#include "game/meta/rewards/daily/DailyRewardsSequence.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupBoostedDailyRewards, OnMultiplierButton)

DailyRewardsSequence* PopupBoostedDailyRewards::Sequence() const {
    const Ptr<WelcomeBackManager> welcomeBack = WelcomeBackManager::instance();
    // The caller gets a plain pointer that it does not own, and must test it, since it is null
    // when the boosted week is not active.
    return welcomeBack->IsBoostedDailyRewardActive() ? welcomeBack->boostedDailyRewards().get() : nullptr;
}

int PopupBoostedDailyRewards::Multiplier() {
    const Ptr<WelcomeBackManager> welcomeBack = WelcomeBackManager::instance();
    // Falls back to 1, which leaves a reward as it is, when welcome back is disabled.
    return welcomeBack->IsEnabled() ? welcomeBack->boostedDailyRewardAdMultiplier() : 1;
}

void PopupBoostedDailyRewards::InitWithCurrentData(bool dismissButtonAllowed) {
    DailyRewardsSequence* const sequence = Sequence();
    // With no week running, the labels and the displayed days are left untouched.
    if (!sequence) return;
    const std::string times = std::to_string(Multiplier());
    for (const Ref<SceneObject>& button : {m_doubleButton, m_doubleAdButton})
        if (button)
            if (const Ptr<Localizer> label = button->GetComponentInChildren<Localizer>(true))
                label->Localize("TID_DAILY_LOGIN_CLAIM_MULTIPLIER", {times});
    ShowWeek(*sequence);
    // The index counts from 0, so the last of seven days is index 6.
    ShowButtons(sequence->CanCollectNextReward(), sequence->GetNextReward().canBeDoubled(),
                sequence->rewardIdx() == DailyRewardsSequence::SEQUENCE_SIZE - 1, dismissButtonAllowed);
}

void PopupBoostedDailyRewards::OnAdRewardCallback(bool success) {
    // An advert that failed or was abandoned collects nothing, and the day's reward is left as it
    // was.
    if (success) CollectNextReward(static_cast<float>(Multiplier()));
}

void PopupBoostedDailyRewards::OnMultiplierButton() {
    CollectNextReward(static_cast<float>(Multiplier()));
}

}  // namespace game
