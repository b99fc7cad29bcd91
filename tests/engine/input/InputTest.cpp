/*
 * Drives Input by itself, with reports injected by hand in place of a window's events, and checks
 * what a game would read after each frame. Reports queue up in order and Advance takes them,
 * holding some back so that a press and a release within one frame show in two. Touches, mouse,
 * keys, pads and actions are all read from the state that this leaves, which carries over from one
 * Frame call to the next. The last tests also set up a Pad directly, to check its dead zone and
 * thresholds without the queue.
 */
#include "engine/input/Input.h"

#include <dlfcn.h>

#include "engine/input/ActionSet.h"

namespace engine {
namespace {

using namespace input;

// The reports go in first and Advance then makes one frame of them. Without reports it still
// advances, which ends one-frame edges and takes up whatever was held back.
void Frame(std::initializer_list<Report> reports = {}) {
    for (const Report& report : reports) Input::Inject(report);
    Input::Advance();
}

TEST(Input, AFlickWithinOneFrameShowsEachEdgeWhereItHappened) {
    // The move to 50 and the release come after the press, so both wait: this frame shows the
    // touch where it began, at 10.
    Frame({MouseMove{{10, 20}}, MouseChange{}, MouseMove{{50, 20}}, MouseChange{.down = false}});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches()[0].position, Vec2(10, 20));
    EXPECT_TRUE(Input::WasPressed(MouseButton::Left));

    // Nothing new is injected; the move and the release left from the frame before are taken now,
    // giving a delta of 50 - 10 = 40.
    Frame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touches()[0].delta, Vec2(40, 0));
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));

    // An ended touch is seen for one frame and then gone, as is the button's release.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::WasReleased(MouseButton::Left));

    // Pressed and let go with no move between, the button is still held for the frame it went down in.
    Frame({MouseChange{}, MouseChange{.down = false}});
    EXPECT_TRUE(Input::WasPressed(MouseButton::Left));
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left));
    EXPECT_FALSE(Input::WasReleased(MouseButton::Left));
    Frame();
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));
    EXPECT_FALSE(Input::IsHeld(MouseButton::Left));
    Frame();
    Frame();
}

TEST(Input, TheRightButtonIsASecondFingerUnlessMultiTouchIsOff) {
    Frame({MouseChange{}});
    // The left button is still down as touch 0, so the right one becomes touch 1.
    Frame({MouseChange{MouseButton::Right}});
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began);
    Frame({MouseChange{MouseButton::Right, false}});

    Input::setMultiTouchEnabled(false);
    // The left button still holds touch 0, so with multi-touch off the right one adds no second
    // touch.
    Frame({MouseChange{MouseButton::Right}});
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(Input, AFingerThatLandsAndLiftsInOneFrameHasBegunInItAndEndsInTheNextWhereTheMouseFollowsIt) {
    // The 5 is the device's own name for the finger; games see a touch number counted from 0. The
    // lift at 30 waits for the next frame, so the touch begins at 10.
    Frame({Finger{5, {10, 10}}, Finger{5, {30, 10}, false}});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches()[0].position, Vec2(10, 10));
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left));
    Frame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 10)) << "the first finger moves the mouse";
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, FingersTakeTheLowestFreeNumberAndPinchLikeTheWheel) {
    Frame({Finger{77, {100, 0}}, Finger{12, {200, 0}}});
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left));
    // The fingers were 100 apart and are now 220 - 90 = 130 apart, which makes a pinch of 30.
    Frame({Finger{77, {90, 0}}, Finger{12, {220, 0}}});
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 30.f);
    Frame({Finger{77, {90, 0}}});
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Stationary) << "told of the place where it already is";
    EXPECT_EQ(Input::FindTouch(0)->delta, Vec2::zero);

    // One finger lifts as another lands. By the next frame the ended touch has given up number 0,
    // and finger 5 has it as the lowest one free.
    Frame({Finger{77, {90, 0}, false}, Finger{5, {7, 7}}});
    Frame();
    EXPECT_EQ(Input::FindTouch(0)->position, Vec2(7, 7));
    // A finger lifted and laid down again is a new touch, and the one that took its number stays where it is.
    Frame({Finger{77, {40, 0}}});
    ASSERT_EQ(Input::touchCount(), 3);
    // Numbers 0 and 1 belong to fingers 5 and 12, so finger 77 gets 2 this time, not the 0 it had
    // before.
    EXPECT_EQ(Input::FindTouch(2)->phase, TouchPhase::Began);
    EXPECT_EQ(Input::FindTouch(2)->position, Vec2(40, 0));
    EXPECT_EQ(Input::FindTouch(0)->position, Vec2(7, 7));

    // With all fingers lifted first, the pinch in the next frame can come from the wheel alone.
    Frame({Finger{5, {}, false}, Finger{12, {}, false}, Finger{77, {}, false}});
    Frame({Wheel{{0, -1}}});
    EXPECT_LT(Input::pinchDelta(), 0.f);
}

TEST(Input, ARepeatingKeyTypesAgainButIsPressedOnce) {
    Frame({KeyChange{Key::Escape}});
    EXPECT_TRUE(Input::BackPressed());
    // Consuming hides the press from whoever asks later in the same frame, so one press goes back
    // one step.
    Input::ConsumeBack();
    EXPECT_FALSE(Input::BackPressed());

    // No release came between, so this is a repeat: it adds a keystroke but no new press.
    Frame({KeyChange{Key::Escape}});
    EXPECT_FALSE(Input::WasPressed(Key::Escape));
    EXPECT_EQ(Input::keystrokes().size(), 1u);
}

TEST(Input, TheDeviceLiesFlatFaceUpUntilItsSensorTellsOtherwise) {
    // Tilt controls calibrate on what they read before the sensor's first report: at rest, lying flat, they steer
    // nowhere.
    EXPECT_EQ(Input::acceleration(), Vec3(0.f, 0.f, -1.f));
    EXPECT_FALSE(Input::sensesTilt());
    // The key follows the tilt in the queue, to show that a sensor's report holds nothing back
    // behind it.
    Frame({Tilt{{0.f, -0.6f, -0.8f}}, KeyChange{Key::Space}});
    EXPECT_EQ(Input::acceleration(), Vec3(0.f, -0.6f, -0.8f));
    EXPECT_TRUE(Input::sensesTilt());
    EXPECT_TRUE(Input::IsHeld(Key::Space)) << "what came after the sensor's report came in the same frame";
    Frame({KeyChange{Key::Space, false}});
}

TEST(Input, ActionsReadKeysAndWhicheverPadIsPluggedIn) {
    ActionSet set;
    auto& left = set.CreateAction("Left").Bind(Key::Left).Bind(PadControl::LeftStickLeft);
    auto& right = set.CreateAction("Right").Bind(PadControl::LeftStickRight);
    auto& up = set.CreateAction("Up").Bind(Key::Up).Bind(PadControl::LeftStickUp);
    // The order is left, right, down, up. The action made for down has no bindings here, so it
    // reads 0 throughout.
    auto& move = set.CreateTwoAxisAction(left, right, set.CreateAction("Down"), up);

    Frame({KeyChange{Key::Left}, KeyChange{Key::Up}});
    // Left and up held together give (-1, 1), of length 1.414, which is brought back to length 1.
    EXPECT_EQ(move.value(), Vec2(-1, 1) / std::sqrt(2.f));
    EXPECT_EQ(left.value(), 1.f) << "a key held is all the way";

    Frame({KeyChange{Key::Left, false}, KeyChange{Key::Up, false}, PadPlug{3},
           PadChange{3, PadControl::LeftStickRight, 0.1f}, PadChange{3, PadControl::LeftStickUp, 0.1f}});
    EXPECT_TRUE(left.wasReleased());
    // The stick's raw place is (0.1, 0.1), 0.141 from the middle, under the dead zone of 0.2.
    EXPECT_FALSE(move.isPressed()) << "inside the dead zone";
    EXPECT_EQ(move.value(), Vec2(0, 0));

    Frame({PadChange{3, PadControl::LeftStickRight, 1.f}, PadChange{3, PadControl::LeftStickUp, 0.f}});
    EXPECT_TRUE(right.wasPressed());
    EXPECT_EQ(move.value(), Vec2(1, 0));

    // A button tapped within one frame is pressed in it and released in the next; a stick that springs back within
    // one frame is simply where it ends.
    auto& jump = set.CreateAction("Jump").Bind(PadControl::Action1);
    Frame({PadChange{3, PadControl::Action1, 1.f}, PadChange{3, PadControl::Action1, 0.f},
           PadChange{3, PadControl::LeftStickRight, 0.f}, PadChange{3, PadControl::LeftStickRight, 1.f},
           PadChange{3, PadControl::LeftStickLeft, 1.f}, PadChange{3, PadControl::LeftStickLeft, 0.f}});
    // The tap's release is held back for the next frame. The stick's reports are not: right ends
    // at 1 and left at 0, so the move stays (1, 0).
    EXPECT_TRUE(jump.wasPressed());
    EXPECT_EQ(move.value(), Vec2(1, 0));
    Frame();
    EXPECT_TRUE(jump.wasReleased());

    right.ClearBindings();
    // No frame has run since the bindings were cleared, so the two-axis action reads its parts at
    // the moment it is asked.
    EXPECT_EQ(move.value(), Vec2(0, 0)) << "an action without bindings reads nothing";
    Frame({PadPlug{3, false}});
    EXPECT_FALSE(move.isPressed());
}

TEST(Input, KeysTypeWithTheModifiersHeldAndTextComesAsItsOwnStroke) {
    // The modifiers go down between the letters, so each stroke has to keep those held at its own
    // moment, not those at the frame's end.
    Frame({KeyChange{Key::A}, KeyChange{Key::RightShift}, KeyChange{Key::B}, KeyChange{Key::LeftControl},
           KeyChange{Key::C}, Typing{"x"}});
    const auto strokes = Input::keystrokes();
    ASSERT_EQ(strokes.size(), 6u);
    const std::vector<std::tuple<Key, bool, bool, std::string>> expected = {
        {Key::A, false, false, ""},         {Key::RightShift, true, false, ""}, {Key::B, true, false, ""},
        {Key::LeftControl, true, true, ""}, {Key::C, true, true, ""},           {Key::None, false, false, "x"}};
    for (size_t i = 0; i < expected.size(); ++i) {
        // A modifier's own stroke already counts it as held, while typed text carries no modifiers
        // although both are down.
        EXPECT_EQ(std::tie(strokes[i].key, strokes[i].shift, strokes[i].control, strokes[i].text), expected[i]) << i;
    }
    EXPECT_TRUE(Input::WasPressed(Key::C));
    EXPECT_FALSE(Input::WasReleased(Key::C));

    Frame({KeyChange{Key::RightShift, false}, KeyChange{Key::LeftControl, false}, KeyChange{Key::RightControl},
           KeyChange{Key::D}, KeyChange{Key::LeftShift}, KeyChange{Key::E}});
    // Releases make no strokes. The four are the right control, D, the left shift and E, so D is
    // at 1 and E at 3.
    ASSERT_EQ(Input::keystrokes().size(), 4u);
    EXPECT_FALSE(Input::keystrokes()[1].shift);
    EXPECT_TRUE(Input::keystrokes()[1].control);
    EXPECT_TRUE(Input::keystrokes()[3].shift);
    EXPECT_TRUE(Input::WasReleased(Key::RightShift));
    EXPECT_TRUE(Input::IsHeld(Key::C)) << "held since the frame before";
    EXPECT_FALSE(Input::WasPressed(Key::C));

    // A key let go in the frame it went down in waits for the next, and what came after it waits with it.
    Frame({KeyChange{Key::F}, KeyChange{Key::F, false}, KeyChange{Key::G}});
    EXPECT_TRUE(Input::WasPressed(Key::F));
    // G has nothing to do with F, yet it waits: letting it overtake F's release would break the
    // order in which things happened.
    EXPECT_FALSE(Input::IsHeld(Key::G));
    EXPECT_TRUE(Input::hasQueuedReports());
    Frame();
    EXPECT_TRUE(Input::WasReleased(Key::F));
    EXPECT_TRUE(Input::WasPressed(Key::G));
    EXPECT_FALSE(Input::hasQueuedReports());
}

TEST(Input, TheMouseHoversUntilItLeavesOrAFingerTakesItOver) {
    EXPECT_FALSE(Input::mouseHovering());
    Frame({MouseMove{{30, 40}}, Wheel{{1, -2}}, Wheel{{0.5f, 0}}});
    EXPECT_TRUE(Input::mouseHovering());
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));
    // Turns of the wheel within a frame add up: 1 + 0.5 across, and -2 + 0 down.
    EXPECT_EQ(Input::wheelDelta(), Vec2(1.5f, -2));
    // The pinch comes from the vertical notches alone: -2 times 60.
    EXPECT_FLOAT_EQ(Input::pinchDelta(), -120.f) << "60 pixels a notch";
    EXPECT_EQ(Input::touchCount(), 0) << "a mouse that only moves touches nothing";

    Frame({MouseLeave{}});
    EXPECT_FALSE(Input::mouseHovering());
    // The wheel's turn lasts for one frame, whereas the pointer's place is kept even after the
    // mouse has left.
    EXPECT_EQ(Input::wheelDelta(), Vec2::zero);
    EXPECT_EQ(Input::mousePosition(), Vec2(30, 40));

    // The middle button is held but is no finger.
    Frame({MouseMove{{5, 6}}, MouseChange{MouseButton::Middle}});
    EXPECT_TRUE(Input::WasPressed(MouseButton::Middle));
    EXPECT_EQ(Input::touchCount(), 0);
    Frame({MouseChange{MouseButton::Middle, false}});
    EXPECT_TRUE(Input::WasReleased(MouseButton::Middle));

    // A real first finger moves the mouse and holds its left button, and the mouse no longer hovers.
    Frame({Finger{9, {70, 80}, true, 0.25f}});
    EXPECT_FALSE(Input::mouseHovering());
    EXPECT_EQ(Input::mousePosition(), Vec2(70, 80));
    EXPECT_TRUE(Input::WasPressed(MouseButton::Left));
    ASSERT_EQ(Input::touchCount(), 1);
    // Tells a touch made by a finger from one that a mouse button stands in for.
    EXPECT_FALSE(Input::touches()[0].fromMouse);
    EXPECT_FLOAT_EQ(Input::touches()[0].pressure, 0.25f);
    Frame({Finger{9, {75, 70}, true, 0.5f}});
    EXPECT_EQ(Input::mousePosition(), Vec2(75, 70));
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left));
    EXPECT_FALSE(Input::WasPressed(MouseButton::Left)) << "held since the frame before";
    // The finger went from (70, 80) to (75, 70), and the mouse goes along with it.
    EXPECT_EQ(Input::touches()[0].delta, Vec2(5, -10));
    EXPECT_FLOAT_EQ(Input::touches()[0].pressure, 0.5f);
    // A button let go on the mouse does not lift a real finger.
    Frame({MouseChange{MouseButton::Left, false}});
    // The left button is held here on the finger's behalf, so the mouse's own release must not end
    // the touch.
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
    Frame({Finger{9, {75, 70}, false}});
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);

    // A second finger does not move the mouse.
    Frame();
    // Finger 1 lands first and so leads the mouse, which stays at (10, 10) when finger 2 moves.
    Frame({Finger{1, {10, 10}}, Finger{2, {20, 20}}});
    Frame({Finger{2, {25, 20}}});
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10));
    EXPECT_EQ(Input::FindTouch(1)->position, Vec2(25, 20));
    // The gap between the fingers grows from (10, 10) to (15, 10), so from 14.14 to 18.03, a pinch
    // of about 3.89.
    EXPECT_FLOAT_EQ(Input::pinchDelta(), std::hypot(15.f, 10.f) - std::hypot(10.f, 10.f));
}

TEST(Input, WithMultiTouchOffASecondFingerIsIgnoredUntilTheFirstLifts) {
    Input::setMultiTouchEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled());
    Frame({Finger{1, {10, 10}}, Finger{2, {20, 20}}});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].position, Vec2(10, 10));
    Frame({Finger{1, {}, false}, Finger{2, {30, 30}}});
    // Finger 2 was ignored while finger 1 was down. Once that touch has gone, its next report
    // starts a touch, which takes number 0.
    Frame({Finger{2, {30, 30}}});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].position, Vec2(30, 30));
    EXPECT_EQ(Input::touches()[0].fingerId, 0);
    Input::setMultiTouchEnabled(true);
    EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST(Input, ThePadUsedLastIsTheActiveOneAndItsSecondButtonGoesBack) {
    EXPECT_EQ(Input::activePad(), nullptr);
    EXPECT_FALSE(Input::BackPressed());
    // Pad 4 is plugged in twice and pad 9 never, so the list must hold 4 and 6, and the change on
    // 9 must neither add a pad nor count as going back.
    Frame({PadPlug{4}, PadPlug{6}, PadPlug{4}, PadChange{9, PadControl::Action2}});
    ASSERT_EQ(Input::pads().size(), 2u) << "a pad plugged in twice is one pad; an unknown pad's change is dropped";
    EXPECT_EQ(Input::activePad()->id(), 4) << "before any is used, the first";
    EXPECT_FALSE(Input::BackPressed());

    Frame({PadChange{6, PadControl::Action2}});
    EXPECT_EQ(Input::activePad()->id(), 6);
    EXPECT_TRUE(Input::BackPressed());
    Input::ConsumeBack();
    EXPECT_FALSE(Input::BackPressed());

    // A trigger at 0.3 is short of being held, yet it is enough to make pad 4 the active one.
    Frame({PadChange{4, PadControl::LeftTrigger, 0.3f}, PadChange{6, PadControl::Action2, 0.f}});
    EXPECT_EQ(Input::activePad()->id(), 4);
    EXPECT_FALSE(Input::BackPressed()) << "pad 6 let go of it";
    Frame({PadChange{6, PadControl::Action1, 0.f}});
    EXPECT_EQ(Input::activePad()->id(), 4) << "letting go of a control is no use";

    Frame({PadPlug{4, false}});
    ASSERT_EQ(Input::pads().size(), 1u);
    // The active pad has gone, so the one still plugged in takes its place.
    EXPECT_EQ(Input::activePad()->id(), 6);
    Frame({PadPlug{6, false}});
    EXPECT_EQ(Input::activePad(), nullptr);
}

TEST(Input, EveryButtonTappedWithinAFrameIsPressedInItAndEveryStickDirectionEndsWhereItSprangBack) {
    Frame({PadPlug{5}});
    for (int index = 0; index < static_cast<int>(PadControl::Count); ++index) {
        const auto control = static_cast<PadControl>(index);
        // Relies on the order of PadControl: the controls before LeftStickUp act as buttons, those
        // from it on as stick directions.
        const bool button = index < static_cast<int>(PadControl::LeftStickUp);
        Frame({PadChange{5, control, 1.f}, PadChange{5, control, 0.f}});
        const Pad& pad = *Input::activePad();
        EXPECT_EQ(pad.WasPressed(control), button) << index;
        // A button keeps its full value for this frame because its release waits. A stick
        // direction takes both reports at once and ends at 0, with no edge.
        EXPECT_EQ(pad.Value(control), button ? 1.f : 0.f) << index;
        Frame();
        // The reference taken before this frame is still used after it, which works as no pad is
        // plugged in or out between.
        EXPECT_EQ(pad.WasReleased(control), button) << index;
        EXPECT_FALSE(pad.IsHeld(control)) << index;
        EXPECT_EQ(pad.Value(control), 0.f) << index;
    }
    Frame({PadPlug{5, false}});
}

TEST(Input, WithoutAWindowTheMediaLibraryIsLeftAlone) {
    void* media = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    // With RTLD_NOLOAD this finds the library only if the program already has it loaded; the test
    // does not bring it in itself.
    ASSERT_TRUE(media);
    const auto started = reinterpret_cast<uint32_t (*)(uint32_t)>(dlsym(media, "SDL_WasInit"));
    const auto asksForText = reinterpret_cast<int (*)()>(dlsym(media, "SDL_IsTextInputActive"));
    ASSERT_TRUE(started && asksForText);
    // Asked with 0, SDL_WasInit tells of all the parts that are running, so a change in any of
    // them would show.
    const uint32_t before = started(0);
    const int asked = asksForText();
    Frame({KeyChange{Key::A}});
    Frame({KeyChange{Key::A, false}});
    EXPECT_EQ(started(0), before) << "no pads are looked for";
    // Asks for the opposite of the present state, so a call that did reach the library would
    // change its answer.
    Input::SetTyping(!asked);
    EXPECT_EQ(asksForText(), asked) << "nor is text asked for";
    Input::SetTyping(false);
    dlclose(media);
}

TEST(Input, TheClipboardKeepsWhatWasCopiedWithoutAWindow) {
    EXPECT_EQ(Input::clipboard(), "");
    Input::setClipboard("copied words");
    // There is no window here, and the words still come back as they were set.
    EXPECT_EQ(Input::clipboard(), "copied words");
    Input::SetTyping(true);
    EXPECT_TRUE(Input::typing());
    Input::SetTyping(false);
    EXPECT_FALSE(Input::typing());
}

TEST(Pad, SticksHaveARoundDeadZoneAndReachFullTiltBeforeTheEdge) {
    struct Case {
        // The raw values are set in this order on a fresh pad. The sticks expected from them have
        // x to the right and y upwards.
        std::vector<std::pair<PadControl, float>> raw;
        Vec2 left;
        Vec2 right;
    };
    // The length of (0.5, 0.5) is 0.707. Past the dead zone, (0.707 - 0.2) / 0.7 gives 0.724 along
    // the same direction, so about 0.512 on each axis.
    const float diagonal = (std::hypot(0.5f, 0.5f) - 0.2f) / 0.7f / std::hypot(0.5f, 0.5f) * 0.5f;
    // A stick's length is mapped from 0.2 to 0.9 onto 0 to 1: 0.55 gives 0.5, 0.2 gives 0, and 0.9
    // or more gives 1. The dead zone is round, so 0.15 on both axes gets through, being 0.212
    // long. Opposite directions are subtracted, 0.3 up and 0.85 down leaving 0.55 down, and a raw
    // -1 counts as 0.
    const Case cases[] = {
        {{{PadControl::LeftStickRight, 0.55f}}, {0.5f, 0.f}, {}},
        {{{PadControl::LeftStickLeft, 0.2f}}, {}, {}},
        {{{PadControl::LeftStickLeft, 0.21f}}, {-0.01f / 0.7f, 0.f}, {}},
        {{{PadControl::LeftStickUp, 0.9f}}, {0.f, 1.f}, {}},
        {{{PadControl::LeftStickDown, 2.f}}, {0.f, -1.f}, {}},
        {{{PadControl::LeftStickUp, 0.5f}, {PadControl::LeftStickRight, 0.5f}}, {diagonal, diagonal}, {}},
        {{{PadControl::LeftStickUp, 0.15f}, {PadControl::LeftStickRight, 0.15f}},
         {0.15f * (std::hypot(0.15f, 0.15f) - 0.2f) / 0.7f / std::hypot(0.15f, 0.15f),
          0.15f * (std::hypot(0.15f, 0.15f) - 0.2f) / 0.7f / std::hypot(0.15f, 0.15f)},
         {}},
        {{{PadControl::LeftStickUp, 0.6f}, {PadControl::LeftStickDown, 0.6f}}, {}, {}},
        {{{PadControl::RightStickDown, 0.55f}, {PadControl::RightStickLeft, -1.f}}, {}, {0.f, -0.5f}},
        {{{PadControl::RightStickUp, 0.3f}, {PadControl::RightStickDown, 0.85f}}, {}, {0.f, -0.5f}},
    };
    for (const Case& test : cases) {
        // A new pad for each case, so no direction set by an earlier one is left over.
        Pad pad(0);
        for (const auto& [control, value] : test.raw) pad.Set(control, value);
        const std::string what = fmt::format("{}", test.raw.size());
        EXPECT_NEAR(pad.leftStick().x, test.left.x, 1e-5f) << what;
        EXPECT_NEAR(pad.leftStick().y, test.left.y, 1e-5f) << what;
        EXPECT_NEAR(pad.rightStick().x, test.right.x, 1e-5f) << what;
        EXPECT_NEAR(pad.rightStick().y, test.right.y, 1e-5f) << what;
        // Each direction reads its side of the stick, from its dead zone.
        EXPECT_NEAR(pad.Value(PadControl::LeftStickUp), std::max(0.f, test.left.y), 1e-5f);
        // Down and left are the negative sides of their axes, so the sign is turned before cutting
        // off at 0.
        EXPECT_NEAR(pad.Value(PadControl::LeftStickDown), std::max(0.f, -test.left.y), 1e-5f);
        EXPECT_NEAR(pad.Value(PadControl::LeftStickLeft), std::max(0.f, -test.left.x), 1e-5f);
        EXPECT_NEAR(pad.Value(PadControl::LeftStickRight), std::max(0.f, test.left.x), 1e-5f);
        EXPECT_NEAR(pad.Value(PadControl::RightStickUp), std::max(0.f, test.right.y), 1e-5f);
        EXPECT_NEAR(pad.Value(PadControl::RightStickDown), std::max(0.f, -test.right.y), 1e-5f);
    }
}

TEST(Pad, AButtonReadsItsValueAndIsHeldPastHalfWay) {
    Pad pad(3);
    // Exactly half is not yet held, 0.51 is, and values outside 0 to 1 are cut to that range.
    for (const auto& [value, read, held] :
         {std::tuple{0.5f, 0.5f, false}, {0.51f, 0.51f, true}, {1.5f, 1.f, true}, {-0.5f, 0.f, false}}) {
        // Starts a new frame for the edges: pressed and released compare with what was held when
        // it began.
        pad.BeginFrame();
        pad.Set(PadControl::RightTrigger, value);
        EXPECT_FLOAT_EQ(pad.Value(PadControl::RightTrigger), read) << value;
        EXPECT_EQ(pad.IsHeld(PadControl::RightTrigger), held) << value;
        EXPECT_EQ(pad.Value(PadControl::LeftTrigger), 0.f);
    }
    // The loop's last step took the trigger from 1 down to 0 with no new frame since, so the
    // release still shows.
    EXPECT_TRUE(pad.WasReleased(PadControl::RightTrigger));
    pad.BeginFrame();
    EXPECT_FALSE(pad.WasReleased(PadControl::RightTrigger));
    pad.Set(PadControl::Action4, 1.f);
    EXPECT_TRUE(pad.WasPressed(PadControl::Action4));
    EXPECT_FALSE(pad.WasPressed(PadControl::Action3));
    pad.BeginFrame();
    EXPECT_FALSE(pad.WasPressed(PadControl::Action4));
    // The press was an edge of one frame; being held lasts until the value is set lower.
    EXPECT_TRUE(pad.IsHeld(PadControl::Action4));
}

TEST(Input, ATwoAxisActionIsAtMostOfLengthOne) {
    ActionSet set;
    auto& left = set.CreateAction("Left").Bind(PadControl::LeftStickLeft);
    auto& right = set.CreateAction("Right").Bind(PadControl::LeftStickRight).Bind(PadControl::DPadRight);
    auto& down = set.CreateAction("Down").Bind(Key::Down).Bind(PadControl::LeftStickDown);
    auto& up = set.CreateAction("Up").Bind(PadControl::LeftStickUp);
    auto& move = set.CreateTwoAxisAction(left, right, down, up);
    EXPECT_EQ(right.name(), "Right");
    // The stick's raw 0.55 lies half way between the dead zone and full tilt, so it reads 0.5, and
    // a move shorter than 1 is not stretched.
    Frame({PadPlug{1}, PadChange{1, PadControl::LeftStickRight, 0.55f}});
    EXPECT_NEAR(move.value().x, 0.5f, 1e-5f) << "short of full tilt, as it is";
    EXPECT_NEAR(move.value().y, 0.f, 1e-5f);
    EXPECT_NEAR(right.value(), 0.5f, 1e-5f);
    // Right now reads the larger of the stick's 0.5 and the D-pad's 0.8, and down reads 1. The
    // pair (0.8, -1) is 1.28 long, so it is shortened to about (0.62, -0.78).
    Frame({PadChange{1, PadControl::DPadRight, 0.8f}, KeyChange{Key::Down}});
    EXPECT_NEAR(right.value(), 0.8f, 1e-5f) << "the strongest binding";
    EXPECT_NEAR(move.value().x, 0.8f / std::hypot(0.8f, 1.f), 1e-5f);
    EXPECT_NEAR(move.value().y, -1.f / std::hypot(0.8f, 1.f), 1e-5f);
    EXPECT_TRUE(right.wasPressed());
    EXPECT_TRUE(down.wasPressed());
    EXPECT_FALSE(up.wasPressed());
    Frame({KeyChange{Key::Down, false}});
    EXPECT_TRUE(down.wasReleased());
    // The D-pad is still down, so letting go of the key ends the down action and leaves right
    // alone.
    EXPECT_FALSE(right.wasReleased());
    // Cleared, an action hears neither its keys nor its pad's controls.
    down.ClearBindings();
    Frame({KeyChange{Key::Down}, PadChange{1, PadControl::LeftStickDown, 1.f}});
    EXPECT_EQ(down.value(), 0.f);
    EXPECT_FALSE(down.wasPressed());
    // Letting go of a key and a stick that are no longer bound gives no release either.
    Frame({KeyChange{Key::Down, false}, PadChange{1, PadControl::LeftStickDown, 0.f}});
    EXPECT_FALSE(down.wasReleased());
}

}  // namespace
}  // namespace engine
