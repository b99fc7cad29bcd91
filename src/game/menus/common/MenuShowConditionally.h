/*
 * Declares a component that ties an object's visibility to dragon and screen conditions set in its
 * data. Check gives the answer, Apply adds the replay and delay rules, and SetVisibility makes the
 * change. Other code can add conditions through externalChecks, or call Apply with a setup of its
 * own.
 */
#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"
#include "game/meta/roster/IDragonData.h"

namespace game {

class ShowHideAnimator;

/// Shows a piece of the menu only for some dragons, or on some screens, and keeps its animator from showing it
/// otherwise.
class MenuShowConditionally : public Component {
    CLASS(MenuShowConditionally, Component)

public:
    // IGNORE keeps the answer given by the lock state flags, whereas NONE overrides it and lets
    // the dragon through whatever its state.
    enum class HideForDragons { IGNORE, FIRST, LAST, FIRST_AND_LAST, ALL, NONE };
    enum class ScreenVisibilityMode { SHOW_ON_TARGET_SCREENS, HIDE_ON_TARGET_SCREENS };

    struct VisibilitySetup {
        bool show = true;
        bool delayed = false;
        bool allowExternalChecks = true;
        bool animate = true;
        bool restartAnimation = false;
        // Passed on only when an animator hides; a show, or a change without an animator, does not
        // read it.
        bool disableAfterAnimation = true;

        static VisibilitySetup Default() { return {}; }
    };
    using CheckDelegate = std::function<bool(const std::string& dragonSku, MenuScreen screen)>;

    Ptr<ShowHideAnimator> targetAnimator() const { return m_targetAnimator; }
    std::string targetDragonSku() const;
    MenuScreen currentMenuScreen() const;

    bool Check() const { return Check(targetDragonSku(), currentMenuScreen()); }
    bool Check(const std::string& dragonSku, MenuScreen screen) const;
    // Trusts setup.show as given; the overload with a dragon and a screen works it out first.
    void Apply(VisibilitySetup setup);
    void Apply(const std::string& dragonSku, MenuScreen screen, VisibilitySetup setup);
    void SetVisibility(VisibilitySetup setup);
    void OnDragonSelected(const std::string& sku);

    // Can only restrict: one false result hides the object, and a true one cannot undo a failed
    // dragon or screen check.
    std::vector<CheckDelegate> externalChecks;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnDragonAcquired(const std::shared_ptr<IDragonData>& dragon);
    void OnTransitionEquator(MenuScreen from, MenuScreen to);
    void OnShowCheck(ShowHideAnimator* animator);
    void LaunchDelayedAnimation(VisibilitySetup setup);
    bool CheckDragon(const std::string& dragonSku) const;
    bool CheckScreen(MenuScreen screen) const;

    // When none is set, this component's own object is switched active or inactive instead.
    Ref<ShowHideAnimator> m_targetAnimator;
    bool m_checkSelectedDragon = false;
    HideForDragons m_hideForDragons = HideForDragons::IGNORE;
    DragonType m_showOnlyForType = DragonType::ALL;
    // Empty means the dragon selected in the menu.
    std::string m_targetDragonSku;
    bool m_showIfShadow = false;
    bool m_showIfLocked = false;
    bool m_showIfAvailable = false;
    bool m_showIfOwned = true;
    bool m_checkScreens = false;
    ScreenVisibilityMode m_mode = ScreenVisibilityMode::HIDE_ON_TARGET_SCREENS;
    std::vector<MenuScreen> m_targetScreens;
    float m_hideDelay = 0.f;  // seconds, without a target animator
    float m_showDelay = 0.f;
    bool m_restartShowAnimation = false;

    int m_pendingChange = 0;  // the latest delayed change; earlier ones are dropped
    // Lowered while SetVisibility applies an answer already checked, so that OnShowCheck does not
    // test it twice.
    bool m_allowExternalChecks = true;
    bool m_firstEnablePassed = false;
};

}  // namespace game
