#include "engine/input/Input.h"

#include "engine/input/ActionSet.h"

namespace engine {
namespace {

using namespace input;

void Frame(std::initializer_list<Report> reports = {}) {
    for (const Report& report : reports) Input::Inject(report);
    Input::Advance();
}

TEST(Input, AFlickWithinOneFrameShowsEachEdgeWhereItHappened) {
    Frame({MouseMove{{10, 20}}, MouseChange{}, MouseMove{{50, 20}}, MouseChange{.down = false}});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(Input::touches()[0].position, Vec2(10, 20));
    EXPECT_TRUE(Input::WasPressed(MouseButton::Left));

    Frame();
    EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(Input::touches()[0].delta, Vec2(40, 0));
    EXPECT_TRUE(Input::WasReleased(MouseButton::Left));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::WasReleased(MouseButton::Left));
}

TEST(Input, TheRightButtonIsASecondFingerUnlessMultiTouchIsOff) {
    Frame({MouseChange{}});
    Frame({MouseChange{MouseButton::Right}});
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Began);
    Frame({MouseChange{MouseButton::Right, false}});

    Input::setMultiTouchEnabled(false);
    Frame({MouseChange{MouseButton::Right}});
    EXPECT_EQ(Input::touchCount(), 1);
}

TEST(Input, FingersTakeTheLowestFreeNumberAndPinchLikeTheWheel) {
    Frame({Finger{77, {100, 0}}, Finger{12, {200, 0}}});
    EXPECT_TRUE(Input::IsHeld(MouseButton::Left));
    Frame({Finger{77, {90, 0}}, Finger{12, {220, 0}}});
    EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(Input::pinchDelta(), 30.f);
    Frame({Finger{77, {90, 0}}});
    EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Stationary) << "told of the place where it already is";
    EXPECT_EQ(Input::FindTouch(0)->delta, Vec2::zero);

    Frame({Finger{77, {90, 0}, false}, Finger{5, {7, 7}}});
    Frame();
    EXPECT_EQ(Input::FindTouch(0)->position, Vec2(7, 7));

    Frame({Finger{5, {}, false}, Finger{12, {}, false}});
    Frame({Wheel{{0, -1}}});
    EXPECT_LT(Input::pinchDelta(), 0.f);
}

TEST(Input, ARepeatingKeyTypesAgainButIsPressedOnce) {
    Frame({KeyChange{Key::Escape}});
    EXPECT_TRUE(Input::BackPressed());
    Input::ConsumeBack();
    EXPECT_FALSE(Input::BackPressed());

    Frame({KeyChange{Key::Escape}});
    EXPECT_FALSE(Input::WasPressed(Key::Escape));
    EXPECT_EQ(Input::keystrokes().size(), 1u);
}

TEST(Input, TheDeviceLiesFlatFaceUpUntilItsSensorTellsOtherwise) {
    // Tilt controls calibrate on what they read before the sensor's first report: at rest, lying flat, they steer
    // nowhere.
    EXPECT_EQ(Input::acceleration(), Vec3(0.f, 0.f, -1.f));
    EXPECT_FALSE(Input::sensesTilt());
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
    auto& move = set.CreateTwoAxisAction(left, right, set.CreateAction("Down"), up);

    Frame({KeyChange{Key::Left}, KeyChange{Key::Up}});
    EXPECT_EQ(move.value(), Vec2(-1, 1) / std::sqrt(2.f));
    EXPECT_EQ(left.value(), 1.f) << "a key held is all the way";

    Frame({KeyChange{Key::Left, false}, KeyChange{Key::Up, false}, PadPlug{3},
           PadChange{3, PadControl::LeftStickRight, 0.1f}, PadChange{3, PadControl::LeftStickUp, 0.1f}});
    EXPECT_TRUE(left.wasReleased());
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
    EXPECT_TRUE(jump.wasPressed());
    EXPECT_EQ(move.value(), Vec2(1, 0));
    Frame();
    EXPECT_TRUE(jump.wasReleased());

    right.ClearBindings();
    EXPECT_EQ(move.value(), Vec2(0, 0)) << "an action without bindings reads nothing";
    Frame({PadPlug{3, false}});
    EXPECT_FALSE(move.isPressed());
}

}  // namespace
}  // namespace engine
