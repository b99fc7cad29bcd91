// What a script can hear of the game.
#include "drive/Driver.h"
#include "engine/audio/AudioController.h"

namespace drive {

DRIVE_QUERY("sounding", [](const std::string& id) { return static_cast<int>(AudioController::Sounding(id).size()); })

}  // namespace drive
