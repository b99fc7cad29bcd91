/*
 * Flattens a script and its includes into one list of commands, depth first, so that playing needs
 * no notion of files. Append reads a file, strips comments and passes each remaining line to
 * Classify, which either checks that the command exists or finds the file to recurse into. An
 * unknown command or absent include therefore fails before the first line is played.
 */
#include "drive/core/Script.h"

#include "drive/core/Arguments.h"
#include "drive/core/Vocabulary.h"
#include "engine/base/Files.h"
#include "engine/base/Strings.h"

namespace drive {
namespace {

constexpr int MAX_INCLUDE_DEPTH = 16;

/// A "#" starts a comment unless it is inside a word or quotation marks.
std::string WithoutComment(std::string_view line) {
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        // In `say "a # b" # note` the first # falls between quotation marks and stays; the second
        // follows a space and cuts the line.
        quoted ^= line[i] == '"';
        if (line[i] == '#' && !quoted && (i == 0 || line[i - 1] == ' ')) return Strings::Trim(line.substr(0, i));
    }
    return Strings::Trim(line);
}

/// Looks beside the including script, and then in the nearest folders named "shared".
Files::Path FindInclude(const Files::Path& includer, const std::string& name) {
    const std::string file = name + ".play";
    if (const Files::Path beside = includer.parent_path() / file; Files::Exists(beside)) return beside;
    // The path is made absolute so that the climb reaches the root: /a/b/x.play tries /a/b/shared,
    // /a/shared and /shared, and the nearest wins.
    for (Files::Path folder = absolute(includer); folder.has_relative_path();) {
        folder = folder.parent_path();
        if (const Files::Path shared = folder / "shared" / file; Files::Exists(shared)) return proximate(shared);
    }
    Fail("there is no script {} here or in a shared folder", file);
}

/// The file that the line includes; none for a command.
std::optional<Files::Path> Classify(const ScriptLine& line, const Files::Path& file, int depth) try {
    Arguments words(line.text);
    if (!words.Take("include")) {
        // Called only for its failure on an unknown name; the command runs later, from the text.
        Vocabulary::Get().TakeCommand(words);
        return std::nullopt;
    }
    // The main script has depth 0, so a file at depth 16 may hold commands but no include. This
    // also ends a script that includes itself.
    if (depth == MAX_INCLUDE_DEPTH) Fail("the scripts include each other without end");
    return FindInclude(file, words.Rest());
} catch (const std::runtime_error& error) {
    Fail("{}: {}\n  {}", line.place, line.text, error.what());
}

void Append(const Files::Path& file, const std::string& includedFrom, int depth, std::vector<ScriptLine>& lines) {
    FileStatus status;
    const std::optional<std::string> text = Files::Read(file, &status);
    if (!text) Fail("{}", status.message);
    int number = 0;
    for (const std::string& written : Strings::Lines(*text)) {
        // The number rises before empty lines are skipped, so it matches the file as an editor
        // shows it.
        ScriptLine line{fmt::format("{}:{}{}", file.string(), ++number, includedFrom), WithoutComment(written)};
        if (line.text.empty()) continue;
        if (const std::optional<Files::Path> included = Classify(line, file, depth)) {
            // The including line's place already holds its own chain, giving "c.play:2, from
            // b.play:3, from a.play:7" with the main script last.
            Append(*included, ", from " + line.place, depth + 1, lines);
        } else {
            lines.push_back(std::move(line));
        }
    }
}

}  // namespace

std::vector<ScriptLine> ReadScript(const std::filesystem::path& file) {
    std::vector<ScriptLine> lines;
    Append(file, "", 0, lines);
    return lines;
}

std::string LanguageOf(const std::filesystem::path& script) {
    constexpr std::string_view MARK = "#! language ";
    // Reads the raw lines, since WithoutComment would drop the mark. The first match counts,
    // includes are not searched, and an unreadable file gives an empty result.
    for (const std::string& line : Strings::Lines(Files::Read(script).value_or(""))) {
        if (line.starts_with(MARK)) return Strings::Trim(std::string_view(line).substr(MARK.size()));
    }
    return {};
}

std::vector<ScriptLine> ReadIncluded(const std::filesystem::path& includer, const std::string& name) {
    return ReadScript(FindInclude(includer, name));
}

}  // namespace drive
