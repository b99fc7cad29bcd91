#include "game/ui/widgets/ControlSound.h"

#include "engine/audio/AudioController.h"
#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"

namespace game {

DESCRIBE(ControlSound, m_clickSound)

// A button's own event is heard even when the click hides or disables the button.
void ControlSound::OnCreate() {
    if (const Ptr<Button> button = GetComponent<Button>()) button->onClick().Add({this, &ControlSound::Play});
}

// A toggle's would also tell of changes made by code.
void ControlSound::OnSubmit() {
    if (const Ptr<Toggle> toggle = GetComponent<Toggle>(); toggle && toggle->IsInteractable()) Play();
}

void ControlSound::Play() {
    AudioController::Play(m_clickSound);
}

}  // namespace game
