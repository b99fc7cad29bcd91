// All that a file which adds commands or values to the script language needs. See docs/driver.md.
#pragma once

#include "drive/core/Arguments.h"
#include "drive/core/Vocabulary.h"
#include "engine/base/DateTime.h"
#include "engine/base/Json.h"
#include "engine/base/Random.h"
#include "engine/scene/Component.h"
#include "launcher/WindowSize.h"

namespace drive {

/// What a command can do with the running game.
class Driver {
public:
    virtual ~Driver() = default;

    /// Runs one frame. Fails if the game logs an error that the script did not expect.
    virtual void Step() = 0;
    void Run(Duration duration);
    /// Runs frames for that long, calling `eachFrame` before each of them.
    void Run(Duration duration, const std::function<void()>& eachFrame);
    /// Runs frames until the condition holds, and says whether it came to hold in time.
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, Duration timeout);
    /// Carries out a command as if it stood in the script.
    virtual void Execute(std::string_view line) = 0;

    /// Keeps the game's first scene from being loaded, for a script that opens a scene of its own.
    virtual void SkipFirstScene() = 0;
    /// Ends this process and goes on with the next line in a new one, `away` later. An abrupt end sends no pause or
    /// quit.
    virtual void Restart(bool abrupt, TimeSpan away) = 0;
    /// Ends this process as the player's game ends, once the command returns, and plays this line again in a new one.
    virtual void RestartOnThisLine() = 0;
    /// Goes on in a new process as another player, with a user folder of their own (none: the script's first player)
    /// but the same built-in servers. A link, if given, is the one that the new process was started from.
    virtual void RestartAs(std::string player, std::string link) = 0;
    /// How the players that are the first player on another device begin: the device is named after them.
    static constexpr std::string_view NEW_DEVICE = "device-";

    /// Errors that contain the text are let pass from now on.
    virtual void AllowError(std::string text) = 0;
    /// The command after this one must log an error that contains the text.
    virtual void ExpectError(std::string text) = 0;

    /// The values that the script has remembered, by name. They last through a restart.
    virtual Json& variables() = 0;
    /// Chance for the script's own choices. It follows the seed, and leaves the game's numbers alone.
    virtual RandomGenerator& random() = 0;
    /// The script file of the line being played.
    virtual std::filesystem::path scriptFile() const = 0;
    /// Where screenshots go.
    virtual const std::filesystem::path& outFolder() const = 0;
    /// The size of the screen that the run was started with, which each new process of it starts with too.
    virtual const launcher::WindowSize& givenWindow() const = 0;
};

/// An object is named by its name, or by names along its path ("Shop/Close"), of which any but the last may be left
/// out. Active objects come first.
std::vector<SceneObject*> FindObjects(std::string_view path);
/// The first of those, active or not. Fails if there is none.
SceneObject& FindObject(std::string_view path);
/// The first that is active, or none.
SceneObject* FindActiveObject(std::string_view path);
/// The field that "object:Class.field" names. Fails if there is none.
Value FindField(std::string_view path);

}  // namespace drive
