#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace game {

/// Keeps its object's image hidden until the quality settings have been applied.
class DragonSplashEnable : public Component {
    CLASS(DragonSplashEnable, Component)

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<Image> m_splash;
};

}  // namespace game
