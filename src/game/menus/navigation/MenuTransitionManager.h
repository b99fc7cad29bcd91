#pragma once

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/menus/MenuScreen.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

class BezierCurve;
class CameraSnapPoint;
class MenuScreenScene;
class NavigationScreen;

/// An animated way from one menu screen to another: behind the overlay, or with the camera along a path or straight.
struct MenuScreenTransition {
    RECORD(MenuScreenTransition)

    MenuScreen destination = MenuScreen::NONE;
    bool showOverlay = false;
    Ref<BezierCurve> path;
    std::string initialPathPoint;
    std::string finalPathPoint;
    bool overrideDuration = false;
    float duration = 0.5f;  // seconds
    bool overrideEase = false;
    Ease ease = Ease::InOutCubic;
};

/// One menu screen: its panel, its 3D set, where the camera goes and the animated ways out.
struct ScreenData {
    RECORD(ScreenData)

    MenuScreen screenId = MenuScreen::NONE;
    Ref<NavigationScreen> ui;
    Ref<MenuScreenScene> scene3d;
    Ref<CameraSnapPoint> cameraSetup;
    std::vector<MenuScreenTransition> transitions;
};

/// A full-screen curtain that the menu draws across a change of screen.
class MenuTransitionOverlay : public Component {
    CLASS(MenuTransitionOverlay, Component)

public:
    float transitionDuration() const { return m_transitionDuration; }
    void Play();
    void Stop();

private:
    void OnStart() override { Stop(); }

    Ref<Animator> m_anim;
    float m_transitionDuration = 0.5f;  // seconds
};

/// The menu's navigator: shows one screen's panel at a time, moves the camera to it, keeps a history for going back,
/// and tells the messenger of each phase. After each change further ones are refused for a while, unless forced.
class MenuTransitionManager : public Component {
    CLASS(MenuTransitionManager, Component)

public:
    using Transition = MenuScreenTransition;

    /// Real seconds after a change in which another is refused.
    static constexpr float TRANSITION_SAFETY_PERIOD = 0.5f;

    Ptr<Camera> camera() const { return m_camera; }
    Ptr<BezierCurve> dynamicPath() const { return m_dynamicPath; }
    std::vector<ScreenData>& screens() { return m_screens; }
    const std::vector<MenuScreen>& screenHistory() const { return m_screenHistory; }
    MenuScreen prevScreen() const { return m_prevScreen; }
    MenuScreen currentScreen() const { return m_currentScreen; }
    ScreenData* currentScreenData() { return GetScreenData(m_currentScreen); }
    bool transitionAllowed() const { return m_transitionAllowed; }
    bool isTransitioning() const { return m_isTransitioning; }

    /// None for an id without a record.
    ScreenData* GetScreenData(MenuScreen id);
    void GoToScreen(MenuScreen targetScreen, bool animate, bool forceTransition, bool allowBack);
    void Back(bool animate);
    const Transition* FindTransition(MenuScreen from, MenuScreen to);

private:
    void OnCreate() override;
    void OnStart() override;

    void PerformUITransition(ScreenData* from, ScreenData* to, float duration);
    void PerformCameraTransition(ScreenData* to, const Transition* transition, float duration, Ease ease);
    void BuildDynamicPath(const Transition& transition);
    void OnTransitionFinished();
    void AllowTransitions() { m_transitionAllowed = true; }

    Ref<Camera> m_camera;
    Ref<BezierCurve> m_dynamicPath;
    Ref<MenuTransitionOverlay> m_overlay;
    float m_defaultTransitionDuration = 0.5f;  // seconds
    Ease m_defaultTransitionEase = Ease::InOutCubic;
    float m_dynamicPathStrength = 1.f;
    std::vector<ScreenData> m_screens;

    std::vector<MenuScreen> m_screenHistory;
    MenuScreen m_prevScreen = MenuScreen::NONE;
    MenuScreen m_currentScreen = MenuScreen::NONE;
    Tween m_cameraTween;
    float m_cameraTweenDelta = 0.f;
    bool m_transitionAllowed = true;
    bool m_isTransitioning = false;
    /// Made on the spot for a change that the data has no record of.
    Transition m_madeTransition;
};

}  // namespace game
