// A shot left hanging in flight, for a stage on which something threatens the dragon.

#include "drive/Driver.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/fx/camera/GameCamera.h"
#include "game/world/weapons/Projectile.h"

namespace drive {
namespace {

// X and Y are fractions of the screen's width and height, so 0.5 0.5 is its middle. They are read
// in two statements to keep their order.
void Shoot(Driver&, Arguments& arguments) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(arguments.Word());
    if (!source) Fail("there is no such template");
    arguments.Require("at");
    const float x = static_cast<float>(arguments.Number());
    const float y = static_cast<float>(arguments.Number());
    const Ptr<game::GameCamera> gameCamera = game::InstanceManager::gameCamera();
    const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
    // Both are needed before anything is placed: the camera turns the screen position into a place
    // in the world, and the dragon tells how far away that place lies.
    if (!gameCamera || !dragon) Fail("there is no run");
    const Camera& camera = *gameCamera->GetComponent<Camera>();
    // Using the dragon's own depth puts the shot as far into the scene as the dragon is; a screen
    // position alone would fix only a line of sight.
    const float depth = camera.WorldToScreenPoint(dragon->transform().position()).z;
    const Vec3 at = camera.ScreenToWorldPoint(
        {x * static_cast<float>(Screen::Width()), y * static_cast<float>(Screen::Height()), depth});
    const Ptr<SceneObject> shot = source->Instantiate(at, source->transform().rotation(), nullptr);
    const Ptr<game::Projectile> projectile = shot->GetComponent<game::Projectile>();
    if (!projectile) Fail("that template is no projectile");
    projectile->ShootTowards(Vec3::down, 0.f, 0.f, nullptr);
}

}  // namespace

DRIVE_COMMAND("shoot", "TEMPLATE at X Y", Shoot)

}  // namespace drive
