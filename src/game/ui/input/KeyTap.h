#pragma once

#include "engine/scene/Component.h"

namespace game {

/// On a screen whose way on is a tap anywhere, Return, Space or the pad's first button taps its object as a pointer
/// would: while a press at its middle would land on it, so not through a popup over it, and not while the keys' focus
/// stands on a control in reach, which takes the press itself.
class KeyTap : public Component {
    CLASS(KeyTap, Component)

public:
    /// Whether Return, Space or the pad's first button went down in this frame.
    static bool GoOnPressed();
    /// Whether a press at the middle of the object's rectangle would land on it or on what it holds.
    static bool InReach(SceneObject& object);
    /// Whether the keys' focus stands on a control in reach, to which the keys' own press goes.
    static bool FocusTakesPress();

private:
    void OnFrame() override;
};

}  // namespace game
