/*
 * Flies the menu camera along the roster's path and back, then hands over to the guide. A
 * transition to the dragon selection starts it if the profile has not completed the step, and a
 * transition to another screen stops it. StartTutorial works out three path fractions and two
 * durations; OnPhysicsStep then moves through the states, with one timer serving each in turn.
 * EndTutorial alone marks the step completed. While nothing is flying, the same physics step
 * checks whether the guide's dialogue is still owed to a player who has already completed the
 * flight.
 */
#include "game/menus/selection/DragonSelectionTutorial.h"

#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "game/analytics/FunnelSteps.h"
#include "game/analytics/GVTrackingManager.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/splines/BezierCurve.h"
#include "game/core/time/RoutineRunner.h"
#include "game/core/values/Prefs.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/hud/MenuHUD.h"
#include "game/menus/navigation/PathFollower.h"
#include "game/menus/selection/MenuDragonScroller.h"
#include "game/meta/roster/DragonManager.h"
#include "game/profile/PersistenceFacade.h"
#include "game/profile/TutorialStep.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

DESCRIBE(DragonSelectionTutorial, m_delay, m_backDelay, m_animationTotalDuration, m_forwardSpeed, m_backSpeed,
         m_easeForward, m_easeBackward, m_uiCanvasGroup)

namespace {

constexpr float FOLLOW_UP_DELAY = 0.25f;

// May be null, before the users manager exists or while it has no user, so callers have to test
// the result.
Ptr<UserProfile> User() {
    return UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
}

// Null as soon as one link from the scroller to the path is missing. DeltaAt then gives 0 and
// StartTutorial takes the length as 0, so both flights last no time.
Ptr<BezierCurve> CameraPath(const Ptr<MenuDragonScroller>& scroller) {
    const Ptr<MenuCameraAnimatorByCurves> animator = scroller ? scroller->cameraAnimator() : nullptr;
    const Ptr<PathFollower> follower = animator ? animator->cameraPath() : nullptr;
    return follower ? follower->path() : nullptr;
}

/// The path's fraction at the point of a dragon of that menu order.
float DeltaAt(const Ptr<MenuDragonScroller>& scroller, int point) {
    const Ptr<BezierCurve> path = CameraPath(scroller);
    return path ? path->GetDelta(point) : 0.f;
}

Ptr<ShowHideAnimator> MenuHudAnimator() {
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    const Ptr<MenuHUD> hud = menu ? menu->hud() : nullptr;
    return hud ? hud->animator() : nullptr;
}

}  // namespace

void DragonSelectionTutorial::OnCreate() {
    // The menu's own scroller is preferred; a search among the children serves only when the menu
    // has none to offer.
    if (const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController())
        m_scroller = menu->dragonScroller().get();
    if (!m_scroller) m_scroller = object().GetComponentInChildren<MenuDragonScroller>().get();
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &DragonSelectionTutorial::OnScreenChanged});
}

void DragonSelectionTutorial::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>(
        {this, &DragonSelectionTutorial::OnScreenChanged});
}

void DragonSelectionTutorial::OnScreenChanged(MenuScreen, MenuScreen to) {
    // Leaving in the middle of the flight does not complete the step, so the next arrival plays it
    // from the beginning.
    if (to != MenuScreen::DRAGON_SELECTION) {
        StopTutorial();
        return;
    }
    const Ptr<UserProfile> user = User();
    if (user && !user->IsTutorialStepCompleted(TutorialStep::DRAGON_SELECTION)) StartTutorial();
}

void DragonSelectionTutorial::StartTutorial() {
    if (m_state != State::IDLE) return;
    Messenger::Broadcast<MessengerEvents::UI_LOCK_INPUT>(true, m_animationTotalDuration);
    if (const Ptr<ShowHideAnimator> hud = MenuHudAnimator()) hud->ForceHide(false, true);
    if (m_uiCanvasGroup) {
        m_uiCanvasGroup->setAlpha(0.f);
        m_pausedParticles.clear();
        for (ParticleEmitter* emitter : m_uiCanvasGroup->object().GetComponentsInChildren<ParticleEmitter>()) {
            // Only emitters that were switched on are switched off and remembered. StopTutorial
            // wakes exactly those in the list, so one that was already off stays off.
            if (!emitter->object().activeSelf()) continue;
            emitter->object().SetActive(false);
            m_pausedParticles.emplace_back(&emitter->object());
        }
    }
    m_initialDelta = 0.f;
    const Shared<IDragonData> classic = DragonManager::GetDragonData(SCROLL_TO_DRAGON_SKU);
    // Should the classic dragon's data be missing, order 0 stands in, and the flight's far end is
    // the path's first point.
    const int farIndex = classic ? classic->GetOrder() : 0;
    m_lastDelta = DeltaAt(m_scroller, farIndex);
    // Orders count from 0, so an order of 9 passes 10, which takes in the far dragon itself.
    if (m_scroller) m_scroller->LoadTutorialDragonsScroll(farIndex + 1);

    const Ptr<UserProfile> user = User();
    const Shared<IDragonData> current = user ? DragonManager::GetDragonData(user->CurrentDragon) : nullptr;
    // The way back ends at the player's current dragon, or at order 0 when there is no user or no
    // data for it.
    m_finalDelta = DeltaAt(m_scroller, current ? current->GetOrder() : 0);

    const Ptr<BezierCurve> path = CameraPath(m_scroller);
    const float length = path ? path->length() : 0.f;
    // Distance over speed gives seconds. On a path 700 long, flying from 0 to 0.5 at a speed of 35
    // takes 700 * 0.5 / 35 = 10 seconds, and returning to 0.1 at 200 takes 700 * 0.4 / 200 = 1.4
    // seconds. The absolute value keeps a duration from going negative when the target lies
    // behind.
    m_forwardDuration = length * std::abs(m_lastDelta - m_initialDelta) / m_forwardSpeed;
    m_backDuration = length * std::abs(m_lastDelta - m_finalDelta) / m_backSpeed;

    m_state = State::DELAY;
    SetCameraDelta(m_initialDelta);
    // The timer counts in milliseconds while the fields hold seconds, hence the factor here and at
    // the other starts.
    m_timer.Start(m_delay * 1000.f);
    Messenger::Broadcast<MessengerEvents::UI_LOCK_INPUT>(true, 0.f);
}

void DragonSelectionTutorial::SetCameraDelta(float delta) {
    if (!m_scroller) return;
    if (const Ptr<MenuCameraAnimatorByCurves> animator = m_scroller->cameraAnimator()) animator->setDelta(delta);
}

void DragonSelectionTutorial::OnPhysicsStep() {
    // Read once, before the switch, so a timer started by one state is first judged in the next
    // step and a step makes at most one change of state.
    const bool finished = m_timer.IsFinished();
    switch (m_state) {
        case State::IDLE: ChinaIdleStep(); break;
        case State::DELAY:
            if (finished) {
                m_state = State::RUNNING;
                m_timer.Start(m_forwardDuration * 1000.f);
            }
            break;
        case State::RUNNING:
            if (finished) {
                m_state = State::BACK_DELAY;
                m_timer.Start(m_backDelay * 1000.f);
                // The last interpolated step may have stopped just short, so the camera is put
                // exactly on the far point before it waits there.
                SetCameraDelta(m_lastDelta);
            } else {
                // The easing bends the timer's progress, not the path: between 0 and 0.6, an eased
                // progress of 0.5 puts the camera at 0.3.
                SetCameraDelta(std::lerp(m_initialDelta, m_lastDelta, m_timer.GetDelta(m_easeForward)));
            }
            break;
        case State::BACK_DELAY:
            if (finished) {
                m_state = State::BACK;
                m_timer.Start(m_backDuration * 1000.f);
            }
            break;
        case State::BACK:
            if (finished) {
                EndTutorial();
            } else {
                SetCameraDelta(std::lerp(m_lastDelta, m_finalDelta, m_timer.GetDelta(m_easeBackward)));
            }
            break;
    }
}

// Reached only when the flight back has run its full time. The camera is set on its final point
// and the state returned to idle before the scroller focuses the current dragon, and the save is
// requested after the step is marked, so that it can include the mark.
void DragonSelectionTutorial::EndTutorial() {
    SetCameraDelta(m_finalDelta);
    StopTutorial();
    const Ptr<UserProfile> user = User();
    if (m_scroller && user) m_scroller->FocusDragon(user->CurrentDragon, true);
    RoutineRunner::DelayedCall({this, &DragonSelectionTutorial::ShowChinaDialogue}, FOLLOW_UP_DELAY, true);
    if (user) user->SetTutorialStepCompleted(TutorialStep::DRAGON_SELECTION, true);
    Messenger::Broadcast<MessengerEvents::UI_LOCK_INPUT>(false, 0.f);
    GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::animation_done);
    PersistenceFacade::instance()->Save_Request();
}

void DragonSelectionTutorial::ShowChinaDialogue() {
    // The worldwide follow-up, the tiers' information popup, is not this edition's.
    isfinshtutorialpage2 = true;
    const Ptr<UserProfile> user = User();
    if (user && !user->IsTutorialStepCompleted(TutorialStep::MISSIONS_INFO))
        GVTrackingManager::Instance()->Notify_Funnel_FirstUX(FirstUXFunnelStep::close_tier_popup);
    // The text key is set before the call, so that it is in place when the guide's step is shown.
    CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_MAXLVUNLOCK";
    CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_DRAGON_SELECTION);
}

// Runs in each physics step while no flight is on, so its tests are ordered as early exits. It
// serves a player whose flight is already completed but for whom this component has not yet
// brought up the guide, for instance after a restart in between.
void DragonSelectionTutorial::ChinaIdleStep() {
    // The guide speaks of the roster on the roster: elsewhere its tip on the play button would find nothing to point
    // at.
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    if (!menu || menu->currentScreen() != MenuScreen::DRAGON_SELECTION) return;
    const Ptr<UserProfile> user = User();
    // A count of 0 or 1 game still qualifies; from 2 on the guide no longer speaks here.
    if (!user || user->gamesPlayed() > 1 || !user->IsTutorialStepCompleted(TutorialStep::DRAGON_SELECTION)) return;
    if (isfinshtutorialpage2 || Prefs::Has(CNTutorialManager::STEP2_OK_KEY)) return;
    // Raised before the call is queued: physics steps keep coming during the delay, and each would
    // otherwise queue another dialogue.
    isfinshtutorialpage2 = true;
    // A count of 0 becomes 1, which still passes the test above and also meets the title screen's
    // condition for showing advertisements and the announcement.
    if (user->gamesPlayed() == 0) user->setGamesPlayed(1);
    RoutineRunner::DelayedCall(
        {this,
         [] {
             GVTrackingManager::Instance()->Notify_InfoPopup("PF_PopupInfoTiers", "automatic");
             CNTutorialManager::dialogue = "TID_CNTUTORIAL_TALK_MAXLVUNLOCK";
             CNTutorialManager::SharedInstance().ShowTutorial(CNTutorialStep::CNTUTORIAL_DRAGON_SELECTION);
         }},
        FOLLOW_UP_DELAY, true);
}

void DragonSelectionTutorial::StopTutorial() {
    // Does nothing when idle, so each change of screen may call it freely. Otherwise it undoes
    // what StartTutorial did: input, interface, opacity and particles.
    if (m_state == State::IDLE) return;
    Messenger::Broadcast<MessengerEvents::UI_LOCK_INPUT>(false, 0.f);
    if (const Ptr<ShowHideAnimator> hud = MenuHudAnimator()) hud->ForceShow(true);
    if (m_uiCanvasGroup) Tweens::Fade(m_uiCanvasGroup.get(), 1.f, 0.25f);
    // An object may have been destroyed during the flight, so each reference is tested before it
    // is woken.
    for (const Ref<SceneObject>& particles : m_pausedParticles)
        if (particles) particles->SetActive(true);
    m_pausedParticles.clear();
    m_state = State::IDLE;
    m_timer.Finish();
}

}  // namespace game
