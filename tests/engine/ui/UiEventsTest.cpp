/*
 * Checks which object gets a pointer or a key, and what the controls make of it. ShowButton
 * records each click under the button's name, so one string tells which buttons fired and in what
 * order. The tests send mouse, finger, key and pad reports through frames, or ask the EventSystem
 * directly what lies at a point. Objects shown later lie above earlier ones in the same place, and
 * several tests build on that.
 */
#include "engine/panels/Gui.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTest.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"

namespace engine {
namespace {

class UiEvents : public UiTest, public Trackable {
protected:
    Button& ShowButton(const std::string& name, const std::string& rect = "100") {
        SceneObject& object = Show("{'rect': " + rect + ", 'components': {'Image': {}, 'Button': {}}}");
        object.setName(name);
        Button& button = *object.GetComponent<Button>();
        button.onClick().Add({this, [this, name] { m_clicks += name; }});
        return button;
    }
    // Empties the record as it reads it, so each check sees just the clicks since the last one.
    std::string TakeClicks() { return std::exchange(m_clicks, ""); }

private:
    std::string m_clicks;
};

TEST_F(UiEvents, AButtonClicksOnlyWhenPressedAndReleasedOnIt) {
    Button& button = ShowButton("a");
    MoveTo({500, 400});
    EXPECT_EQ(button.state(), SelectionState::Highlighted);
    PressAt({500, 400});
    EXPECT_EQ(button.state(), SelectionState::Pressed);
    EXPECT_TRUE(EventSystem::IsPointerOverUi(0));
    EXPECT_EQ(EventSystem::selected(), &button.object());
    MoveTo({0, 0});
    Release();
    EXPECT_EQ(button.state(), SelectionState::Normal);
    Send({input::MouseMove{{500, 400}}, input::MouseChange{MouseButton::Right},
          input::MouseChange{MouseButton::Right, false}});
    EXPECT_EQ(TakeClicks(), "");

    Click("a");
    Send({input::Finger{9, {510, 410}}, input::Finger{9, {510, 410}, false}});
    RunFrames();
    EXPECT_EQ(TakeClicks(), "aa");
    EXPECT_EQ(button.state(), SelectionState::Normal) << "a lifted finger does not hover";
}

TEST_F(UiEvents, AGroupDisablesItsControlsOrLetsPointersThrough) {
    ShowButton("back");
    Button& front = ShowButton("front");
    CanvasGroup& group = *front.object().AddComponent<CanvasGroup>();
    group.setInteractable(false);
    // The group still blocks pointers, so the click stops at the disabled front button and does
    // not fall through to the one behind.
    Click("front");
    // Gives the change of colour time to finish, since the tint is compared exactly.
    RunFor(0.3);
    EXPECT_EQ(TakeClicks(), "");
    EXPECT_EQ(front.targetGraphic()->tint(), front.colors().disabled);

    group.setBlocksRaycasts(false);
    Click("front");
    EXPECT_EQ(TakeClicks(), "back");
}

TEST_F(UiEvents, SuspendedEventsLetGoOfAPressAndClickNothingUntilTheyResume) {
    Button& button = ShowButton("a");
    PressAt({500, 400});
    // Comes between press and release, so the button must drop the press and the selection without
    // counting a click.
    EventSystem::setSuspended(true);
    RunFrames();
    EXPECT_EQ(button.state(), SelectionState::Normal);
    EXPECT_EQ(EventSystem::selected(), nullptr);
    Release();
    Click("a");
    EXPECT_EQ(TakeClicks(), "");

    EventSystem::setSuspended(false);
    Click("a");
    EXPECT_EQ(TakeClicks(), "a");
}

TEST_F(UiEvents, AButtonMayBeDestroyedByItsClickOrUnderTheFinger) {
    Button& first = ShowButton("a");
    // Runs after the handler that ShowButton added, so "a" is recorded before the button goes. The
    // button is destroyed while its own click is still being announced.
    first.onClick().Add({this, [&] { first.object().DestroyNow(); }});
    Click("a");
    Button& second = ShowButton("b");
    PressAt({500, 400});
    // The button is gone after the next frame, while the mouse is still down, so the release finds
    // nothing to click.
    second.object().Destroy();
    RunFrames();
    Release();
    EXPECT_EQ(TakeClicks(), "a");
}

TEST_F(UiEvents, ACopyOfALiveButtonCallsWhatDataBoundButNotWhatCodeAdded) {
    Show(R"({'rect': 'fill', 'children': {'lamp': {'active': false},
        'switch': {'rect': 100, 'components': {'Image': {}, 'Button': {'onClick': {'call': 'lamp.SetActive', 'argument': true}}}}}})");
    int heard = 0;
    // Added by code to the original, so the copy must not carry it; the call to the lamp comes
    // from the template and must still work in the copy.
    Get<Button>("switch").onClick().Add({this, [&] { ++heard; }});
    SceneObject& copy = *Named("switch").Instantiate(&canvas().object());
    RectTransform::Of(copy)->setAnchoredPosition({200, 0});
    Click(Vec2(700, 400));
    EXPECT_TRUE(Named("lamp").activeSelf());
    EXPECT_EQ(heard, 0);
}

TEST_F(UiEvents, HitsAreSortedAcrossCanvasesAndColliders) {
    Camera& camera = *Make<Camera>();
    camera.object().AddComponent<ColliderRaycaster>();
    Make<BoxCollider>("near")->transform().setPosition({0, 0, 10});
    Make<BoxCollider>("far")->transform().setPosition({0, 0, 500});
    canvas().setMode(CanvasMode::Camera);
    canvas().setWorldCamera(&camera);
    Show(R"({'rect': 10, 'components': {'RectMask': {}}, 'children': {
        'raised': {'rect': 100, 'components': {'HitArea': {}, 'Canvas': {'overrideSorting': true, 'sortingOrder': 1}}},
        'plain': {'rect': 100, 'components': {'HitArea': {}}},
        'flat': {'rect': 100, 'scale': 0, 'components': {'HitArea': {}}}}})");

    const auto namesAt = [](Vec2 point) {
        std::vector<PointerHit> hits;
        EventSystem::Current().RaycastAll({.position = point}, hits);
        std::string names;
        for (const PointerHit& hit : hits) names += hit.object->name() + " ";
        return names;
    };
    // The raised canvas comes first by its sorting order, whatever its distance. The rest go by
    // depth: the near box at 10, the canvas, then the far box at 500. The object scaled to zero is
    // not hit.
    EXPECT_EQ(namesAt({500, 400}), "raised near plain far ");
    // This point lies outside the mask, which reaches from 495 to 505, so "plain" drops out.
    // "raised" escapes the mask through its own sorting, and the far box is too small on screen to
    // reach this far.
    EXPECT_EQ(namesAt({520, 400}), "raised near ");
    // Also silences the nested canvas, which has no raycaster of its own.
    canvas().GetComponent<CanvasRaycaster>()->setEnabled(false);
    EXPECT_EQ(namesAt({520, 400}), "near ");
    // A camera finds nothing outside the part of the screen that it draws, nor while it is off.
    camera.setViewport({0.f, 0.f, 0.25f, 1.f});
    // The camera now draws only the left 250 pixels, and the point is at 520.
    EXPECT_EQ(namesAt({520, 400}), "");
    camera.setViewport({0.f, 0.f, 1.f, 1.f});
    camera.setEnabled(false);
    EXPECT_EQ(namesAt({520, 400}), "");
    camera.setEnabled(true);
    EXPECT_EQ(namesAt({520, 400}), "near ");
}

TEST_F(UiEvents, TheDevelopersPanelsTakeThePointerWhereTheyLieOverTheCanvases) {
    ShowButton("under", "'fill'");
    // A panel over the left half of the screen.
    Gui::Begin("Panel", Rect(0, 0, 500, 800));
    Gui::End();
    RunFrames();
    EXPECT_EQ(EventSystem::Current().ObjectAt({250, 400}), nullptr);
    EXPECT_EQ(EventSystem::Current().ObjectAt({750, 400}), &Named("under"));
}

TEST_F(UiEvents, KeysReachOnlyWhatAPointerCould) {
    ShowButton("left", "'top-left'");
    ShowButton("right", "'top-right'");
    Click("right");
    Stroke(Key::Return);
    EXPECT_EQ(TakeClicks(), "right") << "a click does not arm the submit key";

    Stroke(Key::Left);
    Stroke(Key::Return);
    EXPECT_EQ(TakeClicks(), "left");

    Show("{'rect': 'fill', 'components': {'HitArea': {}}}");
    ShowButton("popup");
    // "left" is still selected but now covered by the hit area, so this stroke must not click it.
    // The strokes to the right must not find "right" either, which leaves "popup" for the pad.
    Stroke(Key::Return);
    Stroke(Key::Right);
    Stroke(Key::Right);
    Send({input::PadPlug{}, input::PadChange{0, PadControl::Action1, 1.f}});
    EXPECT_EQ(TakeClicks(), "popup");

    canvas().GetComponent<CanvasRaycaster>()->setNavigable(false);
    Stroke(Key::Return);
    EXPECT_EQ(TakeClicks(), "");

    // What code selects off the canvas takes no key, and the next key starts on the canvas again.
    canvas().GetComponent<CanvasRaycaster>()->setNavigable(true);
    Stroke(Key::Down);
    ASSERT_TRUE(EventSystem::navigating());
    SceneObject& elsewhere = *SceneObject::Create("elsewhere");
    // The object has no place on the canvas, so Return has nothing to press there, and Down picks
    // a control on the canvas instead of moving on from it.
    EventSystem::SetSelected(&elsewhere);
    RunFrames();
    Stroke(Key::Return);
    EXPECT_EQ(TakeClicks(), "");
    Stroke(Key::Down);
    EXPECT_NE(EventSystem::selected().get(), &elsewhere);
}

TEST_F(UiEvents, TheKeysPassOverATapAnywhereThatCoversTheScreen) {
    Button& page = ShowButton("page", "'fill'");
    // The only button fills the screen, so the keys find nothing to select; a pointer can still
    // click it.
    Stroke(Key::Down);
    EXPECT_FALSE(EventSystem::navigating()) << "no frame round the whole screen";
    Stroke(Key::Return);
    EXPECT_EQ(TakeClicks(), "");

    Click("page");
    EXPECT_EQ(TakeClicks(), "page");
    Stroke(Key::Right);
    EXPECT_FALSE(EventSystem::navigating()) << "not from a press on it either";

    ShowButton("next", "'bottom-right'");
    Stroke(Key::Down);
    EXPECT_TRUE(EventSystem::navigating());
    EXPECT_EQ(EventSystem::selected().get(), &Named("next"));
    Stroke(Key::Return);
    EXPECT_EQ(TakeClicks(), "next");

    // Makes the page 900 wide, with a strip of 50 free on either side, and that is enough for the
    // keys to take it as a control.
    RectTransform::Of(page.object())->setSizeDelta({-100.f, 0.f});
    RunFrames();
    Click("page");
    Stroke(Key::Left);
    EXPECT_TRUE(EventSystem::navigating());
    EXPECT_EQ(EventSystem::selected().get(), &page.object()) << "what leaves a strip of the screen is a control";
}

}  // namespace
}  // namespace engine
