#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

namespace engine {
class Camera;
}

namespace game {

/// On the run's camera: the developer's switch that shows only what carries the gameplay's colliders, and the height
/// at which the world is drawn. Inert in production, where those switches never change.
class GameCameraDebug : public Component {
    CLASS(GameCameraDebug, Component)

public:
    /// The layers whose objects carry the ground's, the dragon's and the creatures' colliders.
    static LayerMask CollidersMask();
    /// The entry of `validFactors` that a wanted height of the drawing chooses.
    static int ChooseFactor(float value, std::span<const int> validFactors);

    void OnBoolChanged(const std::string& id, bool value);
    void OnFloatChanged(const std::string& id, float value);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    Ref<Camera> m_camera;
    LayerMask m_cullingMask = LayerMask::All();
    LayerMask m_collidersMask;
    /// The heights the world may be drawn at, in pixels, rising; at least two.
    std::vector<int> m_validFactors{720, 1080};
    bool m_listening = false;
};

}  // namespace game
