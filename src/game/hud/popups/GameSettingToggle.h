#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Toggle;
}  // namespace engine

namespace game {

/// A switch of the interface that shows and stores one of the game's on/off settings.
class GameSettingToggle : public Component {
    CLASS(GameSettingToggle, Component)

public:
    void OnToggled(bool on);
    const std::string& setting() const { return m_setting; }

private:
    void OnEnable() override;

    std::string m_setting;
    Ref<Toggle> m_toggle;
};

}  // namespace game
