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

}  // namespace drive
