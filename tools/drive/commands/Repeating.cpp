// Plays a shared script again and again, for a player who keeps at something until it is done.
#include "drive/Driver.h"
#include "drive/core/Expression.h"
#include "drive/core/Script.h"

namespace drive {
namespace {

/// Plays NAME as `include` would, until the condition holds before a round; fails if it still does not after the last.
/// The repeated script may not restart the game.
void Repeat(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    arguments.Require("up to");
    const int most = static_cast<int>(arguments.Number());
    arguments.Require("times until");
    const std::string condition = arguments.Rest();
    const std::vector<ScriptLine> lines = ReadIncluded(driver.scriptFile(), name);
    for (int round = 0;; ++round) {
        Expression done(condition, driver.variables());
        if (done.Holds()) return;
        if (round == most) Fail("it is not so after {} rounds: {}", most, done.Readings());
        for (const ScriptLine& line : lines) {
            try {
                driver.Execute(line.text);
            } catch (const std::runtime_error& error) {
                Fail("in round {}, {}: {}\n  {}", round + 1, line.place, line.text, error.what());
            }
        }
    }
}

}  // namespace

DRIVE_COMMAND("repeat", "NAME up to COUNT times until CONDITION", Repeat)

}  // namespace drive
