#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

/// Makes the camera on its object known as the one that draws the interface.
class UICamera : public Component {
    CLASS(UICamera, Component)

public:
    Ptr<Camera> engineCamera() const;

private:
    void OnCreate() override;
};

}  // namespace game
