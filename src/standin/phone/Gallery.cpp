#include "standin/phone/Gallery.h"

#include "engine/base/Files.h"

namespace standin {
namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";

}  // namespace

Gallery::Gallery(Phone& phone) : m_phone(phone) {
    m_phone.Provide("com.pellmark.utils.PlatformUtils", "savePictureToGallery",
                    [this](const Json& arguments) { return Save(arguments[0].AsString()); });
}

std::filesystem::path Gallery::Folder() {
    return Files::UserFolder() / "Gallery";
}

bool Gallery::Save(const std::filesystem::path& source) {
    if (m_phone.AnswerTo(Phone::Request::Gallery) != Phone::Answer::Yes) return false;
    // A gallery takes pictures only.
    const std::optional<std::string> bytes = Files::Read(source);
    if (!bytes || !bytes->starts_with(PNG_SIGNATURE)) return false;
    const std::filesystem::path folder = Folder();
    if (!Files::CreateFolder(folder)) return false;
    std::filesystem::path target;
    for (int number = static_cast<int>(m_saved.size()) + 1;; ++number) {
        target = folder / fmt::format("Gorvland_{:04}.png", number);
        if (!Files::Exists(target)) break;
    }
    if (!Files::Write(target, *bytes)) return false;
    m_saved.push_back(target);
    return true;
}

}  // namespace standin
