#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace game {

/// Reports each click of the button on its object under the name that the template gives. Without a name it stays
/// quiet.
class UITracker : public Component {
    CLASS(UITracker, Component)

public:
    const std::string& buttonName() const { return m_buttonName; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnClick();

    std::string m_buttonName;
    Ref<Button> m_button;
};

}  // namespace game
