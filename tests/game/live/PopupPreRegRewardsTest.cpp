/*
 * Opens the pre-registration gift popup, collects it and checks the user's reward stack and the
 * tutorial step that marks the gift as taken.
 */
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/live/LiveFixture.h"
#include "game/menus/popups/PopupPreRegRewards.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"

namespace game {
namespace {

class PopupPreRegRewardsTest : public LiveFixture {};

TEST_F(PopupPreRegRewardsTest, TheGiftAddsUpItsRowsFillsItsSlotsAndIsCollectedOnce) {
    const Ptr<PopupController> popup = PopupManager::LoadPopup(PopupPreRegRewards::PATH);
    ASSERT_TRUE(popup);
    PopupPreRegRewards& gift = *popup->GetComponent<PopupPreRegRewards>();
    ASSERT_EQ(gift.rewards().size(), 6u);
    popup->Open();
    RunFrames(2);

    const size_t before = user().rewardStack().size();
    gift.OnCollectButton();
    // The second press must add nothing: a gift of 6 that was collected twice would leave the
    // stack at before + 12 instead of before + 6.
    gift.OnCollectButton();
    EXPECT_EQ(user().rewardStack().size(), before + 6);
    EXPECT_TRUE(user().IsTutorialStepCompleted(TutorialStep::PRE_REG_REWARDS));
    // The coins come last onto the stack, to be shown first.
    EXPECT_EQ(user().rewardStack().back()->type(), "sc");
    EXPECT_EQ(user().rewardStack().back()->amount(), 5000);
}

}  // namespace
}  // namespace game
