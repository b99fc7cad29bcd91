/*
 * Keeps a toggle and a stored setting in step: enabling copies the setting to the toggle, and a
 * toggle's change is written back.
 */
#include "game/hud/popups/GameSettingToggle.h"

#include "engine/reflect/Describe.h"
#include "engine/ui/controls/Toggle.h"
#include "game/app/GameSettings.h"

namespace game {

DESCRIBE(GameSettingToggle, m_setting, OnToggled)

void GameSettingToggle::OnEnable() {
    if (!m_toggle) m_toggle = GetComponent<Toggle>();
    if (m_toggle && m_toggle->isOn() != GameSettings::Get(m_setting)) m_toggle->setIsOn(GameSettings::Get(m_setting));
}

void GameSettingToggle::OnToggled(bool on) {
    // An equal value is not stored again.
    if (GameSettings::Get(m_setting) != on) GameSettings::Set(m_setting, on);
}

}  // namespace game
