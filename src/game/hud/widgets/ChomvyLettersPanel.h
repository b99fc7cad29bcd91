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
