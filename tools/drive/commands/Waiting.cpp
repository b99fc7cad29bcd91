// Commands that let time pass, and those that read and test values.

#include "drive/Driver.h"
#include "drive/core/Expression.h"
#include "engine/scene/Scenes.h"

namespace drive {
namespace {

void Wait(Driver& driver, Arguments& arguments) {
    driver.Run(arguments.Length());
}

void WaitForScene(Driver& driver, Arguments& arguments) {
    const Duration timeout = arguments.Timeout();
    const std::string name = arguments.Word();
    // The scene is looked up anew at each try, since it may not exist yet when the wait begins.
    const auto isLoaded = [&] {
        const Ptr<Scene> scene = Scenes::Find(name);
        return scene && scene->loaded();
    };
    if (!driver.RunUntil(isLoaded, timeout)) Fail("the scene was not loaded in time");
}

void WaitForObject(Driver& driver, Arguments& arguments) {
    const Duration timeout = arguments.Timeout();
    const std::string path = arguments.Word();
    if (!driver.RunUntil([&] { return FindActiveObject(path) != nullptr; }, timeout)) {
        // FindObjects also finds inactive objects, which tells an object that never came from one
        // that came but was not active.
        Fail("{}", FindObjects(path).empty() ? "no such object appeared in time" : "the object stayed inactive");
    }
}

// An object that is merely inactive counts as gone, and so does one that never existed.
void WaitForNoObject(Driver& driver, Arguments& arguments) {
    const Duration timeout = arguments.Timeout();
    const std::string path = arguments.Word();
    if (!driver.RunUntil([&] { return FindActiveObject(path) == nullptr; }, timeout)) Fail("the object is still there");
}

void WaitUntil(Driver& driver, Arguments& arguments) {
    // The timeout has to be taken before Rest, which would otherwise swallow "within 5s" into the
    // condition.
    const Duration timeout = arguments.Timeout();
    // The condition is parsed once, outside the try below, so a mistake in its wording fails at
    // once instead of being taken for a value that does not exist yet.
    Expression condition(arguments.Rest(), driver.variables());
    std::string obstacle;
    const auto holds = [&] {
        // What the condition reads may not exist yet.
        try {
            // An error from an earlier try must not outlive it: if the last try could be evaluated
            // and was false, the message below shows its readings instead.
            obstacle.clear();
            return condition.Holds();
        } catch (const std::exception& error) {
            obstacle = error.what();
            return false;
        }
    };
    if (!driver.RunUntil(holds, timeout))
        Fail("it did not come true in time: {}", obstacle.empty() ? condition.Readings() : obstacle);
}

// The condition is tested once, with no time passing. Unlike in WaitUntil, a value that cannot be
// read fails the command straight away.
void Expect(Driver& driver, Arguments& arguments) {
    Expression condition(arguments.Rest(), driver.variables());
    if (!condition.Holds()) Fail("it is not so: {}", condition.Readings());
}

void Remember(Driver& driver, Arguments& arguments) {
    const std::string name = arguments.Word();
    // Expressions look among the variables before the game's values, so a variable called
    // phone.gallery would hide the real one from the rest of the script.
    if (Vocabulary::Get().queries.contains(name)) Fail("{} is the name of one of the game's values", name);
    arguments.Require("=");
    // The expression is evaluated before the variable is set, so "remember n = n + 1" works with
    // the old n.
    driver.variables().Set(name, Expression(arguments.Rest(), driver.variables()).Evaluate().Clone());
}

// The text is kept in a variable because Rest empties the arguments, and it is needed twice, as
// the label and as the expression.
void Print(Driver& driver, Arguments& arguments) {
    const std::string text = arguments.Rest();
    fmt::print("{}: {}\n", text, Expression(text, driver.variables()).Evaluate().ToString());
    // Whoever reads it may be waiting for it to go on.
    std::fflush(stdout);
}

// Only one word is taken, so a text with spaces must stand in quotation marks.
void ExpectError(Driver& driver, Arguments& arguments) {
    driver.ExpectError(arguments.Word());
}

void AllowError(Driver& driver, Arguments& arguments) {
    driver.AllowError(arguments.Word());
}

}  // namespace

DRIVE_COMMAND("wait", "LENGTH", Wait)
DRIVE_COMMAND("wait for scene", "NAME [within LENGTH]", WaitForScene)
DRIVE_COMMAND("wait for object", "OBJECT [within LENGTH]", WaitForObject)
DRIVE_COMMAND("wait for no object", "OBJECT [within LENGTH]", WaitForNoObject)
DRIVE_COMMAND("wait until", "CONDITION [within LENGTH]", WaitUntil)
DRIVE_COMMAND("expect", "CONDITION", Expect)
DRIVE_COMMAND("remember", "NAME = EXPRESSION", Remember)
DRIVE_COMMAND("print", "EXPRESSION", Print)
DRIVE_SETUP_COMMAND("expect error", "\"TEXT\"", ExpectError)
DRIVE_SETUP_COMMAND("allow error", "\"TEXT\"", AllowError)

}  // namespace drive
