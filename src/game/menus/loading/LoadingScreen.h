#pragma once

#include "game/core/singletons/SingletonComponent.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

namespace game {

class PowerIcon;
class ShowHideAnimator;
class UISpriteAddressablesLoader;

/// Covers the screen while scenes switch, with the dragon that is about to fly: its skin, its tier and its powers.
class LoadingScreen : public SingletonComponent<LoadingScreen> {
    CLASS(LoadingScreen, SingletonComponent<LoadingScreen>)

public:
    static constexpr std::string_view PATH = "UI/Loading/PF_LoadingScreen";

    /// Showing fills it with the current dragon first. `loadAddressables` loads the skin's icon.
    static void Toggle(bool show, bool animate, bool loadAddressables);
    static bool isVisible();
    static void LoadAddressables();

private:
    /// How long after it hides into a run the pictures that nothing drew in the meantime are set aside.
    static constexpr int SET_ASIDE_FRAMES = 3;

    void OnCreate() override;
    void OnFrame() override;
    void Fill(bool loadAddressables);
    void OnHidden();

    Ref<ShowHideAnimator> m_animator;
    Ref<Canvas> m_loadingCanvas;
    Ref<UISpriteAddressablesLoader> m_dragonIconLoader;
    Ref<Transform> m_tierIconContainer;
    std::vector<Ref<PowerIcon>> m_powerIcons;
};

/// A veil with a spinner and a text, held by any number of owners at once, for as long as one of them holds it.
class BusyScreen : public SingletonComponent<BusyScreen> {
    CLASS(BusyScreen, SingletonComponent<BusyScreen>)

public:
    static constexpr std::string_view PATH = "UI/Loading/PF_BusyScreen";

    enum class State { HIDDEN, FADE_IN, VISIBLE, FADE_OUT };

    static void Setup(bool showSpinner, std::string_view text);
    static void Show(const Trackable* owner, bool animate = true) { Toggle(true, owner, animate); }
    static void Hide(const Trackable* owner, bool animate = true) { Toggle(false, owner, animate); }
    static void ForceHide(bool animate = true);
    static void Toggle(bool show, const Trackable* owner, bool animate = true);

    static State state() { return instance()->m_state; }
    static float alpha();

private:
    void OnCreate() override;
    void OnFrame() override;
    void SetState(State state);
    void SetAlpha(float alpha);

    float m_fadeTime = 0.25f;  // seconds
    Ref<CanvasGroup> m_canvasGroup;
    Ref<SceneObject> m_text;
    Ref<SceneObject> m_spinner;
    Ref<SceneObject> m_veil;

    std::vector<LifeId> m_owners;
    float m_fromAlpha = 0.f;
    float m_timer = 0.f;
    State m_state = State::HIDDEN;
};

}  // namespace game
