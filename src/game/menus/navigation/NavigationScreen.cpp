/*
 * Shows and hides interface panels and moves between them by index, with a history and with tabs
 * on top. A panel plays its own animations and swaps the global multi-touch setting. The screen
 * system works out the direction, updates the history, hides the old panel, shows the new one and
 * then announces the change. The tab system wraps that same step to refuse disabled pages and keep
 * the buttons in line with the current index. Its buttons and pages are matched by position, so
 * both lists have to change together.
 */
#include "game/menus/navigation/NavigationScreen.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/Pad.h"
#include "engine/reflect/Describe.h"
#include "game/core/events/MenuEvents.h"
#include "game/ui/widgets/SelectableButton.h"

namespace game {

DESCRIBE(NavigationScreen, m_name, m_allowBackToThisScreen, m_allowMultiTouch, OnShow, OnHide)
DESCRIBE(NavigationShowHideAnimator)
DESCRIBE(ScreenChangedEventData, dispatcher, fromScreen, fromScreenIdx, toScreen, toScreenIdx, animated)
DESCRIBE(NavigationScreenSystem, m_initialScreen, m_screens, OnScreenChanged, OnScreenIndexChanged, GoToScreenNamed)
DESCRIBE(Tab, m_tabEnabled)
DESCRIBE(TabSystem, m_tabButtons)

namespace {

const AnimatorName DIRECTION("direction");

}  // namespace

// NavigationScreen

void NavigationScreen::OnCreate() {
    // A panel may have either animator, both or neither; Show and Hide test for each.
    m_stateAnimator = GetComponent<Animator>().get();
    m_showHideAnimator = GetComponent<ShowHideAnimator>().get();
}

void NavigationScreen::SetDirection(AnimType animType) const {
    // The animator gets -1 for back, 0 for neutral and 1 for forward. AUTO, which the menu
    // navigator passes on unresolved, counts as neutral. Callers have to check m_stateAnimator
    // first.
    m_stateAnimator->SetInt(DIRECTION, animType == AnimType::AUTO ? 0 : static_cast<int>(animType));
}

void NavigationScreen::Show(AnimType animType) {
    // There is room for one saved value, so Show and Hide should come in pairs: a second Show in a
    // row would save this panel's own setting as the previous one.
    m_previousMultiTouch = Input::multiTouchEnabled();
    Input::setMultiTouchEnabled(m_allowMultiTouch);
    object().SetActive(true);
    if (animType != AnimType::NONE && m_stateAnimator) {
        // The direction is set before the trigger, so that it is already in place when the
        // animation starts.
        SetDirection(animType);
        m_stateAnimator->SetTrigger("in");
    }
    if (m_showHideAnimator) {
        if (animType == AnimType::NONE) {
            m_showHideAnimator->ForceShow(false);
        } else {
            m_showHideAnimator->RestartShow();
        }
    }
    OnShow.Invoke();
}

void NavigationScreen::Hide(AnimType animType) {
    Input::setMultiTouchEnabled(m_previousMultiTouch);
    bool triggered = false;
    if (animType != AnimType::NONE && m_stateAnimator) {
        SetDirection(animType);
        m_stateAnimator->SetTrigger("out");
        triggered = true;
    }
    if (m_showHideAnimator) {
        m_showHideAnimator->ForceHide(animType != AnimType::NONE);
    } else if (!triggered) {
        object().SetActive(false);
    }
    OnHide.Invoke();
}

// NavigationScreenSystem

Ptr<NavigationScreen> NavigationScreenSystem::GetScreen(int screenIdx) const {
    if (screenIdx < 0 || screenIdx >= static_cast<int>(m_screens.size())) return nullptr;
    return m_screens[screenIdx].get();
}

Ptr<NavigationScreen> NavigationScreenSystem::GetScreen(std::string_view objectName) const {
    for (const Ref<NavigationScreen>& screen : m_screens) {
        if (screen && screen->object().name() == objectName) return screen.get();
    }
    return nullptr;
}

// Returns the first match if a screen is listed twice. The early test for null keeps it from
// matching an empty slot.
int NavigationScreenSystem::GetScreenIndex(const NavigationScreen* screen) const {
    if (!screen) return -1;
    for (size_t i = 0; i < m_screens.size(); ++i) {
        if (m_screens[i].get() == screen) return static_cast<int>(i);
    }
    return -1;
}

void NavigationScreenSystem::GoToScreen(const NavigationScreen* screen, AnimType animType) {
    const int index = GetScreenIndex(screen);
    if (index >= 0) GoToScreen(index, animType);
}

void NavigationScreenSystem::GoToScreen(int newScreenIdx, AnimType animType) {
    if (newScreenIdx == m_currentScreenIdx) return;
    // An unusable index means leaving for no screen at all, which hides the current one. The
    // comparison is repeated because the index may have changed: with nothing shown, asking for 7
    // out of 3 screens becomes -1 and ends here.
    if (!GetScreen(newScreenIdx)) newScreenIdx = SCREEN_NONE;
    if (newScreenIdx == m_currentScreenIdx) return;
    const int lastHistory = m_screenHistory.empty() ? SCREEN_NONE : m_screenHistory.back();
    const Ptr<NavigationScreen> from = GetScreen(m_currentScreenIdx);
    const Ptr<NavigationScreen> to = GetScreen(newScreenIdx);
    // With history [0] and screen 2 shown, going to 0 is BACK and the entry is popped below; going
    // to 1 is FORWARD and 2 is pushed, giving [0, 2]. The history changes in the same way when the
    // caller picks the direction.
    if (animType == AnimType::AUTO) {
        if (m_currentScreenIdx == SCREEN_NONE || newScreenIdx == SCREEN_NONE) {
            animType = AnimType::NEUTRAL;
        } else {
            animType = newScreenIdx == lastHistory ? AnimType::BACK : AnimType::FORWARD;
        }
    }
    if (m_currentScreenIdx != SCREEN_NONE && newScreenIdx != SCREEN_NONE) {
        if (newScreenIdx == lastHistory) {
            m_screenHistory.pop_back();
        } else if (from && from->allowBackToThisScreen()) {
            m_screenHistory.push_back(m_currentScreenIdx);
        }
    }
    // Hiding first lets the old panel restore the multi-touch setting before the new one saves it.
    // OnHide and OnShow listeners still see the old index; those called by Announce see the new
    // one.
    if (from) from->Hide(animType);
    if (to) to->Show(animType);
    const int fromIdx = std::exchange(m_currentScreenIdx, newScreenIdx);
    Announce({.dispatcher = this,
              .fromScreen = from,
              .fromScreenIdx = fromIdx,
              .toScreen = to,
              .toScreenIdx = newScreenIdx,
              .animated = animType != AnimType::NONE});
}

void NavigationScreenSystem::Announce(const ScreenChangedEventData& data) {
    Messenger::Broadcast<MessengerEvents::NAVIGATION_SCREEN_CHANGED>(data);
    OnScreenChanged.Invoke(data);
    OnScreenIndexChanged.Invoke(data.toScreenIdx);
}

void NavigationScreenSystem::Back(AnimType animType) {
    // The entry is popped inside GoToScreen, so a move that an override refuses leaves the history
    // as it was.
    if (!m_screenHistory.empty()) GoToScreen(m_screenHistory.back(), animType);
}

void NavigationScreenSystem::SetInitialScreen(int index) {
    // An index without a screen keeps the earlier choice. OnStart reads the value only if no valid
    // screen is current by then.
    if (const Ptr<NavigationScreen> screen = GetScreen(index)) m_initialScreen = screen;
}

void NavigationScreenSystem::AddScreen(int index, NavigationScreen* screen) {
    // Out-of-range positions go to the nearest end: with 3 screens, 9 becomes 3 and appends.
    index = std::clamp(index, 0, static_cast<int>(m_screens.size()));
    m_screens.insert(m_screens.begin() + index, screen);
}

void NavigationScreenSystem::RemoveScreen(int index) {
    // The range test on the right lets a slot with an empty reference be removed too.
    if (GetScreen(index) || (index >= 0 && index < static_cast<int>(m_screens.size())))
        m_screens.erase(m_screens.begin() + index);
}

void NavigationScreenSystem::OnStart() {
    Ptr<NavigationScreen> shown = GetScreen(m_currentScreenIdx);
    if (!shown) shown = m_initialScreen;
    bool found = false;
    for (size_t i = 0; i < m_screens.size(); ++i) {
        NavigationScreen* screen = m_screens[i].get();
        if (!screen) continue;
        if (!found && screen == shown.get()) {
            found = true;
            m_currentScreenIdx = static_cast<int>(i);
            screen->Show(AnimType::NONE);
        } else if (screen != shown.get()) {  // a screen may be listed twice
            screen->Hide(AnimType::NONE);
        }
    }
    // If the chosen screen is missing from the list, the others are hidden and nothing is
    // announced.
    if (!found) return;
    Announce({.dispatcher = this, .toScreen = shown, .toScreenIdx = m_currentScreenIdx});
}

// TabSystem

Ptr<Tab> TabSystem::GetTab(int tabIdx) const {
    const Ptr<NavigationScreen> screen = GetScreen(tabIdx);
    return screen ? dynamic_cast<Tab*>(screen.get()) : nullptr;
}

Ptr<SelectableButton> TabSystem::GetTabButton(int tabIdx) const {
    if (tabIdx < 0 || tabIdx >= static_cast<int>(m_tabButtons.size())) return nullptr;
    return m_tabButtons[tabIdx].get();
}

void TabSystem::SetTabEnabled(int tabIdx, bool enabled) {
    const Ptr<Tab> tab = GetTab(tabIdx);
    if (!tab) return;
    tab->setTabEnabled(enabled);
    // A selected button is left alone; GoToScreen passes the page's disabled state to it when the
    // page is left. GetTab has already ruled out a negative index.
    if (tabIdx < static_cast<int>(m_tabButtons.size()) && m_tabButtons[tabIdx] && !m_tabButtons[tabIdx]->selected()) {
        if (const Ptr<Button> button = m_tabButtons[tabIdx]->button()) button->setInteractable(enabled);
    }
}

void TabSystem::AddTab(int index, SelectableButton* button, Tab* tab) {
    index = std::clamp(index, 0, static_cast<int>(m_tabButtons.size()));
    m_tabButtons.insert(m_tabButtons.begin() + index, button);
    // The same index goes to both lists, which keeps each button beside its page.
    AddScreen(index, tab);
}

void TabSystem::RemoveTab(int index) {
    if (index < 0 || index >= static_cast<int>(m_tabButtons.size())) return;
    m_tabButtons.erase(m_tabButtons.begin() + index);
    RemoveScreen(index);
}

void TabSystem::GoToScreen(int newScreenIdx, AnimType animType) {
    // Refused before any button changes. A page that is not a Tab cannot be disabled and passes.
    if (const Ptr<Tab> target = GetTab(newScreenIdx); target && !target->tabEnabled()) return;
    const auto buttonAt = [this](int index) -> Ptr<SelectableButton> {
        return index >= 0 && index < static_cast<int>(m_tabButtons.size()) ? m_tabButtons[index].get() : nullptr;
    };
    if (const Ptr<SelectableButton> current = buttonAt(m_currentScreenIdx)) {
        const Ptr<Tab> tab = GetTab(m_currentScreenIdx);
        current->SetSelected(false, tab && !tab->tabEnabled());
    }
    NavigationScreenSystem::GoToScreen(newScreenIdx, animType);
    // The index is read again because the base decides where the move ends. Choosing the page
    // already shown deselects its button above and selects it again here.
    if (const Ptr<SelectableButton> next = buttonAt(m_currentScreenIdx)) next->SetSelected(true);
}

void TabSystem::OnStart() {
    if (m_tabButtons.size() != m_screens.size())
        Log::Error("{}: the amount of buttons and screens doesn't match", object().Path());
    // The base has to run first: it shows one page and hides the others, and the loop reads the
    // active state to mark the button.
    NavigationScreenSystem::OnStart();
    for (size_t i = 0; i < m_tabButtons.size() && i < m_screens.size(); ++i) {
        SelectableButton* button = m_tabButtons[i].get();
        if (!button) continue;
        const Ptr<Tab> tab = GetTab(static_cast<int>(i));
        if (!tab || tab->tabEnabled()) {
            const bool shown = m_screens[i] && m_screens[i]->object().activeSelf();
            button->SetSelected(shown);
        } else if (const Ptr<Button> control = button->button()) {
            control->setInteractable(false);
        }
        if (const Ptr<Button> control = button->button())
            control->onClick().Add({this, [this, index = static_cast<int>(i)] { GoToScreen(index); }});
    }
}

void TabSystem::OnFrame() {
    const Pad* pad = Input::activePad();
    if (!pad || m_screens.empty()) return;
    const int count = static_cast<int>(m_screens.size());
    const bool right = pad->WasPressed(PadControl::RightBumper);
    const bool left = pad->WasPressed(PadControl::LeftBumper);
    if (!right && !left) return;
    if (m_currentScreenIdx == SCREEN_NONE) return GoToScreen(0);
    // Both directions wrap: with 3 pages, right from 2 gives 3 % 3 = 0, and left from 0 gives 2 %
    // 3 = 2. Adding count keeps the left operand from going negative. Right wins if both bumpers
    // are pressed.
    GoToScreen(right ? (m_currentScreenIdx + 1) % count : (m_currentScreenIdx + count - 1) % count);
}

}  // namespace game
