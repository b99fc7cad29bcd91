/*
 * Reports a funnel step as either popup starts to close, but only while a given tutorial step is
 * still open for the player. Until that step is completed, each closing reports again.
 */
#include "game/menus/popups/PopupInfoFirstUX.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"

namespace game {

DESCRIBE(PopupInfoTiers, OnClosePreAnimation)
DESCRIBE(PopupInfoMissions, OnClosePreAnimation)

namespace {

/// While the player has not passed `step` yet.
void ReportBefore(TutorialStep step, FirstUXFunnelStep funnelStep) {
    // Without a users manager or a current user nothing is reported.
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    if (user && !user->IsTutorialStepCompleted(step)) GVTrackingManager::Instance()->Notify_Funnel_FirstUX(funnelStep);
}

}  // namespace

void PopupInfoTiers::OnClosePreAnimation() {
    ReportBefore(TutorialStep::MISSIONS_INFO, FirstUXFunnelStep::close_tier_popup);
}

void PopupInfoMissions::OnClosePreAnimation() {
    ReportBefore(TutorialStep::SECOND_RUN, FirstUXFunnelStep::close_missions_popup);
}

}  // namespace game
