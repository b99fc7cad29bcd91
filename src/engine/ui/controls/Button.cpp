/*
 * Sends clicks and submits through Press, which raises the event only while interactable.
 */
#include "engine/ui/controls/Button.h"

#include "engine/reflect/Describe.h"

namespace engine {

DESCRIBE(Button, m_onClick, Press)

void Button::Press() {
    if (IsInteractable()) m_onClick.Invoke();
}

void Button::OnSubmit() {
    FlashPressed();
    Press();
}

}  // namespace engine
