#include "game/platform/ar/AnimojiScreenController.h"

#include "game/content/DefinitionsManager.h"
#include "game/platform/native/NativeClass.h"

namespace game {
namespace {

// The device's face-tracking kit.
constexpr NativeClass FACE_KIT{"KestioFaceTracking"};

}  // namespace

bool AnimojiScreenController::IsDeviceSupported() {
    return FACE_KIT.Call("IsFaceTrackingSupported").AsBool() && FACE_KIT.Call("IsScreenRecordingSupported").AsBool();
}

bool AnimojiScreenController::IsSupported(std::string_view dragonSku) {
    return IsDeviceSupported() && IsDragonSupported(dragonSku);
}

bool AnimojiScreenController::IsDragonSupported(std::string_view dragonSku) {
    const Definition def = DefinitionsManager::SharedInstance()->GetDefinition(DefinitionsCategory::DRAGONS, dragonSku);
    return def && def->Has("animojiPrefab");
}

}  // namespace game
