#pragma once

#include "engine/scene/Component.h"

namespace game {

/// On a screen whose way on is a tap anywhere, Return, Space or the pad's first button taps its object as a pointer
/// would: while a press at its middle would land on it, so not through a popup over it, and not while the keys' focus
/// stands on a control in reach, which takes the press itself. Inside a popup, only once it has opened and until it
/// starts to close, so that the key that opened it does not answer it too.
class KeyTap : public Component {
    CLASS(KeyTap, Component)

public:
    /// Whether Return, Space or the pad's first button went down in this frame.
    static bool GoOnPressed();
    /// Whether a press at the middle of the object's rectangle would land on it or on what it holds.
    static bool InReach(SceneObject& object);
    /// Whether the keys' focus stands on a control in reach, to which the keys' own press goes.
    static bool FocusTakesPress();
    /// Whether the popup that holds the object, if any, has opened and is not closing.
    static bool PopupReady(const SceneObject& object);

private:
    void OnFrame() override;
};

}  // namespace game
