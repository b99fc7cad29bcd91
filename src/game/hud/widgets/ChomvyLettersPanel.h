#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class ChomvyLetter;
enum class SuperSizeSource;

/// Flies collected letters from the level to their places on the HUD: each letter's model rides a mover, which grows
/// where the letter was on screen and then travels to its place.
class ChomvyLetterUiContainer : public Component {
    CLASS(ChomvyLetterUiContainer, Component)

public:
    static constexpr float FLIGHT_SECONDS = 1.f;

    void Init(int number);
    void ReInit(int number) { Init(number); }
    /// Takes the letter's model out of the level onto a free mover, and queues its flight to `place`.
    void TransferLetterToUi(ChomvyLetter& letter, RectTransform* place, float scale);
    /// Starts the flight of the first letter queued; false when none is.
    bool MoveLetter();
    int queued() const { return static_cast<int>(m_letterMoversQueue.size()); }

private:
    Ptr<SceneObject> TakeMover();

    Ref<SceneObject> m_letterMoverTemplate;  // none: a bare node
    std::string m_onGoToPanelSound = "gv_letter_whoosh";
    std::vector<Ref<SceneObject>> m_letterMovers;
    std::vector<Ref<SceneObject>> m_letterMoversQueue;
    std::vector<Ref<RectTransform>> m_letterMoversQueueTarget;
};

/// The HUD's row of the letters of "CHOMVY". A collected letter flies from the level to its place while the row is
/// shown; once all six are in place they gather, and at the end of that the dragon's super size starts.
class ChomvyLettersPanel : public Component {
    CLASS(ChomvyLettersPanel, Component)

public:
    /// The one panel, or none.
    static Ptr<ChomvyLettersPanel> Instance() { return s_instance; }

    void TransferLetterToUi(ChomvyLetter& letter);
    /// The scene node of the letter's place.
    Ptr<RectTransform> GetLetterPlace(int letter) const;
    void Present();
    void Dismiss();
    void RequestDismission();
    void TweenCompleted();
    void OnLetterInPlace(int letter);
    void StartAllCollectedAnimation();
    void OnAllCollectedAnimationFinished();
    /// From the sixth collection to the end of the gathering, the row stays.
    void AllCollected() { m_allCollectedLock = true; }
    void ReInit(int letters);

    bool panelInPlace() const { return m_panelInPlace; }
    int lettersInPlace() const { return m_letterInPlaceCounter; }
    bool allCollectedLock() const { return m_allCollectedLock; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnSuperSizeToggled(bool activated, SuperSizeSource source);
    void CancelPending();
    Routine After(float seconds, void (ChomvyLettersPanel::*step)());
    Routine Fly(int letter);
    Routine Gather();
    void SetLit(int letter, bool lit);

    Ref<ChomvyLetterUiContainer> m_uiLetterContainer;
    float m_uiLetterLocalScale = 30.f;
    std::vector<Ref<RectTransform>> m_letterPlaces;
    std::vector<Ref<RectTransform>> m_letterTargets;
    Ref<SceneObject> m_panel;
    float m_presentPanelDelay = 0.f;
    float m_tweenLetterDelay = 0.f;
    float m_dismissPanelDelay = 1.f;
    float m_fromAllInPlaceToAllCollectedDelay = 1.f;
    float m_dismissAllCollectedPanelDelay = 1.f;
    float m_slideDistance = 260.f;

    bool m_tweening = false;
    bool m_panelInPlace = false;
    bool m_presenting = false;
    bool m_allCollectedLock = false;
    int m_letterInPlaceCounter = 0;
    int m_allCollectedInPlaceCounter = 0;
    RoutineHandle m_dismissCoroutine;
    RoutineHandle m_onTweenCompleteCoroutine;
    bool m_startAnimWhenLastLetterCollected = true;
    std::vector<int> m_queue;
    bool m_flying = false;
    Vec2 m_shownPosition;
    Tween m_slide;
    std::vector<Vec2> m_placeOrigins;

    static inline Ref<ChomvyLettersPanel> s_instance;
};

}  // namespace game
