// Small helpers of the interface, on the 16:9 screen of the tests.
#include "UiTest.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/render/Camera.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Fitters.h"
#include "game/app/FeatureSettingsManager.h"
#include "game/app/editions/Flavour.h"
#include "game/app/editions/FlavourManager.h"
#include "game/core/events/AppEvents.h"
#include "game/core/events/Messenger.h"
#include "game/fire/FuryRushToggled.h"
#include "game/menus/common/TutorialComponents.h"
#include "game/meta/roster/DragonTier.h"
#include "game/ui/UIConstants.h"
#include "game/ui/UIUtils.h"
#include "game/ui/input/BackButtonHandler.h"
#include "game/ui/input/BackButtonManager.h"
#include "game/ui/layout/CircularLayouts.h"
#include "game/ui/text/Localizer.h"
#include "game/ui/widgets/MultiButton.h"
#include "game/ui/widgets/UINotification.h"

namespace game {
namespace {

// Checks small interface components one at a time: each test builds an object from a short text,
// brings about a change and reads the objects, transforms, colours or texts that should have
// followed. Some checks come straight after the change and so demand an answer within the call,
// while others first run frames or let time pass for components that act later. Screen size, the
// edition's flag and the device's facts are set through shared objects, so a test that changes one
// affects what is built after it. PressBack stands in for the application, passing one press to
// the back button manager.
class HelpersTest : public UiTest {
protected:
    /// One press of the back key, as the application hands it to the handlers.
    void PressBack() {
        // The frame between the key going down and Update lets the input take the press in. The
        // release and its frame end the press, so that a second call counts as a new one.
        Input::Inject(input::KeyChange{Key::Escape, true});
        RunFrames(1);
        BackButtonManager::instance()->Update();
        Input::Inject(input::KeyChange{Key::Escape, false});
        RunFrames(1);
    }
};

TEST_F(HelpersTest, AToggleShowsItsTargetsWhileOnAndTheOthersWhileOff) {
    // The toggle is not set in its own setup; it is on because of initialValue, which must also
    // bring both lists of targets into line.
    SceneObject& panel = Show(R"({'rect': {}, 'components': {'Toggle': {}, 'UISceneObjectToggle': {'toggle': '.',
        'targets': ['on'], 'inverseTargets': ['off'], 'initialValue': true}}, 'children': {'on': {}, 'off': {}}})");
    EXPECT_TRUE(panel.GetComponent<Toggle>()->isOn());
    EXPECT_TRUE(panel.Find("on")->activeSelf());
    EXPECT_FALSE(panel.Find("off")->activeSelf());
    // No frame is run before the checks, so the targets must follow within the toggle's change.
    panel.GetComponent<Toggle>()->setIsOn(false);
    EXPECT_FALSE(panel.Find("on")->activeSelf());
    EXPECT_TRUE(panel.Find("off")->activeSelf());
}

TEST_F(HelpersTest, ASlidersTextFollowsItsValueOutOfItsMaximum) {
    SceneObject& row = Show(R"({'rect': {}, 'components': {'Slider': {}, 'SliderValueText': {'slider': '.',
        'text': 'value'}}, 'children': {'value': {'rect': {}, 'components': {'Text': {}}}}})");
    Slider& slider = *row.GetComponent<Slider>();
    slider.setMaxValue(20.f);
    slider.setValue(5.f);
    RunFrames();
    EXPECT_EQ(row.Find("value")->GetComponent<Text>()->text(), "5/20");
    // Unlike the first value, this one is checked without running a frame: the text has to change
    // as the slider does.
    slider.setValue(12.f);
    EXPECT_EQ(row.Find("value")->GetComponent<Text>()->text(), "12/20");
}

TEST_F(HelpersTest, AScalerTakesTheScaleOfTheWidestRatioThatTheScreenReaches) {
    SceneObject& badge = Show(R"({'rect': {}, 'components': {'AspectRatioScaler': {'aspectRatios': [
        {'ar': 1.33, 'scale': 0.5}, {'ar': 1.7, 'scale': 0.8}, {'ar': 2.1, 'scale': 1.2}]}}})");
    // 16:9 is about 1.78, which reaches 1.33 and 1.7 but not 2.1, so the scale is that of 1.7.
    EXPECT_EQ(badge.transform().localScale(), Vec3::one * 0.8f);

    // A window that takes another shape scales it anew.
    const Vec2 was = Screen::Size();
    // 1024 / 768 is about 1.333, just enough for the entry at 1.33 and for no other.
    Screen::SetSize(1024, 768);
    // The test sends this message itself; it is what makes the scaler measure again.
    Messenger::Broadcast<MessengerEvents::DEVICE_RESOLUTION_CHANGED>(Screen::Size());
    EXPECT_EQ(badge.transform().localScale(), Vec3::one * 0.5f);
    Screen::SetSize(static_cast<int>(was.x), static_cast<int>(was.y));
}

// The lesson's background of the first run, which carries the edition's loading picture.
TEST_F(HelpersTest, TheLoadingPictureCoversAWideScreenAndKeepsItsSizeOnANarrowOne) {
    ASSERT_TRUE(Resources::Load<Sprite>("CN/Loading/loading_image_currentVersion")) << "the picture is in the content";
    struct Case {
        Vec2 screen;
        bool fitted;
    };
    // The ratios are about 1.78, 1.33 and 1. The second sits right on the border of 4:3 and must
    // still be fitted.
    for (const Case& c : {Case{{1280.f, 720.f}, true}, Case{{1024.f, 768.f}, true}, Case{{720.f, 720.f}, false}}) {
        SCOPED_TRACE(c.screen.x);
        // The size is set before the prefab is spawned, because the choice between fitting and a
        // fixed size is made as the background comes up.
        Screen::SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        SceneObject& background = Spawn("CN/Prefabs/PopupSettings/CN_TutorialLoadingBg");
        RunFrames(2);
        const Ptr<SceneObject> picture = background.Find("picture");
        ASSERT_TRUE(picture);
        const Image& image = *picture->GetComponent<Image>();
        ASSERT_TRUE(image.sprite());
        const Vec2 size = image.sprite()->size();
        const AspectFitter& fitter = *picture->GetComponent<AspectFitter>();
        EXPECT_EQ(fitter.enabled(), c.fitted);
        const Vec2 drawn = RectTransform::Of(*picture)->size();
        // The picture's own proportions must hold in both modes, so width over height is compared
        // with the sprite's.
        EXPECT_NEAR(drawn.x / drawn.y, size.x / size.y, 0.01f) << "never stretched";
        const Vec2 canvas = screen().size();
        if (c.fitted) {
            // Covering means reaching at least both edges of the canvas; one of them may be
            // overshot, as the proportions are kept. One unit is allowed for rounding.
            EXPECT_GE(drawn.x, canvas.x - 1.f);
            EXPECT_GE(drawn.y, canvas.y - 1.f);
        } else {
            // The fitter is off here and the height comes from the canvas width: a canvas 800 wide
            // would give a picture 600 high.
            EXPECT_NEAR(drawn.y, canvas.x / 1.3333f, 1.f) << "as high as at 4:3";
        }
        background.DestroyNow();
    }

    // Without a picture to measure, the target is left as it was.
    SceneObject& bare = Show(R"({'rect': {}, 'components': {'UIAspectRatioInitializer': {'target': 'picture'}},
        'children': {'picture': {'rect': {}, 'components': {'AspectFitter': {'aspectRatio': 2}}}}})");
    RunFrames(2);
    EXPECT_TRUE(bare.Find("picture")->GetComponent<AspectFitter>()->enabled());
}

// Wider than high, it keeps the reference width; as high as wide or higher, the reference height.
TEST_F(HelpersTest, AWorldCanvasKeepsItsReferenceResolutionOverItsSizeInTheWorld) {
    struct Case {
        Vec2 world;
        float scale;
        Vec2 size;
    };
    // A sign of 4 by 2 gives 4 / 800 = 0.005 and a height of 2 / 0.005 = 400. The square takes the
    // height's rule, 3 / 600 = 0.005; by width it would be 0.00375. A sign of 2 by 4 gives 4 / 600
    // and a width of 300.
    for (const auto& [world, scale, size] :
         {Case{{4.f, 2.f}, 0.005f, {800.f, 400.f}}, Case{{3.f, 3.f}, 0.005f, {600.f, 600.f}},
          Case{{2.f, 4.f}, 4.f / 600.f, {300.f, 600.f}}}) {
        SCOPED_TRACE(testing::Message() << world.x << " by " << world.y);
        SceneObject& sign =
            Show(fmt::format("{{'rect': {{}}, 'components': {{'WorldCanvasScaler': {{'worldSize': "
                             "[{}, {}], 'referenceSize': [800, 600]}}}}}}",
                             world.x, world.y));
        EXPECT_FLOAT_EQ(sign.transform().localScale().x, scale);
        EXPECT_FLOAT_EQ(sign.transform().localScale().y, scale);
        EXPECT_FLOAT_EQ(sign.transform().localScale().z, 1.f) << "its depth is left as it is";
        EXPECT_NEAR(RectTransform::Of(sign)->sizeDelta().x, size.x, 1e-3f);
        EXPECT_NEAR(RectTransform::Of(sign)->sizeDelta().y, size.y, 1e-3f);
    }
}

TEST_F(HelpersTest, ALabelByPlatformShowsTheTextOfThisEdition) {
    SceneObject& label = Show(R"({'rect': {}, 'components': {'Text': {}, 'LocalizerByPlatform': {
        'androidTid': 'TID_GEN_YES', 'iosTid': 'TID_GEN_NO'}}})");
    RunFrames();
    // The text is that of androidTid; the other key would show a different word.
    EXPECT_EQ(label.GetComponent<Text>()->text(), "Yes");
}

TEST_F(HelpersTest, ALabelAndValuePairWithoutItsTextsSaysSo) {
    // Neither the label nor the value is given, and the group must report it rather than pass over
    // it in silence.
    Show("{'rect': {}, 'components': {'LabelValueGroup': {}}}");
    RunFrames();
    EXPECT_TRUE(TakeError("Required member!"));
}

TEST_F(HelpersTest, ATierBadgeTakesItsTiersColour) {
    SceneObject& badge = Show("{'rect': {}, 'components': {'Image': {}, 'TintByTierColor': {'tier': 'TIER_3'}}}");
    RunFrames();
    EXPECT_EQ(badge.GetComponent<Image>()->color(), UIConstants::GetDragonTierColor(DragonTier::TIER_3));
    // Without this, a lookup that returned one colour for both tiers would pass the check above.
    EXPECT_NE(UIConstants::GetDragonTierColor(DragonTier::TIER_3), UIConstants::GetDragonTierColor(DragonTier::TIER_0));
}

TEST_F(HelpersTest, AFacingObjectTurnsToItsCameraAndARandomTurnStaysInItsRange) {
    // The camera starts as a child so that the setup can name it by path.
    SceneObject& sign = *MakeTemplate(R"({'components': {'LookAtMainCamera': {'overrideCamera': 'eye'}},
        'children': {'eye': {'position': [0, 0, -10], 'components': {'Camera': {}}}}})")
                             .Instantiate();
    // Taken out of the sign before any frame runs; as a child it would swing round with the sign
    // that is turning to face it.
    sign.Find("eye")->transform().SetParent(nullptr);
    sign.transform().setPosition({0.f, 0.f, 0.f});
    RunFrames();
    // From the origin to a camera at z = -10 the direction is (0, 0, -1), which the sign's forward
    // axis must match.
    EXPECT_LT(Vec3::Distance(sign.transform().forward(), Vec3(0.f, 0.f, -1.f)), 1e-4f);

    for (int i = 0; i < 10; ++i) {
        // The angle is drawn at random, so ten objects are tried. No frame is run, since the turn
        // happens as the object is enabled.
        SceneObject& leaf = *MakeTemplate(
                                 "{'components': {'RandomRotationOnEnable': {'fromAngles': [0, 0, 10], "
                                 "'toAngles': [0, 0, 80]}}}")
                                 .Instantiate();
        const float z = leaf.transform().localEuler().z;
        EXPECT_GE(z, 10.f - 1e-3f);
        EXPECT_LE(z, 80.f + 1e-3f);
    }
}

TEST_F(HelpersTest, APointSeenByTheMainCameraLandsOnTheCanvasCountedFromItsMiddle) {
    Camera& camera =
        *MakeTemplate("{'tag': 'MainCamera', 'components': {'Camera': {}}}").Instantiate()->GetComponent<Camera>();
    camera.setOrthographic(true);
    // An orthographic size of 5 is half the height of the view, and with an aspect of 1 the camera
    // sees from -5 to 5 both ways. The point (5, 5) is therefore the top right corner.
    camera.setOrthographicSize(5.f);
    camera.setAspect(1.f);
    const Canvas& canvas = *screen().object().GetComponentInParents<Canvas>();
    const Vec2 half = canvas.pixelRect().size() * 0.5f;
    // If the canvas had the default resolution, the results with and without a canvas would be the
    // same and the test could not tell them apart.
    ASSERT_NE(half, ScreenUtils::DEFAULT_UI_CANVAS_RESOLUTION * 0.5f);
    // The point (-5, 2.5) is at the left edge and half-way up the upper half: minus half the width
    // and a quarter of the height. On the default canvas, whose halves are 400 and 300, that is
    // (-400, 150).
    for (const auto& [world, onCanvas, withoutCanvas] :
         {std::tuple(Vec3(0.f, 0.f, 10.f), Vec2::zero, Vec2::zero),
          {Vec3(5.f, 5.f, 10.f), half, Vec2(400.f, 300.f)},
          {Vec3(-5.f, 2.5f, 10.f), Vec2(-half.x, half.y * 0.5f), Vec2(-400.f, 150.f)}}) {
        EXPECT_LT(Vec2::Distance(ScreenUtils::WorldToCanvas(world, &canvas), onCanvas), 1e-2f);
        EXPECT_LT(Vec2::Distance(ScreenUtils::WorldToCanvas(world, nullptr), withoutCanvas), 1e-2f);
    }
}

TEST_F(HelpersTest, AScenesEventSystemStartsADragAfterFiveMillimetresOfTheScreen) {
    // Five millimetres are 5 / 25.4 of an inch: at 96 dots that is 18.9, rounded to 19, at 400 it
    // is 78.7, rounded to 79, and at 508 exactly 100. An unknown density of 0 gives a threshold of
    // 0.
    for (const auto& [dotsPerInch, pixels] : {std::pair(96.f, 19), {400.f, 79}, {508.f, 100}, {0.f, 0}}) {
        Device::SetFacts({.dotsPerInch = dotsPerInch});
        const Ptr<SceneObject> system = Resources::LoadTemplate("UI/Kit/EventSystem")->Instantiate();
        RunFrames();
        EXPECT_EQ(&EventSystem::Current().object(), system.get());
        EXPECT_EQ(EventSystem::Current().dragThreshold(), pixels) << dotsPerInch << " dots an inch";
        // Destroyed, and a frame run, so that the system of the next pass becomes the current one.
        system->Destroy();
        RunFrames();
    }
}

TEST_F(HelpersTest, TheBackKeyGoesToTheLastHandlerStillEnabled) {
    std::vector<int> heard;
    const auto handler = [&](int id) {
        GenericBackButtonHandler& handler = *Show("{'rect': {}, 'components': {'GenericBackButtonHandler': {}}}")
                                                 .GetComponent<GenericBackButtonHandler>();
        // The id is captured by value, as the parameter is gone by the time a press calls this;
        // the list outlives the handlers' use and is taken by reference.
        handler.OnBackButton.Add({&handler, [&heard, id] { heard.push_back(id); }});
        return &handler.object();
    };
    handler(1);
    SceneObject* second = handler(2);
    PressBack();
    EXPECT_EQ(heard, std::vector{2});
    // Deactivating the object takes its handler out of the running, and the press falls to the one
    // before it. Each press reaches one handler only, so 2 is heard just once.
    second->SetActive(false);
    PressBack();
    EXPECT_EQ(heard, (std::vector{2, 1}));
}

TEST_F(HelpersTest, AScreenThatComesUpUnderAPopupLeavesTheBackKeyToThePopup) {
    std::vector<std::string> heard;
    const auto handler = [&](const std::string& name, bool inPopup) {
        SceneObject& object =
            Show(inPopup ? "{'rect': {}, 'components': {'Animator': {}, 'PopupController': {}}, 'children': "
                           "{'inner': {'rect': {}, 'components': {'GenericBackButtonHandler': {}}}}}"
                         : "{'rect': {}, 'components': {'GenericBackButtonHandler': {}}}");
        // In a popup the handler sits on a child, so it can tell that it belongs to a popup only
        // by looking up through its parents.
        GenericBackButtonHandler& back =
            *(inPopup ? object.Find("inner").get() : &object)->GetComponent<GenericBackButtonHandler>();
        back.OnBackButton.Add({&back, [&heard, name] { heard.push_back(name); }});
        return &back.object();
    };
    // The roster comes up last but outside a popup, so the first press still goes to the popup
    // below it in age. A second popup then takes the key from the first. With both gone, the two
    // plain screens follow, the newer one before the older.
    handler("title", false);
    SceneObject* popup = handler("popup", true);
    SceneObject* roster = handler("roster", false);
    PressBack();
    SceneObject* over = handler("over", true);
    PressBack();
    over->SetActive(false);
    popup->SetActive(false);
    PressBack();
    roster->SetActive(false);
    PressBack();
    EXPECT_EQ(heard, (std::vector<std::string>{"popup", "over", "roster", "title"}));
}

TEST_F(HelpersTest, AButtonThatCannotBePressedShowsItsStandInAndItsEffect) {
    SceneObject& button = Show(R"({'rect': {}, 'components': {'Image': {}, 'ButtonExtended': {},
        'DisabledButtonInteraction': {'auxiliarButton': 'standIn'}, 'ButtonSelectionFX': {'fxObj': 'fx'}},
        'children': {'standIn': {'rect': {}, 'components': {'Image': {}, 'Button': {}}}, 'fx': {'active': false}}})");
    RunFrames();
    EXPECT_FALSE(button.Find("standIn")->activeSelf());
    button.GetComponent<Button>()->setInteractable(false);
    RunFrames();
    EXPECT_TRUE(button.Find("standIn")->activeSelf());
    EXPECT_TRUE(button.Find("fx")->activeSelf());
    // Pressable again, both have to go back, so neither may be a one-way switch.
    button.GetComponent<Button>()->setInteractable(true);
    RunFrames();
    EXPECT_FALSE(button.Find("standIn")->activeSelf());
    EXPECT_FALSE(button.Find("fx")->activeSelf());
}

TEST_F(HelpersTest, AFoldedButtonOpensItsButtonsAtAPress) {
    SceneObject& root = Show(R"({'rect': {}, 'components': {'Image': {}, 'Button': {}, 'MultiButton': {
        'subButtons': ['share', 'rate']}}, 'children': {'share': {'rect': {}, 'components': {'Image': {}, 'Button': {}}},
        'rate': {'rect': {}, 'components': {'Image': {}, 'Button': {}}}}})");
    RunFrames();
    MultiButton& multi = *root.GetComponent<MultiButton>();
    EXPECT_TRUE(multi.folded());
    EXPECT_FALSE(root.Find("share")->activeSelf());
    // A press turns the fold over at once; no frame is run before the checks. The second press
    // below folds the buttons again.
    root.GetComponent<Button>()->Press();
    EXPECT_FALSE(multi.folded());
    EXPECT_TRUE(root.Find("share")->activeSelf());
    EXPECT_TRUE(root.Find("rate")->activeSelf());
    root.GetComponent<Button>()->Press();
    EXPECT_TRUE(multi.folded());
}

TEST_F(HelpersTest, AFoldedButtonWearsABadgeWhileABadgeOfItsButtonsShows) {
    // The only inner badge is two levels below the third button, so neither the first button nor a
    // direct child is enough to find it.
    SceneObject& root = Show(R"({'rect': {}, 'components': {'Image': {}, 'Button': {}, 'MultiButton': {
        'subButtons': ['share', 'rate', 'news']}, 'MultiButtonUINotification': {'notification': 'badge'}},
        'children': {'badge': {'rect': {}, 'components': {'UINotification': {}}},
        'share': {'rect': {}, 'components': {'Image': {}, 'Button': {}}},
        'rate': {'rect': {}, 'components': {'Image': {}, 'Button': {}}},
        'news': {'rect': {}, 'components': {'Image': {}, 'Button': {}}, 'children': {'icon': {'rect': {},
            'children': {'new': {'rect': {}, 'components': {'UINotification': {}}}}}}}}})");
    RunFrames();
    UINotification& badge = *root.Find("badge")->GetComponent<UINotification>();
    UINotification& inner = *root.Find("news/icon/new")->GetComponent<UINotification>();
    MultiButtonUINotification& notification = *root.GetComponent<MultiButtonUINotification>();
    // The inner badge is inside a button that is folded away, and it has to count all the same.
    EXPECT_TRUE(badge.visible()) << "the third button's badge shows while folded away";
    root.GetComponent<Button>()->Press();
    // Half a second gives the badge time to go out before it is checked.
    RunFor(0.5);
    EXPECT_FALSE(badge.visible()) << "unfolded, the buttons show their own";
    EXPECT_TRUE(inner.visible());
    // Hidden while the buttons are open, so that the next press folds them with nothing left to
    // show.
    inner.Hide(false);
    root.GetComponent<Button>()->Press();
    RunFor(0.5);
    EXPECT_FALSE(badge.visible()) << "no button has a badge to show";
    inner.Show(false);
    // Bringing the inner badge up again is no press of the button, so the outer badge is asked to
    // look again.
    notification.Refresh();
    EXPECT_TRUE(badge.visible());
}

TEST_F(HelpersTest, AGaugesNeedleGoesClockwiseFromTheTopOverItsArc) {
    SceneObject& gauge = Show(R"({'rect': {}, 'components': {'UIRotator': {'targets': ['needle'], 'radius': 100,
        'angleRange': [0, 180], 'rotateTargets': true}}, 'children': {'needle': {'rect': {}}}})");
    UIRotator& rotator = *gauge.GetComponent<UIRotator>();
    const RectTransform& needle = *RectTransform::Of(*gauge.Find("needle"));
    const auto at = [&](float value) {
        rotator.setCurrentValue(value);
        return needle.anchoredPosition();
    };
    // At radius 100 the needle stands at 100 times the sine and cosine of its angle. The values 0,
    // 0.5 and 1 give 0, 90 and 180 degrees: top, right and bottom.
    EXPECT_LT(Vec2::Distance(at(0.f), Vec2(0.f, 100.f)), 0.01f);
    EXPECT_LT(Vec2::Distance(at(0.5f), Vec2(100.f, 0.f)), 0.01f);
    EXPECT_LT(Vec2::Distance(at(1.f), Vec2(0.f, -100.f)), 0.01f);
}

TEST_F(HelpersTest, ATutorialFingerGrowsInAtOneButtonDragsToTheOtherFadesAndStartsAgain) {
    SceneObject& from = Show("{'rect': {'at': [-2, 0]}}");
    SceneObject& to = Show("{'rect': {'at': [2, 0]}}");
    ASSERT_TRUE(Resources::LoadTemplate(TutorialFinger::PATH)) << "its template is in the content";
    SceneObject& finger = Spawn(TutorialFinger::PATH);
    ASSERT_TRUE(finger.GetComponent<TutorialFinger>());
    ASSERT_TRUE(finger.GetComponent<Image>());
    TutorialFinger& drag = *finger.GetComponent<TutorialFinger>();
    const Image& image = *finger.GetComponent<Image>();
    EXPECT_TRUE(image.sprite()) << "the finger is drawn";
    // Measured in the world, because the waits below grow with the distance between the two
    // buttons.
    const float travel = (to.transform().position() - from.transform().position()).length();
    drag.SetupDrag(&from, &to);
    // A single frame puts the finger on its starting point, still almost invisible.
    RunFrames(1);
    EXPECT_LT(Vec3::Distance(finger.transform().position(), from.transform().position()), 0.01f);
    EXPECT_LT(image.color().a, 0.2f) << "it fades in";
    RunFor(0.6);
    EXPECT_EQ(finger.transform().localScale(), TutorialFinger::DEFAULT_SCALE) << "drawn mirrored";
    EXPECT_FLOAT_EQ(image.color().a, 1.f);
    // The waits are sized so that the first check falls during the drag and the next after it. For
    // a distance of 4 they are 2.2 and 2.1 seconds.
    RunFor(0.2 + travel / 2);
    EXPECT_GT(Vec3::Distance(finger.transform().position(), from.transform().position()), 0.01f) << "on its way";
    RunFor(travel / 2 + 0.1);
    EXPECT_LT(Vec3::Distance(finger.transform().position(), to.transform().position()), 0.01f);
    // Within this half second the finger has to fade out and go back to the first button.
    RunFor(0.5);
    EXPECT_LT(Vec3::Distance(finger.transform().position(), from.transform().position()), 0.01f)
        << "and it begins again";
    // Once cleared, the sequence must not move the finger any more, so its place is compared
    // exactly after a whole second.
    drag.ClearSequence();
    const Vec3 stopped = finger.transform().position();
    RunFor(1);
    EXPECT_EQ(finger.transform().position(), stopped);
}

TEST_F(HelpersTest, AnEffectGrowsWhenItsToggleGoesOnAndShrinksWhenItGoesOff) {
    SceneObject& glow = Show(
        "{'rect': {}, 'scale': [0.4, 0.4, 0.4], 'components': {'ScaleByToggleEvent': {'eventType': 'BOOST_TOGGLED', "
        "'range': {'min': 0.4, 'max': 1.6}}}}");
    // A frame is run first so that the component is up and listening before the event is sent.
    RunFrames(1);
    Broadcaster::Broadcast<BroadcastEventType::BOOST_TOGGLED>(ToggleParam{true});
    RunFor(0.25);
    // Half-way from 0.4 to 1.6 is 1.0; the wide limits leave room for an eased curve but rule out
    // a jump to either end.
    const float halfway = glow.transform().localScale().y;
    EXPECT_GT(halfway, 0.6f);
    EXPECT_LT(halfway, 1.4f);
    RunFor(0.3);
    EXPECT_EQ(glow.transform().localScale(), Vec3::one * 1.6f);
    // Turned off, it shrinks back to the bottom of its range.
    Broadcaster::Broadcast<BroadcastEventType::BOOST_TOGGLED>(ToggleParam{false});
    RunFor(0.6);
    EXPECT_EQ(glow.transform().localScale(), Vec3::one * 0.4f);
    // A different toggle going on, with time enough for a full growth, so a component that
    // listened to the wrong event would show it.
    Broadcaster::Broadcast<BroadcastEventType::FURY_RUSH_TOGGLED>(FuryRushToggled{true, BreathType::Standard});
    RunFor(0.6);
    EXPECT_EQ(glow.transform().localScale(), Vec3::one * 0.4f) << "another toggle moves it not";
}

TEST_F(HelpersTest, WhatIsHiddenOutsideCloudGamingIsHiddenOrRemovedAndTheRestStays) {
    SceneObject& forCloud = Show("{'components': {'HideConditionallyForFBCG': {}}}");
    SceneObject& hidden =
        Show("{'components': {'HideConditionallyForFBCG': {'hideFor': 'NON_FACEBOOK_CLOUD_GAMING'}}}");
    // Held by a Ref, which turns false once the object is destroyed; a plain reference could not
    // be asked any more.
    const Ref<SceneObject> removed = &Show(
        "{'components': {'HideConditionallyForFBCG': {'hideFor': 'NON_FACEBOOK_CLOUD_GAMING', 'destroy': true}}}");
    RunFrames(1);
    EXPECT_TRUE(forCloud.activeSelf()) << "this build is never a cloud gaming one";
    EXPECT_FALSE(hidden.activeSelf());
    EXPECT_FALSE(removed);
}

TEST_F(HelpersTest, ASlidersFillTakesTheColourOfItsValueOnTheGradient) {
    SceneObject& bar = Show(R"({'rect': {}, 'components': {'Slider': {}, 'SliderGradientFill': {'fillImage': 'fill',
        'colorGradient': ['#FF0000', '#0000FF']}}, 'children': {'fill': {'rect': {}, 'components': {'Image': {}}}}})");
    RunFrames(1);
    Slider& slider = *bar.GetComponent<Slider>();
    const Image& fill = *bar.Find("fill")->GetComponent<Image>();
    // The ends come from the slider itself, so the test does not depend on its default range. The
    // colour is checked with no frame in between.
    slider.setValue(slider.maxValue());
    EXPECT_EQ(fill.color(), Color(0.f, 0.f, 1.f, 1.f));
    slider.setValue(slider.minValue());
    EXPECT_EQ(fill.color(), Color(1.f, 0.f, 0.f, 1.f));
    // Half-way between red and blue both channels are 0.5.
    slider.setValue((slider.minValue() + slider.maxValue()) / 2);
    EXPECT_NEAR(fill.color().r, 0.5f, 0.01f);
    EXPECT_NEAR(fill.color().b, 0.5f, 0.01f);
}

TEST_F(HelpersTest, ParticlesInAPieceOfTheInterfaceFadeWithItsCanvasGroup) {
    SceneObject& panel = Show(R"({'rect': {}, 'components': {'CanvasGroup': {}, 'CanvasGroupSync': {}},
        'children': {'sparks': {'components': {'ParticleEmitter': {}, 'ParticleRenderer': {}}}}})");
    RunFrames(1);
    ParticleRenderer& sparks = *panel.Find("sparks")->GetComponent<ParticleRenderer>();
    // The group goes down and then up again, so an alpha that could only fall would be caught.
    for (const float alpha : {0.25f, 1.f}) {
        panel.GetComponent<CanvasGroup>()->setAlpha(alpha);
        RunFrames(1);
        // The property is looked up by name and may be missing, so the pointer is checked before
        // x, which carries the alpha, is read.
        const Vec4* faded = sparks.properties().FindVector("_GlobalAlpha");
        ASSERT_TRUE(faded);
        EXPECT_FLOAT_EQ(faded->x, alpha);
    }
}

TEST_F(HelpersTest, WhatIsHiddenOnLowProfilesShowsOnlyAboveItsThreshold) {
    const int level = FeatureSettingsManager::GetCurrentProfileLevel();
    // One below, equal and one above the device's level. At a level of 2, a threshold of 1 shows
    // the elements while 2 and 3 hide them.
    for (const int threshold : {level - 1, level, level + 1}) {
        SCOPED_TRACE(threshold);
        SceneObject& panel = Show(fmt::format(
            "{{'components': {{'UIHideConditionallyByProfile': {{'lowerQualityThreshold': {}, 'elementsToHide': "
            "['glow', 'rays']}}}}, 'children': {{'glow': {{}}, 'rays': {{}}, 'frame': {{}}}}}}",
            threshold));
        RunFrames(1);
        EXPECT_EQ(panel.Find("glow")->activeSelf(), threshold < level);
        EXPECT_EQ(panel.Find("rays")->activeSelf(), threshold < level);
        // The frame is not in the list of elements, so it stays whatever the threshold.
        EXPECT_TRUE(panel.Find("frame")->activeSelf());
        panel.DestroyNow();
    }
}

TEST_F(HelpersTest, WhatAnEditionsFlagShowsOrHidesFollowsTheFlag) {
    const Ptr<Flavour> edition = FlavourManager::GetCurrentFlavour();
    ASSERT_TRUE(edition);
    // Kept so that it can be put back at the end: the edition is shared, and later tests would see
    // the changed flag.
    const bool before = edition->GetSetting(FlavourSettingKey::BLOOD_ALLOWED);
    for (const bool blood : {true, false}) {
        SCOPED_TRACE(blood);
        // Set before the objects are made, since they read the flag as they come up and are
        // checked without a frame.
        edition->SetSetting(FlavourSettingKey::BLOOD_ALLOWED, blood);
        // The plain look goes where blood is allowed, the bloody one where it is not.
        SceneObject& plain = Show(
            "{'components': {'ToggleByFlavour': {'settingKey': 'BLOOD_ALLOWED', 'settingValue': true, 'show': "
            "false}}}");
        SceneObject& splatter = Show(
            "{'components': {'ToggleByFlavour': {'settingKey': 'BLOOD_ALLOWED', 'settingValue': false, 'show': "
            "false}}}");
        SceneObject& candle =
            Show("{'name': 'skull_candle', 'components': {'ToggleByFlavour': {'settingKey': 'BLOOD_ALLOWED'}}}");
        // With show false, an object is hidden while the flag equals its settingValue. The
        // splatter names false and so shows while blood is allowed; the plain look names true and
        // does the opposite.
        EXPECT_EQ(splatter.activeSelf(), blood);
        EXPECT_EQ(plain.activeSelf(), !blood);
        // Its setup gives neither settingValue nor show, and the outcome must be the same for both
        // values of the flag.
        EXPECT_FALSE(candle.activeSelf()) << "the skull candle is never shown";
    }
    edition->SetSetting(FlavourSettingKey::BLOOD_ALLOWED, before);
}

TEST_F(HelpersTest, AnEditionsLabelGivesWayToTheHealthAdviceAndItsBottomBarDarkens) {
    const Ptr<Flavour> edition = FlavourManager::GetCurrentFlavour();
    const bool before = edition->GetSetting(FlavourSettingKey::BLOOD_ALLOWED);
    // With blood allowed, the rule of this setup would hide the panel, so an active panel proves
    // that the advice comes before the flag.
    edition->SetSetting(FlavourSettingKey::BLOOD_ALLOWED, true);
    // Hidden by the flag, and shown all the same for the advice.
    SceneObject& panel = Show(R"({'components': {'ToggleByFlavour': {'settingKey': 'BLOOD_ALLOWED',
        'settingValue': true, 'show': false}}, 'children': {'frame': {'children': {'Text': {'rect': {}}}},
        'BottomBar': {'rect': {}, 'components': {'Image': {}}}}})");
    // The panel has already read the flag while being built, so it can be put back here, ahead of
    // the checks that might end the test.
    edition->SetSetting(FlavourSettingKey::BLOOD_ALLOWED, before);
    EXPECT_TRUE(panel.activeSelf());
    const Ptr<SceneObject> frame = panel.Find("frame");
    EXPECT_FALSE(frame->Find("Text")->activeSelf());
    // The advice is a copy made from a template, as its name ending in (Clone) tells, and it takes
    // the label's place under the frame.
    const Ptr<SceneObject> advice = frame->Find("IngameRuler(Clone)");
    ASSERT_TRUE(advice);
    EXPECT_EQ(advice->transform().localPosition(), Vec3(0, 120, 0));
    EXPECT_EQ(advice->transform().localScale(), Vec3::one);
    // The bar's image had no colour in its setup, so this dark, partly transparent grey can only
    // come from the component.
    EXPECT_EQ(panel.Find("BottomBar")->GetComponent<Image>()->color(), Color(0.15f, 0.15f, 0.15f, 0.75f));
}

}  // namespace
}  // namespace game
