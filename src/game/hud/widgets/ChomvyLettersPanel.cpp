#include "game/hud/widgets/ChomvyLettersPanel.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/Text.h"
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
DESCRIBE(ChomvyLettersPanel, m_uiLetterContainer, m_uiLetterLocalScale, m_letterPlaces, m_letterTargets, m_panel,
         m_presentPanelDelay, m_tweenLetterDelay, m_dismissPanelDelay, m_fromAllInPlaceToAllCollectedDelay,
         m_dismissAllCollectedPanelDelay, m_slideDistance)

namespace {

constexpr float SLIDE_SECONDS = 0.5f;
constexpr float FLIGHT_SECONDS = 1.f;
constexpr std::string_view GO_TO_PANEL_SOUND = "gv_letter_whoosh";
constexpr std::string_view MOVERS_NAME = "LetterMovers";
const Color DIM{1.f, 1.f, 1.f, 0.28f};

}  // namespace

void ChomvyLettersPanel::OnCreate() {
    if (s_instance && s_instance != this) {
        object().Destroy();
        return;
    }
    s_instance = this;
    m_startAnimWhenLastLetterCollected = true;
    m_tweening = m_panelInPlace = m_presenting = false;
    for (const Ref<RectTransform>& place : m_letterPlaces)
        m_placeOrigins.push_back(place ? place->anchoredPosition() : Vec2());
    if (const Ptr<RectTransform> rect = RectTransform::Of(object())) m_shownPosition = rect->anchoredPosition();
    Messenger::AddListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &ChomvyLettersPanel::OnSuperSizeToggled});
}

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
        mover->transform().setLocalPosition({});
        mover->transform().setLocalScale({});
        m_letterMovers.emplace_back(mover.get());
    }
}

Ptr<SceneObject> ChomvyLetterUiContainer::TakeMover() {
    for (const Ref<SceneObject>& mover : m_letterMovers) {
        if (mover && std::ranges::find(m_letterMoversQueue, mover) == m_letterMoversQueue.end() &&
            mover->transform().parent().get() == &transform())
            return mover;
    }
    return nullptr;
}

void ChomvyLetterUiContainer::TransferLetterToUi(ChomvyLetter& letter, RectTransform* place, float scale) {
    const Ptr<SceneObject> mover = TakeMover();
    const Ptr<SceneObject> model = letter.mesh();
    if (!mover || !model || !place) return;
    // Where the letter was on screen, the mover grows with its model.
    const Ptr<Camera> camera = SceneController::GetMainCameraForCurrentScene();
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    const Ptr<Canvas> canvas = Canvas::Of(object());
    if (camera && rect && canvas) {
        const Vec2 screen = RectTransform::WorldToScreen(model->transform().position(), camera.get());
        if (const std::optional<Vec2> local = rect->ScreenToLocal(screen, canvas->eventCamera().get()))
            mover->transform().setLocalPosition({local->x, local->y, 0.f});
    }
    letter.object().setLayer(Layers::DEFAULT);
    model->setLayer(Layers::UI);
    for (SceneObject* child : model->children()) child->setLayer(Layers::UI);
    model->SetParent(mover.get(), Keep::Local);
    model->transform().setLocalPosition({});
    model->transform().setLocalRotation(Quat::identity);
    model->transform().setLocalScale({scale, scale, scale});
    model->SetActive(true);
    mover->transform().setLocalScale({});
    Tweens::Scale(&mover->transform(), 1.f, 0.3f).Ease(Ease::OutBack);
    m_letterMoversQueue.emplace_back(mover.get());
    m_letterMoversQueueTarget.emplace_back(place);
}

bool ChomvyLetterUiContainer::MoveLetter() {
    if (m_letterMoversQueue.empty()) return false;
    const Ptr<SceneObject> mover = m_letterMoversQueue.front();
    const Ptr<RectTransform> place = m_letterMoversQueueTarget.front();
    m_letterMoversQueue.erase(m_letterMoversQueue.begin());
    m_letterMoversQueueTarget.erase(m_letterMoversQueueTarget.begin());
    if (!mover || !place) return true;
    mover->SetParent(&place->object(), Keep::World);
    if (!m_onGoToPanelSound.empty()) AudioController::Play(m_onGoToPanelSound);
    Tweens::MoveLocal(&mover->transform(), {}, FLIGHT_SECONDS).Ease(Ease::InOutCubic);
    // Once there, the place's own glyph takes over from the model.
    Tweens::Scale(&mover->transform(), 0.f, 0.2f).Delay(FLIGHT_SECONDS - 0.2f);
    return true;
}

// The panel.

void ChomvyLettersPanel::OnStart() {
    // The movers keep still while the panel slides, so they live beside it in the HUD.
    if (!m_uiLetterContainer) {
        if (const Ptr<SceneObject> movers = GameHUD::FindSceneObject(MOVERS_NAME))
            m_uiLetterContainer = movers->GetComponent<ChomvyLetterUiContainer>();
    }
    ReInit(static_cast<int>(m_letterPlaces.size()));
    object().SetActive(false);
}

void ChomvyLettersPanel::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
    Messenger::RemoveListener<MessengerEvents::SUPER_SIZE_TOGGLE>({this, &ChomvyLettersPanel::OnSuperSizeToggled});
}

Ptr<RectTransform> ChomvyLettersPanel::GetLetterPlace(int letter) const {
    return letter >= 0 && letter < static_cast<int>(m_letterPlaces.size()) ? m_letterPlaces[letter] : nullptr;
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
    if (m_tweening && !m_presenting) m_panelInPlace = false;
    if (m_onTweenCompleteCoroutine) m_onTweenCompleteCoroutine.Stop();
    m_onTweenCompleteCoroutine = {};
    m_tweening = false;
}

void ChomvyLettersPanel::TransferLetterToUi(ChomvyLetter& letter) {
    CancelPending();
    // The letter leaves the level and flies to its place on the panel; without movers its place just lights.
    const int index = static_cast<int>(letter.letter());
    if (m_uiLetterContainer) {
        m_uiLetterContainer->TransferLetterToUi(letter, GetLetterPlace(index).get(), m_uiLetterLocalScale);
    } else if (const Ptr<SceneObject> mesh = letter.mesh()) {
        mesh->SetActive(false);
    }
    m_queue.push_back(index);
    if (!object().activeSelf()) object().SetActive(true);
    if (m_panelInPlace) {
        if (!m_flying) StartRoutine(Fly(m_queue.front()));
    } else if (m_presentPanelDelay > 0.f) {
        m_dismissCoroutine = StartRoutine(After(m_presentPanelDelay, &ChomvyLettersPanel::Present));
    } else {
        Present();
    }
}

Routine ChomvyLettersPanel::After(float seconds, void (ChomvyLettersPanel::*step)()) {
    co_await Seconds(seconds);
    (this->*step)();
}

void ChomvyLettersPanel::Present() {
    if (m_tweening) return;
    object().SetActive(true);
    m_tweening = true;
    m_presenting = true;
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    if (m_slide) m_slide.Kill();
    rect->setAnchoredPosition(m_shownPosition + Vec2(0.f, m_slideDistance));
    m_slide = Tweens::MoveAnchored(rect, m_shownPosition, SLIDE_SECONDS).Ease(Ease::OutBack);
    m_onTweenCompleteCoroutine = StartRoutine(After(SLIDE_SECONDS, &ChomvyLettersPanel::TweenCompleted));
}

void ChomvyLettersPanel::TweenCompleted() {
    m_tweening = false;
    m_panelInPlace = m_presenting;
    if (m_presenting) {
        if (!m_queue.empty() && !m_flying) StartRoutine(Fly(m_queue.front()));
    } else {
        object().SetActive(false);
    }
}

Routine ChomvyLettersPanel::Fly(int letter) {
    m_flying = true;
    m_queue.erase(m_queue.begin());
    if (m_tweenLetterDelay > 0.f) co_await Seconds(m_tweenLetterDelay);
    const Ptr<RectTransform> place = GetLetterPlace(letter);
    if (m_uiLetterContainer && m_uiLetterContainer->MoveLetter()) {
        // The place lights as the letter lands in it, a second after it set off.
        co_await Seconds(FLIGHT_SECONDS * 0.8f);
        if (place) {
            SetLit(letter, true);
            place->transform().setLocalScale({1.5f, 1.5f, 1.f});
            Tweens::Scale(&place->transform(), 1.f, FLIGHT_SECONDS * 0.2f).Ease(Ease::OutBack);
        }
        co_await Seconds(FLIGHT_SECONDS * 0.2f);
    } else {
        AudioController::Play(GO_TO_PANEL_SOUND);
        if (place) {
            SetLit(letter, true);
            place->transform().setLocalScale({2.2f, 2.2f, 1.f});
            Tweens::Scale(&place->transform(), 1.f, FLIGHT_SECONDS * 0.6f).Ease(Ease::OutBounce);
        }
        co_await Seconds(FLIGHT_SECONDS);
    }
    m_flying = false;
    OnLetterInPlace(letter);
    if (!m_queue.empty()) {
        StartRoutine(Fly(m_queue.front()));
    } else {
        RequestDismission();
    }
}

void ChomvyLettersPanel::RequestDismission() {
    if (m_allCollectedLock) return;
    if (m_dismissPanelDelay > 0.f) {
        m_dismissCoroutine = StartRoutine(After(m_dismissPanelDelay, &ChomvyLettersPanel::Dismiss));
    } else {
        Dismiss();
    }
}

void ChomvyLettersPanel::Dismiss() {
    if (m_tweening) return;
    m_tweening = true;
    m_presenting = false;
    const Ptr<RectTransform> rect = RectTransform::Of(object());
    if (m_slide) m_slide.Kill();
    m_slide =
        Tweens::MoveAnchored(rect, m_shownPosition + Vec2(0.f, m_slideDistance), SLIDE_SECONDS).Ease(Ease::InBack);
    m_onTweenCompleteCoroutine = StartRoutine(After(SLIDE_SECONDS, &ChomvyLettersPanel::TweenCompleted));
}

void ChomvyLettersPanel::OnLetterInPlace(int) {
    ++m_letterInPlaceCounter;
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
    if (m_panel) m_panel->SetActive(true);
    StartRoutine(Gather());
    Messenger::Broadcast<MessengerEvents::START_ALL_CHOMVY_LETTERS_COLLECTED>();
}

Routine ChomvyLettersPanel::Gather() {
    // Each place jumps to its target, and the row calls out the word.
    for (size_t i = 0; i < m_letterPlaces.size(); ++i) {
        const Ptr<RectTransform> place = m_letterPlaces[i];
        if (!place) continue;
        const Vec2 target = i < m_letterTargets.size() && m_letterTargets[i] ? m_letterTargets[i]->anchoredPosition()
                                                                             : place->anchoredPosition();
        Tweens::MoveAnchored(place, target, 0.4f).Ease(Ease::OutBack).Delay(0.06f * static_cast<float>(i));
        Tweens::Scale(&place->transform(), 1.4f, 0.4f).Ease(Ease::OutBack).Delay(0.06f * static_cast<float>(i));
    }
    co_await Seconds(0.9f);
    for (size_t i = 0; i < m_letterPlaces.size(); ++i) OnAllCollectedAnimationFinished();
}

void ChomvyLettersPanel::OnAllCollectedAnimationFinished() {
    if (++m_allCollectedInPlaceCounter != static_cast<int>(m_letterPlaces.size())) return;
    if (m_startAnimWhenLastLetterCollected) Messenger::Broadcast<MessengerEvents::ALL_CHOMVY_LETTERS_COLLECTED>();
    m_allCollectedLock = false;
    RequestDismission();
    const auto hideBanner = [this] {
        if (m_panel) m_panel->SetActive(false);
    };
    if (m_dismissAllCollectedPanelDelay > 0.f) {
        Tween::After(this, m_dismissAllCollectedPanelDelay, {this, hideBanner});
    } else {
        hideBanner();
    }
}

void ChomvyLettersPanel::OnSuperSizeToggled(bool activated, SuperSizeSource source) {
    if (activated && source == SuperSizeSource::COLLECTIBLE) {
        m_startAnimWhenLastLetterCollected = false;
        return;
    }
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
    m_letterInPlaceCounter = m_allCollectedInPlaceCounter = 0;
    m_queue.clear();
    for (size_t i = 0; i < m_letterPlaces.size(); ++i) {
        if (!m_letterPlaces[i]) continue;
        m_letterPlaces[i]->setAnchoredPosition(m_placeOrigins[i]);
        m_letterPlaces[i]->transform().setLocalScale({1.f, 1.f, 1.f});
        SetLit(static_cast<int>(i), false);
    }
    if (m_panel) m_panel->SetActive(false);
}

}  // namespace game
