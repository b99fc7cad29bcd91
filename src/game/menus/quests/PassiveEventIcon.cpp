/*
 * Shows the main modifier of a passive live event with the time it has left, and hides itself
 * where that modifier has no place. Messenger events, enabling and a once-a-second tick lead into
 * RefreshData, RefreshVisibility and RefreshTimer, which call one another. Their bool arguments
 * keep those calls from looping, so a new call between them must pass the right flag. The base
 * class holds this flow and m_shown, while the derived class supplies the event manager, the
 * modifier icons and the location rule.
 */
#include "game/menus/quests/PassiveEventIcon.h"

#include "engine/reflect/Describe.h"
#include "engine/text/Text.h"
#include "game/app/GameSettings.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/core/events/LiveEvents.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/time/TimeUtils.h"
#include "game/live/GVLiveDataManager.h"
#include "game/live/events/GVPassiveEventManager.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/info/ModifierIcon.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/meta/roster/modifiers/Modifier.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace game {

DESCRIBE(IPassiveEventIcon, m_rootAnim, m_timerText)
DESCRIBE(PassiveEventIcon, m_regularModifierIcon, m_welcomeBackModifierIcon)

namespace {

using State = GVLiveEventData::State;

}  // namespace

// Hiding here agrees with m_shown, which starts false, so the first successful visibility check
// counts as a change from hidden to shown.
void IPassiveEventIcon::OnCreate() {
    if (m_rootAnim) m_rootAnim->ForceHide(false);
}

void IPassiveEventIcon::OnStart() {
    RefreshData(true);
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>({this, &IPassiveEventIcon::OnStatesUpdated});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>({this, &IPassiveEventIcon::OnEvent});
    Messenger::AddListener<MessengerEvents::LIVE_EVENT_FINISHED>({this, &IPassiveEventIcon::OnFinished});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>({this, &IPassiveEventIcon::OnTransitionEnd});
}

void IPassiveEventIcon::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_STATES_UPDATED>({this, &IPassiveEventIcon::OnStatesUpdated});
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_NEW_DEFINITION>({this, &IPassiveEventIcon::OnEvent});
    Messenger::RemoveListener<MessengerEvents::LIVE_EVENT_FINISHED>({this, &IPassiveEventIcon::OnFinished});
    Messenger::RemoveListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>({this, &IPassiveEventIcon::OnTransitionEnd});
}

void IPassiveEventIcon::OnEnable() {
    // With the countdown at zero the next frame refreshes the timer, whatever was left of the
    // second when the icon was disabled.
    m_untilUpdate = 0.f;
    RefreshData(true);
}

void IPassiveEventIcon::OnFrame() {
    // Unscaled time keeps the tick going while the game's time scale is slowed or zero.
    m_untilUpdate -= Time::UnscaledDelta();
    if (m_untilUpdate > 0.f) return;
    m_untilUpdate = UPDATE_FREQUENCY;
    RefreshTimer(true);
}

// Brings the event's state up to date first, so that visibility, icon and time all work from the
// present state. With checkVisibility false it leaves RefreshVisibility out, which is how that
// method can call back here without endless recursion.
void IPassiveEventIcon::RefreshData(bool checkVisibility) {
    GVPassiveEventManager& event = GetEventManager();
    event.UpdateStateFromTimers();
    if (checkVisibility) RefreshVisibility(false);
    if (!event.EventExists()) return;
    RefreshDataInternal();
    RefreshTimer(false);
}

void IPassiveEventIcon::RefreshTimer(bool checkExpiration) {
    GVPassiveEventManager& event = GetEventManager();
    if (event.data().m_state == State::FINALIZED || !event.EventExists()) return;
    const double seconds = event.data().remainingTime().totalSeconds();
    if (m_timerText && m_timerText->object().activeInHierarchy())
        m_timerText->setText(TimeUtils::FormatTime(std::max(seconds, 0.0), TimeUtils::EFormat::ABBREVIATIONS, 2));
    // RefreshData ends with RefreshTimer(false), so an expired event is not handled again within
    // the same pass.
    if (seconds <= 0 && checkExpiration) RefreshData(true);
}

bool IPassiveEventIcon::RefreshVisibility(bool force) {
    GVPassiveEventManager& event = GetEventManager();
    if (UsersManager::currentUser()->gamesPlayed() < GameSettings::ENABLE_PASSIVE_EVENTS_AT_RUN()) {
        if (m_rootAnim) m_rootAnim->ForceHide(false);
        // Clearing m_shown makes the icon count as newly shown, and so be filled again, once the
        // user has played enough games.
        m_shown = false;
        return false;
    }
    const bool wasHidden = !m_shown;
    const State state = event.data().m_state;
    // The order of the tests matters: the definition must be initialized before
    // RefreshVisibilityInternal reads its modifier.
    const bool show = event.EventExists() && (state == State::NOT_JOINED || state == State::JOINED) &&
                      event.data().definition().initialized() && RefreshVisibilityInternal() && event.isActive();
    // An icon about to appear gets its content before the root is shown. Visibility has just been
    // decided, hence the false.
    if (show && wasHidden) {
        RefreshData(false);
    } else if (force) {
        RefreshData(true);
    }
    if (m_rootAnim) m_rootAnim->ForceSet(show, true);
    m_shown = show;
    return show;
}

// Gives a mask of DisplayLocation bits. NONE is a bit of its own, so an unknown category fails
// each CheckLocation test made in this class.
int PassiveEventIcon::LocationsOf(std::string_view category) {
    if (category == "stats") return PLAY_SCREEN | NORMAL_MODE | TOURNAMENT_MODE | INGAME;
    if (category == "metagame") return PLAY_SCREEN | NORMAL_MODE | OPEN_EGG_SCREEN;
    if (category == "levelUp") return PLAY_SCREEN | NORMAL_MODE | INGAME;
    return NONE;
}

GVPassiveEventManager& PassiveEventIcon::GetEventManager() {
    return GVLiveDataManager::passive();
}

void PassiveEventIcon::RefreshDataInternal() {
    auto& definition = static_cast<GVPassiveEventDefinition&>(GetEventManager().data().definition());
    const bool local = GVLiveDataManager::instance()->IsLocalPassiveEventAvailable();
    ModifierIcon* chosen = nullptr;
    if (const Shared<Modifier>& main = definition.mainMod()) {
        // Without a welcome-back icon the regular one serves for the local event too. With no main
        // modifier chosen stays null, and the loop below turns both icons off.
        chosen = local && m_welcomeBackModifierIcon ? m_welcomeBackModifierIcon.get() : m_regularModifierIcon.get();
        if (chosen) chosen->InitFromDefinition(main.get());
    }
    for (ModifierIcon* icon : {m_regularModifierIcon.get(), m_welcomeBackModifierIcon.get()})
        if (icon) icon->object().SetActive(icon == chosen);
}

bool PassiveEventIcon::RefreshVisibilityInternal() {
    auto& definition = static_cast<GVPassiveEventDefinition&>(GetEventManager().data().definition());
    const Shared<Modifier>& main = definition.mainMod();
    if (!main) return true;
    const int locations = LocationsOf(main->GetUICategory());
    const Ptr<MenuSceneController> menu = InstanceManager::menuSceneController();
    // Without a usable menu the scene mode decides, and CheckLocation wants both bits. In a
    // tournament it asks for 8 | 16 = 24: "stats" (30) has both, but "levelUp" (22) has only 16
    // and stays hidden.
    if (LoadingScreen::isVisible() || !menu) {
        switch (SceneController::mode()) {
            case SceneMode::TOURNAMENT: return CheckLocation(locations, TOURNAMENT_MODE | INGAME);
            case SceneMode::DEFAULT: return CheckLocation(locations, NORMAL_MODE | INGAME);
            default: return true;
        }
    }
    switch (menu->currentScreen()) {
        case MenuScreen::PLAY: return CheckLocation(locations, PLAY_SCREEN);
        case MenuScreen::DRAGON_SELECTION: return CheckLocation(locations, NORMAL_MODE);
        case MenuScreen::OPEN_EGG: return CheckLocation(locations, OPEN_EGG_SCREEN);
        case MenuScreen::TOURNAMENT_INFO: return CheckLocation(locations, TOURNAMENT_MODE);
        // Screens without a rule of their own show the icon whatever the category.
        default: return true;
    }
}

}  // namespace game
