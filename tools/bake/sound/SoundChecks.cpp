/*
 * Reports sounds that content refers to but no bank defines, along with duplicate ids and unknown
 * categories. It collects the categories from the audio settings, then the ids from the banks, and
 * last looks at text fields whose names end like a sound's. The order matters, as each pass looks
 * things up in the complete set from the one before.
 */
#include "bake/checks/Audit.h"
#include "engine/base/Strings.h"

namespace bake {
namespace {

/// Whether a field of this name holds a sound's id, as "onEatenAudio", "impactSound" and "mainMusicKey" do.
bool NamesASound(std::string_view field) {
    // Kept in lower case, since the field's name is lowered before it is compared.
    static constexpr std::string_view ENDINGS[] = {"sound",   "sounds", "soundid", "audio",   "audios",
                                                   "audioid", "sfx",    "music",   "musickey"};
    const std::string lowered = Strings::ToLower(field);
    return std::ranges::any_of(ENDINGS, [&](std::string_view ending) { return lowered.ends_with(ending); });
}

// Leaves out test documents, so their banks cannot make a missing sound seem present.
bool IsOfClass(const Document& document, std::string_view name) {
    return !document.forTests && document.json["class"].text() == name;
}

void CheckSounds(Audit& audit) {
    std::set<std::string> categories;
    for (const auto& [file, document] : audit.documents()) {
        if (!IsOfClass(document, "AudioSettings")) continue;
        for (const Json& category : document.json["categories"].items()) categories.insert(category["name"].text());
    }

    std::set<std::string> ids;
    for (const auto& [file, bank] : audit.documents()) {
        if (!IsOfClass(bank, "SoundBank")) continue;
        for (const Json& item : bank.json["items"].items()) {
            const std::string id = item["id"].text();
            // The set spans all banks, so the same id in two files is reported too, at the later
            // one.
            if (!ids.insert(id).second) audit.Report(bank, item["id"], fmt::format("there are two sounds \"{}\"", id));
            if (!categories.contains(item["category"].text())) {
                audit.Report(bank, item["category"], fmt::format("the sound \"{}\" has an unknown category", id));
            }
        }
    }

    audit.ForEachText([&](const Document& document, const std::string& field, const Json& text) {
        if (!NamesASound(field) || text.text().empty() || ids.contains(text.text())) return;
        // Such a field may also point at the object that has the audio source.
        const bool isObject =
            document.root && document.root->FindDescendant(text.text().substr(text.text().rfind('/') + 1));
        if (!isObject && text.text() != ".")
            audit.Report(document, text, fmt::format("there is no sound \"{}\"", text.text()));
    });
}

}  // namespace

CONTENT_CHECK(CheckSounds)

}  // namespace bake
