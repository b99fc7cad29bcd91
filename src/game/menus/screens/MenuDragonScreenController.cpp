/*
 * Runs the menu's dragon roster: the play button, the unlock, acquire, tease and reveal
 * animations, the guide's steps on arrival, and the mode that picks a dragon for a revival
 * mission. Each animation is one tween sequence in m_sequence, and a new one kills the old. While
 * one plays, SetAnimationFlag holds m_isAnimating and locks input; OnFrame waits for it before it
 * starts the next tease or reveal that CheckPendingReveals has queued. Menu transitions reach the
 * class as messages, and the handlers restore what an unlock left disabled.
 */
#include "game/menus/screens/MenuDragonScreenController.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/assets/flow/AssetsDownloadFlow.h"
#include "game/china/features/login/ChinaGifts.h"
#include "game/china/features/offers/KPXRandomPackageManager.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/china/features/revival/PopupDragonRevival.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/china/features/tutorial/CNTutorialTargets.h"
#include "game/china/features/tutorial/CNTutorial_JXS.h"
#include "game/china/platform/KPXTool.h"
#include "game/china/platform/channel/PlatformChannelSDKManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Prefs.h"
#include "game/dragon/equip/DragonEquip.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/Quests.h"
#include "game/live/leagues/GVLeagueController.h"
#include "game/menus/GameVars.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/china/DragonValley.h"
#include "game/menus/common/MenuShowConditionally.h"
#include "game/menus/customize/DisguisesScreen.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/info/LockViews.h"
#include "game/menus/info/MenuDragonInfo.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/NavigationScreen.h"
#include "game/menus/navigation/PathFollower.h"
#include "game/menus/rewards/PendingRewardScreen.h"
#include "game/menus/selection/MenuDragonLoader.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/menus/selection/MenuDragonSelector.h"
#include "game/meta/rewards/eggs/Egg.h"
#include "game/meta/rewards/eggs/EggManager.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/PetCollection.h"
#include "game/meta/roster/Wardrobe.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/popups/PopupManager.h"

namespace game {

DESCRIBE(MenuDragonScreenController, m_lockIcon, m_classicDragonInfo, m_specialDragonInfo, m_initialDelay,
         m_scrollDuration, m_unlockAnimDuration, m_unlockAnimFinalPauseDuration, m_toHideOnUnlockAnim,
         m_toHideOnTeaseAnim, m_cnBtnDragonRevival, m_cnBtnBack, m_btnPlay, m_btnPlayObj, m_btnBoss,
         m_btnTournamentButtonsObj, m_buyEggObj, m_eggsInfoObj, m_unOwnedObj, m_btnHome, m_discoverState, OnPlayButton,
         OnOpenPreAnimation, OnClosePreAnimation, OnBtnDragonSelectClick, OnBtnBackClick, OnBtnSkinClick)

namespace {

Ptr<MenuSceneController> Menu() {
    return InstanceManager::menuSceneController();
}

Ptr<MenuHUD> Hud() {
    const Ptr<MenuSceneController> menu = Menu();
    return menu ? menu->hud() : nullptr;
}

Ptr<MenuDragonScroller> Scroller() {
    const Ptr<MenuSceneController> menu = Menu();
    return menu ? menu->dragonScroller() : nullptr;
}

void SaveSoon() {
    PersistenceFacade::instance()->Save_Request(false);
}

}  // namespace

// The listeners live from creation to destruction, not from enable to disable, so a message can
// arrive while the roster is not enabled; OnTransitionStarted tests enabled() for its slots.
// OnDestroy has to remove the same four.
void MenuDragonScreenController::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &MenuDragonScreenController::OnTransitionStarted});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &MenuDragonScreenController::OnTransitionEnd});
    Messenger::AddListener<MessengerEvents::DRAGON_REVIVAL_TRIGGER>(
        {this, &MenuDragonScreenController::OnRevivalTrigger});
    Messenger::AddListener<MessengerEvents::PET_ACQUIRED>({this, &MenuDragonScreenController::OnPetCollectEvent});
    FitNotch();
}

void MenuDragonScreenController::FitNotch() {
    const Ptr<PlatformChannelSDKManager> channel = PlatformChannelSDKManager::ShareInstance();
    if (!channel || !channel->IsNotchInScreen()) return;
    // The bottom bar's buttons stand clear of the notch and its two backgrounds reach under it.
    for (const Ref<SceneObject>& button : {m_btnPlayObj, m_btnBoss}) {
        if (button) KPXTool::matchNotchRight(button->transform());
    }
    if (m_buyEggObj) KPXTool::matchNotchLeft(m_buyEggObj->transform());
    const Ptr<SceneObject> bar = object().FindDescendant("BottomBar");
    // Finds the named part under the named side of the bar and passes on the notch margin for one
    // of its edges, negative on the left and positive on the right. Each lookup may come back
    // null, and then that background is left as it is.
    const auto widen = [&](std::string_view side, std::string_view part, bool left) {
        const Ptr<SceneObject> back = bar ? bar->FindDescendant(side) : nullptr;
        const Ptr<SceneObject> child = back ? back->Find(part) : nullptr;
        if (const Ptr<RectTransform> rect = child ? RectTransform::Of(*child) : nullptr) {
            if (left) {
                KPXTool::addLeft(*rect, -KPXTool::NOTCH_MARGIN);
            } else {
                KPXTool::addRight(*rect, KPXTool::NOTCH_MARGIN);
            }
        }
    };
    widen("RightBg", "BG", true);
    widen("LeftBg", "RockRing", false);
}

void MenuDragonScreenController::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &MenuDragonScreenController::OnTransitionStarted});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>(
        {this, &MenuDragonScreenController::OnTransitionEnd});
    Messenger::RemoveListener<MessengerEvents::DRAGON_REVIVAL_TRIGGER>(
        {this, &MenuDragonScreenController::OnRevivalTrigger});
    Messenger::RemoveListener<MessengerEvents::PET_ACQUIRED>({this, &MenuDragonScreenController::OnPetCollectEvent});
}

void MenuDragonScreenController::OnStart() {
    GVLiveDataManager& live = *GVLiveDataManager::instance();
    if (live.ShouldRequestMyLiveData()) live.RequestMyLiveData(false);
}

void MenuDragonScreenController::OnEnable() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Rewards still on the stack send the player on to collect them. The move is only noted here,
    // since a transition may not be allowed yet; OnFrame makes it as soon as one is.
    m_goToScreen = user && !user->rewardStack().empty() ? MenuScreen::PENDING_REWARD : MenuScreen::NONE;
    // Back from the helicopter dragon's gift, its tour goes on to the upgrade.
    if (const Ptr<CNTutorial_JXS> tour = CNTutorial_JXS::Current();
        tour && CNTutorialManager::SharedInstance().jxsStep == JXSStep::STEP4)
        tour->NextStep();
}

// Locks or unlocks input and, with triggerActions, later turns the download flow off for an
// animation or on after it. Callers that know another animation or screen follows pass false when
// they end, so the flow stays off in between.
void MenuDragonScreenController::SetAnimationFlag(bool animating, bool triggerActions, float actionsDelay) {
    m_isAnimating = animating;
    Messenger::Broadcast<MessengerEvents::UI_LOCK_INPUT>(animating, 0.f);
    if (!triggerActions) return;
    RoutineRunner::DelayedCall({this,
                                [this] {
                                    // The flag is read when the delayed call fires, not when it is
                                    // set up. If a new animation starts within the 0.5 s that
                                    // EndTeaseOrReveal asks for, the call turns the flow off
                                    // rather than on.
                                    const Ptr<MenuHUD> hud = Hud();
                                    if (hud && hud->assetsDownloadFlow())
                                        hud->assetsDownloadFlow()->Toggle(!m_isAnimating);
                                }},
                               actionsDelay, true);
}

void MenuDragonScreenController::SetHudVisible(bool visible) {
    const Ptr<MenuHUD> hud = Hud();
    // The dragon revival's choice keeps the bar away.
    if (!hud || !hud->animator() || m_isDragonSelectMode) return;
    if (visible) {
        hud->animator()->ForceShow(true);
    } else {
        hud->animator()->ForceHide(true, false);
    }
}

void MenuDragonScreenController::SetHidden(const std::vector<Ref<ShowHideAnimator>>& animators, bool hidden) {
    for (const Ref<ShowHideAnimator>& animator : animators) {
        if (!animator) continue;
        if (hidden) {
            animator->ForceHide(true, false);
        } else {
            animator->ForceShow(true);
        }
    }
}

void MenuDragonScreenController::RefreshInfos() {
    if (m_classicDragonInfo) m_classicDragonInfo->Refresh();
    if (m_specialDragonInfo) m_specialDragonInfo->Refresh();
}

void MenuDragonScreenController::HideInfos() {
    if (m_classicDragonInfo) m_classicDragonInfo->SetVisible(false);
    if (m_specialDragonInfo) m_specialDragonInfo->SetVisible(false);
}

void MenuDragonScreenController::OnOpenPreAnimation() {
    // The flag and the input lock are cleared first, whatever the last animation left; the unlock
    // below sets them again from its own first step.
    SetAnimationFlag(false, true, 0.05f);
    // An unlock that went on to the unlock screen left the roster's controls hidden: they come back with the roster.
    if (std::exchange(m_controlsLeftHidden, false)) SetHidden(m_toHideOnUnlockAnim, false);
    RefreshInfos();
    if (!GameVars::unlockedDragonSku().empty()) {
        // The sku is passed by value, so clearing the game variable next does not touch the
        // sequence, and a later opening does not play the same unlock again. The player is to stay
        // on the roster, so no unlock screen follows.
        LaunchUnlockAnim(GameVars::unlockedDragonSku(), m_initialDelay, m_scrollDuration, false);
        GameVars::setUnlockedDragonSku("");
    }
    if (const Ptr<MenuHUD> hud = Hud(); hud && hud->assetsDownloadFlow()) {
        const auto handle = GVAddressablesManager::Instance()->GetHandleForAllDownloadables();
        if (handle && !handle->NeedsToRequestPermission()) hud->assetsDownloadFlow()->InitWithHandle(handle);
    }
    SetHudVisible(true);
}

void MenuDragonScreenController::OnClosePreAnimation() {
    HideInfos();
}

// Does one thing a frame at most, in order of priority: a pending change of screen, then, when
// nothing animates and the camera rests, one queued reveal or tease. The change of screen does not
// wait for m_isAnimating, only for the transition manager.
void MenuDragonScreenController::OnFrame() {
    const Ptr<MenuSceneController> menu = Menu();
    if (!menu) return;
    if (m_goToScreen != MenuScreen::NONE && menu->transitionManager() &&
        menu->transitionManager()->transitionAllowed()) {
        if (m_goToScreen == MenuScreen::PENDING_REWARD) {
            // The reward flow is started on its screen before the menu goes there, and the popups
            // are cleared before the move.
            ScreenData* const screen = menu->GetScreenData(MenuScreen::PENDING_REWARD);
            if (const Ptr<PendingRewardScreen> pending =
                    screen && screen->ui ? screen->ui->GetComponent<PendingRewardScreen>() : nullptr)
                pending->StartFlow(true);
        }
        PopupManager::Clear(true);
        menu->GoToScreen(m_goToScreen, false);
        // Reset so the move is made once; returning here leaves a queued reveal or tease in place
        // for a later frame.
        m_goToScreen = MenuScreen::NONE;
        return;
    }
    if (m_isAnimating) return;
    const Ptr<MenuDragonScroller> scroller = Scroller();
    if (scroller && scroller->cameraAnimator() && scroller->cameraAnimator()->isTweening()) return;
    // A reveal goes before a tease. Both pointers are then dropped even though only one was
    // played: the animation ends in CheckPendingReveals, which asks the manager for the lock
    // states again and so queues the other anew.
    if (m_dragonToReveal) {
        LaunchRevealAnim(m_dragonToReveal->sku());
    } else if (m_dragonToTease) {
        LaunchTeaseAnim(m_dragonToTease->sku());
    }
    m_dragonToReveal = nullptr;
    m_dragonToTease = nullptr;
}

// Works in three stages: the guided runs may replace the current dragon, the dragon's assets must
// be there, and then the next screen is chosen. The order matters, as the asset check has to look
// at the lent dragon and not at the one it replaced.
void MenuDragonScreenController::OnPlayButton() {
    const Ptr<MenuSceneController> menu = Menu();
    if (!menu || !menu->transitionManager() || !menu->transitionManager()->transitionAllowed()) return;
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // The guided runs lend a dragon for the second and the third run; the results take it back.
    const CNTutorialManager& tutorial = CNTutorialManager::SharedInstance();
    if (user && tutorial.isStepHelicopterProbation()) user->CurrentDragon = CNTutorialManager::HELICOPTER;
    // The classic dragon is lent complete: its trial skin is marked owned before it is put on, and
    // it is given the pets that the baby dragon has equipped.
    if (user && tutorial.isStepClassicProbation()) {
        user->CurrentDragon = CNTutorialManager::CLASSIC;
        user->wardrobe()->SetSkinState(CNTutorialManager::CLASSIC_TRIAL_SKIN, SkinState::OWNED);
        user->EquipDisguise(CNTutorialManager::CLASSIC, CNTutorialManager::CLASSIC_TRIAL_SKIN);
        for (const std::string& pet : user->GetEquipedPets(CNTutorialManager::BABY))
            user->EquipPet(CNTutorialManager::CLASSIC, pet);
    }
    const auto current = DragonManager::CurrentDragon();
    if (current) {
        const auto handle = GVAddressablesManager::Instance()->GetHandleForClassicDragon(current->sku());
        if (handle && !handle->IsAvailable()) {
            // With the assets missing the run does not start. The menu selects the dragon in
            // question and the download popup opens, on a handle for all downloadables and not
            // just this dragon's.
            menu->SetSelectedDragon(current->sku());
            if (const Ptr<MenuHUD> hud = Hud(); hud && hud->assetsDownloadFlow()) {
                hud->assetsDownloadFlow()->InitWithHandle(
                    GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
                hud->assetsDownloadFlow()->OpenPopupByState(
                    AssetsDownloadFlow::PopupType::ANY, AssetsDownloadFlow::Context::PLAYER_BUYS_NOT_DOWNLOADED_DRAGON,
                    false);
            }
            return;
        }
    }
    // Later matches override earlier ones: missions by default, the global event if one is on, the
    // league if its rewards are due. A player past both run thresholds, with a running event and a
    // season in PENDING_REWARDS, goes to LEAGUES. The event and the league also need their screen
    // to exist in this menu.
    MenuScreen target = MenuScreen::MISSIONS;
    const int played = user ? user->gamesPlayed() : 0;
    const BaseQuestManager& quest = GVLiveDataManager::quest();
    if (played >= GameSettings::ENABLE_QUESTS_AT_RUN() && quest.EventExists() &&
        (quest.IsTeasing() || quest.IsRunning() || quest.IsRewardPending()) &&
        menu->GetScreenData(MenuScreen::GLOBAL_EVENTS))
        target = MenuScreen::GLOBAL_EVENTS;
    GVSeasonData& season = GVLiveDataManager::league().season();
    // UpdateState() comes before state() is read, so the choice rests on the season as it is at
    // this press.
    season.UpdateState();
    if (played >= GameSettings::ENABLE_LEAGUES_AT_RUN() && season.state() == GVSeasonData::State::PENDING_REWARDS &&
        menu->GetScreenData(MenuScreen::LEAGUES))
        target = MenuScreen::LEAGUES;
    menu->GoToScreen(target, false);
    if (user && !user->IsTutorialStepCompleted(TutorialStep::MISSIONS_INFO))
        GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::dragon_continue_clicked);
}

// Plays the lock's opening for a dragon: hide the controls, scroll to the dragon, open the lock,
// pause, then either hand over to the unlock screen or bring the roster back. The sku is taken by
// value, since the steps copy it and run long after the caller has gone on. Delays below 0.1 s are
// raised to it, so an initialDelay of 0 still leaves a beat between hiding and scrolling.
void MenuDragonScreenController::LaunchUnlockAnim(std::string sku, float initialDelay, float scrollDuration,
                                                  bool gotoDragonUnlockScreen) {
    if (m_sequence) m_sequence.Kill();
    // A menu without the unlock screen keeps the player on the roster, which then shows the new dragon as its own.
    if (gotoDragonUnlockScreen) {
        const Ptr<MenuSceneController> menu = Menu();
        const ScreenData* unlock = menu ? menu->GetScreenData(MenuScreen::DRAGON_UNLOCK) : nullptr;
        gotoDragonUnlockScreen = unlock && unlock->ui;
    }
    const Ref<MenuDragonScreenController> self = this;
    const auto lockConditional = [self]() -> Ptr<MenuShowConditionally> {
        return self && self->m_lockIcon ? self->m_lockIcon->GetComponent<MenuShowConditionally>() : nullptr;
    };
    const auto lockAnimator = [self]() -> Ptr<ShowHideAnimator> {
        return self && self->m_lockIcon ? self->m_lockIcon->GetComponent<ShowHideAnimator>() : nullptr;
    };
    m_sequence = Tween::Sequence(this);
    m_sequence.AppendCall({this, [this, sku, lockConditional, lockAnimator] {
                               SetAnimationFlag(true, true, 0.f);
                               // The lock icon's own show condition is switched off while the
                               // sequence drives it, as it could otherwise change the lock's
                               // visibility in mid-animation; the step after the opening switches
                               // it on again.
                               if (const auto conditional = lockConditional()) conditional->setEnabled(false);
                               const Ptr<MenuSceneController> menu = Menu();
                               // The lock is shown from the start only if the menu already stands
                               // on this dragon; otherwise it would appear over another one before
                               // the scroll.
                               if (menu && menu->selectedDragon() == sku && lockAnimator())
                                   lockAnimator()->ForceShow(true);
                               m_disabledShowConditionals.clear();
                               for (const Ref<ShowHideAnimator>& animator : m_toHideOnUnlockAnim) {
                                   if (!animator) continue;
                                   // The control is hidden first and the conditions beneath it are
                                   // then disabled, so that none of them shows it again during the
                                   // sequence. The list remembers them for
                                   // EnableConditionalShowComponents to restore.
                                   animator->ForceHide(true, false);
                                   for (MenuShowConditionally* conditional :
                                        animator->GetComponentsInChildren<MenuShowConditionally>(true)) {
                                       conditional->setEnabled(false);
                                       m_disabledShowConditionals.emplace_back(conditional);
                                   }
                               }
                               SetHudVisible(false);
                           }});
    m_sequence.AppendInterval(std::max(0.1f, initialDelay));
    m_sequence.AppendCall({this, [this, sku] {
                               if (const Ptr<MenuSceneController> menu = Menu(); menu && menu->dragonSelector())
                                   menu->dragonSelector()->SetSelectedDragon(sku);
                               HideInfos();
                           }});
    m_sequence.AppendInterval(std::max(0.1f, scrollDuration));
    m_sequence.AppendCall({this, [this, lockAnimator] {
                               if (lockAnimator()) lockAnimator()->ForceShow(true);
                               if (m_lockIcon && m_lockIcon->view()) m_lockIcon->view()->LaunchUnlockAnim();
                               AudioController::Play("gv_unlock_dragon");
                           }});
    m_sequence.AppendInterval(m_unlockAnimDuration);
    m_sequence.AppendCall({this, [lockConditional, lockAnimator] {
                               if (const auto conditional = lockConditional()) conditional->setEnabled(true);
                               if (lockAnimator()) lockAnimator()->ForceHide(true, false);
                           }});
    m_sequence.AppendInterval(m_unlockAnimFinalPauseDuration);
    m_sequence.AppendCall({this, [this, sku, gotoDragonUnlockScreen] {
                               if (m_lockIcon && m_lockIcon->view()) m_lockIcon->view()->StopAllAnims();
                               // With the unlock screen next, the controls stay hidden:
                               // m_controlsLeftHidden makes OnOpenPreAnimation show them on
                               // return, and OnTransitionEnd enables the conditions once the
                               // roster is left. When the player stays on the roster, all is
                               // restored here, the conditions after the animators so that they
                               // have the last word on what this dragon shows.
                               if (gotoDragonUnlockScreen) {
                                   HideInfos();
                                   m_controlsLeftHidden = true;
                               } else {
                                   SetHidden(m_toHideOnUnlockAnim, false);
                                   EnableConditionalShowComponents(sku);
                                   RefreshInfos();
                               }
                               SetHudVisible(true);
                               if (const Ptr<MenuDragonScroller> scroller = Scroller())
                                   scroller->LaunchDragonPurchasedFX();
                           }});
    m_sequence.AppendInterval(0.1f);
    m_sequence.AppendCall({this, [gotoDragonUnlockScreen] {
                               if (gotoDragonUnlockScreen)
                                   if (const Ptr<MenuSceneController> menu = Menu())
                                       menu->GoToScreen(MenuScreen::DRAGON_UNLOCK, false);
                           }});
    m_sequence.AppendInterval(0.5f);
    // The flag is held 0.5 s past the change of screen. If the unlock screen was opened, the
    // download flow is not turned back on here; the roster's next opening does that.
    m_sequence.AppendCall(
        {this, [this, gotoDragonUnlockScreen] { SetAnimationFlag(false, !gotoDragonUnlockScreen, 0.f); }});
}

// A dragon's sku is passed to each condition as if it had just been selected, so the condition can
// decide for it; an empty one, as on leaving the roster, only enables them. The list is emptied,
// so a second call has nothing to do.
void MenuDragonScreenController::EnableConditionalShowComponents(const std::string& dragonSku) {
    for (const Ref<MenuShowConditionally>& conditional : m_disabledShowConditionals) {
        if (!conditional) continue;
        conditional->setEnabled(true);
        if (!dragonSku.empty()) conditional->OnDragonSelected(dragonSku);
    }
    m_disabledShowConditionals.clear();
}

// Plays the purchase effect and sound without touching the lock or the controls, and looks a
// second later for queued reveals and missing assets.
void MenuDragonScreenController::LaunchAcquireAnim(std::string sku) {
    if (m_sequence) m_sequence.Kill();
    m_sequence = Tween::Sequence(this);
    m_sequence.AppendCall({this, [this] {
                               SetAnimationFlag(true, true, 0.f);
                               if (const Ptr<MenuDragonScroller> scroller = Scroller())
                                   scroller->LaunchDragonPurchasedFX();
                               AudioController::Play("gv_unlock_dragon");
                           }});
    m_sequence.AppendInterval(1.f);
    m_sequence.AppendCall({this, [this, sku] {
                               // The check comes before the flag is cleared: with a reveal or
                               // tease queued the download flow stays off, and OnFrame, no longer
                               // held by the flag, starts that animation.
                               const bool pending = CheckPendingReveals();
                               SetAnimationFlag(false, !pending, 0.f);
                               const auto handle = GVAddressablesManager::Instance()->GetHandleForClassicDragon(sku);
                               const Ptr<MenuHUD> hud = Hud();
                               if (handle && !handle->IsAvailable() && hud && hud->assetsDownloadFlow()) {
                                   hud->assetsDownloadFlow()->InitWithHandle(
                                       GVAddressablesManager::Instance()->GetHandleForAllDownloadables());
                                   hud->assetsDownloadFlow()->OpenPopupIfNeeded(
                                       AssetsDownloadFlow::Context::PLAYER_BUYS_NOT_DOWNLOADED_DRAGON);
                               }
                           }});
}

// Presents a dragon as a shadow: its slot is hidden, the camera goes to it, and the slot comes up
// again with the shadow disguise on. The pauses are 0.1, 1 and 2 seconds, so EndTeaseOrReveal runs
// about 3.1 s after the start. A sku without dragon data stops whatever played before and starts
// nothing.
void MenuDragonScreenController::LaunchTeaseAnim(std::string sku) {
    if (m_sequence) m_sequence.Kill();
    const Ptr<MenuDragonScroller> scroller = Scroller();
    const Ref<MenuDragonSlot> slot = scroller ? scroller->GetDragonSlot(sku).get() : nullptr;
    const auto dragon = DragonManager::GetDragonData(sku);
    if (!dragon) return;
    m_sequence = Tween::Sequence(this);
    m_sequence.AppendCall({this, [this, slot] {
                               SetAnimationFlag(true, true, 0.f);
                               SetHudVisible(false);
                               SetHidden(m_toHideOnUnlockAnim, true);
                               SetHidden(m_toHideOnTeaseAnim, true);
                               if (slot && slot->animator()) slot->animator()->ForceHide(false, false);
                           }});
    m_sequence.AppendInterval(0.1f);
    m_sequence.AppendCall({this, [sku] {
                               if (const Ptr<MenuDragonScroller> scroller = Scroller())
                                   scroller->FocusDragon(sku, true);
                           }});
    m_sequence.AppendInterval(1.f);
    m_sequence.AppendCall({this, [slot, dragon] {
                               if (const Ptr<MenuDragonPreview> preview = slot ? slot->dragonPreview() : nullptr) {
                                   // The shadow goes on while the slot is still hidden, so the
                                   // dragon is not seen in its own colours.
                                   if (const Ptr<DragonEquip> equip = preview->equip()) equip->EquipDisguiseShadow();
                                   preview->setAllowAltAnimations(false);
                               }
                               // Tease() comes before EndTeaseOrReveal, whose check reads the lock
                               // states again and could otherwise queue this dragon once more.
                               dragon->Tease();
                               if (slot && slot->animator()) slot->animator()->ForceShow(true);
                               AudioController::Play(UIConstants::GetDragonTierSFX(dragon->tier()));
                           }});
    m_sequence.AppendInterval(2.f);
    m_sequence.AppendCall({this, &MenuDragonScreenController::EndTeaseOrReveal});
}

// Keeps the tease's timing but takes the shadow off. A dragon teased before stays in view while
// the camera moves; one that was not has its slot hidden first and shown after the camera's
// second.
void MenuDragonScreenController::LaunchRevealAnim(std::string sku) {
    if (m_sequence) m_sequence.Kill();
    const Ptr<MenuDragonScroller> scroller = Scroller();
    const Ref<MenuDragonSlot> slot = scroller ? scroller->GetDragonSlot(sku).get() : nullptr;
    const auto dragon = DragonManager::GetDragonData(sku);
    if (!dragon) return;
    m_sequence = Tween::Sequence(this);
    m_sequence.AppendCall({this, [this, slot, dragon] {
                               SetHudVisible(false);
                               SetHidden(m_toHideOnUnlockAnim, true);
                               SetHidden(m_toHideOnTeaseAnim, true);
                               if (!dragon->isTeased() && slot && slot->animator())
                                   slot->animator()->ForceHide(false, false);
                               SetAnimationFlag(true, true, 0.f);
                           }});
    m_sequence.AppendInterval(0.1f);
    m_sequence.AppendCall({this, [sku] {
                               if (const Ptr<MenuDragonScroller> scroller = Scroller())
                                   scroller->FocusDragon(sku, true);
                           }});
    m_sequence.AppendInterval(1.f);
    m_sequence.AppendCall({this, [slot, dragon] {
                               if (!dragon->isTeased() && slot && slot->animator()) slot->animator()->ForceShow(true);
                               AudioController::Play(UIConstants::GetDragonTierSFX(dragon->tier()));
                               // The shadow can come from the loader's material or from the
                               // disguise, so both are replaced: the material is switched off and
                               // an empty disguise put on.
                               if (slot && slot->dragonLoader()) slot->dragonLoader()->setUseShadowMaterial(false);
                               const Ptr<MenuDragonPreview> preview = slot ? slot->dragonPreview() : nullptr;
                               if (const Ptr<DragonEquip> equip = preview ? preview->equip() : nullptr)
                                   equip->EquipDisguise({});
                           }});
    m_sequence.AppendInterval(2.f);
    m_sequence.AppendCall({this, [this, dragon] {
                               // Reveal() waits for the end, since the steps before it still ask
                               // isTeased(), and it has to precede the check in EndTeaseOrReveal,
                               // which looks for dragons waiting to be revealed.
                               dragon->Reveal();
                               EndTeaseOrReveal();
                           }});
}

// With another animation queued the controls stay hidden and the camera stays where it is, so
// OnFrame can go straight to the next dragon. Only the last one brings everything back and returns
// the view to the player's current dragon.
void MenuDragonScreenController::EndTeaseOrReveal() {
    const bool pending = CheckPendingReveals();
    if (!pending) {
        SetHudVisible(true);
        SetHidden(m_toHideOnUnlockAnim, false);
        SetHidden(m_toHideOnTeaseAnim, false);
        RefreshInfos();
        const Ptr<MenuSceneController> menu = Menu();
        const auto current = DragonManager::CurrentDragon();
        if (menu && menu->dragonSelector() && current)
            menu->dragonSelector()->OnSelectedDragonChanged(nullptr, current);
        if (const Ptr<MenuDragonScroller> scroller = Scroller(); scroller && current)
            scroller->FocusDragon(current->sku(), true);
    }
    SetAnimationFlag(false, !pending, 0.5f);
}

// Queues at most one tease and one reveal and tells whether there is either. Since both animations
// end by asking again, a longer list is worked off one by one: with two reveals and a tease,
// OnFrame plays a reveal, then the other, then the tease.
bool MenuDragonScreenController::CheckPendingReveals() {
    const auto teases = DragonManager::GetDragonsByLockState(DragonLockState::TEASE);
    const auto reveals = DragonManager::GetDragonsByLockState(DragonLockState::REVEAL);
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (user && user->IsTutorialStepCompleted(TutorialStep::DRAGON_SELECTION)) {
        m_dragonToTease = teases.empty() ? nullptr : std::shared_ptr<IDragonData>(teases.front());
        m_dragonToReveal = reveals.empty() ? nullptr : std::shared_ptr<IDragonData>(reveals.front());
    } else {
        // Until the tutorial's dragon selection step is done nothing is animated: the waiting
        // dragons are teased or revealed on the spot, so they do not pile up for later, and the
        // answer is false.
        m_dragonToTease = nullptr;
        m_dragonToReveal = nullptr;
        for (const auto& dragon : teases) dragon->Tease();
        for (const auto& dragon : reveals) dragon->Reveal();
    }
    return m_dragonToTease || m_dragonToReveal;
}

void MenuDragonScreenController::OnTransitionStarted(MenuScreen from, MenuScreen to) {
    if (enabled()) {
        const Ptr<MenuDragonScroller> scroller = Scroller();
        // Classic dragons still in HIDDEN or TEASE have their slots hidden as a transition begins;
        // the test of enabled() keeps this to transitions made while the roster is on.
        for (const auto& dragon : DragonManager::GetDragonsByOrder(DragonType::CLASSIC)) {
            const DragonLockState state = dragon->lockState();
            if (state != DragonLockState::HIDDEN && state != DragonLockState::TEASE) continue;
            const Ptr<MenuDragonSlot> slot = scroller ? scroller->GetDragonSlot(dragon->sku()) : nullptr;
            if (slot && slot->animator()) slot->animator()->Hide(true, false);
        }
    }
    // Leaving the roster other than for the skins gives the choice up, and the menu's bar comes back.
    if (m_isDragonSelectMode && from == MenuScreen::DRAGON_SELECTION && to != MenuScreen::SKINS)
        EnterDragonRevivalSelectMode(false);
    if (from == MenuScreen::DRAGON_SELECTION) {
        for (const auto& egg : EggManager::inventory()) {
            if (egg) egg->setIsNew(false);
        }
        SaveSoon();
    }
}

void MenuDragonScreenController::OnTransitionEnd(MenuScreen from, MenuScreen to) {
    if (to == MenuScreen::DRAGON_SELECTION && !m_pendingToSelectDragon.empty()) {
        // The dragon is selected only once the roster has arrived, and the name is then cleared so
        // the choice is made a single time.
        if (const Ptr<MenuSceneController> menu = Menu()) menu->SetSelectedDragon(m_pendingToSelectDragon);
        m_pendingToSelectDragon.clear();
    }
    // Conditions that an unlock left disabled when it went on to its screen are enabled here, with
    // no dragon for them to decide on.
    if (from == MenuScreen::DRAGON_SELECTION && !m_disabledShowConditionals.empty())
        EnableConditionalShowComponents("");
    if (to != MenuScreen::DRAGON_SELECTION) return;
    GuideOnArrival();
    // The gifts of the roster; the seven-day login's dragon, when owed, is all that opens on this arrival.
    if (const std::string_view gift = ChinaGiftDue(); !gift.empty()) {
        PopupManager::OpenPopupInstant(gift);
        // The early return also leaves needReopenUI as it is, so a treasure popup that is due
        // waits for a later arrival.
        if (gift == PopupCompensateLoginReward::PATH) return;
    } else if (CNTutorial_JXS::IsDue()) {
        // The helicopter dragon won at the login rewards has its own tour.
        CNTutorial_JXS::Open();
    }
    if (const Ptr<KPXRandomPackageManager> valley = KPXRandomPackageManager::instance();
        valley && valley->needReopenUI) {
        valley->needReopenUI = false;
        PopupManager::OpenPopupInstant(PopupTreasureTrove::PATH);
    }
}

// Works out from stored keys and the current step where the guide stands, so it can pick up again
// after a restart. The blocks are separate tests in the order of the tour: login reward, free egg,
// third run.
void MenuDragonScreenController::GuideOnArrival() {
    CNTutorialManager& tutorial = CNTutorialManager::SharedInstance();
    // After the second run the guide turns to the day's login reward.
    if (Prefs::Has(CNTutorialManager::STEP3_OK_KEY) && !Prefs::Has(CNTutorialManager::STEP4_OK_KEY)) {
        CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_SIGN_0";
        tutorial.ShowTutorial(CNTutorialStep::CNTUTORIAL_TALK_SIGN_0);
    }
    // The login reward is claimed and the free egg still waits, as after a game cut off between them: the guide
    // speaks of the egg.
    if (Prefs::Has(CNTutorialManager::STEP4_OK_KEY) && !Prefs::Has(CNTutorialManager::FIRST_FREE_EGG_KEY) &&
        !tutorial.IsStepFinish(CNTutorialStep::END)) {
        if (const Ptr<UserProfile> user = UsersManager::currentUser(); user && user->gamesPlayed() <= 1) {
            // A count of 0 becomes 1 and a count of 1 becomes 2; from 2 on it is left alone, so
            // repeated arrivals in this state do not push it higher.
            user->setGamesPlayed(user->gamesPlayed() + 1);
            PersistenceFacade::instance()->Save_Request();
        }
        SelectLentHelicopter();
        CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_SIGN_2";
        tutorial.ShowTutorial(CNTutorialStep::CNTUTORIAL_TALK_SIGN_2);
    }
    // Back from the pets, the guide points at the way into the third run.
    if (tutorial.currentStep() == CNTutorialStep::CNTUTORIAL_TIP_CHEST_0) {
        // If the play button is not found the step stays as it is, and the next arrival tries
        // again.
        if (const Ptr<SceneObject> play = CNTutorialTargets::DragonSelectionPlayButton()) {
            // The roster shows the classic dragon, whose wings the guide lends for this run.
            if (const Ptr<MenuSceneController> menu = Menu())
                menu->SetSelectedDragon(std::string(CNTutorialManager::CLASSIC));
            tutorial.ShowTutorial(CNTutorialStep::CNTUTORIAL_TIP_CHEST_1, play.get(), 0.f, 0.f);
        }
    }
}

// The profile's dragon and the menu's selection are set together, or the roster could show one
// dragon while the run took another.
void MenuDragonScreenController::SelectLentHelicopter() {
    const std::string sku(CNTutorialManager::HELICOPTER);
    if (const Ptr<UserProfile> user = UsersManager::currentUser()) user->CurrentDragon = sku;
    if (const Ptr<MenuSceneController> menu = Menu()) menu->SetSelectedDragon(sku);
}

// The dragon revival's choice

void MenuDragonScreenController::EnterDragonRevivalSelectMode(bool isEnter) {
    // The mode is set before the objects are switched. SetHudVisible reads it, so an animation
    // that ends during the choice does not bring the bar back.
    m_isDragonSelectMode = isEnter;
    const auto show = [](const Ptr<SceneObject>& object, bool shown) {
        if (object) object->SetActive(shown);
    };
    if (m_cnBtnDragonRevival) show(&m_cnBtnDragonRevival->object(), isEnter);
    show(m_cnBtnBack.get(), isEnter);
    if (const Ptr<MenuHUD> hud = Hud()) show(&hud->object(), !isEnter);
    // The egg's information before the egg's button: the button, shown again, puts its information back as the guided
    // runs have it.
    for (const Ref<SceneObject>& object :
         {m_btnPlayObj, m_btnBoss, m_btnTournamentButtonsObj, m_eggsInfoObj, m_buyEggObj, m_unOwnedObj, m_btnHome})
        show(object.get(), !isEnter);
    if (const Ptr<MenuSceneController> menu = Menu()) {
        // The skins screen can be visited during the choice, so its way back is switched together
        // with the mode.
        if (ScreenData* const skins = menu->GetScreenData(MenuScreen::SKINS); skins && skins->ui) {
            if (const Ptr<DisguisesScreenController> screen = skins->ui->GetComponent<DisguisesScreenController>())
                screen->ShowRevivalBack(isEnter);
        }
    }
}

void MenuDragonScreenController::OnRevivalTrigger() {
    if (!m_isDragonSelectMode) EnterDragonRevivalSelectMode(true);
}

void MenuDragonScreenController::OnBtnDragonSelectClick() {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    // Without a mission selected the press does nothing and the mode stays on.
    if (!user || !KPXDragonRevivalManager::instance()->selectedMissionData()) return;
    // The discovery starts with the current dragon and the skin it wears; only then does the mode
    // end and the popup return.
    KPXDragonRevivalManager::instance()->StartDragonDiscover(user->CurrentDragon,
                                                             user->GetEquipedDisguise(user->CurrentDragon));
    EnterDragonRevivalSelectMode(false);
    PopupManager::OpenPopupInstant(PopupDragonRevival::PATH);
}

void MenuDragonScreenController::OnBtnBackClick() {
    EnterDragonRevivalSelectMode(false);
    PopupManager::OpenPopupInstant(PopupDragonRevival::PATH);
}

void MenuDragonScreenController::OnBtnSkinClick() {
    if (const Ptr<MenuSceneController> menu = Menu(); menu && menu->currentScreen() != MenuScreen::SKINS)
        menu->GoToScreen(MenuScreen::SKINS);
}

// The buttons and the discovery state are set again each frame from the selected dragon, not on
// messages, so a new selection or a discovery that starts or ends shows without a call from
// elsewhere. With no dragon selected the revival button is off.
void MenuDragonScreenController::OnAfterFrame() {
    const Ptr<MenuSceneController> menu = Menu();
    const Shared<IDragonData> dragon = menu ? DragonManager::GetDragonData(menu->selectedDragon()) : nullptr;
    const KPXDragonRevivalManager& revival = *KPXDragonRevivalManager::instance();
    if (m_cnBtnDragonRevival) m_cnBtnDragonRevival->setInteractable(dragon && revival.CheckCanDragonSelected(*dragon));
    // A dragon away on a discovery cannot fly. The button shows only for the dragons that may, the guided runs' lent
    // ones among them, which the player does not own.
    if (m_btnPlay) m_btnPlay->setInteractable(!revival.IsDragonDiscovering(dragon));
    if (m_discoverState) m_discoverState->SetCurrentDragonData(dragon, m_isDragonSelectMode);
}

void MenuDragonScreenController::OnPetCollectEvent(const std::string& petSku) {
    const Ptr<UserProfile> user = UsersManager::currentUser();
    if (!user) return;
    // The mission gets the total of unlocked pets along with the new pet's sku, not a step of one.
    KPXDragonRevivalManager::instance()->UpdateChapterMission(MainMissionType::COLLECT_PET, petSku, "",
                                                              user->petCollection()->unlockedPetsCount());
}

}  // namespace game
