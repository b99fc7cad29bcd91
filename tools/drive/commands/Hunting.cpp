// The autopilot: steers the dragon at prey through the same thumbs that a player uses.
#include "drive/Driver.h"
#include "drive/Steering.h"
#include "engine/resources/Resources.h"
#include "game/app/InstanceManager.h"
#include "game/dragon/DragonPlayer.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace drive {
namespace {

constexpr float SIGHT = 40.f;         // units about the dragon in which it looks for prey
constexpr float ABOVE_GROUND = 1.5f;  // keeps a prey's height at least this far above its feet when aiming

/// The nearest prey that the dragon can eat now, or none.
game::Entity* NearestPrey(const game::DragonPlayer& dragon) {
    const Vec3 from = dragon.transform().position();
    game::Entity* best = nullptr;
    float bestDistance = SIGHT * SIGHT;
    for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities()) {
        if (!entity || !entity->object().activeInHierarchy() || !entity->IsEdible(dragon.tier())) continue;
        const float distance = (entity->transform().position() - from).xy().lengthSquared();
        if (distance >= bestDistance) continue;
        bestDistance = distance;
        best = entity;
    }
    return best;
}

void Hunt(Driver& driver, Arguments& arguments) {
    arguments.Require("for");
    const Duration length = arguments.Length();
    const bool boost = arguments.Take("boosting");
    Vec2 heading = Vec2::right;
    {
        Steering steering;
        steering.Hold(Vec2::zero, false);
        driver.Step();
        driver.Run(length, [&] {
            const Ptr<game::DragonPlayer> dragon = game::InstanceManager::player();
            if (dragon) {
                if (game::Entity* prey = NearestPrey(*dragon)) {
                    Vec3 target = prey->transform().position();
                    target.y += ABOVE_GROUND * 0.5f;
                    const Vec2 towards = (target - dragon->transform().position()).xy();
                    if (towards.lengthSquared() > 0.01f) heading = towards.normalized();
                }
            }
            steering.Hold(heading, boost);
        });
    }
    driver.Step();
}

/// A creature as a spawner would bring it out: placed, and with every part spawned.
void PlaceCreature(Driver&, Arguments& arguments) {
    const Ptr<SceneObject> source = Resources::LoadTemplate(arguments.Word());
    if (!source) Fail("there is no such template");
    arguments.Require("at");
    const float x = static_cast<float>(arguments.Number());
    const float y = static_cast<float>(arguments.Number());
    const Ptr<SceneObject> creature = source->Instantiate(Vec3(x, y, 0.f), source->transform().rotation());
    for (game::ISpawnable* part : creature->GetComponents<game::ISpawnable>()) part->Spawn(nullptr);
    if (const Ptr<game::Entity> entity = creature->GetComponent<game::Entity>())
        game::EntityManager::instance()->RegisterEntity(entity);
}

}  // namespace

DRIVE_COMMAND("hunt", "for LENGTH [boosting]", Hunt)
DRIVE_COMMAND("place creature", "TEMPLATE at X Y", PlaceCreature)

}  // namespace drive
