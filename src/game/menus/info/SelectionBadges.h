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

/// What the skin and pets badges share: a badge on a button, shown after the second run while there is news for the
/// selected dragon.
class MenuDragonSelectedUINotification : public Component {
    CLASS(MenuDragonSelectedUINotification, Component)

public:
    void Refresh();

protected:
    virtual bool HasNews() const { return false; }

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDragonSelected(const std::string&) { Refresh(); }

    Ref<UINotification> m_notification;
    Ref<Button> m_targetButton;
};

/// The "new" badge of the skins button: on show while the selected dragon has a skin the player has not looked at.
class MenuDragonSkinUINotification : public MenuDragonSelectedUINotification {
    CLASS(MenuDragonSkinUINotification, MenuDragonSelectedUINotification)

public:
    static bool HasSomethingNew();

private:
    bool HasNews() const override { return HasSomethingNew(); }
};

/// The "new" badge of the pets button: on show while the selected dragon, owned, has a free slot and there is a pet
/// to put in it.
class MenuDragonPetUINotification : public MenuDragonSelectedUINotification {
    CLASS(MenuDragonPetUINotification, MenuDragonSelectedUINotification)

public:
    static bool HasSomethingNew();

private:
    bool HasNews() const override { return HasSomethingNew(); }
};

}  // namespace game
