/*
 * Builds each frame's picture of the player's input from a queue of reports. `Advance` adds what
 * the devices reported, lets `BeginFrame` clear what belonged to the last frame alone, and applies
 * reports from the front until one returns false. That one and those behind it wait, which is how
 * a press and release that arrive together show up in two successive frames. The queries read the
 * single `state`, and the spans and pointers they return lead into it, so they are not to be kept
 * beyond the frame.
 */
#include "engine/input/Input.h"

#include "engine/base/FrameStep.h"
#include "engine/input/Devices.h"

namespace engine {
namespace {

using namespace input;

// Puts the wheel on the scale of a pinch: one notch up counts as two fingers spreading by 60
// pixels.
constexpr float PINCH_PIXELS_PER_NOTCH = 60.f;

// Holds at most one edge a frame. `changed` with `held` is a press, `changed` without it a
// release.
struct Switch {
    bool held = false;
    bool changed = false;

    void Set(bool down) {
        // Setting the same state again, as a key's auto-repeat does, makes no edge, and does not
        // wipe out one made earlier in the frame.
        changed |= held != down;
        held = down;
    }
    /// Whether going to `down` would hide an edge that this frame has yet to show.
    bool Blocks(bool down) const { return changed && held != down; }
};

/// The state of the frame. Each `Apply` returns false when its report has to wait for the next one.
struct State {
    std::deque<Report> queue;

    // Sorted by `fingerId` and free of duplicates, which `Land` sees to. An ended touch stays
    // until the next `BeginFrame`, so that its end can be seen.
    std::vector<Touch> touches;
    // The touch screen's fingers that are down, by device id. An entry must have its touch in
    // `touches`, because `Apply` dereferences what `Find` returns for it.
    std::map<int64_t, int> fingerOfDevice;
    bool multiTouch = true;

    Vec2 mouse;
    Vec2 wheel;
    bool hovering = false;
    std::array<Switch, static_cast<size_t>(MouseButton::Count)> buttons;

    std::array<Switch, static_cast<size_t>(Key::Count)> keys;
    std::vector<Keystroke> keystrokes;
    bool backConsumed = false;
    bool typing = false;
    std::string clipboard;

    std::vector<Pad> pads;
    // A pad's id, not an index. That pad may be gone, in which case `Input::activePad` takes the
    // first one.
    int activePad = 0;
    Vec3 acceleration{0.f, 0.f, -1.f};
    bool sensesTilt = false;

    Switch& Of(MouseButton button) { return buttons[static_cast<size_t>(button)]; }
    Switch& Of(Key key) { return keys[static_cast<size_t>(key)]; }

    Touch* Find(int fingerId) {
        const auto found = std::ranges::find(touches, fingerId, &Touch::fingerId);
        return found == touches.end() ? nullptr : &*found;
    }

    Pad* FindPad(int id) {
        const auto found = std::ranges::find(pads, id, &Pad::id);
        return found == pads.end() ? nullptr : &*found;
    }

    void BeginFrame() {
        std::erase_if(touches, [](const Touch& touch) { return !touch.isDown(); });
        for (Touch& touch : touches) {
            touch.phase = TouchPhase::Stationary;
            touch.delta = {};
        }
        for (Switch& button : buttons) button.changed = false;
        for (Switch& key : keys) key.changed = false;
        for (Pad& pad : pads) pad.BeginFrame();
        keystrokes.clear();
        wheel = {};
        backConsumed = false;
    }

    bool Land(const Touch& touch) {
        if (Find(touch.fingerId) || (!multiTouch && !touches.empty())) return false;
        touches.insert(std::ranges::lower_bound(touches, touch.fingerId, {}, &Touch::fingerId), touch);
        return true;
    }

    static void Move(Touch& touch, Vec2 position) {
        if (!touch.isDown() || touch.position == position) return;
        // Adds up over the frame's reports: x going from 10 to 14 and then to 20 leaves a delta of
        // 10.
        touch.delta += position - touch.position;
        touch.position = position;
        touch.phase = TouchPhase::Moved;
    }

    bool Apply(const MouseMove& report) {
        // A press is seen where it happened, so that a quick flick still grabs what was under it.
        const auto justLanded = [](const Touch& touch) { return touch.fromMouse && touch.phase == TouchPhase::Began; };
        if (std::ranges::any_of(touches, justLanded)) return false;
        mouse = report.position;
        hovering = true;
        for (Touch& touch : touches) {
            if (touch.fromMouse) Move(touch, mouse);
        }
        return true;
    }

    bool Apply(const MouseLeave&) {
        hovering = false;
        return true;
    }

    bool Apply(const MouseChange& report) {
        if (Of(report.button).Blocks(report.down)) return false;
        Of(report.button).Set(report.down);
        if (report.button == MouseButton::Middle) return true;

        const int fingerId = static_cast<int>(report.button);
        if (report.down) {
            // Where a real finger already has this number, `Land` refuses and the button is held
            // without a touch of its own. The `fromMouse` test below then keeps the button's
            // release from ending that finger's touch.
            Land({.fingerId = fingerId, .position = mouse, .fromMouse = true});
        } else if (Touch* touch = Find(fingerId); touch && touch->fromMouse) {
            touch->phase = TouchPhase::Ended;
        }
        return true;
    }

    bool Apply(const Wheel& report) {
        wheel += report.notches;
        return true;
    }

    bool Apply(const Finger& report) {
        const auto known = fingerOfDevice.find(report.device);
        // The lift of a finger that was refused is taken and dropped. A refused finger that is
        // still down tries to land again with its next move, so it may succeed once the others are
        // gone.
        if (known == fingerOfDevice.end()) return !report.down || LandFinger(report);

        Touch& touch = *Find(known->second);
        // Later reports of a finger wait out the frame in which it landed, so that `Began` is seen
        // at the place of landing.
        if (touch.phase == TouchPhase::Began) return false;
        Move(touch, report.position);
        touch.pressure = report.pressure;
        if (!report.down) {
            touch.phase = TouchPhase::Ended;
            fingerOfDevice.erase(known);
        }
        MirrorOnMouse(touch);
        return true;
    }

    bool LandFinger(const Finger& report) {
        // Waiting for a lifted finger to go lets a quick second tap be the same finger again.
        if (!std::ranges::all_of(touches, &Touch::isDown)) return false;
        Touch touch{.position = report.position, .pressure = report.pressure};
        while (Find(touch.fingerId)) ++touch.fingerId;
        // A refusal, as with multi-touch off, leaves no entry for the device but still uses up the
        // report, which would otherwise hold up the queue.
        if (Land(touch)) {
            fingerOfDevice[report.device] = touch.fingerId;
            MirrorOnMouse(touch);
        }
        return true;
    }

    void MirrorOnMouse(const Touch& touch) {
        if (touch.fingerId != 0) return;
        mouse = touch.position;
        hovering = false;
        Of(MouseButton::Left).Set(touch.isDown());
    }

    bool Apply(const KeyChange& report) {
        if (Of(report.key).Blocks(report.down)) return false;
        Of(report.key).Set(report.down);
        // An auto-repeat gets here too: it makes no edge but adds another keystroke, so a held key
        // repeats. The modifiers are those held at this point of the queue, not at the frame's
        // end.
        if (report.down) {
            keystrokes.push_back({.key = report.key,
                                  .shift = Of(Key::LeftShift).held || Of(Key::RightShift).held,
                                  .control = Of(Key::LeftControl).held || Of(Key::RightControl).held});
        }
        return true;
    }

    bool Apply(const Typing& report) {
        keystrokes.push_back({.text = report.text});
        return true;
    }

    bool Apply(const PadPlug& report) {
        if (!report.connected) {
            std::erase_if(pads, [&](const Pad& pad) { return pad.id() == report.pad; });
        } else if (!FindPad(report.pad)) {
            pads.emplace_back(report.pad);
        }
        return true;
    }

    bool Apply(const PadChange& report) {
        Pad* pad = FindPad(report.pad);
        // Returning true drops a change of a pad that is not listed; false would block the queue
        // for good.
        if (!pad) return true;
        const bool isButton = report.control < PadControl::LeftStickUp;
        // A button let go in the frame of its press waits, so that the press is seen. Sticks are
        // applied at once, which relies on `PadControl` listing them from LeftStickUp on.
        if (isButton && report.value == 0.f && pad->WasPressed(report.control)) return false;
        pad->Set(report.control, report.value);
        // Asks for the value without the dead zone, so that a stick slightly off centre does not
        // make its pad the active one.
        if (pad->Value(report.control) > 0.f) activePad = report.pad;
        return true;
    }

    bool Apply(const Tilt& report) {
        acceleration = report.acceleration;
        sensesTilt = true;
        return true;
    }
};

State state;

}  // namespace

FRAME_STEP(Phase::Input, Input::Advance)
FRAME_STEP(Phase::Shutdown, [] { state = {}; })

void Input::Advance() {
    // Goes behind whatever is still waiting, which keeps events in order across frames.
    for (Report& report : Devices::TakeReports()) Inject(std::move(report));
    state.BeginFrame();
    const auto apply = [](const auto& report) { return state.Apply(report); };
    while (!state.queue.empty() && std::visit(apply, state.queue.front())) state.queue.pop_front();
}

void Input::Inject(Report report) {
    state.queue.push_back(std::move(report));
}
bool Input::hasQueuedReports() {
    return !state.queue.empty();
}

std::span<const Touch> Input::touches() {
    return state.touches;
}
const Touch* Input::FindTouch(int fingerId) {
    return state.Find(fingerId);
}
bool Input::multiTouchEnabled() {
    return state.multiTouch;
}
void Input::setMultiTouchEnabled(bool enabled) {
    // Only later landings are affected; touches already down stay.
    state.multiTouch = enabled;
}

float Input::pinchDelta() {
    if (state.touches.size() != 2) return state.wheel.y * PINCH_PIXELS_PER_NOTCH;
    const Vec2 now = state.touches[0].position - state.touches[1].position;
    // Takes back each finger's own movement. Fingers now at x 100 and 300 that moved by -10 and 10
    // are 200 apart and were 180, so the result is 20.
    const Vec2 before = now - state.touches[0].delta + state.touches[1].delta;
    return std::hypot(now.x, now.y) - std::hypot(before.x, before.y);
}

Vec2 Input::mousePosition() {
    return state.mouse;
}
bool Input::mouseHovering() {
    return state.hovering;
}
Vec2 Input::wheelDelta() {
    return state.wheel;
}
bool Input::IsHeld(MouseButton button) {
    return state.Of(button).held;
}
bool Input::WasPressed(MouseButton button) {
    return state.Of(button).changed && IsHeld(button);
}
bool Input::WasReleased(MouseButton button) {
    return state.Of(button).changed && !IsHeld(button);
}

bool Input::IsHeld(Key key) {
    return state.Of(key).held;
}
bool Input::WasPressed(Key key) {
    return state.Of(key).changed && IsHeld(key);
}
bool Input::WasReleased(Key key) {
    return state.Of(key).changed && !IsHeld(key);
}
std::span<const Keystroke> Input::keystrokes() {
    return state.keystrokes;
}

bool Input::BackPressed() {
    const Pad* pad = activePad();
    // `ConsumeBack` hides the press from whoever asks later in the frame, so the order of asking
    // decides who gets it.
    return !state.backConsumed && (WasPressed(Key::Escape) || (pad && pad->WasPressed(PadControl::Action2)));
}

void Input::ConsumeBack() {
    state.backConsumed = true;
}

void Input::SetTyping(bool typing) {
    state.typing = typing;
    Devices::SetTyping(typing);
}

bool Input::typing() {
    return state.typing;
}
std::string Input::clipboard() {
    return Devices::ReadClipboard().value_or(state.clipboard);
}

void Input::setClipboard(const std::string& text) {
    state.clipboard = text;
    Devices::WriteClipboard(text);
}

std::span<const Pad> Input::pads() {
    return state.pads;
}

const Pad* Input::activePad() {
    if (const Pad* pad = state.FindPad(state.activePad)) return pad;
    return state.pads.empty() ? nullptr : &state.pads.front();
}

Vec3 Input::acceleration() {
    return state.acceleration;
}

bool Input::sensesTilt() {
    return state.sensesTilt;
}

}  // namespace engine
