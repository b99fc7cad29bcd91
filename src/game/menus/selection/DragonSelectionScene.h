#pragma once

#include "game/menus/MenuScreenScene.h"

namespace game {

class CameraSnapPoint;

/// The roster's 3D set: the dragons along the ridge, and where the photo screen's camera stands to frame one.
class DragonSelectionScene : public MenuScreenScene {
    CLASS(DragonSelectionScene, MenuScreenScene)

public:
    Ptr<CameraSnapPoint> photoCameraSnapPoint() const { return m_photoCameraSnapPoint; }

private:
    Ref<CameraSnapPoint> m_photoCameraSnapPoint;
};

}  // namespace game
