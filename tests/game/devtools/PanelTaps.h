#pragma once

#include "engine/input/Input.h"
#include "engine/panels/Gui.h"

namespace game {

/// A fixture that taps the developers' panels by the labels of their items.
template <class Fixture>
class PanelTaps : public Fixture {
protected:
    using Fixture::Fixture;

    /// A tap on the middle of the item that carries this label. The panels see the pointer arrive a frame before it
    /// presses, and draw what the tap changed in the frames after the one that took it.
    void Tap(std::string_view label) {
        const std::optional<Rect> item = Gui::FindItem(label);
        ASSERT_TRUE(item) << label;
        Input::Inject(input::MouseMove{item->center()});
        this->RunFrames(1);
        Input::Inject(input::MouseChange{MouseButton::Left, true});
        Input::Inject(input::MouseChange{MouseButton::Left, false});
        this->RunFrames(3);
    }
};

}  // namespace game
