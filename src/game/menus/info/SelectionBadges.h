#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace game {

class UINotification;
struct AnyTutorialStep;

/// The "new" badge of the customize button: on show in the runs at which skins, pets or fire types first open up.
class MenuDragonCustomizeUINotification : public Component {
    CLASS(MenuDragonCustomizeUINotification, Component)

public:
    void Refresh();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTutorialStepToggled(AnyTutorialStep step, bool completed);

    Ref<UINotification> m_notification;
};

/// The "new" badge of the egg button: on show while an egg of the inventory has not been looked at.
class MenuDragonEggUINotification : public Component {
    CLASS(MenuDragonEggUINotification, Component)

public:
    void Refresh();

private:
    void OnStart() override;
    void OnEnable() override;

    Ref<UINotification> m_notification;
};

/// The "new" badge of the fire shop button: on show while a fire type is new to the player.
class MenuDragonFireShopUINotification : public Component {
    CLASS(MenuDragonFireShopUINotification, Component)

public:
    static bool HasSomethingNew();
    void Refresh();
    void OnDragonSelected(const std::string& dragonSku) { Refresh(); }

private:
    void OnStart() override;
    void OnEnable() override;

    Ref<UINotification> m_notification;
    Ref<Button> m_targetButton;
};

}  // namespace game
