#pragma once

#include <span>
#include <string>

#include "engine/input/InputReport.h"
#include "engine/input/Pad.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // the lowest number that was free when it landed
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;  // screen pixels from the bottom left
    Vec2 delta;     // since the last frame
    float pressure = 1.f;
    bool fromMouse = false;

    bool isDown() const { return phase < TouchPhase::Ended; }
};

/// A key going down or repeating, or a piece of typed text.
struct Keystroke {
    Key key = Key::None;
    std::string text;
    bool shift = false;
    bool control = false;
};

/// What the player does in this frame. The left mouse button is finger 0 and the right one finger 1; a real finger 0 in
/// turn moves the mouse and holds its left button. "Was" queries are true for exactly one frame, however short the tap.
class Input {
public:
    /// Ordered by finger.
    static std::span<const Touch> touches();
    static int touchCount() { return static_cast<int>(touches().size()); }
    /// None when that finger is not on the screen.
    static const Touch* FindTouch(int fingerId);
    /// While off, a finger that lands beside another is ignored.
    static bool multiTouchEnabled();
    static void setMultiTouchEnabled(bool enabled);
    /// Pixels by which two fingers spread in this frame, or the wheel's equivalent. Positive zooms in.
    static float pinchDelta();

    static Vec2 mousePosition();
    /// Whether a real mouse is over the window.
    static bool mouseHovering();
    static Vec2 wheelDelta();
    static bool IsHeld(MouseButton button);
    static bool WasPressed(MouseButton button);
    static bool WasReleased(MouseButton button);

    static bool IsHeld(Key key);
    static bool WasPressed(Key key);
    static bool WasReleased(Key key);
    /// In the order they came.
    static std::span<const Keystroke> keystrokes();
    /// Escape or a pad's second action button, unless something has consumed it in this frame.
    static bool BackPressed();
    static void ConsumeBack();

    /// Asks for typed text, and for the input method that composes it.
    static void SetTyping(bool typing);
    static bool typing();
    static std::string clipboard();
    static void setClipboard(const std::string& text);

    /// Good for this frame.
    static std::span<const Pad> pads();
    /// The pad used last, or none. Good for this frame.
    static const Pad* activePad();

    /// In units of gravity; (0, 0, -1) when lying flat, as a desktop always is.
    static Vec3 acceleration();
    /// Whether the device has told how it is held: a phone does from its first frame, a desktop never.
    static bool sensesTilt();

    /// Queues a report for the next frame. One that would undo a press or release of that frame waits for the frame
    /// after, along with all behind it.
    static void Inject(input::Report report);
    static bool hasQueuedReports();
    /// Starts a frame. The loop calls it.
    static void Advance();
};

}  // namespace engine
