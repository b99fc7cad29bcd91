// Every language must have every text, once, and whatever content takes for a text id must be one.
#include "bake/checks/RuleBook.h"
#include "engine/base/Strings.h"

namespace bake {

namespace {

// The location is kept so that a repeated id, or one that another language lacks, can be reported
// where it was written.
struct Line {
    Location location;
    std::string text;
};

using Language = std::map<std::string, Line>;

/// One that ends in "_" is the start of an id, which code completes.
bool IsTextId(std::string_view text) {
    // Taking `unsigned char` matters: a byte of a UTF-8 character may be negative as `char`, which
    // `std::isalnum` must not be given. "TID_PLAY" passes, while "TID_PLAY_" and "TID_PLAY now" do
    // not.
    const auto plain = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return text.starts_with("TID_") && !text.ends_with('_') && std::ranges::all_of(text, plain);
}

// The second range holds the full-width forms, so a half-width mark next to a full-width one is
// reported as well.
bool IsChinese(char32_t c) {
    return (c >= 0x3000 && c <= 0x9fff) || (c >= 0xff00 && c <= 0xffef);
}

/// Beside Chinese characters a comma, a stop of a question or an exclamation, a colon or a semicolon is full-width:
/// "兑换失败，请联系客服", not "兑换失败,请联系客服". One that Latin letters or digits follow is theirs, as the
/// colons of an emoji's name, ":dragon:".
void CheckChineseMarks(Audit& audit, const Location& location, std::string_view text) {
    // `HALF` and `FULL` must keep the same order, since the index found in one picks the
    // replacement from the other.
    static constexpr std::string_view HALF = ",!?:;";
    static constexpr std::u32string_view FULL = U"，！？：；";
    char32_t before = 0;
    for (size_t position = 0; position < text.size();) {
        const char32_t c = Strings::NextCharacter(text, position);
        // `NextCharacter` moves the position it is given, so a copy is used to look ahead without
        // skipping a character.
        size_t next = position;
        const char32_t after = next < text.size() ? Strings::NextCharacter(text, next) : 0;
        const size_t mark = c < 0x80 ? HALF.find(static_cast<char>(c)) : std::string_view::npos;
        // At the end of the text `after` is 0, which is not alphanumeric, so a closing mark is
        // judged by what stands before it. "好,a" passes, but "好, a" is reported, because a space
        // follows the comma.
        const bool latinAfter = after < 0x80 && std::isalnum(static_cast<int>(after));
        if (mark != std::string_view::npos && !latinAfter && (IsChinese(before) || IsChinese(after))) {
            std::string full;
            Strings::AppendCharacter(full, FULL[mark]);
            audit.Report(location, fmt::format("beside Chinese characters '{}' is written full-width, as '{}'",
                                               static_cast<char>(c), full));
        }
        // This keeps the character as written, not its full-width form, so for "好,," only the
        // first comma is reported.
        before = c;
    }
}

// Adds one topic file to its language. All topics of a language share the map, so an id repeated
// in another file is found too.
void ReadTopic(Audit& audit, const std::string& path, Language& language) {
    const SourceTree& sources = audit.content().sources();
    Location location{sources.DisplayPath(path)};
    const bool chinese = path.starts_with("languages/chinese/");
    for (const std::string& line : Strings::Lines(sources.Read(path).value_or(""))) {
        ++location.line;
        // Only the first '=' divides the line, so "TID_A = x=1" has the text "x=1". Without any
        // '=', the whole line becomes the id and its text is empty, which is reported below.
        const size_t equals = line.find('=');
        const std::string id = Strings::Trim(line.substr(0, equals));
        if (id.empty() || id.starts_with('#')) continue;
        const std::string text = equals == std::string::npos ? "" : Strings::Trim(line.substr(equals + 1));
        if (chinese) CheckChineseMarks(audit, location, text);
        if (text.empty()) {
            // Such a line is not added to the language, so the id also counts as missing there if
            // another language has it.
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
        // Just the files directly inside a language's folder count, such as
        // "languages/english/menu.txt", whose middle part names the language.
        if (names.size() == 3 && names[0] == "languages") ReadTopic(audit, path, languages[names[1]]);
    }
    // Reports once for each language that lacks the id, so an id that exists nowhere gives as many
    // messages as there are languages.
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
            // Going through every language in turn catches gaps in both directions, with no
            // language serving as the reference.
            requireAt(id, line.location);
            // A text can embed another by its id: "Press <TID_JUMP> now" is cut at the angle
            // brackets, and the middle piece must then exist in every language.
            for (const std::string& piece : Strings::Words(line.text, "<>")) {
                if (IsTextId(piece)) requireAt(piece, line.location);
            }
        }
    }
    for (const auto& [path, rules] : ReadRules(audit)) {
        for (const Rule& rule : rules) {
            // Every property is examined whatever its name, since the form of the value alone
            // decides whether it is an id.
            for (const auto& [name, value] : rule.properties) {
                // A list of ids, such as a creature's lines, names each of them.
                for (const std::string& piece : Strings::Split(value, ';')) {
                    if (IsTextId(piece)) requireAt(piece, rule.location);
                }
            }
        }
    }
    // Here the whole text must be an id; unlike a rule's property, it is not split at ';'.
    audit.ForEachText([&](const Document& document, const std::string&, const Json& text) {
        if (IsTextId(text.text()))
            require(text.text(), [&](std::string message) { audit.Report(document, text, std::move(message)); });
    });
}

}  // namespace

CONTENT_CHECK(CheckTexts)

}  // namespace bake
