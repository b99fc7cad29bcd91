// What a script can read of the language that the screen shows.

#include "drive/Driver.h"
#include "engine/base/Strings.h"
#include "engine/scene/Scenes.h"
#include "engine/text/Text.h"

namespace drive {
namespace {

bool HasChinese(std::string_view text) {
    return std::ranges::any_of(Strings::ToUtf32(text), [](char32_t c) {
        return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x3000 && c <= 0x303F) ||
               (c >= 0xFF00 && c <= 0xFFEF);
    });
}

/// Each active text that holds Chinese, as "PATH: TEXT". In another language, these are labels left behind.
Json ChineseTexts() {
    Json found = Json::Array();
    for (const Text* text : Scenes::FindComponents<Text>())
        if (HasChinese(text->text())) found.Add(text->object().Path() + ": " + text->text());
    return found;
}

/// The size at which the object's canvas text is set: with auto-size, the size that it shrank to.
Json LetterSize(const std::string& path) {
    const SceneObject& object = FindObject(path);
    const Ptr<Text> text = object.GetComponentInChildren<Text>();
    if (!text) Fail("{} shows no canvas text", object.Path());
    return text->layout().size();
}

/// The smallest size at which any of the active objects that match sets its canvas text, as for the cards of a list.
Json SmallestLetterSize(const std::string& path) {
    float smallest = 0.f;
    bool found = false;
    for (SceneObject* object : FindObjects(path)) {
        if (!object->activeInHierarchy()) continue;
        const Ptr<Text> text = object->GetComponentInChildren<Text>();
        if (!text || text->text().empty()) continue;
        const float size = text->layout().size();
        smallest = found ? std::min(smallest, size) : size;
        found = true;
    }
    if (!found) Fail("no active \"{}\" shows a canvas text", path);
    return smallest;
}

}  // namespace

DRIVE_VALUE("texts.chinese", ChineseTexts())
DRIVE_QUERY("letters", LetterSize)
DRIVE_QUERY("smallestLetters", SmallestLetterSize)

}  // namespace drive
