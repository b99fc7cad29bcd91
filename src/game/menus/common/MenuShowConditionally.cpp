/*
 * Decides from the dragon, the screen and added checks whether a menu object is visible, then
 * carries that out through an animator or by switching its own object. OnEnable and the event
 * handlers put the answer of Check into a VisibilitySetup and pass it to Apply, which may first
 * hide the target to replay its show animation. SetVisibility then makes the change at once or
 * leaves it to LaunchDelayedAnimation. Each SetVisibility call raises m_pendingChange, which drops
 * delayed changes still waiting. Shows started elsewhere on the animator are tested in
 * OnShowCheck.
 */
#include "game/menus/common/MenuShowConditionally.h"

#include "engine/reflect/Describe.h"
#include "game/app/InstanceManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/RosterEvents.h"
#include "game/core/time/RoutineRunner.h"
#include "game/menus/MenuSceneController.h"
#include "game/meta/roster/DragonManager.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

DESCRIBE(MenuShowConditionally, m_targetAnimator, m_checkSelectedDragon, m_hideForDragons, m_showOnlyForType,
         m_targetDragonSku, m_showIfShadow, m_showIfLocked, m_showIfAvailable, m_showIfOwned, m_checkScreens, m_mode,
         m_targetScreens, m_hideDelay, m_showDelay, m_restartShowAnimation)

std::string MenuShowConditionally::targetDragonSku() const {
    // A dragon fixed in the settings wins over the menu's selection; with no fixed sku and no menu
    // controller the result is empty.
    if (!m_targetDragonSku.empty()) return m_targetDragonSku;
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? menu->selectedDragon() : std::string();
}

MenuScreen MenuShowConditionally::currentMenuScreen() const {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    return menu ? menu->currentScreen() : MenuScreen::NONE;
}

bool MenuShowConditionally::CheckDragon(const std::string& dragonSku) const {
    if (!m_checkSelectedDragon) return true;
    const auto dragon = DragonManager::GetDragonData(dragonSku);
    // A sku without dragon data passes, so the lock state, hide and type rules below bind only
    // dragons that are found.
    if (!dragon) return true;
    bool result = false;
    switch (dragon->lockState()) {
        case DragonLockState::TEASE:
        case DragonLockState::SHADOW: result = m_showIfShadow; break;
        case DragonLockState::LOCKED_UNAVAILABLE:
        case DragonLockState::LOCKED: result = m_showIfLocked; break;
        case DragonLockState::AVAILABLE: result = m_showIfAvailable; break;
        case DragonLockState::OWNED: result = m_showIfOwned; break;
        default: result = false; break;
    }
    // FIRST, LAST and FIRST_AND_LAST can only narrow the lock state's answer, while ALL and NONE
    // replace it. With m_showIfLocked off, a locked dragon fails under IGNORE but passes under
    // NONE.
    switch (m_hideForDragons) {
        case HideForDragons::FIRST: result = result && !DragonManager::IsFirstDragon(dragonSku); break;
        case HideForDragons::LAST: result = result && !DragonManager::IsLastDragon(dragonSku); break;
        case HideForDragons::FIRST_AND_LAST:
            result = result && !DragonManager::IsFirstDragon(dragonSku) && !DragonManager::IsLastDragon(dragonSku);
            break;
        case HideForDragons::ALL: result = false; break;
        case HideForDragons::NONE: result = true; break;
        case HideForDragons::IGNORE: break;
    }
    // Comes after the switch, so the type restriction still holds when NONE has turned the answer
    // to true.
    if (m_showOnlyForType != DragonType::ALL) result = result && dragon->type() == m_showOnlyForType;
    return result;
}

bool MenuShowConditionally::CheckScreen(MenuScreen screen) const {
    if (!m_checkScreens) return true;
    const bool listed = std::ranges::find(m_targetScreens, screen) != m_targetScreens.end();
    if (m_mode == ScreenVisibilityMode::SHOW_ON_TARGET_SCREENS) return listed;
    // With only PLAY listed in the hiding mode, DRAGON_SELECTION passes and PLAY fails. NONE,
    // which is also what a missing menu controller gives, fails in this mode even when it is not
    // listed.
    return !listed && screen != MenuScreen::NONE;
}

bool MenuShowConditionally::Check(const std::string& dragonSku, MenuScreen screen) const {
    if (!CheckDragon(dragonSku) || !CheckScreen(screen)) return false;
    // Every delegate that is set must agree; they are asked only once the dragon and the screen
    // have passed.
    for (const CheckDelegate& check : externalChecks) {
        if (check && !check(dragonSku, screen)) return false;
    }
    return true;
}

void MenuShowConditionally::Apply(const std::string& dragonSku, MenuScreen screen, VisibilitySetup setup) {
    // Overwrites whatever show value the caller put in the setup.
    setup.show = Check(dragonSku, screen);
    Apply(setup);
}

void MenuShowConditionally::Apply(VisibilitySetup setup) {
    // A replay needs a target that is already visible and has a tween to play; in other cases the
    // change goes straight on below.
    if (m_targetAnimator && setup.show && setup.restartAnimation && m_targetAnimator->visible() && activeAndEnabled() &&
        m_targetAnimator->tweenType() != ShowHideAnimator::TweenType::NONE) {
        // When the animator sits on this component's own object, the hide is told not to disable
        // it, since the show that follows must find that object still active.
        SetVisibility({.show = false,
                       .delayed = false,
                       .allowExternalChecks = setup.allowExternalChecks,
                       .animate = setup.animate,
                       .restartAnimation = setup.restartAnimation,
                       .disableAfterAnimation = &m_targetAnimator->object() != &object()});
        // The second call waits for the animator's tween duration, so the show begins after the
        // time the hide takes. It also makes itself the latest change, so it is the one that
        // survives.
        setup.delayed = true;
        SetVisibility(setup);
        return;
    }
    // The answer was already worked out by the caller, so OnShowCheck need not test it again.
    // Without an animator, an animated change becomes a delayed one, which is how m_showDelay and
    // m_hideDelay come into use.
    setup.allowExternalChecks = false;
    setup.delayed = setup.animate && !m_targetAnimator ? true : setup.delayed;
    SetVisibility(setup);
}

void MenuShowConditionally::SetVisibility(VisibilitySetup setup) {
    // Raised before the branch, so an immediate change also cancels a waiting one, and a delayed
    // change reads its own number in LaunchDelayedAnimation.
    ++m_pendingChange;
    if (setup.delayed) return LaunchDelayedAnimation(setup);
    // Holds only while the animator is being driven here; it goes back to true at the end, so
    // later shows from elsewhere are tested again.
    m_allowExternalChecks = setup.allowExternalChecks;
    if (m_targetAnimator) {
        if (setup.show) {
            m_targetAnimator->ForceShow(setup.animate);
        } else {
            m_targetAnimator->ForceHide(setup.animate, setup.disableAfterAnimation);
        }
    } else {
        object().SetActive(setup.show);
    }
    m_allowExternalChecks = true;
}

void MenuShowConditionally::LaunchDelayedAnimation(VisibilitySetup setup) {
    const float delay = m_targetAnimator ? m_targetAnimator->tweenDuration() : setup.show ? m_showDelay : m_hideDelay;
    const int change = m_pendingChange;
    // Cleared before the setup is captured; otherwise the callback would schedule another delay
    // instead of making the change.
    setup.delayed = false;
    setup.allowExternalChecks = false;
    RoutineRunner::DelayedCall({this,
                                [this, setup, change] {
                                    // If this change was number 5 and another SetVisibility call
                                    // has since made the counter 6, this one does nothing. The
                                    // show value is the one captured at scheduling; Check is not
                                    // run again here.
                                    if (change != m_pendingChange) return;
                                    // An inactive object cannot be woken by its own component's hooks, so only its
                                    // enabled flag is asked.
                                    if (enabled()) SetVisibility(setup);
                                }},
                               delay, true);
}

void MenuShowConditionally::OnCreate() {
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuShowConditionally::OnDragonSelected});
    Messenger::AddListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuShowConditionally::OnDragonAcquired});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_EQUATOR>(
        {this, &MenuShowConditionally::OnTransitionEquator});
    if (m_targetAnimator) m_targetAnimator->OnShowCheck.Add({this, &MenuShowConditionally::OnShowCheck});
    SetVisibility({.show = false, .animate = false});
    SetVisibility({.show = Check(), .animate = false});
}

void MenuShowConditionally::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_DRAGON_SELECTED>({this, &MenuShowConditionally::OnDragonSelected});
    Messenger::RemoveListener<MessengerEvents::DRAGON_ACQUIRED>({this, &MenuShowConditionally::OnDragonAcquired});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_EQUATOR>(
        {this, &MenuShowConditionally::OnTransitionEquator});
}

void MenuShowConditionally::OnEnable() {
    VisibilitySetup setup = VisibilitySetup::Default();
    setup.show = Check();
    // The first enable sets the state without animation, and so without a delay when there is no
    // animator; later enables animate.
    setup.animate = m_firstEnablePassed;
    Apply(setup);
    m_firstEnablePassed = true;
}

void MenuShowConditionally::OnDragonSelected(const std::string& sku) {
    if (!enabled() || !m_checkSelectedDragon) return;
    VisibilitySetup setup = VisibilitySetup::Default();
    setup.restartAnimation = m_restartShowAnimation;
    // Uses the sku carried by the event instead of asking the menu for its selection, unless a
    // fixed dragon is set.
    setup.show = Check(m_targetDragonSku.empty() ? sku : m_targetDragonSku, currentMenuScreen());
    Apply(setup);
}

void MenuShowConditionally::OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon) {
    // Owning a dragon changes its lock state, so the answer needs working out again only when it
    // is the dragon being watched.
    if (!enabled() || !m_checkSelectedDragon || !dragon || dragon->sku() != targetDragonSku()) return;
    VisibilitySetup setup = VisibilitySetup::Default();
    setup.show = Check();
    Apply(setup);
}

void MenuShowConditionally::OnTransitionEquator(MenuScreen, MenuScreen) {
    if (!enabled() || !m_checkScreens) return;
    VisibilitySetup setup = VisibilitySetup::Default();
    setup.show = Check();
    Apply(setup);
}

void MenuShowConditionally::OnShowCheck(ShowHideAnimator* animator) {
    // Vetoes a show begun outside this component when the conditions fail; shows made by
    // SetVisibility with checks turned off pass through.
    if (!enabled() || !m_allowExternalChecks || Check()) return;
    animator->SetCheckFailed();
}

}  // namespace game
