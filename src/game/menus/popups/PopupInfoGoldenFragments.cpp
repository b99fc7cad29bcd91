/*
 * Decides whether a reward calls for the golden fragments popup, and opens it after a delay. Show
 * tests nothing itself, so a caller that skips CheckAndShow has to call Check first.
 */
#include "game/menus/popups/PopupInfoGoldenFragments.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/core/time/RoutineRunner.h"
#include "game/profile/Currency.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(PopupInfoGoldenFragments)

bool PopupInfoGoldenFragments::Check(const RewardPtr& reward) {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    // The order matters: the replacement is read only once the reward is known to exist and to be
    // replaced.
    return reward && reward->WillBeReplaced() && reward->replacement()->currency() == Currency::GOLDEN_FRAGMENTS &&
           user && !user->IsTutorialStepCompleted(TutorialStep::GOLDEN_FRAGMENTS_INFO);
}

void PopupInfoGoldenFragments::Show(PopupLauncher::TrackingAction action, float delay) {
    RoutineRunner::DelayedCall(
        [action] {
            GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupInfoGoldenFragments",
                                                            PopupLauncher::TrackingActionToString(action));
            PopupManager::OpenPopupInstant(PATH);
            // The step is completed when the delay has run out and the popup is opened, not when
            // Show is called, and for whichever user is current then.
            if (const Ptr<UserProfile> user = UsersManager::currentUser())
                user->SetTutorialStepCompleted(TutorialStep::GOLDEN_FRAGMENTS_INFO, true);
        },
        delay, false);
}

void PopupInfoGoldenFragments::CheckAndShow(const RewardPtr& reward, float delay,
                                            PopupLauncher::TrackingAction action) {
    if (Check(reward)) Show(action, delay);
}

}  // namespace game
