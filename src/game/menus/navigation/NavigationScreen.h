#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/scene/Component.h"
#include "game/ui/motion/ShowHideAnimator.h"

namespace engine {
class Animator;
}

namespace game {

class SelectableButton;

/// A panel of the interface that comes and goes with an animation that knows its direction. The UI of every menu
/// screen is one.
class NavigationScreen : public Component {
    CLASS(NavigationScreen, Component)

public:
    /// AUTO lets the navigator choose among the first three.
    enum class AnimType { BACK = -1, NEUTRAL = 0, FORWARD = 1, NONE = 2, AUTO = 3 };

    const std::string& screenName() const { return m_name; }
    /// Whether a navigator may come back here when it leaves.
    bool allowBackToThisScreen() const { return m_allowBackToThisScreen; }
    void setAllowBackToThisScreen(bool allow) { m_allowBackToThisScreen = allow; }

    virtual void Show(AnimType animType);
    virtual void Hide(AnimType animType);

    BoundEvent<> OnShow;
    BoundEvent<> OnHide;

protected:
    void OnCreate() override;

private:
    void SetDirection(AnimType animType) const;

    std::string m_name;
    bool m_allowBackToThisScreen = true;
    bool m_allowMultiTouch = false;
    bool m_previousMultiTouch = false;
    Ref<Animator> m_stateAnimator;
    Ref<ShowHideAnimator> m_showHideAnimator;
};

/// The show and hide animation of a navigation panel.
class NavigationShowHideAnimator : public ShowHideAnimator {
    CLASS(NavigationShowHideAnimator, ShowHideAnimator)
};

/// What a `NavigationScreenSystem` tells of a change.
struct ScreenChangedEventData {
    RECORD(ScreenChangedEventData)

    static constexpr int SCREEN_NONE = -1;

    Ref<Component> dispatcher;
    Ref<NavigationScreen> fromScreen;
    int fromScreenIdx = SCREEN_NONE;
    Ref<NavigationScreen> toScreen;
    int toScreenIdx = SCREEN_NONE;
    bool animated = false;
};

/// Goes between the panels of one piece of the interface by index, with a history to go back along.
class NavigationScreenSystem : public Component {
    CLASS(NavigationScreenSystem, Component)

public:
    using AnimType = NavigationScreen::AnimType;
    static constexpr int SCREEN_NONE = ScreenChangedEventData::SCREEN_NONE;

    std::vector<Ref<NavigationScreen>>& screens() { return m_screens; }
    int currentScreenIdx() const { return m_currentScreenIdx; }
    const std::vector<int>& screenHistory() const { return m_screenHistory; }
    Ptr<NavigationScreen> initialScreen() const { return m_initialScreen; }

    /// None out of range.
    Ptr<NavigationScreen> GetScreen(int screenIdx) const;
    /// By the name of its object.
    Ptr<NavigationScreen> GetScreen(std::string_view objectName) const;
    int GetScreenIndex(const NavigationScreen* screen) const;
    Ptr<NavigationScreen> currentScreen() const { return GetScreen(m_currentScreenIdx); }

    void GoToScreen(int newScreenIdx) { GoToScreen(newScreenIdx, AnimType::AUTO); }
    void GoToScreenInstant(int newScreenIdx) { GoToScreen(newScreenIdx, AnimType::NONE); }
    virtual void GoToScreen(int newScreenIdx, AnimType animType);
    /// Nothing for one that is not in the list.
    void GoToScreen(const NavigationScreen* screen, AnimType animType = AnimType::AUTO);
    void GoToScreenNamed(std::string_view objectName) { GoToScreen(GetScreen(objectName), AnimType::AUTO); }
    void Back(AnimType animType);
    void SetInitialScreen(int index);
    void AddScreen(int index, NavigationScreen* screen);
    void RemoveScreen(int index);

    BoundEvent<const ScreenChangedEventData&> OnScreenChanged;
    BoundEvent<int> OnScreenIndexChanged;

protected:
    void OnStart() override;
    void Announce(const ScreenChangedEventData& data);

    Ref<NavigationScreen> m_initialScreen;
    std::vector<Ref<NavigationScreen>> m_screens;
    int m_currentScreenIdx = SCREEN_NONE;
    std::vector<int> m_screenHistory;
};

/// A page of a `TabSystem` that may be switched off.
class Tab : public NavigationScreen {
    CLASS(Tab, NavigationScreen)

public:
    bool tabEnabled() const { return m_tabEnabled; }
    void setTabEnabled(bool enabled) { m_tabEnabled = enabled; }

private:
    bool m_tabEnabled = true;
};

/// Tabs: one selectable button for each page, in the same order, and the pad's bumpers to go round them.
class TabSystem : public NavigationScreenSystem {
    CLASS(TabSystem, NavigationScreenSystem)

public:
    /// None unless the page there is a `Tab`.
    Ptr<Tab> GetTab(int tabIdx) const;
    /// None out of range.
    Ptr<SelectableButton> GetTabButton(int tabIdx) const;
    void SetTabEnabled(int tabIdx, bool enabled);
    void AddTab(int index, SelectableButton* button, Tab* tab);
    /// Takes the page and its button out of the lists; both objects stay as they are.
    void RemoveTab(int index);
    using NavigationScreenSystem::GoToScreen;
    void GoToScreen(int newScreenIdx, AnimType animType) override;

protected:
    void OnStart() override;

    std::vector<Ref<SelectableButton>> m_tabButtons;

private:
    void OnFrame() override;
};

}  // namespace game
