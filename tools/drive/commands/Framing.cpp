// Points the run's camera at whatever a gallery sets on the stage.

#include "drive/Driver.h"
#include "game/app/InstanceManager.h"
#include "game/fx/camera/GameCamera.h"

namespace drive {
namespace {

/// `follow OBJECT`: the camera follows it at once, as it follows the dragon.
void Follow(Driver& driver, Arguments& arguments) {
    SceneObject& target = FindObject(arguments.Word());
    const Ptr<game::GameCamera> camera = game::InstanceManager::gameCamera();
    if (!camera) Fail("there is no game camera");
    camera->SetTargetObject(&target, true);
    driver.Step();
}

}  // namespace

DRIVE_COMMAND("follow", "OBJECT", Follow)

}  // namespace drive
