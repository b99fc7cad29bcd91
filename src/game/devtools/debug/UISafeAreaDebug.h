#pragma once

#include "engine/scene/Component.h"

namespace game {

class UISafeAreaSetter;

/// An overlay of the screen's safe area, shown while the developer's switch "SHOW_SAFE_AREA" is on, outside
/// production only. Each time it shows, its setters fit themselves to the device's safe area again.
class UISafeAreaDebug : public Component {
    CLASS(UISafeAreaDebug, Component)

public:
    void Refresh();

private:
    void OnCreate() override;
    void OnStart() override { Refresh(); }
    void OnDestroy() override;
    void OnBoolChanged(const std::string& id, bool value);

    std::vector<Ref<UISafeAreaSetter>> m_areasToDebug;
};

}  // namespace game
