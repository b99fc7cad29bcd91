// What the capture scenes saved.

#include "drive/Driver.h"
#include "engine/base/Files.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "game/devtools/capture/CaptureTool.h"

namespace drive {
namespace {

/// The last picture that the capture scene open now saved, read back from its file: its size, the share of it that
/// the subject fills (what is not clear) and whether the subject reaches one of its edges.
Json SavedPicture() {
    const Ptr<game::CaptureTool> tool = Scenes::FindComponent<game::CaptureTool>();
    if (!tool || tool->savedPath().empty()) return Json();
    const std::optional<std::string> file = Files::Read(tool->savedPath());
    const std::shared_ptr<Texture> picture = file ? Texture::Decode(*file, "saved") : nullptr;
    if (!picture) return Json();
    const std::vector<Color32> pixels = picture->GetPixels();
    const int w = picture->width();
    const int h = picture->height();
    size_t filled = 0;
    bool edge = false;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (pixels[static_cast<size_t>(y) * w + x].a == 0) continue;
            ++filled;
            edge = edge || x == 0 || y == 0 || x == w - 1 || y == h - 1;
        }
    }
    return Json::Object({{"file", tool->savedPath().filename().string()},
                         {"width", w},
                         {"height", h},
                         {"filled", static_cast<double>(filled) / std::max<double>(pixels.size(), 1)},
                         {"edge", edge}});
}

}  // namespace

DRIVE_VALUE("picture.saved", SavedPicture())

}  // namespace drive
