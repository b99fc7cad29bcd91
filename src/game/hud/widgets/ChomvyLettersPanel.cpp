/*
 * Flies collected letters from the level to their places on a HUD panel and celebrates a full set.
 * `TransferLetterToUi` hangs the letter's model on a free mover, queues it and brings the panel
 * in; once that is in place, `TweenLetter` sends the queued movers off, and each landing lights a
 * place and starts the next. When none is waiting the panel slides out again. When the count of
 * landed letters reaches the number of places, the places play their gathering animation. `ReInit`
 * makes the panel ready for a new set.
 */
#include "game/hud/widgets/ChomvyLettersPanel.h"

#include "engine/audio/AudioController.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/app/SceneController.h"
#include "game/core/events/PlayerEvents.h"
#include "game/dragon/SuperSizeSource.h"
#include "game/hud/root/GameHUD.h"
#include "game/hud/scoring/ChomvyLetters.h"

namespace game {

DESCRIBE(ChomvyLetterUiContainer, m_letterMoverTemplate, m_onGoToPanelSound)
DESCRIBE(ChomvyLettersAllCollectedContainer)
DESCRIBE(ChomvyLettersAllCollectedPanel, m_tween, Dismiss, Reset)
DESCRIBE(ChomvyLettersPanel, m_uiLetterContainer, m_uiLetterLocalScale, m_presentPanelDelay, m_tweenLetterDelay,
         m_dismissPanelDelay, m_panel, m_fromAllInPlaceToAllCollectedDelay, m_dismissAllCollectedPanelDelay,
         m_letterPlaces, m_letterTargets, TweenCompleted, OnAllCollectedAnimationFinished)

namespace {

constexpr std::string_view GO_TO_PANEL_SOUND = "gv_letter_whoosh";
constexpr std::string_view MOVERS_NAME = "LetterMovers";
constexpr std::array SHOW_TWEEN_IDS{"scale", "position", "rotation"};
constexpr std::string_view FLIGHT_TWEENS = "transform";  // of a mover, into its place
const Color DIM{1.f, 1.f, 1.f, 0.28f};

}  // namespace

// The movers.

void ChomvyLetterUiContainer::Init(int number) {
    for (const Ref<SceneObject>& mover : m_letterMovers) {
        if (mover) mover->Destroy();
    }
    m_letterMovers.clear();
    m_letterMoversQueue.clear();
    m_letterMoversQueueTarget.clear();
    for (int i = 0; i < number; ++i) {
        const Ptr<SceneObject> mover = m_letterMoverTemplate
                                           ? m_letterMoverTemplate->Instantiate(&object())
                                           : SceneObject::Create(fmt::format("mover{}", i), &object());
        // The movers must be active to show a letter, whatever state the template is in. At zero
        // scale they stay unseen until a letter is handed over.
        mover->SetActive(true);
        mover->transform().setLocalPosition({});
        mover->transform().setLocalScale({});
        m_letterMovers.emplace_back(mover.get());
    }
}

Ptr<SceneObject> ChomvyLetterUiContainer::TakeMover() {
    for (const Ref<SceneObject>& mover : m_letterMovers) {
        // A mover is free while it is neither queued nor moved under a place. `MoveLetter` gives
        // it the place as parent and it does not come back, so a mover serves one letter and
        // `Init` is asked for one per place.
        if (mover && std::ranges::find(m_letterMoversQueue, mover) == m_letterMoversQueue.end() &&
            mover->transform().parent().get() == &transform())
            return mover;
    }
    return nullptr;
}

void ChomvyLetterUiContainer::RestartTweens(const SceneObject& mover, std::string_view id) {
    for (TweenPlayer* tween : TweenPlayer::On(mover, id)) {
        tween->Rebuild();
        tween->Restart();
    }
}

void ChomvyLetterUiContainer::TransferLetterToUi(ChomvyLetter& letter, RectTransform* place, float scale,
                                                 Callback<> callback) {
    const Ptr<SceneObject> mover = TakeMover();
    const Ptr<SceneObject> model = letter.mesh();
    // With no free mover, no model or no place, nothing is queued and the callback is not stored.
    if (!mover || !model || !place) return;
    m_moveLetterCallback = std::move(callback);
    // The mover comes up where the letter was on screen.
    const Ptr<Camera> camera = SceneController::GetMainCameraForCurrentScene();
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    const Ptr<Canvas> canvas = Canvas::Of(object());
    if (camera && rect && canvas) {
        // Goes from the world through the scene's camera to the screen, then through the canvas's
        // camera into this container's space. If a step fails the mover keeps the origin that
        // `Init` gave it.
        const Vec2 screen = RectTransform::WorldToScreen(model->transform().position(), camera.get());
        if (const std::optional<Vec2> local = rect->ScreenToLocal(screen, canvas->eventCamera().get()))
            mover->transform().setLocalPosition({local->x, local->y, 0.f});
    }
    letter.object().setLayer(Layers::DEFAULT);
    // The model leaves the level's layer for the HUD's, and its direct children have to follow.
    model->setLayer(Layers::UI);
    for (SceneObject* child : model->children()) child->setLayer(Layers::UI);
    model->SetParent(mover.get(), Keep::Local);
    // Local values count from the new parent, so they are set after `SetParent`: the model sits
    // centred on the mover, and the mover's tweens carry it along.
    model->transform().setLocalPosition({});
    model->transform().setLocalRotation(Quat::identity);
    model->transform().setLocalScale({scale, scale, scale});
    model->SetActive(true);
    mover->transform().setLocalScale({});
    bool shown = false;
    for (const std::string_view id : SHOW_TWEEN_IDS) {
        shown = shown || !TweenPlayer::On(*mover, id).empty();
        RestartTweens(*mover, id);
    }
    // Used only if the mover has none of the three show tweens. A template that has any of them
    // must bring the scale up from zero itself.
    if (!shown) Tweens::Scale(&mover->transform(), 1.f, 0.3f).Ease(Ease::OutBack);
    // The two queues run in parallel: the same index holds a mover and its place, so they must
    // grow and shrink together.
    m_letterMoversQueue.emplace_back(mover.get());
    m_letterMoversQueueTarget.emplace_back(place);
}

bool ChomvyLetterUiContainer::TweenLetter(float delay) {
    // False tells `OnLetterLanded` that no letter is waiting, which is its cue to dismiss the
    // panel.
    if (m_letterMoversQueue.empty()) return false;
    // Copied before the erase, which would leave a reference to the front element dangling.
    const Ref<SceneObject> mover = m_letterMoversQueue.front();
    const Ref<RectTransform> place = m_letterMoversQueueTarget.front();
    m_letterMoversQueue.erase(m_letterMoversQueue.begin());
    m_letterMoversQueueTarget.erase(m_letterMoversQueueTarget.begin());
    StartRoutine(MoveLetter(mover, place, delay));
    return true;
}

// The references are taken by value because the routine outlives the call that started it, and
// they are tested again after each wait. If the mover or the place has gone, the callback and the
// landing still follow, so the panel does not wait for ever.
Routine ChomvyLetterUiContainer::MoveLetter(Ref<SceneObject> mover, Ref<RectTransform> place, float delay) {
    if (delay > 0.f) co_await Seconds(delay);
    if (mover && place) {
        // Keeping the world position makes the flight start from where the letter is seen, while
        // local zero now means the centre of the place.
        mover->SetParent(&place->object(), Keep::World);
        const std::vector<TweenPlayer*> flight = TweenPlayer::On(*mover, FLIGHT_TWEENS);
        for (TweenPlayer* tween : flight) {
            // Rotation tweens are given the place as their goal, and must have it before
            // `RestartTweens` sets them off.
            if (tween->kind() == TweenKind::Rotate || tween->kind() == TweenKind::RotateLocal)
                tween->setGoal(&place->transform());
        }
        if (!m_onGoToPanelSound.empty()) AudioController::Play(m_onGoToPanelSound);
        if (flight.empty()) {
            Tweens::MoveLocal(&mover->transform(), {}, FLIGHT_SECONDS).Ease(Ease::InOutCubic);
        } else {
            RestartTweens(*mover, FLIGHT_TWEENS);
        }
    }
    // Once there, the place's own glyph takes over from the model.
    constexpr float HANDOVER_SECONDS = 0.2f;
    // The landing is timed by the clock and not by the tweens: both waits add up to
    // `FLIGHT_SECONDS`, with the model shrinking during the last 0.2 s. A template's own flight
    // tweens should fit that length.
    co_await Seconds(FLIGHT_SECONDS - HANDOVER_SECONDS);
    if (mover) Tweens::Scale(&mover->transform(), 0.f, HANDOVER_SECONDS);
    co_await Seconds(HANDOVER_SECONDS);
    // Empties the slot before the call, so the callback runs once and may itself hand in a letter
    // with a new callback.
    if (m_moveLetterCallback) std::exchange(m_moveLetterCallback, {})();
    if (const Ptr<ChomvyLettersPanel> panel = ChomvyLettersPanel::Instance()) panel->OnLetterLanded();
}

// A letter's place.

void ChomvyLettersAllCollectedContainer::OnCreate() {
    m_rectTransform = RectTransform::Of(object());
    // Records children, parent and position while they are still as laid out. `Reset` returns to
    // this state and tells later arrivals by their absence from the list.
    for (SceneObject* child : object().children()) m_originalChildrenList.emplace_back(child);
    m_particle = GetComponentInChildren<ParticleEmitter>(true);
    m_originalParent = transform().parent();
    m_originalPosition = m_rectTransform ? m_rectTransform->anchoredPosition3D() : transform().localPosition();
}

void ChomvyLettersAllCollectedContainer::StartAllCollectedAnimation(RectTransform* target) {
    // Without a target the place plays its tweens where it is.
    if (target) object().SetParent(&target->object(), Keep::World);
    for (TweenPlayer* tween : TweenPlayer::On(object())) {
        tween->Rebuild();
        tween->Restart();
    }
    if (m_particle) m_particle->Play();
}

void ChomvyLettersAllCollectedContainer::Reset() {
    for (SceneObject* child : object().children()) {
        // What is not on the list came later, such as a landed mover with its model, and goes.
        if (std::ranges::find(m_originalChildrenList, Ref<SceneObject>(child)) == m_originalChildrenList.end())
            child->Destroy();
    }
    if (m_originalParent) object().SetParent(&m_originalParent->object(), Keep::Local);
    if (m_rectTransform) {
        // Comes after the parent is restored, since an anchored position is relative to the
        // parent.
        m_rectTransform->setAnchoredPosition3D(m_originalPosition);
    } else {
        transform().setLocalPosition(m_originalPosition);
    }
    transform().setLocalScale({1.f, 1.f, 1.f});
    if (m_particle) {
        m_particle->Stop();
        m_particle->Clear();
    }
}

// The banner.

void ChomvyLettersAllCollectedPanel::OnCreate() {
    if (!m_tween) m_tween = GetComponent<TweenPlayer>();
}

void ChomvyLettersAllCollectedPanel::Dismiss() {
    // Forward is the banner's way out; `Reset` plays the same tween backwards to bring it back.
    if (m_tween) m_tween->Restart();
}

void ChomvyLettersAllCollectedPanel::Reset() {
    if (m_tween) m_tween->PlayBackwards();
}

// The panel.

void ChomvyLettersPanel::OnCreate() {
    if (s_instance && s_instance != this) {
        // A second panel removes itself before it registers anything, and the first stays the
        // instance.
        object().Destroy();
        return;
    }
    s_instance = this;
    m_startAnimWhenLastLetterCollected = true;
    m_tweening = m_panelInPlace = m_presenting = false;
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &ChomvyLettersPanel::OnSuperSizeToggled});
}

void ChomvyLettersPanel::OnStart() {
    // The movers keep still while the panel slides, so they live beside it in the HUD.
    if (!m_uiLetterContainer) {
        if (const Ptr<SceneObject> movers = GameHUD::FindSceneObject(MOVERS_NAME))
            m_uiLetterContainer = movers->GetComponent<ChomvyLetterUiContainer>();
    }
    if (m_uiLetterContainer) m_uiLetterContainer->Init(static_cast<int>(m_letterPlaces.size()));
    for (int i = 0; i < static_cast<int>(m_letterPlaces.size()); ++i) SetLit(i, false);
    object().SetActive(false);
}

void ChomvyLettersPanel::OnDestroy() {
    // The check keeps a duplicate that destroys itself from clearing the real instance.
    if (s_instance == this) s_instance = nullptr;
    Messenger::RemoveListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &ChomvyLettersPanel::OnSuperSizeToggled});
}

Ptr<RectTransform> ChomvyLettersPanel::GetLetterPlace(int letter) const {
    // Gives null for an index out of range and for an empty slot alike; `SetLit` and
    // `OnLetterLanded` rely on that.
    if (letter < 0 || letter >= static_cast<int>(m_letterPlaces.size()) || !m_letterPlaces[letter]) return nullptr;
    return RectTransform::Of(m_letterPlaces[letter]->object());
}

void ChomvyLettersPanel::SetLit(int letter, bool lit) {
    const Ptr<RectTransform> place = GetLetterPlace(letter);
    if (!place) return;
    if (const Ptr<Text> text = place->object().GetComponentInChildren<Text>(true))
        text->setColor(lit ? Color::white : DIM);
}

void ChomvyLettersPanel::CancelPending() {
    if (m_dismissCoroutine) m_dismissCoroutine.Stop();
    m_dismissCoroutine = {};
    // `Dismiss` leaves `m_panelInPlace` set until its slide ends. If a letter cuts that slide
    // short, the panel must count as away, or it would not be presented again. The test needs
    // `m_tweening` as it was, so it comes before the reset below.
    if (m_tweening && !m_presenting) m_panelInPlace = false;
    // Left running, this routine would hide the panel just as the new letter arrives.
    if (m_onTweenCompleteCoroutine) m_onTweenCompleteCoroutine.Stop();
    m_onTweenCompleteCoroutine = {};
    m_tweening = false;
}

void ChomvyLettersPanel::TransferLetterToUi(ChomvyLetter& letter, Callback<> callback) {
    // A new letter overrides whatever was waiting, be it a delayed entry or a dismissal.
    CancelPending();
    // The letter leaves the level and flies to its place on the panel; without movers its place just lights.
    const int index = static_cast<int>(letter.letter());
    if (m_uiLetterContainer) {
        m_uiLetterContainer->TransferLetterToUi(letter, GetLetterPlace(index).get(), m_uiLetterLocalScale,
                                                std::move(callback));
    } else if (const Ptr<SceneObject> mesh = letter.mesh()) {
        mesh->SetActive(false);
        AudioController::Play(GO_TO_PANEL_SOUND);
    }
    // Holds the letters in the order taken, which is also the order of the movers' queue, so the
    // front is the one that lands next. It is pushed before the branches below because without
    // movers `OnLetterLanded` reads it at once.
    m_landing.push_back(index);
    if (m_panelInPlace) {
        if (m_uiLetterContainer) {
            m_uiLetterContainer->TweenLetter(m_tweenLetterDelay);
        } else {
            OnLetterLanded();
        }
    } else if (m_presentPanelDelay > 0.f) {
        // If a second letter comes during this delay, `CancelPending` stops the wait and it starts
        // over; both letters then stand in the queue when the panel arrives.
        m_dismissCoroutine = StartRoutine(After(m_presentPanelDelay, &ChomvyLettersPanel::Present));
    } else {
        Present();
    }
}

// Runs one of the panel's steps later. Callers with an adjustable delay call the step directly
// when it is zero.
Routine ChomvyLettersPanel::After(float seconds, void (ChomvyLettersPanel::*step)()) {
    co_await Seconds(seconds);
    (this->*step)();
}

void ChomvyLettersPanel::Present() {
    if (m_tweening) return;
    object().SetActive(true);
    m_tweening = true;
    m_presenting = true;
    // The slide's end calls `TweenCompleted`.
    const std::vector<TweenPlayer*> slide = TweenPlayer::On(object());
    for (TweenPlayer* tween : slide) tween->Restart();
    // With no slide there is no end to wait for, and the queued letters would never start.
    if (slide.empty()) TweenCompleted();
}

// Closes the slide in both directions, told apart by `m_presenting`: after the way in it sends off
// the first waiting letter, after the way out it hides the panel.
void ChomvyLettersPanel::TweenCompleted() {
    m_tweening = false;
    m_panelInPlace = m_presenting;
    if (!m_presenting) {
        object().SetActive(false);
    } else if (m_uiLetterContainer) {
        m_uiLetterContainer->TweenLetter(m_tweenLetterDelay);
    } else if (!m_landing.empty()) {
        OnLetterLanded();
    }
}

void ChomvyLettersPanel::OnLetterLanded() {
    if (!m_landing.empty()) {
        const int letter = m_landing.front();
        m_landing.erase(m_landing.begin());
        // The place's own glyph takes over from the model, with a bump.
        SetLit(letter, true);
        if (const Ptr<RectTransform> place = GetLetterPlace(letter)) {
            place->transform().setLocalScale({1.5f, 1.5f, 1.f});
            Tweens::Scale(&place->transform(), 1.f, 0.25f).Ease(Ease::OutBack);
        }
    }
    OnLetterInPlace();
    // With two letters queued, the first landing starts the second and returns here; the second
    // finds the queue empty and goes on to the dismissal.
    if (m_uiLetterContainer && m_uiLetterContainer->TweenLetter(m_tweenLetterDelay)) return;
    // Without movers the call repeats itself until the waiting letters are all lit.
    if (!m_uiLetterContainer && !m_landing.empty()) return OnLetterLanded();
    RequestDismission();
}

void ChomvyLettersPanel::RequestDismission() {
    if (m_allCollectedLock) return;
    if (m_dismissPanelDelay > 0.f) {
        // Kept in `m_dismissCoroutine`, so a letter taken during the wait cancels the dismissal
        // through `CancelPending`.
        m_dismissCoroutine = StartRoutine(After(m_dismissPanelDelay, &ChomvyLettersPanel::Dismiss));
    } else {
        Dismiss();
    }
}

void ChomvyLettersPanel::Dismiss() {
    if (m_tweening) return;
    m_tweening = true;
    m_presenting = false;
    for (TweenPlayer* tween : TweenPlayer::On(object())) tween->PlayBackwards();
    // The way out ends by time, so the panel is hidden even if it has no tweens.
    m_onTweenCompleteCoroutine = StartRoutine(After(SLIDE_OUT_SECONDS, &ChomvyLettersPanel::TweenCompleted));
}

void ChomvyLettersPanel::OnLetterInPlace() {
    ++m_letterInPlaceCounter;
    // The equality lets the gathering start at one landing only: with six places, at the sixth.
    // While a collectible's super size holds it back the letter is still counted, and
    // `OnSuperSizeToggled` reads that count afterwards.
    if (m_letterInPlaceCounter != static_cast<int>(m_letterPlaces.size()) || !m_startAnimWhenLastLetterCollected)
        return;
    if (m_fromAllInPlaceToAllCollectedDelay > 0.f) {
        m_dismissCoroutine =
            StartRoutine(After(m_fromAllInPlaceToAllCollectedDelay, &ChomvyLettersPanel::StartAllCollectedAnimation));
    } else {
        StartAllCollectedAnimation();
    }
}

void ChomvyLettersPanel::StartAllCollectedAnimation() {
    for (size_t i = 0; i < m_letterPlaces.size(); ++i) {
        // The list of targets may be shorter than that of places; a place beyond its end gathers
        // where it is.
        if (m_letterPlaces[i])
            m_letterPlaces[i]->StartAllCollectedAnimation(i < m_letterTargets.size() ? m_letterTargets[i].get()
                                                                                     : nullptr);
    }
    // The banner comes with the gathering.
    if (m_panel) m_panel->object().SetActive(true);
    Messenger::Broadcast<MessengerEvents::START_ALL_CHOMVY_LETTERS_COLLECTED>();
}

void ChomvyLettersPanel::OnAllCollectedAnimationFinished() {
    // Expects one call per place and lets only the last of them through.
    if (++m_allCollectedInPlaceCounter != static_cast<int>(m_letterPlaces.size())) return;
    if (m_startAnimWhenLastLetterCollected) Messenger::Broadcast<MessengerEvents::ALL_CHOMVY_LETTERS_COLLECTED>();
    m_allCollectedLock = false;
    RequestDismission();
    if (m_dismissAllCollectedPanelDelay > 0.f) {
        m_dismissCoroutine = StartRoutine(After(m_dismissAllCollectedPanelDelay, &ChomvyLettersPanel::DismissBanner));
    } else {
        DismissBanner();
    }
}

void ChomvyLettersPanel::DismissBanner() {
    if (m_panel) m_panel->Dismiss();
}

void ChomvyLettersPanel::OnSuperSizeToggled(bool activated, SuperSizeSource source) {
    if (activated && source == SuperSizeSource::COLLECTIBLE) {
        // Letters completed during a super size that came from a collectible have to wait for its
        // end.
        m_startAnimWhenLastLetterCollected = false;
        return;
    }
    // Read before the flag is set again, as it is the only sign that the gathering was being held.
    const bool wasHeld = !m_startAnimWhenLastLetterCollected;
    m_startAnimWhenLastLetterCollected = true;
    if (!activated && source == SuperSizeSource::COLLECTIBLE && wasHeld &&
        m_letterInPlaceCounter == static_cast<int>(m_letterPlaces.size())) {
        StartAllCollectedAnimation();
        Messenger::Broadcast<MessengerEvents::ALL_CHOMVY_LETTERS_COLLECTED>();
    }
}

void ChomvyLettersPanel::ReInit(int letters) {
    if (m_uiLetterContainer) m_uiLetterContainer->ReInit(letters);
    m_allCollectedLock = false;
    // Both counts are compared for equality, so they must start from zero for each set: from 6
    // with six places, the next letter would make 7 and no gathering would start.
    m_letterInPlaceCounter = m_allCollectedInPlaceCounter = 0;
    m_landing.clear();
    for (size_t i = 0; i < m_letterPlaces.size(); ++i) {
        if (!m_letterPlaces[i]) continue;
        // Brings the place back from its gathering target and removes the landed movers before its
        // glyph is dimmed again.
        m_letterPlaces[i]->Reset();
        SetLit(static_cast<int>(i), false);
    }
    if (m_panel) {
        m_panel->Reset();
        m_panel->object().SetActive(false);
    }
}

}  // namespace game
