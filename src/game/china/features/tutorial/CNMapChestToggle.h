#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Slider;
}  // namespace engine

namespace game {

/// The in-game map's switch for the marks of the chests that an advert opens: off, the map shows the other chests
/// only. The choice lasts for the application's run.
class CNMapChestToggle : public Component {
    CLASS(CNMapChestToggle, Component)

public:
    static constexpr std::string_view PATH = "prefab/CNMapChestToggle";

    /// Flips the switch.
    void Toggled();
    void OnToggleChanged(float value);

private:
    void OnEnable() override;
    void Refresh();

    Ref<Slider> chestSlider;
    Ref<SceneObject> iconOn;
    Ref<SceneObject> iconOff;
    std::vector<Ref<SceneObject>> chestSpawners;
    bool m_chestsFound = false;
};

}  // namespace game
