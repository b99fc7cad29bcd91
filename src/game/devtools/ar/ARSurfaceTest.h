#pragma once

#include "game/platform/ar/ARSurfaces.h"

namespace game {

/// The AR photo mode on a scene of its own: the menu's door to the AR surface screen, with the scene's own arena and
/// without a dragon. It asks for nothing the device has not granted, and refuses to run in production.
class ARSurfaceTest : public ARDragonManager {
    CLASS(ARSurfaceTest, ARDragonManager)

public:
    /// Does nothing here: the scene has no menu to go back to.
    void onPressedButtonReturnToMainMenu() override { ARKitManager::SharedInstance(); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    Ptr<SceneObject> FindArena() const override;
    std::vector<Ref<SceneObject>> ObjectsHiddenInAR() const override;
    bool AsksForCamera() const override { return false; }

private:
    bool m_refused = false;
};

}  // namespace game
