/*
 * Collects commands and values in one shared instance, which the static initialisers made by the
 * header's macros fill. Scripts' lines are matched against the same map of commands that the help
 * lists.
 */
#include "drive/core/Vocabulary.h"

#include "drive/core/Arguments.h"

namespace drive {

Vocabulary& Vocabulary::Get() {
    // Built on the first call, so registration works whichever file's initialisers run first.
    static Vocabulary vocabulary;
    return vocabulary;
}

bool Vocabulary::AddCommand(const std::string& name, Command command) {
    if (!Get().commands.emplace(name, std::move(command)).second) Fail("there are two commands \"{}\"", name);
    return true;
}

bool Vocabulary::AddQuery(const std::string& name, Query query) {
    if (!Get().queries.emplace(name, std::move(query)).second) Fail("there are two values \"{}\"", name);
    return true;
}

const std::pair<const std::string, Command>& Vocabulary::TakeCommand(Arguments& line) const {
    // Backwards, because a name sorts after the shorter ones that it begins with.
    for (auto entry = commands.rbegin(); entry != commands.rend(); ++entry) {
        // With "wait" and "wait for scene" both registered, the longer is tried first; otherwise
        // "wait" would take its lines.
        if (line.Take(entry->first)) return *entry;
    }
    Fail("there is no such command; gorvland-drive --help lists them");
}

std::string Vocabulary::Help() const {
    std::string text = "Commands:\n  include SCRIPT\n";
    for (const auto& [name, command] : commands) text += fmt::format("  {} {}\n", name, command.usage);
    text += "\nValues:\n";
    for (const auto& [name, query] : queries) text += fmt::format("  {}\n", name);
    return text;
}

}  // namespace drive
