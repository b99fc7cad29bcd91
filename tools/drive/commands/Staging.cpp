// Commands that reach into the scene as no player can, for galleries and for setting a stage.

#include "drive/Driver.h"
#include "drive/core/Expression.h"
#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "game/dragon/motion/DragonMotion.h"

namespace drive {
namespace {

// The path comes first and "additively" after it. Without that word the scene is loaded in Single
// mode.
void Open(Driver& driver, Arguments& arguments) {
    const std::string path = arguments.Word();
    const Scenes::Mode mode = arguments.Take("additively") ? Scenes::Mode::Additive : Scenes::Mode::Single;
    driver.SkipFirstScene();
    if (!Scenes::LoadNow(path, mode)) Fail("there is no such scene");
    driver.Step();
}

// The loop reads X, Y and Z in that order. Three calls of Number as arguments of one function
// could run in any order, since C++ leaves that open.
Vec3 TakeVector(Arguments& arguments) {
    Vec3 vector;
    for (int axis = 0; axis < 3; ++axis) vector[axis] = static_cast<float>(arguments.Number());
    return vector;
}

// The clauses are looked for in a fixed order, "under" before "at". In "spawn T at 1 2 3 under P"
// the last two words would be left over.
void Spawn(Driver&, Arguments& arguments) {
    const Ptr<SceneObject> root = Resources::LoadTemplate(arguments.Word());
    if (!root) Fail("there is no such template");
    SceneObject* parent = arguments.Take("under") ? &FindObject(arguments.Word()) : nullptr;
    if (arguments.Take("at")) {
        // A given position goes with the template's own rotation, since this overload wants both;
        // TakeVector is the only argument here that takes words from the line.
        root->Instantiate(TakeVector(arguments), root->transform().rotation(), parent);
    } else {
        root->Instantiate(parent);
    }
}

void Move(Driver&, Arguments& arguments) {
    const SceneObject& object = FindObject(arguments.Word());
    arguments.Require("to");
    const Vec3 position = TakeVector(arguments);
    // The dragon's motion would take a jump through the ground back to the last place it was seen to be safely.
    if (const Ptr<game::DragonMotion> motion = object.GetComponent<game::DragonMotion>()) {
        motion->MoveToSpawnPosition(position);
    } else {
        object.transform().setPosition(position);
    }
}

// The three numbers are Euler angles, and they replace the object's rotation instead of being
// added to it.
void Turn(Driver&, Arguments& arguments) {
    const SceneObject& object = FindObject(arguments.Word());
    arguments.Require("to");
    object.transform().setRotation(Quat::Euler(TakeVector(arguments)));
}

void Activate(Driver&, Arguments& arguments) {
    // FindObject gives a reference, so there is no null to test for here or in the commands below.
    FindObject(arguments.Word()).SetActive(true);
}

void Deactivate(Driver&, Arguments& arguments) {
    FindObject(arguments.Word()).SetActive(false);
}

void Destroy(Driver&, Arguments& arguments) {
    FindObject(arguments.Word()).DestroyNow();
}

// The field is one word and ends at a space, so an object whose name has spaces needs quotation
// marks around the whole of it. The expression takes all that follows the equals sign, spaces
// included.
void Set(Driver& driver, Arguments& arguments) {
    const Value field = FindField(arguments.Word());
    arguments.Require("=");
    const Json value = Expression(arguments.Rest(), driver.variables()).Evaluate();
    if (!field.Load(value)) Fail("the field cannot hold {}", value.ToString());
}

void Call(Driver& driver, Arguments& arguments) {
    const SceneObject& object = FindObject(arguments.Word());
    const std::string method = arguments.Word();
    // A missing argument and an expression that gives none come to the same: the method is sent an
    // empty Value.
    Json argument = arguments.empty() ? Json() : Expression(arguments.Rest(), driver.variables()).Evaluate();
    if (!object.Send(method, argument.isNone() ? Value() : ValueOf(argument))) {
        Fail("no component of {} has a method {}", object.Path(), method);
    }
}

// Each level is indented by two spaces, so an object at depth 2 starts after four. The mark for
// inactive objects tells of the object's own switch; a child without it may still stand under an
// inactive parent.
void PrintBranch(const SceneObject& object, int depth) {
    std::string classes;
    for (const Component* component : object.components())
        classes += fmt::format(" {}", component->objectClass().name());
    fmt::print("{:{}}{}{}:{}\n", "", depth * 2, object.name(), object.activeSelf() ? "" : " (inactive)", classes);
    for (const SceneObject* child : object.children()) PrintBranch(*child, depth + 1);
}

void PrintTree(Driver&, Arguments& arguments) {
    if (!arguments.empty()) return PrintBranch(FindObject(arguments.Word()), 0);
    Scenes::Walk(true, [](SceneObject& object) {
        // Only objects without a parent start a branch, because PrintBranch goes down to the
        // children itself; without this test each child would be printed again as a root.
        if (!object.parent()) PrintBranch(object, 0);
        return false;
    });
}

}  // namespace

DRIVE_SETUP_COMMAND("open", "SCENE [additively]", Open)
DRIVE_COMMAND("spawn", "TEMPLATE [under OBJECT] [at X Y Z]", Spawn)
DRIVE_COMMAND("move", "OBJECT to X Y Z", Move)
DRIVE_COMMAND("turn", "OBJECT to X Y Z", Turn)
DRIVE_COMMAND("activate", "OBJECT", Activate)
DRIVE_COMMAND("deactivate", "OBJECT", Deactivate)
DRIVE_COMMAND("destroy", "OBJECT", Destroy)
DRIVE_COMMAND("set", "OBJECT:Class.field = EXPRESSION", Set)
DRIVE_COMMAND("call", "OBJECT METHOD [EXPRESSION]", Call)
DRIVE_COMMAND("print tree", "[OBJECT]", PrintTree)

}  // namespace drive
