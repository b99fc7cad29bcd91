#pragma once

#include "engine/input/ActionSet.h"
#include "engine/scene/Component.h"

namespace game {

/// Steering and boost by a game pad or the keyboard: the left stick or the arrow keys steer, the pad's first action
/// button or X boosts. It lives on "PF_GameInput" and is always on.
class PadKeyControls : public Component {
    CLASS(PadKeyControls, Component)

public:
    /// The actions, in order, with their names for display.
    struct InputModuleActions : ActionSet {
        InputModuleActions();

        InputAction& Boost;
        InputAction& Left;
        InputAction& Right;
        InputAction& Up;
        InputAction& Down;
        TwoAxisAction& Move;
    };

    void UpdateJoystickControls();
    bool isMoving() const;
    bool getAction() const;
    /// The last steering direction, at most 1 long; kept when the stick is let go.
    Vec3 direction() const { return m_direction; }
    /// None while disabled.
    const InputModuleActions* actions() const { return m_actions.get(); }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::unique_ptr<InputModuleActions> m_actions;
    Vec3 m_direction;
};

}  // namespace game
