/*
 * Checks how parts of the UI appear, move and go: show and hide transitions, tween sequences,
 * badges, tooltips, coin trails and a scrollbar that hides itself. A typical test builds an
 * object, starts a motion, steps time with RunFor or RunFrames and reads position, scale, alpha
 * and events on the way. MakeAnimator ties three events of a ShowHideAnimator to one string, and
 * TakeHeard returns and empties it, so each check sees just what came since the last. The times
 * run are picked to fall on one side or the other of a delay or an end, so a duration changed in a
 * description needs the steps beside it changed too.
 */
#include "UiTest.h"
#include "engine/animation/Animator.h"
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenPlayer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/ui/UIConstants.h"
#include "game/ui/fx/ParticlesTrailFX.h"
#include "game/ui/motion/ShowHideAnimator.h"
#include "game/ui/motion/TweenSequence.h"
#include "game/ui/scroll/ScrollRectExt.h"
#include "game/ui/widgets/UINotification.h"
#include "game/ui/widgets/UITooltip.h"
#include "game/ui/widgets/UITooltipTrigger.h"

namespace game {
namespace {

/// Hears the cues of a sequence's elements.
class Cues : public Component {
    CLASS(Cues, Component)

public:
    void Began() { heard += "began "; }
    void Ended() { heard += "ended "; }

    // One string keeps both the order and the number of the cues, so a cue sent twice would show.
    std::string heard;
};

// Makes the two methods known by name, which a description needs to write them as OnStart and
// OnEnd.
DESCRIBE(Cues, Began, Ended)

}  // namespace

class MotionTest : public UiTest {
protected:
    /// `children`, if any, as a template writes them.
    ShowHideAnimator& MakeAnimator(std::string_view fields, bool active = true, std::string_view children = "{}") {
        // The fields are pasted between the animator's own braces. A caller may therefore close
        // them and add further components, as the tests with clips do, leaving the last component
        // open for the brace that follows here.
        SceneObject& object =
            Show(fmt::format("{{'active': {}, 'rect': {{'at': [10, 20]}}, 'components': {{'ShowHideAnimator': "
                             "{{{}}}}}, 'children': {}}}",
                             active, fields, children));
        ShowHideAnimator& animator = *object.GetComponent<ShowHideAnimator>();
        animator.visible();
        // This event comes after the delay, so "moving" in the string also tells that the delay is
        // over.
        animator.OnShowPreAnimationAfterDelay.Add([this](ShowHideAnimator*) { m_heard += "moving "; });
        animator.OnShowPostAnimation.Add([this](ShowHideAnimator*) { m_heard += "shown "; });
        animator.OnHidePostAnimation.Add([this](ShowHideAnimator*) { m_heard += "hidden "; });
        return animator;
    }
    std::string TakeHeard() { return std::exchange(m_heard, {}); }

private:
    // Shared by all the animators one test makes, and it does not say which of them spoke.
    std::string m_heard;
};

TEST_F(MotionTest, EveryTransitionEndsOnceAndGivesBackTheAuthoredLook) {
    // Scaled time stands still, yet every transition below must end, so they run on unscaled time.
    Time::setScale(0.f);
    for (const char* type : {"IDLE", "FADE", "UP", "LEFT", "SCALE", "SCALE_X", "DELTA_SIZE"}) {
        SCOPED_TRACE(type);
        ShowHideAnimator& animator = MakeAnimator(fmt::format("'tweenType': '{}', 'tweenValue': 0.5", type), false);
        // The third round animates again after a show and hide done at once, so anything these
        // leave behind would spoil it.
        for (const bool animate : {true, false, true}) {
            animator.Show(animate);
            RunFor(0.4);
            EXPECT_EQ(TakeHeard(), "moving shown ");
            // The authored place is the (10, 20) that MakeAnimator writes; no type of transition
            // may leave an offset on it.
            EXPECT_LT(Vec3::Distance(animator.transform().localPosition(), {10, 20, 0}), 1e-3f);
            EXPECT_EQ(animator.transform().localScale(), Vec3::one);
            EXPECT_FLOAT_EQ(animator.GetComponent<CanvasGroup>()->alpha(), 1.f);
            animator.Hide(animate);
            // A hide done at once switches the object off within the call, while an animated one
            // keeps it on until its end, or nobody would see it play.
            EXPECT_EQ(animator.object().activeSelf(), animate);
            RunFrames(1);
            EXPECT_EQ(animator.object().activeSelf(), animate) << "a frame into the hiding";
            // By now the hide done at once has sent its event. The next check makes sure that
            // neither kind sends it twice.
            EXPECT_EQ(TakeHeard(), animate ? "" : "hidden ");
            RunFor(0.4);
            EXPECT_EQ(TakeHeard(), animate ? "hidden " : "");
            EXPECT_FALSE(animator.object().activeSelf());
        }
    }
}

TEST_F(MotionTest, AShowWaitsUnseenForItsDelayAndCanBeTurnedRoundOrRefused) {
    // Going up by 100 to an authored y of 20 starts from 20 - 100 = -80, where the element waits
    // out its delay at alpha 0.
    ShowHideAnimator& animator = MakeAnimator("'tweenType': 'UP', 'tweenValue': 100, 'tweenDelay': 0.5", false);
    animator.Show();
    RunFor(0.4);
    EXPECT_EQ(animator.GetComponent<CanvasGroup>()->alpha(), 0.f);
    EXPECT_NEAR(animator.transform().localPosition().y, -80.f, 1e-3f);
    RunFor(0.2);
    // At 0.6 s the show is 0.1 s into its move, so turning it round gives "hidden" with no "shown"
    // before. The second argument keeps the object switched on after the hide, which then must at
    // least stop it from catching taps.
    animator.Hide(true, false);
    RunFor(1);
    EXPECT_EQ(TakeHeard(), "moving hidden ");
    EXPECT_TRUE(animator.object().activeSelf());
    EXPECT_FALSE(animator.GetComponent<CanvasGroup>()->blocksRaycasts());

    // A listener can refuse a show while it is being asked for; the animator then stays hidden.
    animator.OnShowCheck.Add([](ShowHideAnimator* asking) { asking->SetCheckFailed(); });
    animator.Show();
    EXPECT_FALSE(animator.visible());
}

TEST_F(MotionTest, ASlideEndsWhereItsLayoutPutsIt) {
    ShowHideAnimator& animator = MakeAnimator("'tweenType': 'UP', 'tweenValue': 100", false);
    // Under the row the layout decides the place, so the slide must end at the row's (0, 0) and
    // not at the authored (10, 20).
    animator.object().SetParent(&Spawn("UI/Kit/Row"), Keep::Local);
    animator.Show();
    RunFor(0.4);
    EXPECT_LT(animator.transform().localPosition().length(), 1e-3f);
}

TEST_F(MotionTest, ChildrenFollowButStayActive) {
    ShowHideAnimator& parent = MakeAnimator("");
    ShowHideAnimator& child = MakeAnimator("'tweenType': 'FADE', 'tweenValue': 0");
    ShowHideAnimator& loner = MakeAnimator("'canBeTriggeredByParents': false");
    // The children are attached after all three were made, so the parent has to find them when it
    // hides, not when it is built.
    child.object().SetParent(&parent.object());
    loner.object().SetParent(&parent.object());
    // A child that follows is hidden but not switched off, so that it can come back with its
    // parent. The one that opts out keeps its own state.
    parent.Hide(false);
    EXPECT_TRUE(!child.visible() && child.object().activeSelf() && loner.visible());
    parent.RestartShow();
    RunFor(0.4);
    EXPECT_TRUE(child.object().activeInHierarchy());
    EXPECT_FLOAT_EQ(child.GetComponent<CanvasGroup>()->alpha(), 1.f);
}

TEST_F(MotionTest, ABadgeComesBackAtItsOwnSizeAndPulses) {
    UINotification& badge = *UINotification::Create(&screen());
    badge.Hide(false);
    badge.Show();
    RunFor(1);
    EXPECT_EQ(badge.transform().localScale(), Vec3::one);
    // Waits for the pulse to stretch the badge, so that the hide below begins while its scale is
    // not one.
    ASSERT_TRUE(RunUntil([&] { return badge.transform().localScale().y > 1.2f; }));
    badge.Hide();
    RunFor(1);
    // Shown at once after a hide begun in mid-pulse, the badge must have its own size and not the
    // one the pulse had reached.
    badge.Show(false);
    RunFrames();
    EXPECT_EQ(badge.transform().localScale(), Vec3::one);

    // It sits towards the lower left of what it marks.
    RectTransform& button = RectTransform::Create("button", &screen().object());
    button.SetSize({100.f, 60.f});
    // 40 of 100 and 24 of 60: the badge stands off by four tenths of the button's size each way.
    EXPECT_EQ(RectTransform::Of(UINotification::Create(&button)->object())->anchoredPosition(), Vec2(-40.f, -24.f));
}

TEST_F(MotionTest, ASequenceLaunchedAgainStartsFromTheSamePlace) {
    SceneObject& object = Show(R"({'rect': {}, 'components': {'TweenSequence': {'totalDuration': 0.5, 'elements': [
        {'type': 'MOVE', 'target': '.', 'vectorValue': [0, 100, 0], 'endTime': 1}]}}})");
    TweenSequence& sequence = *object.GetComponent<TweenSequence>();
    int finishes = 0;
    sequence.OnFinished.Add([&finishes] { ++finishes; });
    // 0.6 s is past the totalDuration of 0.5, so the finish has been told, but short of the move's
    // endTime of 1, so the object is still on its way to 0. The second launch must put it back at
    // 100, not 100 beyond where it had got to.
    for (const double seconds : {0.6, 1.2}) {
        sequence.Launch();
        EXPECT_NEAR(object.transform().localPosition().y, 100.f, 1e-3f);
        RunFor(seconds);
    }
    EXPECT_NEAR(object.transform().localPosition().y, 0.f, 1e-3f);
    // One finish for each launch, though the first move was cut short.
    EXPECT_EQ(finishes, 2);
}

TEST_F(MotionTest, AColourWithNothingToColourIsAWaitOfTheSameLength) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "an image" : "nothing drawn");
        SceneObject& object = Show(std::string("{'rect': {}, 'components': {") + (drawn ? "'Image': {}, " : "") +
                                   R"('Cues': {}, 'TweenSequence': {'elements': [{'type': 'COLOR', 'target': '.',
            'from': false, 'colorValue': '#FF0000', 'startTime': 0.2, 'endTime': 0.6, 'OnStart': 'Began',
            'OnEnd': 'Ended'}]}}})");
        const Cues& cues = *object.GetComponent<Cues>();
        object.GetComponent<TweenSequence>()->Launch();
        // The element runs from 0.2 to 0.6 s. The three looks come at 0.3, 0.5 and 0.7 s: begun,
        // still running, ended. Without an image the same times must hold, so that whatever hangs
        // on the cues is not sent early.
        RunFor(0.3);
        EXPECT_EQ(cues.heard, "began ");
        RunFor(0.2);
        EXPECT_EQ(cues.heard, "began ");
        RunFor(0.2);
        EXPECT_EQ(cues.heard, "began ended ");
        const Ptr<Graphic> graphic = object.GetComponent<Graphic>();
        // The sequence must not add a graphic of its own where there was none.
        EXPECT_EQ(static_cast<bool>(graphic), drawn);
        if (graphic) EXPECT_EQ(graphic->color(), Color(1, 0, 0, 1));
    }
}

TEST_F(MotionTest, ASequencePausedBeforeItsEndStandsStillAndHasNotFinished) {
    SceneObject& object = Show(R"({'rect': {}, 'components': {'TweenSequence': {'totalDuration': 0.5, 'elements': [
        {'type': 'MOVE', 'target': '.', 'from': false, 'vectorValue': [0, 100, 0], 'endTime': 1}]}}})");
    TweenSequence& sequence = *object.GetComponent<TweenSequence>();
    int finishes = 0;
    sequence.OnFinished.Add([&finishes] { ++finishes; });
    sequence.Launch();
    RunFor(0.3);
    sequence.Pause();
    // The endTime counts in seconds, so after 0.3 s the move to 100 stands at about 30. The exact
    // value is kept, since a paused object may not drift at all.
    const float y = object.transform().localPosition().y;
    EXPECT_NEAR(y, 30.f, 2.f);
    RunFor(1);
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(object.transform().localPosition().y, y);
    // 0.3 s before the pause and 0.3 s after make 0.6, past the totalDuration of 0.5. The second
    // spent paused does not count.
    sequence.Play();
    RunFor(0.3);
    EXPECT_EQ(finishes, 1);
}

TEST_F(MotionTest, ACueTakesItsObjectBackToWhereItWasWhenTheSequenceWasFirstBuilt) {
    SceneObject& object = Show(R"({'rect': {'at': [10, 20]}, 'components': {'TweenSequence': {'elements': [
        {'startTime': 0.1, 'endTime': 0.3}]}}})");
    TweenSequence& sequence = *object.GetComponent<TweenSequence>();
    // The first launch takes this place as the one to return to; what moves the object between
    // launches does not change it.
    const Vec3 home = object.transform().localPosition();
    sequence.Launch();
    RunFor(0.5);
    object.transform().setLocalPosition({40, 60, 0});
    sequence.Launch();
    EXPECT_EQ(object.transform().localPosition(), home);

    object.transform().setLocalPosition({40, 60, 0});
    // The sequence is stopped at 0.2 s, between the cue's start and its end, and neither the start
    // nor the stop may move the object.
    RunFor(0.2);
    sequence.KillSequence(false);
    EXPECT_EQ(object.transform().localPosition(), Vec3(40, 60, 0)) << "left where it is";
}

TEST_F(MotionTest, AFadeStartsFromAnAlphaWithinNoughtAndOne) {
    // The value is the alpha the fade starts from: 1.5 is stored as 1 and -0.5 as 0.
    for (const auto& [value, stored] : {std::pair{1.5f, 1.f}, std::pair{-0.5f, 0.f}}) {
        SCOPED_TRACE(value);
        ShowHideAnimator& animator =
            MakeAnimator(fmt::format("'tweenType': 'FADE', 'tweenValue': {}, 'tweenEase': 'Linear'", value), false);
        EXPECT_EQ(animator.tweenValue(), stored);
        animator.Show();
        RunFor(0.1);
        const float alpha = animator.GetComponent<CanvasGroup>()->alpha();
        // A fade from 1 has nowhere to go and must stay at exactly 1, without dipping or passing
        // it; one from 0 must be partly up after 0.1 s.
        EXPECT_GE(alpha, stored == 1.f ? 1.f : 0.2f);
        EXPECT_LE(alpha, stored == 1.f ? 1.f : 0.6f);
        RunFor(0.3);
        EXPECT_EQ(TakeHeard(), "moving shown ");
        EXPECT_FLOAT_EQ(animator.GetComponent<CanvasGroup>()->alpha(), 1.f);
    }
}

TEST_F(MotionTest, TheFadeOfAMoveIsLinearAndShorterWithAnEaseThatOvershoots) {
    // The ease, the time into the show and the alpha by then.
    const std::tuple<std::string_view, double, float> cases[] = {
        {"OutElastic", 0.1, 0.1f / 0.33f}, {"InOutBack", 0.2, 0.4f}, {"InQuad", 0.5, 0.25f}, {"Linear", 0.5, 0.5f}};
    // The duration is 1, so the time is also the part of the show gone by. OutElastic and
    // InOutBack would carry the alpha past its end, so there the fade is straight and shorter,
    // about 0.33 and 0.5 of the duration: 0.1 / 0.33 = 0.3 and 0.2 / 0.5 = 0.4. InQuad does not
    // overshoot and keeps its curve: 0.5 * 0.5 = 0.25.
    for (const auto& [ease, time, alpha] : cases) {
        SCOPED_TRACE(ease);
        ShowHideAnimator& animator =
            MakeAnimator(fmt::format("'tweenType': 'UP', 'tweenDuration': 1, 'tweenEase': '{}'", ease), false);
        animator.Show();
        RunFor(time);
        EXPECT_NEAR(animator.GetComponent<CanvasGroup>()->alpha(), alpha, 0.04f);
    }
}

TEST_F(MotionTest, AClipTransitionWithADelayIsHiddenAtOnceAndShownWhenTheDelayIsOver) {
    ShowHideAnimator& animator = MakeAnimator(
        "'tweenType': 'ANIMATOR', 'animator': '.', 'tweenDelay': 0.5}, "
        "'CanvasGroup': {}, 'Animator': {'controller': 'ui/ShowHide'",
        false);
    const CanvasGroup& group = *animator.GetComponent<CanvasGroup>();
    animator.Show(false);
    RunFrames();
    // Shown at once, it skips both the delay and the "moving" event.
    EXPECT_EQ(TakeHeard(), "shown ");
    EXPECT_EQ(group.alpha(), 1.f);

    // Shown again, it vanishes for the delay and then plays its clip.
    animator.ForceShow();
    // 0.4 s is still within the delay of 0.5; the next step, to 0.6 s, is past it, so "moving" is
    // heard but "shown" waits for the clip.
    RunFor(0.4);
    EXPECT_EQ(TakeHeard(), "");
    EXPECT_EQ(group.alpha(), 0.f);
    RunFor(0.2);
    EXPECT_EQ(TakeHeard(), "moving ");
    RunFor(0.6);
    EXPECT_EQ(TakeHeard(), "shown ");
    EXPECT_FLOAT_EQ(group.alpha(), 1.f);
}

TEST_F(MotionTest, ACustomTransitionPlaysItsOwnTweensAndEndsWithThem) {
    // Both tweens aim at their parent, the animator's object, and have autoPlay off, so that they
    // wait until the animator starts them.
    ShowHideAnimator& animator =
        MakeAnimator("'tweenType': 'CUSTOM', 'showTweens': ['rise'], 'hideTweens': ['shrink']", false, R"({
        'rise': {'components': {'TweenPlayer': {'kind': 'MoveLocal', 'target': '..', 'value': [10, 120, 0],
            'seconds': 0.4, 'ease': 'Linear', 'autoPlay': false}}},
        'shrink': {'components': {'TweenPlayer': {'kind': 'Scale', 'target': '..', 'value': [0, 0, 0],
            'seconds': 0.4, 'ease': 'Linear', 'autoPlay': false}}}})");
    const Transform& moved = animator.transform();
    animator.Show();
    RunFor(0.2);
    // The rise goes evenly from 20 to 120 in 0.4 s, so it is at about 70 halfway.
    EXPECT_NEAR(moved.localPosition().y, 70.f, 15.f);
    EXPECT_EQ(moved.localScale(), Vec3::one) << "the hide's tween waits";
    EXPECT_EQ(TakeHeard(), "");
    RunFor(0.3);
    // A custom show sends no "moving", just "shown", once its tween has ended.
    EXPECT_EQ(TakeHeard(), "shown ");
    // The authored place is not given back here: the object stays where its tween left it.
    EXPECT_EQ(moved.localPosition().y, 120.f);

    animator.Hide();
    RunFor(0.2);
    EXPECT_NEAR(moved.localScale().x, 0.5f, 0.15f);
    EXPECT_TRUE(animator.object().activeSelf());
    EXPECT_EQ(TakeHeard(), "");
    RunFor(0.3);
    EXPECT_EQ(TakeHeard(), "hidden ");
    EXPECT_FALSE(animator.object().activeSelf());

    // Put back by hand, so that reaching 120 below can be credited to the show done at once.
    animator.object().transform().setLocalPosition({10, 20, 0});
    animator.Show(false);
    EXPECT_EQ(TakeHeard(), "shown ");
    EXPECT_EQ(moved.localPosition().y, 120.f) << "at the end of its tween at once";

    // A hide halfway through a show stops the show's tween where it is.
    animator.ForceShow();
    // The object stood at 120 before this show. Being near 70 after 0.2 s means that the tween
    // began again from 20.
    RunFor(0.2);
    animator.Hide();
    const float stopped = moved.localPosition().y;
    EXPECT_NEAR(stopped, 70.f, 15.f);
    // Time enough for the hide's 0.4 s tween. The height must match exactly, as a rise still
    // running beside the shrink would change it.
    RunFor(0.5);
    EXPECT_EQ(TakeHeard(), "hidden ");
    EXPECT_EQ(moved.localPosition().y, stopped);
}

TEST_F(MotionTest, AnElementShownFromACustomPlaceStartsWhereThatPlaceShowsOnTheScreen) {
    // The canvas stands 100 units before a camera that looks at the world from aside; the marker is a point of the
    // world nearer by, or a point of a sign that stands in the world.
    for (const std::string_view marker : {"point", "sign/mark"}) {
        SCOPED_TRACE(marker);
        SceneObject& root = *MakeTemplate(fmt::format(R"({{'children': {{
            'Camera': {{'position': [4, 1, -10], 'components': {{'Camera': {{}}}}}},
            'point': {{'position': [-3, 2, 25]}},
            'sign': {{'position': [6, -2, 12], 'rect': {{'size': [4, 2]}}, 'components': {{'Canvas': {{'mode': 'World'}}}},
                'children': {{'mark': {{'rect': {{'at': [1, 0.5]}}}}}}}},
            'canvas': {{'rect': 'fill', 'components': {{'Canvas': {{'mode': 'Camera', 'worldCamera': '../Camera'}}}},
                'children': {{'element': {{'rect': {{'at': [10, 20]}}, 'components': {{'ShowHideAnimator': {{
                    'tweenType': 'CUSTOM_POSITION', 'customPosition': '../../{}', 'tweenEase': 'Linear',
                    'tweenDuration': 0.4, 'tweenDelay': 0.3}}}}}}}}}}}}}})",
                                                      marker))
                                 .Instantiate();
        // Lets the canvas take its place before the camera, since the points below are measured
        // through it.
        RunFrames();
        const Camera& camera = *root.Find("Camera")->GetComponent<Camera>();
        // Places are compared as seen by the camera, because the marker and the canvas lie at
        // different depths and their world positions would not agree.
        const auto onScreen = [&camera](const Transform& place) {
            return camera.WorldToScreenPoint(place.position()).xy();
        };
        const Vec2 target = onScreen(*root.transform().Find(marker));
        ShowHideAnimator& animator = *root.Find("canvas/element")->GetComponent<ShowHideAnimator>();
        const Vec2 home = onScreen(animator.transform());
        // Start and end must be well apart on the screen, or the check of the starting place would
        // prove nothing.
        ASSERT_GT(Vec2::Distance(home, target), 50.f);
        animator.Hide(false);
        animator.Show();
        // Within the delay of 0.3 s, so the element is still waiting at its starting place.
        RunFor(0.15);
        EXPECT_LT(Vec2::Distance(onScreen(animator.transform()), target), 0.5f);
        EXPECT_NEAR(animator.transform().localPosition().z, 0.f, 1e-3f) << "in the plane of its canvas, at its size";
        EXPECT_EQ(animator.GetComponent<CanvasGroup>()->alpha(), 0.f) << "it fades in as it comes";
        // 0.85 s in all, past the delay and the move together, 0.3 + 0.4 = 0.7.
        RunFor(0.7);
        EXPECT_LT(Vec3::Distance(animator.transform().localPosition(), {10, 20, 0}), 1e-3f);
        EXPECT_EQ(animator.GetComponent<CanvasGroup>()->alpha(), 1.f);
        // Cleared away before the next marker, so that two cameras and canvases never stand side
        // by side.
        root.Destroy();
        RunFrames();
    }
}

TEST_F(MotionTest, AnElementShownFromACustomPlaceWithoutACanvasIsShownWhereItIs) {
    // No canvas stands above the element, so the marker cannot be brought onto a canvas plane, and
    // the element neither moves nor fades.
    SceneObject& root = *MakeTemplate(R"({'children': {'marker': {'position': [300, -100, 0]},
        'holder': {'position': [-200, 50, 0], 'children': {'element': {'position': [10, 20, 0], 'components': {
            'ShowHideAnimator': {'tweenType': 'CUSTOM_POSITION', 'customPosition': '../../marker',
            'tweenDuration': 0.4, 'tweenDelay': 0.3}}}}}}})")
                             .Instantiate();
    ShowHideAnimator& animator = *root.transform().Find("holder/element")->GetComponent<ShowHideAnimator>();
    std::string heard;
    animator.OnShowPostAnimation.Add([&heard](ShowHideAnimator*) { heard += "shown "; });
    animator.Hide(false);
    animator.Show();
    // The looks come at 0.15, 0.35 and 0.55 s, the first within the delay of 0.3. "Shown" is heard
    // by 0.55, before the 0.7 that delay and move would take together, so no empty move is waited
    // for.
    for (const double seconds : {0.15, 0.2, 0.2}) {
        RunFor(seconds);
        EXPECT_EQ(animator.transform().localPosition(), Vec3(10, 20, 0));
        EXPECT_EQ(animator.GetComponent<CanvasGroup>()->alpha(), 1.f);
    }
    EXPECT_EQ(heard, "shown ") << "after the delay alone";
}

TEST_F(MotionTest, ATooltipIsPushedOntoTheScreenWhileItsArrowStaysOnTheAnchor) {
    RectTransform& anchor = *RectTransform::Of(Show("{'rect': {'anchor': 'right'}}"));
    // So near the right edge, a tooltip centred on the anchor would reach past the screen.
    anchor.setAnchoredPosition({-100.f, 0.f});
    UITooltip& tooltip = *Spawn("UI/Common/PF_UITooltip").GetComponent<UITooltip>();
    tooltip.InitWithText("", "Words");
    // Opened twice, because a push or an arrow offset left from the first opening would add up in
    // the second.
    for (int opening = 0; opening < 2; ++opening) {
        UITooltip::PlaceAndShowTooltip(&tooltip, &anchor, {}, true, true);
        RunFor(0.4);
        EXPECT_NEAR(tooltip.rectTransform().RectIn(screen()).xMax(), screen().rect().xMax(), 0.1f);
        EXPECT_NEAR(tooltip.transform().position().y, anchor.position().y, 0.1f);
        // The panel is pushed left but the arrow is shifted back by as much, so that it still
        // points at the anchor.
        EXPECT_NEAR(tooltip.transform().Find("arrowBottom")->position().x, anchor.position().x, 0.1f);
        tooltip.animator()->Hide();
        RunFor(0.4);
    }
}

// Placed past any edge of a wide screen, by far or by half a unit, a tooltip is moved just inside the safe area on that
// side, and no further; one inside it stays where it was placed.
TEST_F(MotionTest, ATooltipPlacedPastAnyEdgeIsMovedJustInsideTheSafeArea) {
    // Kept so that the size can be put back at the end; it belongs to the screen, not to this
    // test's objects.
    const Vec2 was = Screen::Size();
    Screen::SetSize(2304, 768);
    RunFrames(2);
    const UISafeArea safe = UIConstants::safeArea();
    // With no inset at the left, the edge of the safe area and that of the screen would be the
    // same, and the test could not tell them apart.
    ASSERT_GT(safe.left, 0.f);
    RectTransform& anchor = *RectTransform::Of(Show("{'rect': {'anchor': 'center'}}"));
    UITooltip& tooltip = *Spawn("UI/Common/PF_UITooltip").GetComponent<UITooltip>();
    tooltip.InitWithText("", "Words");
    // Opens the tooltip, measures it at rest and hides it again, so that each placement starts
    // from a closed one.
    const auto place = [&](Vec2 offset, bool keepInside) {
        UITooltip::PlaceAndShowTooltip(&tooltip, &anchor, offset, true, keepInside);
        RunFor(0.4);
        const Rect shown = tooltip.rectTransform().RectIn(screen());
        tooltip.animator()->Hide();
        RunFor(0.4);
        return shown;
    };
    const Rect canvas = screen().rect();
    const Rect inside{{canvas.xMin() + safe.left, canvas.yMin() + safe.bottom},
                      {canvas.width - safe.left - safe.right, canvas.height - safe.bottom - safe.top}};
    // Placed without an offset and without correction, to learn where the panel's edges fall by
    // themselves.
    const Rect middle = place({}, false);
    // Offsets that put the panel as far as asked past each edge of the safe area.
    const float left = inside.xMin() - middle.xMin(), right = inside.xMax() - middle.xMax();
    const float bottom = inside.yMin() - middle.yMin(), top = inside.yMax() - middle.yMax();
    // The move is how far the correction must shift the panel from where the offset alone puts it.
    struct Row {
        const char* name;
        Vec2 offset, move;
    };
    // If left were -750, an offset of -5000 would have to be corrected by 5000 - 750 = 4250, and
    // one of -750.5 by just 0.5. The half units catch a correction that is skipped when small or
    // that goes further than needed.
    for (const Row& row : {Row{"far left", {-5000.f, 0.f}, {5000.f + left, 0.f}},
                           Row{"half a unit left", {left - 0.5f, 0.f}, {0.5f, 0.f}},
                           Row{"far right", {5000.f, 0.f}, {right - 5000.f, 0.f}},
                           Row{"half a unit right", {right + 0.5f, 0.f}, {-0.5f, 0.f}},
                           Row{"far below", {0.f, -5000.f}, {0.f, 5000.f + bottom}},
                           Row{"half a unit below", {0.f, bottom - 0.5f}, {0.f, 0.5f}},
                           Row{"far above", {0.f, 5000.f}, {0.f, top - 5000.f}}, Row{"inside", {20.f, -30.f}, {}}}) {
        SCOPED_TRACE(row.name);
        // The same offset is placed first freely and then corrected, so that the difference
        // between the two is the correction alone.
        const Rect free = place(row.offset, false);
        const Rect kept = place(row.offset, true);
        EXPECT_NEAR(kept.xMin(), free.xMin() + row.move.x, 0.05f);
        EXPECT_NEAR(kept.yMin(), free.yMin() + row.move.y, 0.05f);
        EXPECT_NEAR(kept.width, free.width, 0.05f);
    }
    Screen::SetSize(static_cast<int>(was.x), static_cast<int>(was.y));
}

TEST_F(MotionTest, ATriggersTooltipGoesOnTopWhileItShowsAndBackBesideItsTriggerOnceHidden) {
    SceneObject& panel = Show(
        "{'rect': {'size': 300}, 'children': {'before': {'rect': {}}, 'trigger': {'rect': {}, "
        "'components': {'Image': {}, 'UITooltipTrigger': {'templatePath': 'UI/Common/PF_UITooltip', "
        "'autoHide': false}}}, 'after': {'rect': {}}}}");
    UITooltipTrigger& trigger = *panel.Find("trigger")->GetComponent<UITooltipTrigger>();
    int opened = 0;
    // Counts an opening only if both the tooltip and the right trigger are handed over.
    trigger.OnTooltipOpen.Add([&](UITooltip* tooltip, UITooltipTrigger* by) { opened += tooltip && by == &trigger; });
    // The tooltip is made at the first press, not along with its trigger.
    EXPECT_FALSE(trigger.tooltip());
    PointerEvent press;
    trigger.OnPointerDown(press);
    // Held by a Ref, so that the end of the test can tell whether the tooltip outlived its
    // trigger.
    const Ref<UITooltip> tooltip = trigger.tooltip().get();
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(opened, 1);
    RunFor(0.4);
    EXPECT_TRUE(tooltip->animator()->visible());
    EXPECT_EQ(tooltip->object().parent(), &screen().object()) << "on top of the canvas";
    // Being the last child puts it after its siblings, and so over them.
    EXPECT_EQ(tooltip->object().siblingIndex(), static_cast<int>(screen().object().children().size()) - 1);

    trigger.OnPointerUp(press);  // kept open until the next tap
    RunFor(0.4);
    EXPECT_TRUE(tooltip->animator()->visible());
    trigger.OnPointerDown(press);
    // Long enough for the hide to end, as the tooltip goes back to the panel only once it is
    // hidden.
    RunFor(0.6);
    EXPECT_FALSE(tooltip->animator()->visible());
    EXPECT_EQ(tooltip->object().parent(), &panel) << "back where it was made";

    // Opened again it is the same one; held down instead, it goes when let go.
    trigger.setAutoHide(true);
    trigger.OnPointerDown(press);
    RunFor(0.4);
    // The first tooltip is used again and no second one is made, though it changed parents in
    // between.
    EXPECT_EQ(trigger.tooltip(), tooltip.get());
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(tooltip->animator()->visible());
    EXPECT_EQ(tooltip->object().parent(), &screen().object());
    // With autoHide on, the pointer leaving the trigger closes the tooltip just as letting go
    // does.
    trigger.OnPointerExit(press);
    RunFor(0.6);
    EXPECT_FALSE(tooltip->animator()->visible());
    EXPECT_EQ(tooltip->object().parent(), &panel);

    // One shown where it stands still goes on top.
    trigger.setKeepOriginalPosition(true);
    trigger.OpenTooltip();
    RunFor(0.4);
    EXPECT_TRUE(tooltip->animator()->visible());
    EXPECT_EQ(tooltip->object().parent(), &screen().object());
    // A trigger that goes while its tooltip is on top takes the tooltip home once hidden.
    trigger.object().Destroy();
    RunFor(0.6);
    // The tooltip must not be destroyed with its trigger, even though it was on top when the
    // trigger went.
    ASSERT_TRUE(tooltip);
    EXPECT_EQ(tooltip->object().parent(), &panel);
}

TEST_F(MotionTest, ATrailRemovesItselfOnceItsCoinsHaveLanded) {
    const Ref trail = ParticlesTrailFX::LoadAndLaunch(ParticlesTrailFX::COINS, &screen(), {}, {500, 300, 0}).get();
    // Coins are in flight at 0.9 s, and by 2.4 s they have landed and the trail is gone, with no
    // call to end it.
    RunFor(0.9);
    EXPECT_GT(trail->transform().childCount(), 5);
    RunFor(1.5);
    EXPECT_FALSE(trail);
    EXPECT_FALSE(ParticlesTrailFX::LoadAndLaunch("", &screen(), {}, {}));
}

// The camera that draws a trail's parent draws its coins: the trail and each coin take the parent's layer.
TEST_F(MotionTest, ATrailAndItsCoinsTakeTheLayerOfWhatItFliesUnder) {
    const int own = Resources::LoadTemplate(ParticlesTrailFX::COINS)->layer();
    // A layer other than the template's own, or a trail that ignored its parent would pass by
    // chance.
    const int layer = own == 3 ? 4 : 3;
    SceneObject& panel = Show("{'rect': {}}");
    panel.setLayer(layer);
    const Ref trail =
        ParticlesTrailFX::LoadAndLaunch(ParticlesTrailFX::COINS, &panel.transform(), {}, {500, 300, 0}).get();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->object().parent(), &panel);
    RunFor(0.5);
    EXPECT_EQ(trail->object().layer(), layer);
    // Makes sure there are coins to look at, as the loop below would pass on none.
    ASSERT_GT(trail->transform().childCount(), 2);
    for (const SceneObject* coin : trail->object().children()) EXPECT_EQ(coin->layer(), layer);
    // Ends the trail here instead of waiting for its coins to land.
    trail->KillFX();
}

TEST_F(MotionTest, ATrailsCoinsBowOutSidewaysAndComeBackOntoTheStraightLineToLand) {
    // The amplitude is set on a copy that serves as the source, so the loaded template keeps its
    // own.
    SceneObject& source = *Resources::LoadTemplate(ParticlesTrailFX::COINS)->Instantiate();
    // Both ends of the range are equal, so every coin bows out by the same share and the widest
    // bow can be foretold.
    source.GetComponent<ParticlesTrailFX>()->setAmplitude({0.15f, 0.15f});
    const Ref trail = ParticlesTrailFX::InstantiateAndLaunch(&source, &screen(), {}, {500, 300, 0}).get();
    source.Destroy();
    const Vec3 from = trail->fromPos();
    const Vec3 line = trail->toPos() - from;
    const float length = line.length();
    float widest = 0.f;
    int nearTheEnd = 0;
    // The loop ends when the trail removes itself; the limit of 300 keeps a trail that never does
    // from hanging the test.
    for (int frame = 0; trail && frame < 300; ++frame) {
        for (const SceneObject* coin : trail->object().children()) {
            const Vec3 at = coin->transform().position() - from;
            // This is the share of the way covered, 0 at the start and 1 at the end; the next
            // value is the distance from the straight line. For a line of (10, 0, 0) and a coin at
            // (5, 1.5, 0) they are 50 / 100 = 0.5 and 1.5, which is 0.15 of the length.
            const float along = Vec3::Dot(at, line) / (length * length);
            const float aside = (at - line * along).length();
            widest = std::max(widest, aside);
            // Coins are held to the line just in the last twentieth of the way; before that they
            // may be anywhere in their bow.
            if (along < 0.95f) continue;
            ++nearTheEnd;
            EXPECT_LT(aside, 0.02f * length) << along;
        }
        RunFrames();
    }
    EXPECT_FALSE(trail);
    // Proves that coins were really seen near the end, since the check in the loop says nothing
    // when none are.
    EXPECT_GT(nearTheEnd, 10);
    EXPECT_NEAR(widest, 0.15f * length, 0.01f * length);
}

TEST_F(MotionTest, ATransitionPlayedByClipsEndsWhenItsClipsSay) {
    ShowHideAnimator& animator = MakeAnimator(
        "'tweenType': 'ANIMATOR', 'animator': '.'}, 'CanvasGroup': {}, 'Animator': {'controller': 'ui/ShowHide'",
        false);
    animator.Show();
    // Partway into the clip the start has been heard but not the end, which comes through the
    // listener.
    RunFor(0.3);
    ASSERT_TRUE(animator.GetComponent<ShowHideAnimatorEventsListener>()) << "the first transition adds its listener";
    EXPECT_EQ(TakeHeard(), "moving ");
    RunFor(0.4);
    EXPECT_EQ(TakeHeard(), "shown ");
    EXPECT_FLOAT_EQ(animator.GetComponent<CanvasGroup>()->alpha(), 1.f);

    animator.Hide();
    RunFor(0.3);
    EXPECT_EQ(TakeHeard(), "") << "the clip is still playing";
    EXPECT_TRUE(animator.object().activeSelf());
    RunFor(0.4);
    EXPECT_EQ(TakeHeard(), "hidden ");
    EXPECT_FALSE(animator.object().activeSelf());
}

TEST_F(MotionTest, ATransitionForAnAnimatorThatIsNotThereHidesAtTheNextFrame) {
    ShowHideAnimator& animator = MakeAnimator("'tweenType': 'ANIMATOR'");
    // There is no clip to wait for, but the hide still does not end within the call: the object
    // stays on until the next frame.
    animator.Hide();
    EXPECT_TRUE(animator.object().activeSelf());
    RunFrames(1);
    EXPECT_EQ(TakeHeard(), "hidden ");
    EXPECT_FALSE(animator.object().activeSelf());
}

TEST_F(MotionTest, AScrollbarShowsWhileItMovesAndHidesASecondAfter) {
    // Scaled time is stopped for the whole test, so both the second of waiting and the fade must
    // run on real time.
    Time::setScale(0.f);
    SceneObject& bar = Show(R"({'rect': {}, 'components': {'Image': {}, 'Scrollbar': {},
        'ShowHideAnimator': {'tweenType': 'FADE', 'tweenValue': 0, 'tweenDuration': 0.2, 'ignoreTimeScale': true}, 'ScrollbarAutoHide': {}}})");
    // The bar hides itself within its first frames, before anything has moved it.
    RunFrames();
    ShowHideAnimator& animator = *bar.GetComponent<ShowHideAnimator>();
    Scrollbar& scrollbar = *bar.GetComponent<Scrollbar>();
    EXPECT_FALSE(animator.visible());
    EXPECT_TRUE(bar.activeSelf()) << "hidden, not switched off";

    scrollbar.setValue(0.3f);
    RunFor(0.6);
    EXPECT_TRUE(animator.visible());
    scrollbar.setValue(0.5f);
    // 0.8 s after the second move but 1.4 s after the first: had the second not started anew, the
    // bar would be hidden by now.
    RunFor(0.8);
    EXPECT_TRUE(animator.visible()) << "moving again restarts the second";
    // 1.1 s after the last move, so the wait is over; the next 0.3 s let the fade of 0.2 s end.
    RunFor(0.3);
    EXPECT_FALSE(animator.visible()) << "on real time, through a pause";
    RunFor(0.3);
    EXPECT_TRUE(bar.activeSelf());
    EXPECT_FLOAT_EQ(bar.GetComponent<CanvasGroup>()->alpha(), 0.f);

    // 0.5 is where the bar already stands, so reporting it again must not show it.
    bar.GetComponent<ScrollbarAutoHide>()->OnScrollbarChanged(0.5f);
    RunFrames();
    EXPECT_FALSE(animator.visible()) << "the same place again is no move";
    // Once it has hidden itself, a showing from elsewhere is not its to undo.
    animator.Show(false);
    // Longer than the second and the fade together, so a hide wrongly left pending would have come
    // by now.
    RunFor(1.5);
    EXPECT_TRUE(animator.visible());

    SceneObject& alone = Show("{'rect': {}, 'components': {'ScrollbarAutoHide': {}}}");
    // With neither a scrollbar nor an animator beside it, the call must pass without effect, and
    // the object must not be switched off in place of a hide.
    alone.GetComponent<ScrollbarAutoHide>()->OnScrollbarChanged(0.2f);
    RunFor(1.5);
    EXPECT_TRUE(alone.activeSelf()) << "without a bar or an animator it has nothing to do";
}

}  // namespace game
