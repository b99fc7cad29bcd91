/*
 * Feeds raw events into the media library's own queue and checks what the engine's Input makes of
 * them a frame later. Small builders lay out the bytes of an event, and the fixture pushes them
 * and runs the frame that reads them. Library functions are looked up by name in the copy already
 * loaded, so the tests and the engine see one queue, one clipboard and one set of pads. Input
 * keeps its state from frame to frame, so a key, button or axis set in one step is mostly put back
 * before the next.
 */
#include <dlfcn.h>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

// The media library's events as it lays them out, in the 56 bytes of any event, for a test that cannot see its
// headers. Each sends what a real keyboard, mouse or pad would.
constexpr uint32_t KEY_DOWN = 0x300;
constexpr uint32_t KEY_UP = 0x301;
constexpr uint32_t TEXT_INPUT = 0x303;
constexpr uint32_t MOUSE_MOTION = 0x400;
constexpr uint32_t MOUSE_BUTTON_DOWN = 0x401;
constexpr uint32_t MOUSE_BUTTON_UP = 0x402;
constexpr uint32_t MOUSE_WHEEL = 0x403;
constexpr uint32_t WINDOW_EVENT = 0x200;
constexpr uint8_t WINDOW_LEAVE = 11;
constexpr uint32_t PAD_AXIS = 0x650;
constexpr uint32_t PAD_BUTTON_DOWN = 0x651;
constexpr uint32_t PAD_BUTTON_UP = 0x652;
constexpr uint32_t PAD_REMOVED = 0x654;
constexpr uint32_t FINGER_DOWN = 0x700;
constexpr uint32_t FINGER_UP = 0x701;
// Goes in the field that names the mouse, to mark an event that the library made up from a finger.
constexpr uint32_t TOUCH_MOUSE = 0xffffffff;
// Keys without a character carry their scancode with this bit set, so 58 becomes 1073741882 and
// cannot be mistaken for a character's code.
constexpr int32_t SCANCODE_KEY = 1 << 30;
// The flag that SDL_WasInit takes to tell whether the library's game controller part is running.
constexpr uint32_t PADS = 0x2000;

// Holds an event as plain bytes. What a builder does not set stays zero, so a field left out, such
// as the window's number, reads as 0.
struct RawEvent {
    std::array<uint8_t, 56> bytes{};

    explicit RawEvent(uint32_t type) { Put(0, type); }
    // The width written is that of T, so the argument's type has to match the field: 0.5f fills
    // four bytes as a float, while a one-byte field needs a uint8_t. The offset plus that width
    // must stay within the 56 bytes. Returning the event lets the calls be chained.
    template <class T>
    RawEvent& Put(size_t offset, T value) {
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return *this;
    }
};

// The state byte at 12 says the same as the type, and the key code lies at 20, behind the
// scancode, which stays zero.
RawEvent KeyEvent(int32_t code, bool down = true) {
    return RawEvent(down ? KEY_DOWN : KEY_UP).Put<uint8_t>(12, down).Put(20, code);
}

// Takes the position in the window's own pixels, with y growing downwards. The last argument tells
// a real mouse, 0, from a finger's copy, TOUCH_MOUSE.
RawEvent MouseButtonEvent(uint8_t button, bool down, int32_t x, int32_t y, uint32_t which = 0) {
    return RawEvent(down ? MOUSE_BUTTON_DOWN : MOUSE_BUTTON_UP)
        .Put(12, which)
        .Put(16, button)
        .Put<uint8_t>(17, down)
        .Put(20, x)
        .Put(24, y);
}

// The value is a signed 16-bit number, so full tilt is 32767 or -32767, and the pad is named by
// its instance id, not by its place in the list.
RawEvent PadAxisEvent(int32_t pad, uint8_t axis, int16_t value) {
    return RawEvent(PAD_AXIS).Put(8, pad).Put(12, axis).Put(16, value);
}

RawEvent PadButtonEvent(int32_t pad, uint8_t button, bool down) {
    return RawEvent(down ? PAD_BUTTON_DOWN : PAD_BUTTON_UP).Put(8, pad).Put(12, button).Put<uint8_t>(13, down);
}

class Devices : public DrawnTest {
protected:
    // The checks are EXPECT because the fatal ASSERT macros return from the function, which they
    // cannot do in a constructor.
    Devices() {
        Make<Camera>();
        EXPECT_TRUE(Screen::Capture()) << "the window is open";
        // RTLD_NOLOAD gives a handle only if the library is loaded already. Loading a second copy
        // would give the tests a queue that the engine never reads.
        m_media = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        EXPECT_TRUE(m_media);
        RunFrames();
    }
    // Gives back the one reference that dlopen took; the engine's own use of the library is
    // counted apart.
    ~Devices() override { dlclose(m_media); }

    /// Hands the events to the media library, where the next frame takes them.
    void Push(std::initializer_list<RawEvent> events) {
        // The event goes as a bare pointer, which is why its bytes must match the library's layout
        // exactly.
        const auto push = reinterpret_cast<int (*)(void*)>(dlsym(m_media, "SDL_PushEvent"));
        // Each event is copied, since the list's elements are const and the library takes a
        // writable pointer. It answers 1 for an event queued, 0 for one filtered out and less on
        // failure.
        for (RawEvent event : events) ASSERT_EQ(push(event.bytes.data()), 1);
    }
    // All events of one call are in the queue before the frame runs, so they are read together. A
    // failed push ends Push alone, and the frames still run.
    void Send(std::initializer_list<RawEvent> events) {
        Push(events);
        RunFrames();
    }

    /// The key that a key code comes in as, or none.
    Key KeyOf(int32_t code) {
        Send({KeyEvent(code)});
        const auto strokes = Input::keystrokes();
        // The key is copied out before the release is sent, because the next frame replaces the
        // keystrokes.
        const Key key = strokes.empty() ? Key::None : strokes.front().key;
        // Letting the key go leaves nothing held for the next code, which may stand for the same
        // key.
        Send({KeyEvent(code, false)});
        return key;
    }

    void* media() const { return m_media; }

private:
    void* m_media = nullptr;
};

TEST_F(Devices, EachKeyOfTheKeyboardComesAsItsKeyAndOthersNotAtAll) {
    // Besides the keys themselves, the table tries the neighbours of each run: '{' follows 'z',
    // ':' follows '9', and scancodes 57 and 70 lie just outside F1 to F12 at 58 to 69. A range
    // check that is off by one would turn them into a key. Escape and Return are each reached from
    // two codes.
    const std::vector<std::pair<int32_t, Key>> keys = {{'a', Key::A},
                                                       {'q', Key::Q},
                                                       {'z', Key::Z},
                                                       {'{', Key::None},
                                                       {'0', Key::Digit0},
                                                       {'9', Key::Digit9},
                                                       {':', Key::None},
                                                       {'`', Key::Backquote},
                                                       {'/', Key::Slash},
                                                       {SCANCODE_KEY | 58, Key::F1},
                                                       {SCANCODE_KEY | 69, Key::F12},
                                                       {SCANCODE_KEY | 57, Key::None},
                                                       {SCANCODE_KEY | 70, Key::None},
                                                       {27, Key::Escape},
                                                       {SCANCODE_KEY | 270, Key::Escape},
                                                       {13, Key::Return},
                                                       {SCANCODE_KEY | 88, Key::Return},
                                                       {' ', Key::Space},
                                                       {'\t', Key::Tab},
                                                       {8, Key::Backspace},
                                                       {127, Key::Delete},
                                                       {SCANCODE_KEY | 73, Key::Insert},
                                                       {SCANCODE_KEY | 74, Key::Home},
                                                       {SCANCODE_KEY | 77, Key::End},
                                                       {SCANCODE_KEY | 75, Key::PageUp},
                                                       {SCANCODE_KEY | 78, Key::PageDown},
                                                       {SCANCODE_KEY | 82, Key::Up},
                                                       {SCANCODE_KEY | 81, Key::Down},
                                                       {SCANCODE_KEY | 80, Key::Left},
                                                       {SCANCODE_KEY | 79, Key::Right},
                                                       {'-', Key::Minus},
                                                       {'=', Key::Equals},
                                                       {',', Key::Comma},
                                                       {'.', Key::Period},
                                                       {'[', Key::LeftBracket},
                                                       {']', Key::RightBracket},
                                                       {SCANCODE_KEY | 87, Key::KeypadPlus},
                                                       {SCANCODE_KEY | 86, Key::KeypadMinus},
                                                       {SCANCODE_KEY | 225, Key::LeftShift},
                                                       {SCANCODE_KEY | 229, Key::RightShift},
                                                       {SCANCODE_KEY | 224, Key::LeftControl},
                                                       {SCANCODE_KEY | 228, Key::RightControl},
                                                       {SCANCODE_KEY | 226, Key::LeftAlt},
                                                       {SCANCODE_KEY | 230, Key::RightAlt},
                                                       {0, Key::None}};
    for (const auto& [code, key] : keys) EXPECT_EQ(KeyOf(code), key) << code;

    // A key press has to show as an edge as well as a keystroke, and its release as the opposite
    // edge one frame later.
    Send({KeyEvent('w')});
    EXPECT_TRUE(Input::WasPressed(Key::W));
    Send({KeyEvent('w', false)});
    EXPECT_TRUE(Input::WasReleased(Key::W));

    RawEvent text(TEXT_INPUT);
    // The size includes the closing zero, so the library's text field, which starts at 12, holds a
    // complete UTF-8 string.
    std::memcpy(text.bytes.data() + 12, "é!", sizeof "é!");
    Send({text});
    // Text makes a keystroke of its own with no key, so a reader of keys does not take it for a
    // letter key.
    ASSERT_EQ(Input::keystrokes().size(), 1u);
    EXPECT_EQ(Input::keystrokes()[0].text, "é!");
    EXPECT_EQ(Input::keystrokes()[0].key, Key::None);
}

TEST_F(Devices, AGameStartedAgainHearsEachEventOnceAndNothingLeftOverFromTheOneBefore) {
    // Pushed without running a frame, so the event is still waiting in the library's queue when
    // the engine goes down.
    Push({KeyEvent('a')});
    RestartEngine();
    RunFrames(2);
    EXPECT_FALSE(Input::IsHeld(Key::A)) << "pressed while the game before was quitting";
    Send({KeyEvent('b')});
    // Exactly one stroke: if the first game's listener were still in place beside the new one, B
    // would be heard twice.
    ASSERT_EQ(Input::keystrokes().size(), 1u);
    EXPECT_EQ(Input::keystrokes()[0].key, Key::B);
    Send({KeyEvent('b', false)});
    EXPECT_TRUE(Input::WasReleased(Key::B));

    const auto started = reinterpret_cast<uint32_t (*)(uint32_t)>(dlsym(media(), "SDL_WasInit"));
    ASSERT_TRUE(started);
    EXPECT_NE(started(PADS), 0u);
    // The fixture's own handle keeps the library loaded, so the function found above can still be
    // called after the engine has stopped.
    StopEngine();
    EXPECT_EQ(started(PADS), 0u) << "the game lets go of the pads when it ends";
}

TEST_F(Devices, TypingAsksTheSystemForTextOnlyWhileItIsWantedAndTheClipboardIsTheSystems) {
    const auto active = reinterpret_cast<int (*)()>(dlsym(media(), "SDL_IsTextInputActive"));
    ASSERT_TRUE(active);
    EXPECT_FALSE(active()) << "letter keys steer until text is asked for";
    Input::SetTyping(true);
    EXPECT_TRUE(active());
    Input::SetTyping(false);
    EXPECT_FALSE(active());

    // The clipboard is the system's, which other programs share.
    const auto write = reinterpret_cast<int (*)(const char*)>(dlsym(media(), "SDL_SetClipboardText"));
    ASSERT_TRUE(write);
    Input::setClipboard("copied here");
    EXPECT_EQ(Input::clipboard(), "copied here");
    // Written past Input, straight to the library. A copy remembered from setClipboard would still
    // read "copied here".
    write("copied elsewhere");
    EXPECT_EQ(Input::clipboard(), "copied elsewhere");
}

TEST_F(Devices, TheMouseMovesPressesAndWheelsWhereItIsOnTheScreen) {
    // The window's own surface is of one pixel, which stands for the whole screen; a point is at its pixel's middle.
    const Vec2 screen = Screen::Size();
    // With one pixel for the whole screen, pixel 0 has its middle at 0.5 in both directions, hence
    // half the screen's size.
    Send({RawEvent(MOUSE_MOTION).Put(20, 0).Put(24, 0)});
    EXPECT_EQ(Input::mousePosition(), Vec2(screen.x * 0.5f, screen.y * 0.5f));
    EXPECT_TRUE(Input::mouseHovering());
    // Taken as a real mouse, x = 3 would put the pointer at 3.5 screen widths.
    Send({RawEvent(MOUSE_MOTION).Put(12, TOUCH_MOUSE).Put(20, 3).Put(24, 3)});
    EXPECT_EQ(Input::mousePosition(), Vec2(screen.x * 0.5f, screen.y * 0.5f)) << "a finger's copy on the mouse";

    // The press carries a place of its own, away from the last motion. x = 1 gives 1.5 widths; y
    // grows downwards in the window and upwards on the screen, so -1 gives 1.5 heights.
    Send({MouseButtonEvent(1, true, 1, -1)});
    EXPECT_TRUE(Input::WasPressed(MouseButton::Left));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].position, Vec2(screen.x * 1.5f, screen.y * 1.5f)) << "pressed where it went down";
    Send({MouseButtonEvent(1, false, 1, -1)});
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));

    for (const auto& [button, held] : {std::pair{uint8_t{2}, MouseButton::Middle}, {uint8_t{3}, MouseButton::Right}}) {
        Send({MouseButtonEvent(button, true, 0, 0)});
        EXPECT_TRUE(Input::IsHeld(held)) << int(button);
        Send({MouseButtonEvent(button, false, 0, 0)});
        EXPECT_FALSE(Input::IsHeld(held)) << int(button);
    }
    // Both presses come in one frame and neither is let go, so a touch or a held button here would
    // be one that should have been ignored.
    Send({MouseButtonEvent(4, true, 0, 0), MouseButtonEvent(1, true, 0, 0, TOUCH_MOUSE)});
    EXPECT_EQ(Input::touchCount(), 0) << "a side button, and a finger's copy on the mouse, are no press";
    for (const MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Right})
        EXPECT_FALSE(Input::IsHeld(button));

    // The whole notches at 16 and 20 are 1 and 2, unlike the precise ones at 28 and 32, so reading
    // the wrong pair shows.
    Send({RawEvent(MOUSE_WHEEL).Put(16, 1).Put(20, 2).Put(28, 0.5f).Put(32, -1.5f)});
    EXPECT_EQ(Input::wheelDelta(), Vec2(0.5f, -1.5f)) << "the precise notches";

    Send({RawEvent(WINDOW_EVENT).Put(12, WINDOW_LEAVE)});
    EXPECT_FALSE(Input::mouseHovering());

    // A key stays held while the mouse moves, whatever the numbers that the mouse's own events carry.
    Send({KeyEvent('a')});
    // The x of 97 lies where a key event has its code, and the zero at 12 is where it has its
    // state. Read as a key event, this would be 'a' let go.
    Send({RawEvent(MOUSE_MOTION).Put(20, int32_t{'a'}).Put(24, 0)});
    EXPECT_TRUE(Input::IsHeld(Key::A));
    Send({KeyEvent('a', false)});
}

TEST_F(Devices, FingersOnATouchDeviceThatIsNoScreenAreNoTouch) {
    // A touch pad's fingers, from a device that the system does not count as a screen: its id, the finger's, and where.
    const auto finger = [](uint32_t type) {
        // The device's and the finger's ids are 64 bits wide, so both are written as int64_t. The
        // position is a share of the surface from 0 to 1, and the last value is the pressure.
        return RawEvent(type).Put<int64_t>(8, 77).Put<int64_t>(16, 1).Put(24, 0.5f).Put(28, 0.5f).Put(40, 1.f);
    };
    Send({finger(FINGER_DOWN)});
    EXPECT_EQ(Input::touchCount(), 0);
    // A finger that counts as the first touch also holds the left button, so an ignored one must
    // leave the button alone too.
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
    Send({finger(FINGER_UP)});
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(Devices, APadPluggedInIsHeardUntilItIsUnpluggedAndThenLetGo) {
    // A pad that the media library makes up itself comes and goes as one on a cable would.
    const auto attach = reinterpret_cast<int (*)(int, int, int, int)>(dlsym(media(), "SDL_JoystickAttachVirtual"));
    const auto detach = reinterpret_cast<int (*)(int)>(dlsym(media(), "SDL_JoystickDetachVirtual"));
    const auto instance = reinterpret_cast<int32_t (*)(int)>(dlsym(media(), "SDL_JoystickGetDeviceInstanceID"));
    const auto stick = reinterpret_cast<void* (*)(int32_t)>(dlsym(media(), "SDL_JoystickFromInstanceID"));
    const auto press = reinterpret_cast<int (*)(void*, int, uint8_t)>(dlsym(media(), "SDL_JoystickSetVirtualButton"));
    const auto opened = reinterpret_cast<void* (*)(int32_t)>(dlsym(media(), "SDL_GameControllerFromInstanceID"));
    const auto hint = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(media(), "SDL_SetHint"));
    // Checked before the first call, since a name that the library lacks comes back as null.
    ASSERT_TRUE(attach && detach && instance && stick && press && opened && hint);
    // The window drawn off screen never has the focus, without which the library drops what pads do.
    hint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1");
    constexpr int GAME_PAD = 1;
    // Asks for 6 axes, 15 buttons and no hats. The answer is the pad's place in the device list,
    // or a negative number on failure.
    const int index = attach(GAME_PAD, 6, 15, 0);
    ASSERT_GE(index, 0);
    // The place can change as pads come and go, while the instance id stays with the pad. Input
    // knows pads by the id; detaching takes the place.
    const int32_t id = instance(index);
    RunFrames(2);
    ASSERT_EQ(Input::pads().size(), 1u);
    EXPECT_EQ(Input::pads()[0].id(), id);
    // The library finds a controller by its id only once it has been opened, so this shows that
    // the engine did open it. Looking up the stick below depends on that too.
    ASSERT_TRUE(opened(id));

    // Sets the virtual button's state. The library reports the change when it next updates its
    // pads, so frames have to run before Input can show it.
    ASSERT_EQ(press(stick(id), 0, 1), 0);
    RunFrames(2);
    EXPECT_TRUE(Input::activePad()->IsHeld(PadControl::Action1));
    ASSERT_EQ(press(stick(id), 0, 0), 0);
    RunFrames(2);
    EXPECT_FALSE(Input::activePad()->IsHeld(PadControl::Action1));

    ASSERT_EQ(detach(index), 0);
    RunFrames(2);
    EXPECT_TRUE(Input::pads().empty());
    EXPECT_FALSE(opened(id)) << "an unplugged pad is let go of";
    // Hints belong to the whole process, so this one is put back for the tests that follow.
    hint("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "0");
}

TEST_F(Devices, APadsButtonsAndAxesComeAsItsControls) {
    // Plugged in through Input alone, so no device stands behind pad 7. The raw events below reach
    // it by carrying the same id.
    Input::Inject(input::PadPlug{7});
    RunFrames();
    const std::vector<std::pair<uint8_t, PadControl>> buttons = {
        {0, PadControl::Action1},    {1, PadControl::Action2},      {2, PadControl::Action3},
        {3, PadControl::Action4},    {6, PadControl::Command},      {4, PadControl::Select},
        {9, PadControl::LeftBumper}, {10, PadControl::RightBumper}, {11, PadControl::DPadUp},
        {12, PadControl::DPadDown},  {13, PadControl::DPadLeft},    {14, PadControl::DPadRight}};
    for (const auto& [button, control] : buttons) {
        Send({PadButtonEvent(7, button, true)});
        ASSERT_TRUE(Input::activePad());
        EXPECT_TRUE(Input::activePad()->WasPressed(control)) << int(button);
        // Counts the held controls over the whole enum, so a button that also set a second control
        // would be caught.
        int held = 0;
        for (int c = 0; c < static_cast<int>(PadControl::Count); ++c)
            held += Input::activePad()->IsHeld(static_cast<PadControl>(c));
        EXPECT_EQ(held, 1) << int(button);
        Send({PadButtonEvent(7, button, false)});
        EXPECT_TRUE(Input::activePad()->WasReleased(control)) << int(button);
    }

    // Each axis leans two ways, a trigger one: full tilt one way is 1 on that side and nothing on the other.
    struct Lean {
        uint8_t axis;
        int16_t value;
        PadControl control;
        // Has to stay at 0 while the axis leans: the opposite direction of the stick, or the other
        // trigger.
        PadControl other;
    };
    // The vertical axes grow downwards, so a negative value on axis 1 or 3 is up.
    const Lean leans[] = {
        {0, -32767, PadControl::LeftStickLeft, PadControl::LeftStickRight},
        {0, 32767, PadControl::LeftStickRight, PadControl::LeftStickLeft},
        {1, -32767, PadControl::LeftStickUp, PadControl::LeftStickDown},
        {1, 32767, PadControl::LeftStickDown, PadControl::LeftStickUp},
        {2, -32767, PadControl::RightStickLeft, PadControl::RightStickRight},
        {2, 32767, PadControl::RightStickRight, PadControl::RightStickLeft},
        {3, -32767, PadControl::RightStickUp, PadControl::RightStickDown},
        {3, 32767, PadControl::RightStickDown, PadControl::RightStickUp},
        {4, 32767, PadControl::LeftTrigger, PadControl::RightTrigger},
        {5, 32767, PadControl::RightTrigger, PadControl::LeftTrigger},
    };
    for (const Lean& lean : leans) {
        Send({PadAxisEvent(7, lean.axis, lean.value)});
        EXPECT_FLOAT_EQ(Input::activePad()->Value(lean.control), 1.f) << int(lean.axis) << " " << lean.value;
        EXPECT_EQ(Input::activePad()->Value(lean.other), 0.f) << int(lean.axis) << " " << lean.value;
        // Half way is half way on a trigger, and 3/7 of the way from the edge of a stick's dead zone, a fifth, to full
        // tilt, nine tenths.
        const bool trigger = lean.control == PadControl::LeftTrigger || lean.control == PadControl::RightTrigger;
        // Integer division gives 16383 of 32767, or 0.49998. A trigger reads that as it is; a
        // stick reads (0.49998 - 0.2) / 0.7, about 0.4285, close to 3/7.
        Send({PadAxisEvent(7, lean.axis, static_cast<int16_t>(lean.value / 2))});
        EXPECT_NEAR(Input::activePad()->Value(lean.control), trigger ? 0.5f : 3.f / 7.f, 1e-3f)
            << int(lean.axis) << " " << lean.value;
        EXPECT_EQ(Input::activePad()->Value(lean.other), 0.f) << int(lean.axis) << " " << lean.value;
        // Back to the middle before the next lean: a stick's two axes share one round dead zone,
        // so one left tilted would change what the other reads.
        Send({PadAxisEvent(7, lean.axis, 0)});
        EXPECT_EQ(Input::activePad()->Value(lean.control), 0.f) << int(lean.axis);
    }
    Send({PadAxisEvent(7, 4, 16384)});
    EXPECT_NEAR(Input::activePad()->Value(PadControl::LeftTrigger), 0.5f, 1e-4f) << "a trigger reads as far as it goes";

    Send({RawEvent(PAD_REMOVED).Put(8, 7)});
    EXPECT_EQ(Input::activePad(), nullptr);
}

}  // namespace
}  // namespace engine
