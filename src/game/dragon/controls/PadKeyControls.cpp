/*
 * Turns pad and keyboard input into a steering direction and a boost flag. The action set exists
 * just while the component is enabled, and every method here that reads it checks for it first, so
 * they may be called while disabled. The stored direction changes when UpdateJoystickControls
 * runs, whereas isMoving and getAction ask the actions directly.
 */
#include "game/dragon/controls/PadKeyControls.h"

#include "engine/reflect/Describe.h"

namespace game {

DESCRIBE(PadKeyControls)

PadKeyControls::InputModuleActions::InputModuleActions()
    : Boost(CreateAction("Boost").Bind(PadControl::Action1).Bind(Key::X).Bind(Key::Space)),
      Left(CreateAction("Move Left").Bind(PadControl::LeftStickLeft).Bind(Key::Left)),
      Right(CreateAction("Move Right").Bind(PadControl::LeftStickRight).Bind(Key::Right)),
      Up(CreateAction("Move Up").Bind(PadControl::LeftStickUp).Bind(Key::Up)),
      Down(CreateAction("Move Down").Bind(PadControl::LeftStickDown).Bind(Key::Down)),
      Move(CreateTwoAxisAction(Left, Right, Down, Up)) {}

void PadKeyControls::OnEnable() {
    m_actions = std::make_unique<InputModuleActions>();
}

void PadKeyControls::OnDisable() {
    m_actions.reset();
}

void PadKeyControls::UpdateJoystickControls() {
    if (m_actions && m_actions->Move.isPressed()) m_direction = Vec3(m_actions->Move.value());
}

bool PadKeyControls::isMoving() const {
    return m_actions && m_actions->Move.isPressed();
}

bool PadKeyControls::getAction() const {
    return m_actions && m_actions->Boost.isPressed();
}

}  // namespace game
