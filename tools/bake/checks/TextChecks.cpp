// Every language must have every text, once, and whatever content takes for a text id must be one.
#include "bake/checks/RuleBook.h"
#include "engine/base/Strings.h"

namespace bake {

namespace {

struct Line {
    Location location;
    std::string text;
};

using Language = std::map<std::string, Line>;

/// One that ends in "_" is the start of an id, which code completes.
bool IsTextId(std::string_view text) {
    const auto plain = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return text.starts_with("TID_") && !text.ends_with('_') && std::ranges::all_of(text, plain);
}

void ReadTopic(Audit& audit, const std::string& path, Language& language) {
    const SourceTree& sources = audit.content().sources();
    Location location{sources.DisplayPath(path)};
    for (const std::string& line : Strings::Lines(sources.Read(path).value_or(""))) {
        ++location.line;
        const size_t equals = line.find('=');
        const std::string id = Strings::Trim(line.substr(0, equals));
        if (id.empty() || id.starts_with('#')) continue;
        const std::string text = equals == std::string::npos ? "" : Strings::Trim(line.substr(equals + 1));
        if (text.empty()) {
            audit.Report(location, "expected a text id, '=' and the text");
        } else if (const auto [first, isNew] = language.emplace(id, Line{location, text}); !isNew) {
            const Location& other = first->second.location;
            audit.Report(location, fmt::format("{} is at {}:{} too", id, other.file, other.line));
        }
    }
}

void CheckTexts(Audit& audit) {
    std::map<std::string, Language> languages;
    for (const std::string& path : audit.content().sources().files()) {
        const std::vector<std::string> names = Strings::Split(path, '/');
        if (names.size() == 3 && names[0] == "languages") ReadTopic(audit, path, languages[names[1]]);
    }
    const auto require = [&](const std::string& id, const std::function<void(std::string)>& report) {
        for (const auto& [name, language] : languages) {
            if (!language.contains(id)) report(fmt::format("the language '{}' has no text {}", name, id));
        }
    };
    const auto requireAt = [&](const std::string& id, const Location& location) {
        require(id, [&](std::string message) { audit.Report(location, std::move(message)); });
    };

    for (const auto& [name, language] : languages) {
        for (const auto& [id, line] : language) {
            requireAt(id, line.location);
            for (const std::string& piece : Strings::Words(line.text, "<>")) {
                if (IsTextId(piece)) requireAt(piece, line.location);
            }
        }
    }
    for (const auto& [path, rules] : ReadRules(audit)) {
        for (const Rule& rule : rules) {
            for (const auto& [name, value] : rule.properties) {
                // A list of ids, such as a creature's lines, names each of them.
                for (const std::string& piece : Strings::Split(value, ';')) {
                    if (IsTextId(piece)) requireAt(piece, rule.location);
                }
            }
        }
    }
    audit.ForEachText([&](const Document& document, const std::string&, const Json& text) {
        if (IsTextId(text.text()))
            require(text.text(), [&](std::string message) { audit.Report(document, text, std::move(message)); });
    });
}

}  // namespace

CONTENT_CHECK(CheckTexts)

}  // namespace bake
