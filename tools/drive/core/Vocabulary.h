// The commands and named values that scripts can use. Any file of the driver adds its own with the macros below.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/base/FrameStep.h"
#include "engine/base/Json.h"

namespace drive {

class Arguments;
class Driver;

struct Command {
    /// What follows the name, for the help and for error messages.
    std::string usage;
    void (*run)(Driver&, Arguments&);
    /// Whether the game's first scene is loaded before the command runs, if it has not been yet.
    bool startsGame;
};

/// Gets what stands between the parentheses; nothing for a plain value.
using Query = std::function<Json(const std::string& argument)>;

struct Vocabulary {
    static Vocabulary& Get();
    /// Both throw if the name is taken.
    static bool AddCommand(const std::string& name, Command command);
    static bool AddQuery(const std::string& name, Query query);

    /// Takes the longest name of a command from the front of the line. Fails if there is none.
    const std::pair<const std::string, Command>& TakeCommand(Arguments& line) const;
    /// Every command with its usage, and every value.
    std::string Help() const;

    std::map<std::string, Command> commands;
    /// The name of one that takes an argument ends in "()".
    std::map<std::string, Query, std::less<>> queries;
};

}  // namespace drive

#define DRIVE_REGISTER(...) [[maybe_unused]] static const bool ENGINE_JOIN(s_registered, __LINE__) = __VA_ARGS__;

/// `DRIVE_COMMAND("wait for scene", "NAME [within LENGTH]", WaitForScene)`
#define DRIVE_COMMAND(name, usage, ...) \
    DRIVE_REGISTER(::drive::Vocabulary::AddCommand(name, {usage, __VA_ARGS__, true}))
/// A command that can also run before the game has started.
#define DRIVE_SETUP_COMMAND(name, usage, ...) \
    DRIVE_REGISTER(::drive::Vocabulary::AddCommand(name, {usage, __VA_ARGS__, false}))
/// `DRIVE_VALUE("run.coins", RewardManager::coins())`: the expression is worked out each time a script reads the name.
#define DRIVE_VALUE(name, ...) \
    DRIVE_REGISTER(::drive::Vocabulary::AddQuery(name, [](const std::string&) { return ::engine::Json(__VA_ARGS__); }))
/// `DRIVE_QUERY("text", TextOf)` lets a script read `text(Title)`, by calling `TextOf("Title")`.
#define DRIVE_QUERY(name, ...) DRIVE_REGISTER(::drive::Vocabulary::AddQuery(name "()", __VA_ARGS__))
