/*
 * Turns SDL events into the engine's own reports and passes typing and clipboard requests on to
 * SDL. An event watch copies events into `watched` as SDL takes them in; `TakeReports` swaps that
 * list out and sends it through the three translators in order of arrival. The watch is put in
 * place by the first `TakeReports` that finds a window and removed by the shutdown step.
 */
#include "engine/input/Devices.h"

#include <SDL.h>

#include "engine/base/FrameStep.h"
#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/device/Window.h"

namespace engine::input {
namespace {

// clang-format off
constexpr std::pair<SDL_Keycode, Key> NAMED_KEYS[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape}, {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
    {SDLK_SPACE, Key::Space}, {SDLK_TAB, Key::Tab}, {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete},
    {SDLK_INSERT, Key::Insert}, {SDLK_HOME, Key::Home}, {SDLK_END, Key::End}, {SDLK_PAGEUP, Key::PageUp},
    {SDLK_PAGEDOWN, Key::PageDown}, {SDLK_UP, Key::Up}, {SDLK_DOWN, Key::Down}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right}, {SDLK_MINUS, Key::Minus}, {SDLK_EQUALS, Key::Equals}, {SDLK_COMMA, Key::Comma},
    {SDLK_PERIOD, Key::Period}, {SDLK_SLASH, Key::Slash}, {SDLK_BACKQUOTE, Key::Backquote},
    {SDLK_LEFTBRACKET, Key::LeftBracket}, {SDLK_RIGHTBRACKET, Key::RightBracket}, {SDLK_KP_PLUS, Key::KeypadPlus},
    {SDLK_KP_MINUS, Key::KeypadMinus}, {SDLK_LSHIFT, Key::LeftShift}, {SDLK_RSHIFT, Key::RightShift},
    {SDLK_LCTRL, Key::LeftControl}, {SDLK_RCTRL, Key::RightControl}, {SDLK_LALT, Key::LeftAlt},
    {SDLK_RALT, Key::RightAlt},
};

constexpr std::pair<SDL_GameControllerButton, PadControl> PAD_BUTTONS[] = {
    {SDL_CONTROLLER_BUTTON_A, PadControl::Action1},
    {SDL_CONTROLLER_BUTTON_B, PadControl::Action2},
    {SDL_CONTROLLER_BUTTON_X, PadControl::Action3},
    {SDL_CONTROLLER_BUTTON_Y, PadControl::Action4},
    {SDL_CONTROLLER_BUTTON_START, PadControl::Command},
    {SDL_CONTROLLER_BUTTON_BACK, PadControl::Select},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadControl::LeftBumper},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::RightBumper},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::DPadRight},
};

// A stick axis has one entry for each direction, so one motion gives two reports: a full push to
// the left (-32767) sends 1 for LeftStickLeft and -1 for LeftStickRight. `Pad::Set` clamps the
// negative one to 0, which is what clears the opposite side when a stick swings across.
constexpr struct { SDL_GameControllerAxis axis; float sign; PadControl control; } PAD_AXES[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, -1, PadControl::LeftStickLeft},
    {SDL_CONTROLLER_AXIS_LEFTX, 1, PadControl::LeftStickRight},
    {SDL_CONTROLLER_AXIS_LEFTY, -1, PadControl::LeftStickUp},
    {SDL_CONTROLLER_AXIS_LEFTY, 1, PadControl::LeftStickDown},
    {SDL_CONTROLLER_AXIS_RIGHTX, -1, PadControl::RightStickLeft},
    {SDL_CONTROLLER_AXIS_RIGHTX, 1, PadControl::RightStickRight},
    {SDL_CONTROLLER_AXIS_RIGHTY, -1, PadControl::RightStickUp},
    {SDL_CONTROLLER_AXIS_RIGHTY, 1, PadControl::RightStickDown},
    {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1, PadControl::LeftTrigger},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1, PadControl::RightTrigger},
};
// clang-format on

// Whoever pumps the window's events fills this, possibly from another thread.
std::mutex watchedMutex;
std::vector<SDL_Event> watched;
bool watching = false;

/// Until the window has opened there are no events, and nothing of the system's to set.
bool HasWindow() {
    return Window::Opened();
}

// Runs on whichever thread adds the event, so it only takes a copy and leaves the translating to
// `TakeReports`. SDL ignores what an event watch returns.
int Watch(void*, SDL_Event* event) {
    const std::scoped_lock lock(watchedMutex);
    watched.push_back(*event);
    return 0;
}

void StartWatching() {
    watching = true;
    // Has to come before the controllers start: SDL announces the pads that are already plugged in
    // during that start, and the watch must catch it.
    SDL_AddEventWatch(Watch, nullptr);
    // With an input method listening, letter keys would go to it instead of steering.
    SDL_StopTextInput();
    // A failure costs the pads alone; the watch stays, and the other devices go on reporting.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("Game pads will not work: {}", SDL_GetError());
}

void StopWatching() {
    // Tests and clears the flag in one step, so that a shutdown without a window, or a second
    // call, does nothing.
    if (!std::exchange(watching, false)) return;
    SDL_DelEventWatch(Watch, nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    watched.clear();
}

// Letters, digits and function keys are found by their distance from the first of their run, so
// `Key` has to keep each of these runs unbroken and in order: SDLK_c lies 2 past SDLK_a and gives
// the key 2 past Key::A. Other codes are looked up in `NAMED_KEYS`.
Key ToKey(SDL_Keycode code) {
    const auto nth = [](Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); };
    if (code >= SDLK_a && code <= SDLK_z) return nth(Key::A, code - SDLK_a);
    if (code >= SDLK_0 && code <= SDLK_9) return nth(Key::Digit0, code - SDLK_0);
    if (code >= SDLK_F1 && code <= SDLK_F12) return nth(Key::F1, code - SDLK_F1);
    for (const auto& [named, key] : NAMED_KEYS) {
        if (named == code) return key;
    }
    return Key::None;
}

/// From fractions of the window, measured from its top left.
Vec2 ToScreen(float x, float y) {
    // On a screen of 800 by 600, the fractions (0.25, 0.25) give (200, 450).
    return {x * Screen::Width(), (1.f - y) * Screen::Height()};
}

Vec2 ToScreen(Uint32 windowId, int x, int y) {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(windowId), &width, &height);
    // The window's units need not be screen pixels, hence the way through fractions. The half aims
    // at the middle of a unit: x 0 in a window 100 wide is 0.005, or pixel 1 of a screen 200 wide.
    // A size left at 0 counts as 1, which avoids dividing by zero.
    return ToScreen((x + 0.5f) / std::max(width, 1), (y + 0.5f) / std::max(height, 1));
}

void TranslatePointer(const SDL_Event& event, std::vector<Report>& reports) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            // SDL also makes mouse events out of touches. The finger cases below report those
            // already, so they would count twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            reports.push_back(MouseMove{ToScreen(event.motion.windowID, event.motion.x, event.motion.y)});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL numbers left, middle and right 1 to 3. Dropping the higher ones, such as side
            // buttons, keeps the index into `BUTTONS` within 0 to 2.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button > SDL_BUTTON_RIGHT) break;
            constexpr MouseButton BUTTONS[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right};
            // Goes ahead of the button, because `Input` lands the press at the last mouse position
            // it was told.
            reports.push_back(MouseMove{ToScreen(event.button.windowID, event.button.x, event.button.y)});
            reports.push_back(MouseChange{BUTTONS[event.button.button - 1], event.type == SDL_MOUSEBUTTONDOWN});
            break;
        }
        case SDL_MOUSEWHEEL: reports.push_back(Wheel{{event.wheel.preciseX, event.wheel.preciseY}}); break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) reports.push_back(MouseLeave{});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // A laptop's touch pad reports fingers too, but they are not on the screen.
            if (SDL_GetTouchDeviceType(event.tfinger.touchId) != SDL_TOUCH_DEVICE_DIRECT) break;
            // SDL gives finger positions as fractions of the window, so no window size is needed
            // here.
            reports.push_back(Finger{event.tfinger.fingerId, ToScreen(event.tfinger.x, event.tfinger.y),
                                     event.type != SDL_FINGERUP, event.tfinger.pressure});
            break;
    }
}

void TranslateKeyboard(const SDL_Event& event, std::vector<Report>& reports) {
    if (event.type == SDL_TEXTINPUT) reports.push_back(Typing{event.text.text});
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
    const Key key = ToKey(event.key.keysym.sym);
    if (key != Key::None) reports.push_back(KeyChange{key, event.type == SDL_KEYDOWN});
}

void TranslatePad(const SDL_Event& event, std::vector<Report>& reports) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // The added event carries a device index, but later events of the pad carry its
            // instance id. The report takes the instance id, so that plugging, changes and removal
            // all name the same pad.
            if (SDL_GameControllerOpen(event.cdevice.which)) {
                reports.push_back(PadPlug{SDL_JoystickGetDeviceInstanceID(event.cdevice.which), true});
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            SDL_GameControllerClose(SDL_GameControllerFromInstanceID(event.cdevice.which));
            reports.push_back(PadPlug{event.cdevice.which, false});
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            for (const auto& [button, control] : PAD_BUTTONS) {
                if (button != event.cbutton.button) continue;
                reports.push_back(PadChange{event.cbutton.which, control, event.cbutton.state ? 1.f : 0.f});
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            for (const auto& [axis, sign, control] : PAD_AXES) {
                if (axis != event.caxis.axis) continue;
                // A half push of 16384 gives about 0.5. The lowest value, -32768, lands just past
                // 1 in size, and `Pad::Set` clamps it.
                reports.push_back(PadChange{event.caxis.which, control, sign * event.caxis.value / SDL_MAX_SINT16});
            }
            break;
    }
}

}  // namespace

FRAME_STEP(Phase::Shutdown, StopWatching)

std::vector<Report> Devices::TakeReports() {
    if (!HasWindow()) return {};
    if (!watching) StartWatching();

    std::vector<SDL_Event> events;
    {
        // Locked for the swap alone, so the thread that pumps events does not wait for the
        // translating. What arrives meanwhile goes into the next call's reports.
        const std::scoped_lock lock(watchedMutex);
        events.swap(watched);
    }
    std::vector<Report> reports;
    for (const SDL_Event& event : events) {
        TranslatePointer(event, reports);
        TranslateKeyboard(event, reports);
        TranslatePad(event, reports);
    }
    return reports;
}

void Devices::SetTyping(bool typing) {
    if (!HasWindow()) return;
    typing ? SDL_StartTextInput() : SDL_StopTextInput();
}

std::optional<std::string> Devices::ReadClipboard() {
    if (!HasWindow()) return std::nullopt;
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    // Having no value is kept for the case without a window, since only then does
    // `Input::clipboard` fall back on its own copy.
    return text ? text.get() : "";
}

void Devices::WriteClipboard(const std::string& text) {
    if (HasWindow()) SDL_SetClipboardText(text.c_str());
}

}  // namespace engine::input
