/*
 * Drives buttons, toggles, sliders and scroll views with simulated pointer, wheel and key input,
 * then checks their values, their places on screen and the events that they report. The expected
 * numbers follow from a screen 1000 wide and 800 high with y growing upwards, so a centred control
 * has its middle at (500, 400). Handlers are added before the input whose events they count, and
 * time is run on where a fade, a coasting list or a spring has to finish. Some checks deliberately
 * run no time, to show that a change is immediate.
 */
#include "engine/ui/UiTest.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"

namespace engine {
namespace {

class Controls : public UiTest, public Trackable {
protected:
    /// A window 200 high on a content 1000 high, which is one big button; and a scrollbar.
    ScrollView& ShowList(const std::string& fields = "") {
        // The extra fields are pasted in front of 'content', so a text that is not empty has to
        // end with a comma.
        return *Show(R"({'rect': 200, 'components': {'ScrollView': {)" + fields +
                     R"('content': 'content', 'verticalScrollbar': 'bar'}}, 'children': {
            'content': {'rect': {'anchor': 'top-edge', 'size': 1000}, 'components': {'Image': {}, 'Button': {}}},
            'bar': {'rect': {'anchor': 'right-edge', 'size': 20},
                'components': {'Image': {}, 'Scrollbar': {'handle': 'handle', 'direction': 'BottomToTop'}},
                'children': {'handle': {'rect': 'fill'}}}}})")
                    .GetComponent<ScrollView>();
    }
    // Grows as the content moves up: 0 shows its top, and 1000 - 200 = 800 shows its end. The
    // normalised position runs the other way, from 1 at the top to 0 at the end.
    float Scrolled() { return Get<RectTransform>("content").anchoredPosition().y; }
};

TEST_F(Controls, AButtonShowsAPressBySpriteOrByAnimator) {
    Show(R"({'rect': 'fill', 'children': {
        'swapped': {'rect': 'left', 'components': {'Image': {'sprite': 'UI/Kit/tab_off'},
            'Button': {'transition': 'SpriteSwap', 'sprites': {'pressed': 'UI/Kit/tab_on'}}}},
        'animated': {'rect': 'right', 'components': {'Image': {}, 'Button': {'transition': 'Animation'},
            'Animator': {'controller': {'parameters': {'Pressed': 'trigger'},
                'states': {'Up': {'clip': 'rest', 'to': {'Down': 'Pressed'}}, 'Down': 'sink'},
                'clips': {'rest': {}, 'sink': {'tracks': {'RectTransform.sizeDelta.y': 60}}}}}}}}})");
    const Image& image = Get<Image>("swapped");
    PressAt(CenterOf("swapped"));
    EXPECT_EQ(image.shownSprite(), Get<Button>("swapped").sprites().pressed);
    Release();
    EXPECT_EQ(image.shownSprite(), image.sprite());

    PressAt(CenterOf("animated"));
    RunFor(0.5);
    // The clip sets the height to 60 around the middle at 400, hence 370 to 430.
    EXPECT_EQ(OnScreen(Named("animated")), Rect(900, 370, 100, 60));
}

TEST_F(Controls, AGroupKeepsOneToggleOn) {
    // Toggle 'a' is its own mark, so its tint tells whether the mark shows. Its transition is
    // 'None' so that no state colour acts on the same graphic.
    Show(R"({'rect': 'fill', 'components': {'ToggleGroup': {}}, 'children': {
        'a': {'rect': 'left', 'components': {'Image': {}, 'Toggle': {'group': '..', 'isOn': true, 'mark': '.', 'transition': 'None'}}},
        'b': {'rect': 'right', 'components': {'Image': {}, 'Toggle': {'group': '..'}}}}})");
    std::string heard;
    for (const std::string name : {"a", "b"}) {
        // The name is captured by copy because the loop's variable is gone by the time the handler
        // runs.
        Get<Toggle>(name).onValueChanged().Add({this, [&heard, name](bool on) { heard += name + (on ? "+" : "-"); }});
    }
    Click("a");
    Click("b");
    Get<Toggle>("b").setIsOn(true);
    RunFor(0.3);
    // Clicking 'a', which is on already, reports nothing, since the group keeps one on. Clicking
    // 'b' turns 'a' off first, and setting 'b' on again changes nothing.
    EXPECT_EQ(heard, "a-b+");
    EXPECT_EQ(Get<Graphic>("a").tint().a, 0.f);

    // A toggle that comes on screen shows its state at once, without fading into it.
    Show(R"({'rect': 'fill', 'children': {
        'off': {'rect': 'left', 'components': {'Image': {}, 'Toggle': {'mark': '.', 'transition': 'None'}}}}})");
    RunFrames(1);
    EXPECT_EQ(Get<Graphic>("off").tint().a, 0.f);
}

TEST_F(Controls, AControlSwitchedOffKeepsItsLookUntilItIsSwitchedOnAgainAndThenShowsItsStateAtOnce) {
    Show(R"({'rect': 'fill', 'children': {
        'button': {'rect': 'left', 'components': {'Image': {}, 'Button': {'transition': 'ColorTint'}}}}})");
    Button& button = Get<Button>("button");
    const StateColors colors = button.colors();
    // The order matters: the control is off before its state changes, so the change must wait for
    // the enabling below.
    button.setEnabled(false);
    button.setInteractable(false);
    RunFor(0.3);
    EXPECT_EQ(Get<Graphic>("button").tint(), colors.Of(SelectionState::Normal));
    button.setEnabled(true);
    EXPECT_EQ(Get<Graphic>("button").tint(), colors.Of(SelectionState::Disabled));
}

TEST_F(Controls, ASliderFollowsPointerKeysAndCodeAndReportsOnlyChanges) {
    Slider& slider = *Show(R"({'rect': [400, 50], 'components': {'Image': {},
        'Slider': {'handle': 'handle', 'fill': 'fill', 'maxValue': 10, 'wholeNumbers': true}},
        'children': {'fill': {'rect': 'fill'}, 'handle': {'rect': 60}}})")
                          .GetComponent<Slider>();
    std::vector<float> heard;
    slider.onValueChanged().Add({this, [&](float value) { heard.push_back(value); }});
    // The track runs from 300 to 700, 40 to a step: (505 - 300) / 40 = 5.1, which rounds to 5 and
    // puts the fill's end at 500.
    Click(Vec2(505, 400));
    EXPECT_EQ(OnScreen(Named("fill")), Rect(300, 375, 200, 50));

    PressAt({525, 400});  // off the handle's middle, which must not make it jump
    // The grip 25 right of the handle's middle is kept, so the middle goes to 580 and the value to
    // 280 / 40 = 7. Without the grip, 305 / 40 would round to 8. The height of the pointer plays
    // no part.
    MoveTo({605, 0});
    Release();
    // Stands both left of the slider and above it, so either key could move the selection to it.
    Show("{'rect': 'top-left', 'components': {'Image': {}, 'Button': {}}}");
    Stroke(Key::Left);
    EXPECT_EQ(EventSystem::selected().get(), &slider.object()) << "the key moves the slider, not on to the button";
    EXPECT_EQ(slider.value(), 6.f);
    Stroke(Key::Up);
    EXPECT_EQ(slider.value(), 6.f);
    EXPECT_NE(EventSystem::selected().get(), &slider.object()) << "a key across it moves on to the button";
    // Rounds to 6, the value it has, so nothing is reported. The next two calls do report: 99 is
    // held to the maximum of 10, and lowering the maximum to 4 pulls the value down with it.
    slider.setValue(6.2f);
    slider.setValue(99);
    slider.setMaxValue(4);
    EXPECT_EQ(heard, std::vector<float>({5, 7, 6, 10, 4}));
}

TEST_F(Controls, ASliderAnimatedShowsItsValueByItsFillAndHandleAndByAFilledImage) {
    // A slider of 0 to 10 whose animation holds it at 7, once with a fill that stretches and once with one that fills.
    for (const bool filled : {false, true}) {
        const std::string fill =
            filled ? "{'rect': 'fill', 'components': {'Image': {'type': 'Filled'}}}" : "{'rect': 'fill'}";
        SceneObject& object = Show(R"({'rect': [400, 50], 'components': {'Image': {},
            'Slider': {'handle': 'handle', 'fill': 'fill', 'maxValue': 10},
            'Animator': {'controller': {'states': {'Held': 'seven'},
                'clips': {'seven': {'tracks': {'Slider.value': 7}}}}}},
            'children': {'fill': )" +
                                   fill + R"(, 'handle': {'rect': 60}}})");
        RunFrames(2);
        EXPECT_EQ(object.GetComponent<Slider>()->value(), 7.f) << filled;
        // The handle's middle stands 7 tenths along the track, from 300 to 700.
        EXPECT_EQ(OnScreen(*object.FindDescendant("handle")), Rect(550, 370, 60, 60)) << filled;
        if (filled) {
            // A filled image keeps its full width of 400 and shows the value by its amount. The
            // plain fill is narrowed instead, to 0.7 * 400 = 280.
            EXPECT_FLOAT_EQ(object.FindDescendant("fill")->GetComponent<Image>()->fillAmount(), 0.7f);
            EXPECT_EQ(OnScreen(*object.FindDescendant("fill")), Rect(300, 375, 400, 50));
        } else {
            EXPECT_EQ(OnScreen(*object.FindDescendant("fill")), Rect(300, 375, 280, 50));
        }
        object.DestroyNow();
    }
}

TEST_F(Controls, DraggingAListCancelsTheClickThenCoastsAndStops) {
    ScrollView& list = ShowList();
    int clicks = 0;
    Get<Button>("content").onClick().Add({this, [&] { ++clicks; }});
    PressAt({500, 350});
    MoveTo({500, 355});
    Release();
    EXPECT_EQ(clicks, 1) << "within the threshold";

    PressAt({500, 350});
    for (const float y : {370, 390, 410}) MoveTo({500, y});
    // The full 410 - 350 counts, including the stretch covered before the threshold was passed.
    EXPECT_NEAR(Scrolled(), 60, 0.01);
    Release();
    EXPECT_GT(list.velocity().y, 100);
    list.setNormalizedPosition(list.normalizedPosition());
    EXPECT_GT(list.velocity().y, 100) << "put where it is, it coasts on";
    RunFor(5);
    EXPECT_GT(Scrolled(), 120);
    EXPECT_EQ(list.velocity(), Vec2::zero);
    EXPECT_EQ(clicks, 1);

    PressAt({500, 350});
    for (const float y : {370, 390, 410}) MoveTo({500, y});
    Release();
    ASSERT_GT(list.velocity().y, 100);
    list.setVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(list.velocity(), Vec2::zero) << "put elsewhere, it stands there";
    const float put = Scrolled();
    RunFor(1);
    EXPECT_EQ(Scrolled(), put);
    // Half of the 800 that can be scrolled.
    EXPECT_NEAR(put, 400, 0.01);

    // Clamped, flung at its end, it stops there with no speed left on the frame it gets there.
    list.setMovement(ScrollMovement::Clamped);
    PressAt({500, 100});
    // A pull of 600 from 400 asks for 1000, beyond the end at 800.
    for (const float y : {300, 500, 700}) MoveTo({500, y});
    Release();
    EXPECT_TRUE(RunUntil([&] { return Scrolled() >= 800 - 0.01f; }, 60));
    EXPECT_NEAR(Scrolled(), 800, 0.01);
    EXPECT_EQ(list.velocity(), Vec2::zero);
}

TEST_F(Controls, AListPulledPastItsEndSpringsBackUnlessClamped) {
    ScrollView& list = ShowList();
    // Less and less as the pull grows, never a whole view of 200: 200 (1 - 1 / (1 + 0.55 pull / 200)).
    PressAt({500, 400});
    // The pull goes out to 300 and back to 200, which shows that the position follows from the
    // whole pull, not from adding up moves that were each damped.
    for (const auto& [pull, followed] : {std::pair(100.f, 43.14f), {300.f, 90.41f}, {200.f, 70.97f}}) {
        MoveTo({500, 400 - pull});
        EXPECT_NEAR(Scrolled(), -followed, 0.01f) << pull;
    }
    Release();
    RunFor(2);
    EXPECT_NEAR(Scrolled(), 0, 0.1);

    list.setMovement(ScrollMovement::Clamped);
    PressAt({500, 400});
    MoveTo({500, 200});
    EXPECT_NEAR(Scrolled(), 0, 0.1);
    Release();

    // Unrestricted, it goes as far as it is pulled, and is never drawn back.
    list.setMovement(ScrollMovement::Unrestricted);
    PressAt({500, 400});
    MoveTo({500, 200});
    EXPECT_NEAR(Scrolled(), -200, 0.1);
    Release();
    RunFor(2);
    // Speed from the pull carries it further after the release, and no spring brings it back.
    EXPECT_LT(Scrolled(), -200);
}

TEST_F(Controls, AListPulledPastItsEndStaysWhereItIsAcrossIfItHasNoWidthOrDoesNotScrollAcross) {
    // A strip wider than a view of no width that scrolls both ways; one narrower than a view that scrolls only up
    // and down.
    for (const auto& [view, horizontal, width] : {std::tuple(0, true, 200), std::tuple(200, false, 100)}) {
        // Doubled braces are how fmt writes a single one; the three single pairs take the values.
        SceneObject& list = Show(fmt::format(
            "{{'rect': [{}, 200], 'components': {{'ScrollView': {{'content': 'strip', 'horizontal': {}}}}}, "
            "'children': {{'strip': {{'rect': {{'anchor': 'top', 'size': [{}, 1000]}}, 'components': {{'Image': "
            "{{}}}}}}}}}}",
            view, horizontal, width));
        const RectTransform& strip = *list.Find("strip")->GetComponent<RectTransform>();
        PressAt({500, 400});
        MoveTo({500, 200});
        EXPECT_LT(strip.anchoredPosition().y, -20.f) << view;
        EXPECT_EQ(strip.anchoredPosition().x, 0.f) << view;
        Release();
        RunFor(1);
        EXPECT_EQ(strip.anchoredPosition().x, 0.f) << view << ", let go";
        list.DestroyNow();
    }
}

TEST_F(Controls, AListsScrollbarFollowsItsContentInTheFrameThatItsLayoutChanges) {
    // A window 200 high on four rows of 100 that a layout stacks.
    const std::string row = "{'rect': [50, 100], 'components': {'LayoutElement': {}}}";
    ScrollView& list = *Show(R"({'rect': 200, 'components': {'ScrollView': {'content': 'content',
        'verticalScrollbar': 'bar'}}, 'children': {
            'content': {'rect': {'anchor': 'top-edge', 'size': 100},
                'components': {'VerticalLayout': {}, 'SizeFitter': {'vertical': 'Preferred'}},
                'children': {'0': )" +
                             row + ", '1': " + row + ", '2': " + row + ", '3': " + row + R"(}},
            'bar': {'rect': {'anchor': 'right-edge', 'size': 20},
                'components': {'Image': {}, 'Scrollbar': {'handle': 'handle', 'direction': 'BottomToTop'}},
                'children': {'handle': {'rect': 'fill'}}}}})")
                            .GetComponent<ScrollView>();
    RunFrames();
    const Scrollbar& bar = Get<Scrollbar>("bar");
    EXPECT_FLOAT_EQ(bar.size(), 0.5f);

    int heard = 0;
    // Added after the first layout, so what that reports is not counted.
    list.onValueChanged().Add({this, [&](Vec2) { ++heard; }});
    SceneObject& content = Get<RectTransform>("content").object();
    // Six more rows make the content 1000 high, so the bar's size falls from 200 / 400 to 200 /
    // 1000.
    for (int i = 4; i < 10; ++i) MakeTemplate(row).Instantiate(&content);
    RunFrames();
    EXPECT_FLOAT_EQ(bar.size(), 0.2f) << "ten rows, measured before the frame's own layout";
    EXPECT_EQ(heard, 1);
    RunFrames();
    EXPECT_EQ(heard, 1);
}

TEST_F(Controls, WheelScrollbarAndNormalisedPositionAgree) {
    ScrollView& list = ShowList("'wheelStep': 100,");
    Scrollbar& bar = Get<Scrollbar>("bar");
    EXPECT_FLOAT_EQ(list.verticalNormalizedPosition(), 1.f);
    EXPECT_FLOAT_EQ(bar.size(), 0.2f);

    // The pointer is moved over the list first, so that the wheel has something to act on. Two
    // notches of 100 scroll by 200, and the bar stands at 1 - 200 / 800 = 0.75.
    Send({input::MouseMove{{500, 400}}, input::Wheel{{0, -2}}});
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 200, 0.01);
    EXPECT_NEAR(bar.value(), 0.75f, 1e-4);
    // The handle, a fifth of the bar, lies that far along the room that it leaves.
    const RectTransform& handle = Get<RectTransform>("handle");
    // The handle leaves 0.8 of the bar free, and 0.75 of that is 0.6.
    EXPECT_NEAR(handle.anchorMin().y, 0.6f, 1e-4);
    EXPECT_NEAR(handle.anchorMax().y, 0.8f, 1e-4);
    Send({input::Wheel{{0, -50}}});
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 800, 0.01);

    // Hits the bar, which covers 580 to 600 across, at half its height and away from the handle,
    // so the list jumps to the middle of its range.
    Click(Vec2(590, 400));
    EXPECT_NEAR(Scrolled(), 400, 0.01);

    int events = 0;
    list.onValueChanged().Add({this, [&](Vec2) { ++events; }});
    // At scale zero the list has no size on screen, so its position has to be worked out in its
    // own units. The idle frames after it must report nothing more.
    list.object().transform().setLocalScale(Vec3::zero);
    list.setVerticalNormalizedPosition(0.f);
    RunFrames(5);
    EXPECT_NEAR(Scrolled(), 800, 0.01);
    EXPECT_EQ(events, 1);

    // Content of 50 in a view of 200 leaves nothing to scroll, so the list returns to its top and
    // the bar is switched off.
    Get<RectTransform>("content").SetSize(Axis::Vertical, 50);
    RunFor(2);
    EXPECT_NEAR(Scrolled(), 0, 0.1);
    EXPECT_FALSE(bar.object().activeSelf());
}

}  // namespace
}  // namespace engine
