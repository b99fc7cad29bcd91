/*
 * Introduces the map button with a flight: an icon grows, sways in front of its rays, then moves
 * and shrinks onto the place of the real button, which is hidden until then. OnStart decides
 * whether there is anything to introduce and otherwise destroys the flight. The flight is set off
 * by the guide's message, or by the first eaten prey after a delay from the start of the run, and
 * m_flown lets it happen once. OnFrame then steps through the states on one shared timer, and Land
 * shows the real button and asks the guide for its tip.
 */
#include "game/china/features/tutorial/TutorialMapButton.h"

#include <cmath>

#include "engine/base/Math.h"
#include "engine/reflect/Describe.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "game/app/InstanceManager.h"
#include "game/china/features/tutorial/CNTutorialManager.h"
#include "game/core/events/Messenger.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/events/ScoreEvents.h"
#include "game/hud/root/GameHUD.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/world/entities/Reward.h"

namespace game {

DESCRIBE(TutorialMapButton, m_mapButton, m_mapButtonGodRays, m_targetTransform, m_godRays, m_delay)

namespace {

using enum CNTutorialStep;

constexpr float GROWN_SCALE = 2.f;
constexpr float SWAY_DEGREES = 6.f;
constexpr float SWAY_PERIOD_MS = 500.f;  // half a sway
constexpr int GAMES_OF_THE_GUIDE = 3;

int GamesPlayed() {
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    return user ? user->gamesPlayed() : 0;
}

/// The map has been shown to this player already, or the guided runs are behind them.
bool MapShownBefore() {
    // Three games played still count as guided runs; the fourth ends them.
    return CNTutorialManager::SharedInstance().IsStepFinish(CNTUTORIAL_MAP_INTRO) || GamesPlayed() > GAMES_OF_THE_GUIDE;
}

bool HudPopupOpen() {
    const Ptr<GameHUD> hud = InstanceManager::gameHUD();
    // A paused HUD is taken as the sign of an open popup. Without a HUD nothing holds the landing
    // back.
    return hud && hud->paused();
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void TutorialMapButton::OnStart() {
    m_rTransform = RectTransform::Of(object()).get();
    Messenger::AddListener<MessengerEvents::CNTUTORIAL_SHOW_MAPBUTTON>({this, &TutorialMapButton::OnShowMapButton});
    // There is nothing to introduce, so the real button is left as it is and the flight goes;
    // OnDestroy drops the listener added above.
    if (MapShownBefore()) {
        SetShown(m_mapButtonGodRays, false);
        DestroyFlight();
        return;
    }
    SetShown(m_mapButton, false);
    SetShown(m_mapButtonGodRays, false);
    // Land shows the pause button again.
    if (CNTutorialManager::SharedInstance().currentStep() == CNTUTORIAL_TIP_CHEST_5) SetPauseButtonShown(false);
    const Ptr<UserProfile> user = UsersManager::isInstanceCreated() ? UsersManager::currentUser() : nullptr;
    // Until the first run is completed there is no flight, and the map button is left hidden.
    if (!user || !user->IsTutorialStepCompleted(TutorialStep::FIRST_RUN)) {
        DestroyFlight();
        return;
    }
    m_state = State::Idle;
    Messenger::AddListener<MessengerEvents::GAME_STARTED>({this, &TutorialMapButton::OnGameStarted});
}

void TutorialMapButton::OnDestroy() {
    Messenger::RemoveListener<MessengerEvents::CNTUTORIAL_SHOW_MAPBUTTON>({this, &TutorialMapButton::OnShowMapButton});
    Messenger::RemoveListener<MessengerEvents::GAME_STARTED>({this, &TutorialMapButton::OnGameStarted});
    ListenForKills(false);
}

void TutorialMapButton::OnGameStarted() {
    // One start is enough; a later one must not reset the scale and the delay.
    Messenger::RemoveListener<MessengerEvents::GAME_STARTED>({this, &TutorialMapButton::OnGameStarted});
    // The guide may have asked for the flight already, while the run was still waiting to start.
    if (m_flown) return;
    m_timer = DeltaTimer();
    transform().setLocalScale(Vec3::zero);
    m_posO = transform().position();
    SetShown(m_godRays, false);
    m_rotation = 0.f;
    // The timer counts in milliseconds and m_delay is in seconds, so a delay of 2 becomes 2000.
    m_timer.Start(m_delay * 1000.f);
    m_state = State::Delay;
}

void TutorialMapButton::ListenForKills(bool listen) {
    // The flag keeps the listener from being added or removed twice, so callers may ask for either
    // state without checking the present one.
    if (listen == m_listeningForKills) return;
    m_listeningForKills = listen;
    if (listen) {
        Messenger::AddListener<MessengerEvents::ENTITY_KILLED>({this, &TutorialMapButton::OnEntityKilled});
    } else {
        Messenger::RemoveListener<MessengerEvents::ENTITY_KILLED>({this, &TutorialMapButton::OnEntityKilled});
    }
}

void TutorialMapButton::OnEntityKilled(Transform*, IEntity*, const Reward&, KillType type) {
    // Prey killed in another way is ignored and the listening goes on; the first one eaten ends
    // it, whether or not the flight starts.
    if (type != KillType::EATEN) return;
    ListenForKills(false);
    // OnStart destroys the flight when this holds already, so here it is true just when it came to
    // hold since then, as when the map's step was finished during the run.
    if (MapShownBefore()) StartFlight();
}

void TutorialMapButton::OnShowMapButton() {
    Messenger::RemoveListener<MessengerEvents::CNTUTORIAL_SHOW_MAPBUTTON>({this, &TutorialMapButton::OnShowMapButton});
    StartFlight();
}

void TutorialMapButton::StartFlight() {
    // The message and the eaten prey can both lead here, and the later of them must not restart
    // the flight.
    if (m_flown) return;
    m_flown = true;
    ListenForKills(false);
    transform().setLocalScale(Vec3::zero);
    // The place the icon leaves from; the Move state blends from it to the target.
    m_posO = transform().position();
    // The timer is shared with the delay, so a message that arrives while the delay is running
    // replaces it.
    m_timer.Start(INTRO_MS);
    m_state = State::Intro;
}

void TutorialMapButton::OnFrame() {
    switch (m_state) {
        case State::Delay:
            if (!m_timer.IsFinished()) break;
            m_state = State::Idle;
            ListenForKills(true);
            break;
        case State::Idle: break;
        case State::Intro:
            // Grows from nothing to twice the size: halfway through, the eased value is 0.5 and
            // the scale is 1.
            transform().setLocalScale(Vec3::one * (GROWN_SCALE * m_timer.GetDelta(CustomEaseType::cubicInOut_01)));
            if (!m_timer.IsFinished()) break;
            m_timer.Start(GODRAYS_MS);
            SetShown(m_godRays, true);
            m_state = State::GodRays;
            break;
        case State::GodRays:
            // A sine of the time: 250 ms gives 6 degrees, 500 ms gives 0 and 750 ms gives -6.
            m_rotation = std::sin(static_cast<float>(m_timer.GetTime()) * Math::Pi / SWAY_PERIOD_MS) * SWAY_DEGREES;
            transform().setLocalEuler({0.f, 0.f, m_rotation});
            if (!m_timer.IsFinished()) break;
            m_timer.Start(MOVE_MS);
            SetShown(m_godRays, false);
            m_state = State::Move;
            break;
        case State::Move: {
            const float progress = m_timer.GetDelta(CustomEaseType::cubicInOut_01);
            // The tilt left over from the sway is taken back by at most 2 * progress degrees a
            // frame, so at a progress of 0.5 by up to 1 degree, and it stops at zero without
            // passing it.
            m_rotation = Math::MoveTowards(m_rotation, 0.f, 2.f * progress);
            transform().setLocalEuler({0.f, 0.f, m_rotation});
            // The target's position is read anew on each frame, so the icon still arrives if the
            // target moves. Without a target it shrinks where it is.
            if (m_targetTransform) transform().setPosition(Vec3::Lerp(m_posO, m_targetTransform->position(), progress));
            // Ends at the normal size: a progress of 0.5 gives a scale of 1.5.
            transform().setLocalScale(Vec3::one * Math::Lerp(GROWN_SCALE, 1.f, progress));
            if (m_timer.IsFinished()) m_state = State::Disable;
            break;
        }
        case State::Disable:
            // The tip on the map waits while a popup that the player opened from the HUD on the way, such as the
            // run's goals, stays open: the tip stands over that popup's buttons, and the HUD opens no map over it,
            // which would leave the player no way on.
            if (!HudPopupOpen()) Land();
            break;
    }
}

void TutorialMapButton::Land() {
    // The real button appears in the same call that removes the icon, so one takes the place of
    // the other.
    SetShown(m_mapButton, true);
    SetShown(m_mapButtonGodRays, true);
    SetPauseButtonShown(true);
    DestroyFlight();
    if (m_mapButton)
        CNTutorialManager::SharedInstance().ShowTutorial(CNTUTORIAL_TIP_CHEST_6, m_mapButton.get(), 150.f, 150.f);
}

void TutorialMapButton::DestroyFlight() {
    // Stopped before the object goes, so that no kill is reported to it afterwards.
    ListenForKills(false);
    // The icon's parent is destroyed with everything under it; an icon without a parent destroys
    // just itself.
    const Ptr<SceneObject> flight = object().parent();
    (flight ? *flight : object()).Destroy();
}

void TutorialMapButton::SetPauseButtonShown(bool shown) {
    const Ptr<GameHUD> hud = InstanceManager::gameHUD();
    if (hud && hud->pauseButton()) hud->pauseButton()->object().SetActive(shown);
}

}  // namespace game
