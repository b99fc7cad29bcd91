// What a script can read of how a canvas text is laid out.

#include "drive/Driver.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"

namespace drive {
namespace {

/// The lines that the layout of the object's canvas text broke by itself, where a line ran out of room, beside those
/// that the text ends with "\n".
Json Wraps(const std::string& path) {
    const SceneObject& object = FindObject(path);
    const Ptr<Text> text = object.GetComponentInChildren<Text>();
    if (!text) Fail("{} shows no canvas text", object.Path());
    if (text->text().empty()) return 0;
    const auto written = static_cast<size_t>(std::ranges::count(text->text(), '\n')) + 1;
    const size_t laid = text->layout().lineCount();
    return laid > written ? static_cast<int>(laid - written) : 0;
}

}  // namespace

DRIVE_QUERY("wraps", Wraps)

}  // namespace drive
