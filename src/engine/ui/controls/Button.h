#pragma once

#include "engine/reflect/BoundEvent.h"
#include "engine/ui/controls/Selectable.h"

namespace engine {

/// Raises `onClick` when a pointer goes down and up on it, or when it is submitted by key or pad.
class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
    CLASS(Button, Selectable)

public:
    BoundEvent<>& onClick() { return m_onClick; }
    /// Clicks it, if it can be clicked.
    virtual void Press();

    void OnPointerClick(PointerEvent& event) override { Press(); }
    void OnSubmit() override;

private:
    BoundEvent<> m_onClick;
};

}  // namespace engine
