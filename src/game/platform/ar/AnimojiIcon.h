#pragma once

#include "engine/scene/Component.h"
#include "game/menus/MenuScreen.h"

namespace game {

class ShowHideAnimator;

/// A hint on the menu that the selected dragon can be an animoji: shown on the screens from which the photo screen is
/// reached, while the dragon has an animoji model, and never on a device without the mode.
class AnimojiIcon : public Component {
    CLASS(AnimojiIcon, Component)

public:
    void Refresh();
    void OnDragonSelected(const std::string& sku) { Refresh(); }
    void OnScreenChange(MenuScreen from, MenuScreen to);

    /// Whether it belongs on that screen for that dragon, on a device with the mode.
    static bool ShowsOn(MenuScreen screen, std::string_view dragonSku, bool checkSelectedDragon);

private:
    void OnCreate() override;
    void OnDestroy() override;

    bool m_checkSelectedDragon = true;
    Ref<SceneObject> m_target;
    Ref<ShowHideAnimator> m_animator;
    /// The screen that the menu is on, or heading for.
    MenuScreen m_screen = MenuScreen::NONE;
};

}  // namespace game
