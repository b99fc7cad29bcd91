// Commands that use the interface as a player does, by mouse and keyboard, and the values that show what came of it.

#include "drive/Driver.h"
#include "drive/Touch.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/panels/Gui.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/text/WorldText.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/Dispatch.h"
#include "engine/ui/events/EventSystem.h"

namespace drive {
namespace {

constexpr Duration DRAG_LENGTH{.seconds = 0.3};
constexpr Duration SETTLING{.seconds = 0.5};
/// As long as a player would wait for a popup to spring into place.
constexpr Duration PATIENCE{.seconds = 5};

/// Fractions of the screen, from its bottom left.
Vec2 TakeFractions(Arguments& arguments) {
    const auto x = static_cast<float>(arguments.Number());
    return Vec2(x, static_cast<float>(arguments.Number())) * Screen::Size();
}

/// "at X Y", or the middle of the first object of that name that can be pressed. Waits a little for there to be one.
Vec2 TakeTarget(Driver& driver, Arguments& arguments) {
    if (arguments.Take("at")) return TakeFractions(arguments);
    if (arguments.Take("panel")) {
        // An item of the developer's panels, by its label, once it has held still for a frame: a panel that has just
        // appeared does not take the pointer yet.
        const std::string label = arguments.Word();
        std::optional<Rect> item;
        std::optional<Rect> before;
        const auto steady = [&] {
            before = std::exchange(item, Gui::FindItem(label));
            return item && before && item->position() == before->position();
        };
        if (!driver.RunUntil(steady, PATIENCE)) Fail("the panels show no item \"{}\"", label);
        // The panels see the pointer arrive before it presses.
        Send(driver, {input::MouseMove{item->center()}});
        driver.Step();
        return item->center();
    }
    const std::string path = arguments.Word();
    std::string obstacle;
    Vec2 point;
    const auto inReach = [&] {
        obstacle = "there is no such active object";
        for (SceneObject* object : FindObjects(path)) {
            if (!object->activeInHierarchy()) break;
            obstacle = Obstacle(*object);
            if (obstacle.empty()) {
                // While it is moving, it may be gone by the time the button comes up.
                obstacle = "it does not hold still";
                return Vec2::Distance(std::exchange(point, ScreenPointOf(*object)), ScreenPointOf(*object)) < 4.f;
            }
        }
        return false;
    };
    if (!driver.RunUntil(inReach, PATIENCE)) Fail("{} cannot be reached: {}", path, obstacle);
    return point;
}

void Tap(Driver& driver, Arguments& arguments) {
    Click(driver, TakeTarget(driver, arguments));
}

void Hold(Driver& driver, Arguments& arguments) {
    const Vec2 point = TakeTarget(driver, arguments);
    arguments.Require("for");
    const Duration length = arguments.Length();
    Send(driver, {input::MouseMove{point}, input::MouseChange{}});
    driver.Run(length);
    Send(driver, {input::MouseChange{.down = false}});
}

/// The mouse's left button by itself, as a player's hand moves it: pressed where the pointer is taken to, moved while
/// it is held, let go. Between them the game runs on as the script says.
void MouseDown(Driver& driver, Arguments& arguments) {
    arguments.Require("at");
    Send(driver, {input::MouseMove{TakeFractions(arguments)}, input::MouseChange{}});
}

void MouseMove(Driver& driver, Arguments& arguments) {
    arguments.Require("to");
    Send(driver, {input::MouseMove{TakeFractions(arguments)}});
}

void MouseUp(Driver& driver, Arguments&) {
    Send(driver, {input::MouseChange{.down = false}});
}

void TapAtRandom(Driver& driver, Arguments& arguments) {
    const int times = arguments.empty() ? 1 : static_cast<int>(arguments.Number());
    arguments.Take("times");
    for (int i = 0; i < times; ++i) {
        std::vector<Vec2> points = ReachableControls();
        if (points.empty()) points.push_back(Screen::Size() / 2.f);
        Click(driver, points[driver.random().Range(0, static_cast<int>(points.size()))]);
        driver.Run(DRAG_LENGTH);
    }
}

void Hover(Driver& driver, Arguments& arguments) {
    Send(driver, {input::MouseMove{TakeTarget(driver, arguments)}});
}

void Drag(Driver& driver, Arguments& arguments) {
    const Vec2 from = TakeTarget(driver, arguments);
    Vec2 to;
    if (arguments.Take("by")) {
        to = from + TakeFractions(arguments);
    } else {
        arguments.Require("to");
        to = ScreenPointOf(FindObject(arguments.Word()));
    }
    constexpr int STEPS = 8;
    Send(driver, {input::MouseMove{from}, input::MouseChange{}});
    for (int step = 1; step <= STEPS; ++step)
        Send(driver, {input::MouseMove{Vec2::Lerp(from, to, 1.f * step / STEPS)}});
    if (!arguments.Take("and fling")) driver.Run(SETTLING);
    Send(driver, {input::MouseChange{.down = false}});
}

void Scroll(Driver& driver, Arguments& arguments) {
    const Vec2 point = TakeTarget(driver, arguments);
    const bool up = arguments.Take("up");
    if (!up) arguments.Require("down");
    const auto notches = static_cast<float>(arguments.Number());
    Send(driver, {input::MouseMove{point}, input::Wheel{{0.f, up ? notches : -notches}}});
    driver.Run(SETTLING);
}

void ScrollTo(Driver& driver, Arguments& arguments) {
    const SceneObject& item = FindObject(arguments.Word());
    ScrollView* list = item.GetComponentInParents<ScrollView>();
    if (!list) Fail("{} is in no scroll view", item.Path());
    list->Reveal(*RectTransform::Of(item));
    driver.Run(SETTLING);
}

void Type(Driver& driver, Arguments& arguments) {
    if (!Input::typing()) Fail("no input field has the focus");
    Send(driver, {input::Typing{arguments.Word()}});
}

std::vector<Key> TakeKeys(Arguments& arguments) {
    std::vector<Key> keys;
    do {
        const std::string name = arguments.Word();
        const std::optional<Key> key = ParseEnum<Key>(name);
        if (!key) Fail("there is no key {}", name);
        keys.push_back(*key);
    } while (arguments.Take("+"));
    return keys;
}

void PressKeys(Driver& driver, Arguments& arguments) {
    const std::vector<Key> keys = TakeKeys(arguments);
    for (Key key : keys) Send(driver, {input::KeyChange{key}});
    if (arguments.Take("for")) driver.Run(arguments.Length());
    for (Key key : keys) Send(driver, {input::KeyChange{key, false}});
}

/// From now on the device tells that it is held so, as a phone's sensor would.
void Tilt(Driver& driver, Arguments& arguments) {
    const auto x = static_cast<float>(arguments.Number());
    const auto y = static_cast<float>(arguments.Number());
    const auto z = static_cast<float>(arguments.Number());
    Send(driver, {input::Tilt{{x, y, z}}});
}

Json TextOf(const std::string& path) {
    const SceneObject& object = FindObject(path);
    if (const Ptr<Text> text = object.GetComponentInChildren<Text>()) return text->text();
    // Or a text in the world.
    const Ptr<WorldText> text = object.GetComponentInChildren<WorldText>();
    if (!text) Fail("{} shows no text", object.Path());
    return text->text();
}

Json Reachable(const std::string& path) {
    SceneObject* object = FindActiveObject(path);
    return object && Obstacle(*object).empty();
}

}  // namespace

DRIVE_COMMAND("tap", "OBJECT | at X Y | panel LABEL", Tap)
DRIVE_COMMAND("hold", "(OBJECT | at X Y | panel LABEL) for LENGTH", Hold)
DRIVE_COMMAND("mouse down", "at X Y", MouseDown)
DRIVE_COMMAND("mouse move", "to X Y", MouseMove)
DRIVE_COMMAND("mouse up", "", MouseUp)
DRIVE_COMMAND("tap at random", "[COUNT times]", TapAtRandom)
DRIVE_COMMAND("hover", "OBJECT | at X Y", Hover)
DRIVE_COMMAND("drag", "(OBJECT | at X Y) (by X Y | to OBJECT) [and fling]", Drag)
DRIVE_COMMAND("scroll", "(OBJECT | at X Y) (up | down) NOTCHES", Scroll)
DRIVE_COMMAND("scroll to", "OBJECT", ScrollTo)
DRIVE_COMMAND("type", "\"TEXT\"", Type)
DRIVE_COMMAND("key", "KEY [+ KEY] [for LENGTH]", PressKeys)
DRIVE_COMMAND("tilt", "X Y Z", Tilt)

DRIVE_QUERY("text", TextOf)
DRIVE_QUERY("reachable", Reachable)
DRIVE_VALUE("selected", EventSystem::selected() ? EventSystem::selected()->name() : "")

}  // namespace drive
