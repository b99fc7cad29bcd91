// Commands about the creatures that the level spawns by itself.

#include "drive/Driver.h"
#include "game/world/spawners/SpawnerManager.h"

namespace drive {
namespace {

/// Takes back every creature that the level's spawners brought out, and spawns no more this area: a stage with only
/// what a script puts on it.
void ClearSpawners(Driver&, Arguments&) {
    game::SpawnerManager::instance()->DisableSpawners();
}

}  // namespace

DRIVE_COMMAND("clear spawners", "", ClearSpawners)

}  // namespace drive
