/*
 * Runs two popups that hand over what the sibling game gives: the rewards it sent, and a pet. Both
 * follow the popup's life, choosing their content in OnCreate and using the open and close
 * callbacks to time what is seen. Collecting first records the gain, then moves the menu to the
 * screen that presents it, pending rewards or pets.
 */
#include "game/menus/xpromo/XPromoPopups.h"

#include "engine/reflect/Describe.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/content/DefinitionsCategory.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/pets/PetsScreenController.h"
#include "game/menus/rewards/MetagameRewardView.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/meta/roster/PetCollection.h"
#include "game/platform/xpromo/XPromoManager.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupController.h"
#include "game/ui/popups/PopupManager.h"
#include "game/ui/text/Localizer.h"

namespace game {

DESCRIBE(PopupXPromoIncomingReward, m_descriptionText, m_rewardView, m_rewardViewAnim, OnOpenPreAnimation,
         OnOpenPostAnimation, OnClosePreAnimation, OnCollectButton)
DESCRIBE(PopupPloskfinPetReward, OnCollectButton)

// The sibling's rewards

void PopupXPromoIncomingReward::GoToPendingRewards() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return;
    // The flow is started before the transition, so the screen is already set up when the menu
    // arrives. Without the screen's data or its ui, the menu still goes there.
    if (ScreenData* const screen = menu->GetScreenData(MenuScreen::PENDING_REWARD); screen && screen->ui)
        if (const Ptr<PendingRewardScreen> pending = screen->ui->GetComponent<PendingRewardScreen>())
            pending->StartFlow(false);
    menu->GoToScreen(MenuScreen::PENDING_REWARD);
}

void PopupXPromoIncomingReward::OnCreate() {
    m_reward = XPromoManager::instance()->GetNextWaitingReward();
    std::string_view tid = WELCOME_TID;
    // The first match wins: a player with no games played gets the FTUX text even if the reward is
    // already owned. The alternative text needs a reward that is both owned and due to be
    // replaced.
    if (UsersManager::currentUser()->gamesPlayed() == 0) {
        tid = WELCOME_FTUX_TID;
    } else if (m_reward && m_reward->IsAlreadyOwned() && m_reward->WillBeReplaced()) {
        tid = WELCOME_ALT_TID;
    }
    if (m_descriptionText) m_descriptionText->Localize(tid);
}

void PopupXPromoIncomingReward::OnOpenPreAnimation() {
    // Kept hidden while the popup opens; the reward is filled in and shown only once that
    // animation has ended.
    if (m_rewardViewAnim) m_rewardViewAnim->ForceHide(false);
}

void PopupXPromoIncomingReward::OnOpenPostAnimation() {
    if (m_rewardView) m_rewardView->InitFromReward(m_reward);
    if (m_rewardViewAnim) m_rewardViewAnim->ForceShow(true);
}

void PopupXPromoIncomingReward::OnClosePreAnimation() {
    if (m_rewardViewAnim) m_rewardViewAnim->ForceHide(true);
}

void PopupXPromoIncomingReward::OnCollectButton() {
    GVTrackingManager::Instance()->Notify_XPromoUIButton("Collect_PLK_Reward");
    // Must come before GoToPendingRewards, whose flow presents the waiting rewards that this call
    // adds to. It takes every incoming reward, not just the one on display.
    XPromoManager::instance()->OnCollectAllIncomingRewards();
    GoToPendingRewards();
    GetComponent<PopupController>()->Close(true);
}

// The sibling's pet

void PopupPloskfinPetReward::OnCreate() {
    Init(DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::PETS, PET_SKU));
}

void PopupPloskfinPetReward::OnOpenPreAnimation() {
    PopupInfoPet::OnOpenPreAnimation();
    // Paired with the call in OnClosePostAnimation, which brings the menu's screens back once the
    // popup has closed.
    ShowMenuScreens(false);
}

void PopupPloskfinPetReward::OnClosePostAnimation() {
    PopupInfoPet::OnClosePostAnimation();
    ShowMenuScreens(true);
}

void PopupPloskfinPetReward::OnCollectButton() {
    // exchange returns the old value: false on the first tap, which goes on, and true on later
    // ones, which stop here. The flag is never reset, so one popup unlocks the pet once.
    if (std::exchange(m_collected, true)) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Comes before the menu is looked up, so the pet is unlocked even when there is no menu to
    // show it in.
    user->petCollection()->UnlockPet(std::string(PET_SKU));
    PopupManager::Clear(true);
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu) return;
    menu->SetSelectedDragon(user->CurrentDragon);
    // The popups are gone by the next frame, which opens the pets screen on the pet.
    RoutineRunner::DelayedCallByFrames(
        {menu.get(),
         [menu = menu.get()] {
             // Initialize picks the pet before the transition starts. The call captures the menu
             // and not this popup, which has been cleared by then.
             if (ScreenData* const pets = menu->GetScreenData(MenuScreen::PETS); pets && pets->ui)
                 if (const Ptr<PetsScreenController> screen = pets->ui->GetComponent<PetsScreenController>())
                     screen->Initialize(std::string(PET_SKU));
             if (menu->transitionManager()) menu->transitionManager()->GoToScreen(MenuScreen::PETS, true, false, false);
         }},
        1);
}

}  // namespace game
