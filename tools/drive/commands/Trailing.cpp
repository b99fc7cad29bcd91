// The trail of the game's state that a script keeps, to be compared with the one kept beside it. See docs/driver.md.
#include "drive/Driver.h"
#include "drive/core/Trail.h"

namespace drive {
namespace {

/// "NAME every LENGTH": from now on, a line of the game's state at that interval of its real time, compared at the
/// script's end with the trail NAME.trail kept beside the script.
void StartTrail(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    arguments.Require("every");
    const Duration every = arguments.Length();
    if (every.frames > 0) Fail("a trail's interval is a length of time, as 500ms");
    Trail::Start(name, every.seconds, driver.scriptFile());
}

}  // namespace

DRIVE_COMMAND("trail", "NAME every LENGTH", StartTrail)
DRIVE_VALUE("trail.line", Trail::Line())

}  // namespace drive
