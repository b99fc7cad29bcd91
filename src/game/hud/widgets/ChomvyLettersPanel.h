#pragma once

#include "engine/scene/Component.h"

namespace engine {
class ParticleEmitter;
class RectTransform;
class TweenPlayer;
}  // namespace engine

namespace game {

class ChomvyLetter;
enum class SuperSizeSource;

/// Flies collected letters from the level to their places on the HUD: each letter's model rides a mover, made from
/// `m_letterMoverTemplate`, whose tweens "scale", "position" and "rotation" bring it up where the letter was on screen
/// and whose tweens "transform" carry it into its place.
class ChomvyLetterUiContainer : public Component {
    CLASS(ChomvyLetterUiContainer, Component)

public:
    static constexpr float FLIGHT_SECONDS = 1.f;

    void Init(int number);
    void ReInit(int number) { Init(number); }
    /// Takes the letter's model out of the level onto a free mover, and queues its flight to `place`. `callback` runs
    /// when it has landed.
    void TransferLetterToUi(ChomvyLetter& letter, RectTransform* place, float scale, Callback<> callback = {});
    /// Starts the flight of the first letter queued; false when none is. After `delay` seconds when that is above 0.
    bool TweenLetter(float delay);
    int queued() const { return static_cast<int>(m_letterMoversQueue.size()); }

private:
    Ptr<SceneObject> TakeMover();
    Routine MoveLetter(Ref<SceneObject> mover, Ref<RectTransform> place, float delay);
    static void RestartTweens(const SceneObject& mover, std::string_view id);

    Ref<SceneObject> m_letterMoverTemplate;  // none: a bare node with no motion of its own
    std::string m_onGoToPanelSound = "gv_letter_whoosh";
    std::vector<Ref<SceneObject>> m_letterMovers;
    std::vector<Ref<SceneObject>> m_letterMoversQueue;
    std::vector<Ref<RectTransform>> m_letterMoversQueueTarget;
    Callback<> m_moveLetterCallback;
};

/// One letter's place on the panel. When all six are in, it flies to its target, where the word gathers.
class ChomvyLettersAllCollectedContainer : public Component {
    CLASS(ChomvyLettersAllCollectedContainer, Component)

public:
    Transform& cachedTransform() { return transform(); }
    /// Moves under `target`, staying where it is, and plays its tweens there and its particles.
    void StartAllCollectedAnimation(RectTransform* target);
    /// Back to its place on the panel, with only the children it had at first.
    void Reset();

private:
    void OnCreate() override;

    Ref<RectTransform> m_rectTransform;
    std::vector<Ref<SceneObject>> m_originalChildrenList;
    Ref<ParticleEmitter> m_particle;
    Ref<Transform> m_originalParent;
    Vec3 m_originalPosition;  // anchored
};

/// The banner of the letters' gathering. Its tween takes it off.
class ChomvyLettersAllCollectedPanel : public Component {
    CLASS(ChomvyLettersAllCollectedPanel, Component)

public:
    void Dismiss();
    /// Plays its tween backwards, which brings it back.
    void Reset();

private:
    void OnCreate() override;

    Ref<TweenPlayer> m_tween;
};

/// The HUD's row of the letters of "CHOMVY". A collected letter flies from the level to its place while the row is
/// shown; once all six are in place they gather, and at the end of that the dragon's super size starts. The row's
/// own tweens slide it in, and backwards out.
class ChomvyLettersPanel : public Component {
    CLASS(ChomvyLettersPanel, Component)

public:
    static constexpr float SLIDE_OUT_SECONDS = 0.5f;

    /// The one panel, or none.
    static Ptr<ChomvyLettersPanel> Instance() { return s_instance; }

    float tweenLetterDelay() const { return m_tweenLetterDelay; }
    void TransferLetterToUi(ChomvyLetter& letter, Callback<> callback = {});
    /// The scene node of the letter's place.
    Ptr<RectTransform> GetLetterPlace(int letter) const;
    void Present();
    void Dismiss();
    void RequestDismission();
    void TweenCompleted();
    void OnLetterInPlace();
    /// A flight has ended; the next letter flies, or the row asks to slide out.
    void OnLetterLanded();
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
    void DismissBanner();
    void SetLit(int letter, bool lit);

    Ref<ChomvyLetterUiContainer> m_uiLetterContainer;
    float m_uiLetterLocalScale = 30.f;
    float m_presentPanelDelay = 0.f;
    float m_tweenLetterDelay = 0.f;
    float m_dismissPanelDelay = 1.f;
    Ref<ChomvyLettersAllCollectedPanel> m_panel;
    float m_fromAllInPlaceToAllCollectedDelay = 1.f;
    float m_dismissAllCollectedPanelDelay = 1.f;
    std::vector<Ref<ChomvyLettersAllCollectedContainer>> m_letterPlaces;
    std::vector<Ref<RectTransform>> m_letterTargets;

    bool m_tweening = false;
    bool m_panelInPlace = false;
    bool m_presenting = false;
    bool m_allCollectedLock = false;
    int m_letterInPlaceCounter = 0;
    int m_allCollectedInPlaceCounter = 0;
    RoutineHandle m_dismissCoroutine;
    RoutineHandle m_onTweenCompleteCoroutine;
    bool m_startAnimWhenLastLetterCollected = true;
    std::vector<int> m_landing;  // the letters on their way, in the order they fly

    static inline Ref<ChomvyLettersPanel> s_instance;
};

}  // namespace game
