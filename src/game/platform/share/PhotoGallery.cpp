/*
 * Sends the picture's path as text to the native utility class and returns its answer as a bool.
 */
#include "game/platform/share/PhotoGallery.h"

#include "game/platform/native/NativeClass.h"

namespace game {
namespace {

constexpr NativeClass UTILS{"com.pellmark.utils.PlatformUtils"};

}  // namespace

bool PhotoGallery::Save(const std::filesystem::path& path) {
    return UTILS.Call("savePictureToGallery", {path.string()}).AsBool();
}

}  // namespace game
