#pragma once

#include "engine/ui/events/PointerEvent.h"

namespace game {

/// Plays a sound when the player uses the button or toggle on its object.
class ControlSound : public Component, public IPointerClickHandler, public ISubmitHandler {
    CLASS(ControlSound, Component)

private:
    void OnCreate() override;
    void OnPointerClick(PointerEvent&) override { OnSubmit(); }
    void OnSubmit() override;
    void Play();

    std::string m_clickSound = "UI_Click";
};

}  // namespace game
