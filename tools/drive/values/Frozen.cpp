// What a script can read of the ice: how many creatures it holds frozen now.
#include "drive/Driver.h"
#include "game/fire/FreezingObjectsRegistry.h"
#include "game/world/entities/Entity.h"
#include "game/world/entities/EntityManager.h"

namespace drive {
namespace {

int FrozenCount() {
    const Ptr<game::FreezingObjectsRegistry> registry = game::FreezingObjectsRegistry::instance();
    if (!registry) return 0;
    int frozen = 0;
    for (const Ref<game::Entity>& entity : game::EntityManager::instance()->entities())
        if (entity && registry->IsFreezing(entity.get())) ++frozen;
    return frozen;
}

}  // namespace

DRIVE_VALUE("frozen", FrozenCount())

}  // namespace drive
