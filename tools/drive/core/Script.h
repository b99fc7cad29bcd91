#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace drive {

struct ScriptLine {
    /// "file:line", followed by the places that included the file.
    std::string place;
    std::string text;
};

/// The commands of a script and of those it includes, in order. Fails, naming the place, on a command that does not
/// exist.
std::vector<ScriptLine> ReadScript(const std::filesystem::path& file);
/// The device's language that a script's line "#! language L" asks for; empty when it names none.
std::string LanguageOf(const std::filesystem::path& script);
/// The script that `include NAME` in `includer` would play.
std::vector<ScriptLine> ReadIncluded(const std::filesystem::path& includer, const std::string& name);

}  // namespace drive
