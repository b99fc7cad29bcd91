/*
 * Walks the running menu from screen to screen and checks what follows: the history, the phases of
 * a change, the selected dragon, the camera, the curtain and the loading screen. A change asked of
 * the scene controller shows in the transition manager, whose history and lock are read back.
 * Selecting a dragon and making it the profile's are separate steps, and several tests turn on the
 * difference. The later tests examine single parts, namely the busy screen, curve followers,
 * camera rigs and snap points, mostly on objects built for the purpose. Tweens are checked by
 * letting game time run and sampling on both sides of the expected end.
 */
#include "engine/reflect/Enum.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "game/StartedGameFixture.h"
#include "game/app/FlowManager.h"
#include "game/app/GameSceneManager.h"
#include "game/app/InstanceManager.h"
#include "game/app/SceneController.h"
#include "game/china/features/revival/KPXDragonRevivalManager.h"
#include "game/core/events/MenuEvents.h"
#include "game/core/events/PlainEvents.h"
#include "game/core/splines/BezierCurve.h"
#include "game/menus/GameVars.h"
#include "game/menus/MenuSceneController.h"
#include "game/menus/loading/LoadingScreen.h"
#include "game/menus/navigation/CameraSnapPoint.h"
#include "game/menus/navigation/MenuTransitionManager.h"
#include "game/menus/navigation/PathFollower.h"
#include "game/meta/roster/DragonManager.h"
#include "game/meta/roster/IDragonData.h"
#include "game/profile/UserProfile.h"
#include "game/profile/UsersManager.h"
#include "game/ui/UIConstants.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using testing::ElementsAre;

/// The menu scene as a player reaches it.
class MenuNavigationTest : public StartedGameFixture, public Trackable {
protected:
    MenuNavigationTest() {
        WaitForMenu();
        RunFor(1);
        m_menu = InstanceManager::menuSceneController().get();
        m_screens = m_menu->transitionManager().get();
    }

    /// Past the pause that follows each change.
    void GoTo(MenuScreen screen) {
        m_menu->GoToScreen(screen, false);
        // A second outlasts the half-second lock, so the next unforced change is not refused.
        RunFor(1);
    }

    // Both pointers are borrowed from the menu that was up at the start. Tests that restart the
    // flow ask InstanceManager for the controller again instead of using them.
    MenuSceneController* m_menu = nullptr;
    MenuTransitionManager* m_screens = nullptr;
};

TEST_F(MenuNavigationTest, TheMenuOpensOnTheTitleUntilPlayHasBeenPressed) {
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::PLAY);
    GameVars::setPlayScreenShown(true);
    // Set before the restart, because the next menu reads it while opening. The request is used up
    // there, which is why the variable is back to NONE at the end.
    GameVars::setMenuInitialScreen(MenuScreen::MISSIONS);
    FlowManager::Restart();
    RunFor(0.2);
    WaitForMenu();
    RunFor(0.5);
    EXPECT_EQ(InstanceManager::menuSceneController()->currentScreen(), MenuScreen::MISSIONS);
    EXPECT_EQ(GameVars::menuInitialScreen(), MenuScreen::NONE);
}

TEST_F(MenuNavigationTest, GoingBackToTheTopOfTheHistoryPopsIt) {
    GoTo(MenuScreen::DRAGON_SELECTION);
    EXPECT_THAT(m_screens->screenHistory(), ElementsAre(MenuScreen::PLAY));
    GoTo(MenuScreen::MISSIONS);
    EXPECT_THAT(m_screens->screenHistory(), ElementsAre(MenuScreen::PLAY, MenuScreen::DRAGON_SELECTION));
    // DRAGON_SELECTION is on top of the history, so going there counts as going back: its entry is
    // popped and MISSIONS is not pushed.
    GoTo(MenuScreen::DRAGON_SELECTION);
    EXPECT_THAT(m_screens->screenHistory(), ElementsAre(MenuScreen::PLAY));
    // Takes the last entry, PLAY, and leaves the history empty, without recording the screen that
    // it comes from.
    m_screens->Back(true);
    RunFor(1);
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::PLAY);
    EXPECT_TRUE(m_screens->screenHistory().empty());
}

TEST_F(MenuNavigationTest, AChangeRefusesOthersForHalfASecondUnlessForced) {
    m_menu->GoToScreen(MenuScreen::DRAGON_SELECTION, false);
    // The current screen switches within the first call and the lock is up from then on, so this
    // request in the same frame changes nothing.
    m_menu->GoToScreen(MenuScreen::MISSIONS, false);
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::DRAGON_SELECTION);
    RunFor(0.3);
    EXPECT_FALSE(m_screens->transitionAllowed());
    // Only 0.3 of the 0.5 seconds have passed, so the lock still holds and it is the forcing that
    // gets this change through.
    m_menu->GoToScreen(MenuScreen::MISSIONS, true);
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::MISSIONS);
    RunFor(1);
    EXPECT_TRUE(m_screens->transitionAllowed());
    EXPECT_FALSE(m_screens->isTransitioning());
}

TEST_F(MenuNavigationTest, AnInstantChangeAnnouncesEveryPhaseAtOnceInOrder) {
    std::vector<std::string> phases;
    const auto record = [&](std::string name) {
        // The name is copied into the listener, since the parameter is gone once record returns.
        return [&phases, name](MenuScreen from, MenuScreen to) {
            phases.push_back(fmt::format("{} {}>{}", name, EnumName(from), EnumName(to)));
        };
    };
    // The fixture is the listeners' owner, which is what it derives from Trackable for.
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_REQUESTED>({this, record("requested")});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_START>({this, record("start")});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_EQUATOR>({this, record("equator")});
    Messenger::AddListener<MessengerEvents::MENU_SCREEN_TRANSITION_END>({this, record("end")});
    // No time runs between this call and the check, so all four phases have to be broadcast from
    // inside it.
    m_screens->GoToScreen(MenuScreen::MISSIONS, false, false, true);
    EXPECT_THAT(phases, ElementsAre("requested PLAY>MISSIONS", "start PLAY>MISSIONS", "equator PLAY>MISSIONS",
                                    "end PLAY>MISSIONS"));
}

TEST_F(MenuNavigationTest, BackInTheDefaultModeTheMenuSelectsTheCurrentDragonAgainAndInABossRunItDoesNot) {
    const std::string current = DragonManager::CurrentDragon()->sku();
    // BOSS comes first, so that the second pass really changes the mode back. That pass has to
    // restore the dragon read above, while the first leaves the crocodile selected.
    for (const SceneMode mode : {SceneMode::BOSS, SceneMode::DEFAULT}) {
        m_menu->SetSelectedDragon("dragon_crocodile");
        ASSERT_EQ(m_menu->selectedDragon(), "dragon_crocodile");
        SceneController::SetMode(mode);
        EXPECT_EQ(m_menu->selectedDragon(), mode == SceneMode::DEFAULT ? current : "dragon_crocodile")
            << EnumName(mode);
    }
}

TEST_F(MenuNavigationTest, ScreenRecordsExistOnlyForRealIds) {
    EXPECT_EQ(m_screens->GetScreenData(MenuScreen::NONE), nullptr);
    EXPECT_EQ(m_screens->GetScreenData(MenuScreen::COUNT), nullptr);
    // The cast makes a value that names no screen. The lookup answers it with null, like the two
    // markers above.
    EXPECT_EQ(m_screens->GetScreenData(static_cast<MenuScreen>(99)), nullptr);
    ASSERT_NE(m_screens->GetScreenData(MenuScreen::DRAGON_SELECTION), nullptr);
    EXPECT_EQ(m_screens->GetScreenData(MenuScreen::DRAGON_SELECTION)->screenId, MenuScreen::DRAGON_SELECTION);
}

TEST_F(MenuNavigationTest, OnlyAnOwnedDragonBecomesTheProfilesDragon) {
    UserProfile& user = *UsersManager::currentUser();
    int confirmations = 0;
    Messenger::AddListener<MessengerEvents::MENU_DRAGON_CONFIRMED>(
        {this, [&confirmations](const std::string&) { ++confirmations; }});
    // Selecting is enough for the menu to show the dragon, but as it is not owned the profile
    // keeps dragon_baby and nothing is confirmed.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(std::string("dragon_crocodile"));
    EXPECT_EQ(m_menu->selectedDragon(), "dragon_crocodile");
    EXPECT_EQ(user.CurrentDragon, "dragon_baby");
    EXPECT_EQ(confirmations, 0);

    // The dragon is still the selected one, so acquiring it makes it the profile's at once, with
    // no new selection, and confirms it a single time.
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    EXPECT_EQ(user.CurrentDragon, "dragon_crocodile");
    EXPECT_EQ(confirmations, 1);
    // The profile already has this dragon, so selecting it again must not confirm it again: the
    // count stays at 1.
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(std::string("dragon_crocodile"));
    EXPECT_EQ(confirmations, 1);
}

TEST_F(MenuNavigationTest, TheSelectorScrollsTheCameraToTheDragon) {
    GoTo(MenuScreen::DRAGON_SELECTION);
    const Vec3 before = m_menu->mainCamera()->transform().position();
    m_menu->SetSelectedDragon("dragon_reptile");
    EXPECT_EQ(m_menu->selectedDragon(), "dragon_reptile");
    // The selection changes at once, but the camera needs time to ride, so its position is read
    // only after two seconds.
    RunFor(2);
    const Vec3 after = m_menu->mainCamera()->transform().position();
    EXPECT_GT(after.x - before.x, 10.f);
}

TEST_F(MenuNavigationTest, TheMenuIsTweeningWhileItsCameraRidesToTheNextScreen) {
    GoTo(MenuScreen::DRAGON_SELECTION);
    EXPECT_FALSE(m_menu->isTweening());
    m_menu->GoToScreen(MenuScreen::PLAY, false);
    // Two frames are enough for the ride to begin and too few for it to end.
    RunFrames(2);
    EXPECT_TRUE(m_menu->isTweening());
    RunFor(2);
    EXPECT_FALSE(m_menu->isTweening());
}

TEST_F(MenuNavigationTest, AScreenThatPresentsARewardStaysOutOfTheHistory) {
    GoTo(MenuScreen::MISSIONS);
    GoTo(MenuScreen::DRAGON_UNLOCK);
    GoTo(MenuScreen::DRAGON_SELECTION);
    // Leaving DRAGON_UNLOCK pushed nothing. The top entry is therefore MISSIONS, and going back
    // would lead there and not to the reward again.
    EXPECT_THAT(m_screens->screenHistory(), ElementsAre(MenuScreen::PLAY, MenuScreen::MISSIONS));
}

TEST_F(MenuNavigationTest, TheDragonAskedForTheNextMenuIsSelectedOnceAndThenForgotten) {
    GameVars::setMenuInitialDragon("dragon_crocodile");
    FlowManager::Restart();
    RunFor(0.2);
    WaitForMenu();
    EXPECT_EQ(InstanceManager::menuSceneController()->selectedDragon(), "dragon_crocodile");
    EXPECT_EQ(GameVars::menuInitialDragon(), "");
    // The first restart used the request up, so this one finds none and the menu falls back on the
    // profile's dragon.
    FlowManager::Restart();
    RunFor(0.2);
    WaitForMenu();
    EXPECT_EQ(InstanceManager::menuSceneController()->selectedDragon(), UsersManager::currentUser()->CurrentDragon);
}

TEST_F(MenuNavigationTest, ADragonAwayOnADiscoveryIsShownButNotMadeTheProfilesDragon) {
    UserProfile& user = *UsersManager::currentUser();
    // Owned on purpose: ownership alone would let this dragon become the profile's, so only the
    // discovery can be what prevents it below.
    DragonManager::GetDragonData("dragon_crocodile")->Acquire(true);
    // Puts the baby back as the profile's dragon, so that a wrong switch to the crocodile would
    // show at the end.
    m_menu->SetSelectedDragon("dragon_baby");
    RunFor(0.5);
    ASSERT_EQ(user.CurrentDragon, "dragon_baby");
    KPXDragonRevivalManager& revival = *KPXDragonRevivalManager::instance();
    // The mission is chosen on the manager before the discovery starts, as StartDragonDiscover is
    // not told which one to use.
    revival.setSelectedMissionData(&revival.dragonRevivalData().discoveryMissons.missionList.at(0));
    revival.StartDragonDiscover("dragon_crocodile", "");
    ASSERT_TRUE(revival.IsDragonDiscovering(DragonManager::GetDragonData("dragon_crocodile")));
    Messenger::Broadcast<MessengerEvents::MENU_DRAGON_SELECTED>(std::string("dragon_crocodile"));
    EXPECT_EQ(m_menu->selectedDragon(), "dragon_crocodile");
    EXPECT_EQ(user.CurrentDragon, "dragon_baby");
}

TEST_F(MenuNavigationTest, TheLoadingScreenShowsTheDragonsTierOnceHoweverOftenItShowsAndItsSkinOnlyWhenAsked) {
    const Ptr<LoadingScreen> screen = LoadingScreen::instance();
    ASSERT_TRUE(screen);
    const std::shared_ptr<IDragonData> dragon = DragonManager::CurrentDragonConsideringTournament();
    ASSERT_TRUE(dragon);
    const SceneObject& tier = *screen->object().Find("card/tier");
    const Image& skin = *screen->object().Find("card/skin")->GetComponent<Image>();
    // On, off and on again: the same skin image has to follow each request and not keep what the
    // showing before left.
    for (const bool withSkin : {true, false, true}) {
        LoadingScreen::Toggle(true, false, withSkin);
        RunFrames(1);
        EXPECT_TRUE(LoadingScreen::isVisible());
        // Each showing puts up a tier icon. If the earlier ones stayed, the third pass would find
        // three children here.
        ASSERT_EQ(tier.children().size(), 1u) << "the last one's goes";
        // Only the beginning of the name is compared, which leaves room for a suffix on the icon's
        // instance.
        EXPECT_TRUE(tier.children()[0]->name().starts_with(UIConstants::GetTierIcon(dragon->tier())->name()));
        EXPECT_EQ(skin.enabled(), withSkin);
        LoadingScreen::Toggle(false, false, false);
        RunFrames(1);
        EXPECT_FALSE(LoadingScreen::isVisible());
    }
}

TEST_F(MenuNavigationTest, ASecondTapOnPlayWhileTheRunLoadsChangesNothing) {
    UserProfile& user = *UsersManager::currentUser();
    m_menu->GoToGame();
    RunFrames(1);
    // The load has to be under way already, or the call below would count as a first tap.
    ASSERT_TRUE(GameSceneManager::isLoading());
    user.currentLevel = "level_1";  // as if the first tap had chosen another level
    m_menu->GoToGame();
    // Had the second call gone through the start of a run again, it could have replaced the level.
    // The value put in by hand is still there, so it did not.
    EXPECT_EQ(user.currentLevel, "level_1");
}

/// A phone of a store's edition on which the game is launched, no one logged in yet.
class StoreEditionTitleTest : public StartedGameFixture {
protected:
    // Start::Later holds the game back until the store channel is set. The test starts it with
    // StartGame once the rest is prepared.
    StoreEditionTitleTest() : StartedGameFixture(Start::Later) { standin::Phone::current()->SetStoreChannel("vivo"); }
};

TEST_F(StoreEditionTitleTest, TheTitleLogsThePlayerInThroughTheStoreWithoutBeingAsked) {
    int logins = 0;
    // Provided before the start, because the title calls it by itself: nothing in this test taps a
    // button.
    standin::Phone::current()->ProvideAction("KestioActivity", "login", [&](const Json&) { ++logins; });
    StartGame();
    RunFor(1);
    EXPECT_EQ(logins, 1) << "half a second after the title opens";
}

TEST_F(MenuNavigationTest, TheLeaguesRewardComesBehindTheCurtainWithTheCameraJumpingUnseen) {
    GoTo(MenuScreen::DRAGON_SELECTION);
    const Ptr<SceneObject> overlay = Scenes::FindObject("/UI/TransitionOverlay");
    ASSERT_TRUE(overlay);
    const Ptr<CanvasGroup> curtain = overlay->GetComponent<CanvasGroup>();
    ASSERT_TRUE(curtain);
    EXPECT_FLOAT_EQ(curtain->alpha(), 0.f);
    Transform& camera = m_menu->mainCamera()->transform();
    const Vec3 roster = camera.position();

    m_screens->GoToScreen(MenuScreen::LEAGUES_REWARD, true, false, true);
    RunFor(0.3);
    // Down before the camera moves, and drawn over every screen.
    EXPECT_GT(curtain->alpha(), 0.9f);
    EXPECT_TRUE(curtain->blocksRaycasts());
    EXPECT_LT(Vec3::Distance(camera.position(), roster), 0.01f);
    // The last of its siblings: with five children, for example, its index would be 4.
    EXPECT_EQ(overlay->siblingIndex() + 1, static_cast<int>(overlay->parent()->children().size()));
    // The camera jumps at the end of the change, still behind it.
    RunFor(0.25);
    EXPECT_GT(curtain->alpha(), 0.9f);
    const Vec3 jumped = camera.position();
    EXPECT_GT(Vec3::Distance(jumped, roster), 1.f);
    RunFor(0.6);
    // In all 0.3 + 0.25 + 0.6 = 1.15 seconds have passed. The camera stands where it was behind
    // the curtain, so nothing of its move was seen once the curtain rose.
    EXPECT_LT(Vec3::Distance(camera.position(), jumped), 0.01f);
    EXPECT_FLOAT_EQ(curtain->alpha(), 0.f);
    EXPECT_FALSE(curtain->blocksRaycasts());
    EXPECT_EQ(m_menu->currentScreen(), MenuScreen::LEAGUES_REWARD);
    EXPECT_FALSE(m_screens->isTransitioning());
}

// Needs the started game but does not wait for the menu.
class MenuPartsTest : public StartedGameFixture {};

TEST_F(MenuPartsTest, ABusyScreenStaysWhileAnyOwnerHoldsIt) {
    // Two owners, because the screen may go only when the last of them lets go.
    const Trackable first, second;
    BusyScreen::Show(&first);
    RunFor(0.1);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::FADE_IN);
    // A whole fade takes 0.25 s, so after 0.1 s the alpha is about 0.1 / 0.25 = 0.4. On the way
    // out it is 1 - 0.4 = 0.6. The tolerance takes up the length of the frames.
    EXPECT_NEAR(BusyScreen::alpha(), 0.4f, 0.15f) << "a tenth of a second into its quarter";
    RunFor(0.2);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::VISIBLE);
    EXPECT_EQ(BusyScreen::alpha(), 1.f);
    BusyScreen::Show(&second, false);
    // The second owner still holds the screen, so not even a fade may begin in the half second
    // that follows.
    BusyScreen::Hide(&first);
    RunFor(0.5);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::VISIBLE);
    BusyScreen::Hide(&second);
    RunFor(0.1);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::FADE_OUT);
    EXPECT_NEAR(BusyScreen::alpha(), 0.6f, 0.15f) << "a tenth of a second into its quarter";
    RunFor(0.3);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::HIDDEN);
    SceneObject& veil = BusyScreen::instance()->object();
    EXPECT_EQ(BusyScreen::alpha(), 0.f);
    EXPECT_FALSE(veil.activeSelf());

    // Shown at once it stands whole; shown again halfway out it comes back in the half that it lost.
    BusyScreen::Show(&first, false);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::VISIBLE);
    EXPECT_EQ(BusyScreen::alpha(), 1.f);
    EXPECT_TRUE(veil.activeSelf());
    BusyScreen::Hide(&first);
    // Half of the fade, so the alpha is near 0.5 and coming back takes only about 0.125 s more:
    // still fading in after 0.1 s, whole after 0.15 s. A fade that began again from zero would not
    // be done by then.
    RunFor(0.125);
    EXPECT_TRUE(veil.activeSelf());
    BusyScreen::Show(&first);
    RunFor(0.1);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::FADE_IN);
    RunFor(0.05);
    EXPECT_EQ(BusyScreen::state(), BusyScreen::State::VISIBLE);
    // Lets go before the owner leaves its scope, as the busy screen is shared and outlives this
    // test's locals.
    BusyScreen::Hide(&first, false);
}

/// A follower on a curve of five points one unit apart along x, and the object that it moves.
struct StraightPath {
    StraightPath() {
        // After Clear the curve has just the five points added here, so a snap point's index, from
        // 0 to 4, is also its x.
        curve->Clear();
        for (int i = 0; i < 5; ++i) curve->AddPoint(Vec3(static_cast<float>(i), 0.f, 0.f));
        follower->setTarget(&target->transform());
        follower->setPath(curve.get());
    }

    // Members are initialised in the order of their declaration and before the constructor's body,
    // so the holder has to stay above the two components added to it.
    Ptr<SceneObject> holder = SceneObject::Create("path");
    Ptr<BezierCurve> curve = holder->AddComponent<BezierCurve>();
    Ptr<PathFollower> follower = holder->AddComponent<PathFollower>();
    Ptr<SceneObject> target = SceneObject::Create("target");
};

TEST_F(MenuPartsTest, AFollowerWrapsOnAClosedCurveAndClampsOnAnOpenOne) {
    const StraightPath path;
    path.follower->setDelta(1.25f);
    EXPECT_FLOAT_EQ(path.follower->delta(), 1.f);
    // Far beyond the end, so it is clamped to the last index, 4, and the target is moved there
    // without any time passing.
    path.follower->setSnapPoint(99);
    EXPECT_EQ(path.follower->snapPoint(), 4);
    EXPECT_NEAR(path.target->transform().position().x, 4.f, 0.01f);
    path.curve->setClosed(true);
    // The same value as on the open curve, which gave 1. Closed, it goes once round and on: 1.25 -
    // 1 = 0.25.
    path.follower->setDelta(1.25f);
    EXPECT_FLOAT_EQ(path.follower->delta(), 0.25f);
}

TEST_F(MenuPartsTest, TheCameraRidesToADragonInAQuarterSecondPlusItsShareOfTheRoster) {
    SceneObject& rig = *MakeTemplate(
                            "{'components': {'MenuCameraAnimatorByCurves': {'cameraPath': 'path'}}, "
                            "'children': {'path': {'components': {'BezierCurve': {}, 'PathFollower': {}}}}}")
                            .Instantiate();
    BezierCurve& curve = *rig.Find("path")->GetComponent<BezierCurve>();
    curve.Clear();
    for (int i = 0; i < 5; ++i) curve.AddPoint(Vec3(static_cast<float>(i) * 10.f, 0.f, 0.f));
    PathFollower& follower = *rig.Find("path")->GetComponent<PathFollower>();
    follower.setPath(&curve);
    follower.setTarget(&SceneObject::Create("camera")->transform());
    MenuCameraAnimatorByCurves& animator = *rig.GetComponent<MenuCameraAnimatorByCurves>();
    // The ride's length depends on how far it goes, so the start is fixed at the first point.
    animator.setSnapPoint(0);
    RunFrames();
    // From the first of five points to the last: 0.25 + 0.75 x 4/5 = 0.85 s; to where it is: the least, 0.25 s.
    for (const auto& [point, seconds] : {std::pair{4, 0.85}, {4, 0.25}}) {
        animator.SnapTo(point);
        // Looks 0.1 s before and 0.1 s after the expected end: at 0.75 and 0.95 s for the long
        // ride, at 0.15 and 0.35 s for the one that stays in place.
        RunFor(seconds - 0.1);
        EXPECT_TRUE(animator.isTweening()) << point << " in " << seconds;
        RunFor(0.2);
        EXPECT_FALSE(animator.isTweening()) << point << " in " << seconds;
        EXPECT_EQ(animator.snapPoint(), point);
    }
}

// A rig with no camera curve to count the points of rides in the least time: a look-at path alone, or a camera path
// that has no curve yet.
TEST_F(MenuPartsTest, ACameraRigWithoutACameraCurveRidesInTheLeastTime) {
    SceneObject& rig = *MakeTemplate(
                            "{'components': {'MenuCameraAnimatorByCurves': {'lookAtPath': 'look'}}, "
                            "'children': {'look': {'components': {'BezierCurve': {}, 'PathFollower': {}}}}}")
                            .Instantiate();
    BezierCurve& curve = *rig.Find("look")->GetComponent<BezierCurve>();
    curve.Clear();
    for (int i = 0; i < 5; ++i) curve.AddPoint(Vec3(static_cast<float>(i) * 10.f, 0.f, 0.f));
    PathFollower& look = *rig.Find("look")->GetComponent<PathFollower>();
    look.setPath(&curve);
    look.setTarget(&SceneObject::Create("aim")->transform());
    MenuCameraAnimatorByCurves& animator = *rig.GetComponent<MenuCameraAnimatorByCurves>();
    animator.setSnapPoint(0);
    RunFrames();
    // The zero does not mean that nothing happens: the call still starts the ride, and the look-at
    // follower arrives at point 4.
    EXPECT_EQ(animator.SnapToAndGetDelta(4), 0.f) << "no camera path, no delta";
    RunFor(0.15);
    // Looked at after 0.15 s and again after 0.35 s, on both sides of 0.25 s. With the roster's
    // share added, the same four points would take 0.85 s and still be riding at the second look.
    EXPECT_TRUE(animator.isTweening());
    RunFor(0.2);
    EXPECT_FALSE(animator.isTweening()) << "the least time, a quarter second";
    EXPECT_EQ(look.snapPoint(), 4);

    SceneObject& bare = *MakeTemplate(
                             "{'components': {'MenuCameraAnimatorByCurves': {'cameraPath': 'path'}}, "
                             "'children': {'path': {'components': {'PathFollower': {}}}}}")
                             .Instantiate();
    MenuCameraAnimatorByCurves& still = *bare.GetComponent<MenuCameraAnimatorByCurves>();
    // The follower has no curve to move along. Both kinds of request have to get through that and
    // leave no tween running half a second later.
    still.GoTo(0.5f);
    still.SnapTo(3);
    RunFor(0.5);
    EXPECT_FALSE(still.isTweening());
}

TEST_F(MenuPartsTest, ASnapPointWidensItsViewOnANarrowScreenAndCanLeaveTheCameraWhereItIs) {
    const Ptr<SceneObject> lens = SceneObject::Create("lens");
    Camera& camera = *lens->AddComponent<Camera>();
    CameraSnapPoint& snap = *SceneObject::Create("snap")->AddComponent<CameraSnapPoint>();
    snap.transform().setPosition({5.f, 6.f, 7.f});
    // 4:3 is about 1.33 and widens the view to 75 degrees. 1.5 already counts as wide enough and
    // gets 60, as does 16:9, about 1.78.
    for (const auto& [aspect, fov] : {std::pair{4.f / 3.f, 75.f}, {1.5f, 60.f}, {16.f / 9.f, 60.f}}) {
        camera.setAspect(aspect);
        snap.Apply(&camera);
        EXPECT_FLOAT_EQ(camera.fieldOfView(), fov) << aspect;
    }
    EXPECT_EQ(camera.transform().position(), Vec3(5.f, 6.f, 7.f));

    snap.changePosition = false;
    // Moved away from the snap point first, or a camera that was wrongly moved there would look
    // the same as one left alone.
    camera.transform().setPosition({1.f, 2.f, 3.f});
    snap.Apply(&camera);
    snap.TweenTo(&camera, 0.2f, Ease::Linear);
    // Twice the tween's length, so a move by tween would have been finished and seen.
    RunFor(0.4);
    EXPECT_EQ(camera.transform().position(), Vec3(1.f, 2.f, 3.f)) << "neither at once nor by tween";
}

// A follower keeps to a curve that changes only when it is asked to; a second move starts from where the first had got.
TEST_F(MenuPartsTest, AFollowerKeepsToAChangedCurveOnlyWhenAskedAndASecondMoveStartsWhereTheFirstHadGot) {
    const StraightPath path;
    // The end of the curve, which is the fifth point at x = 4 and the one that is moved below.
    path.follower->setDelta(1.f);
    ASSERT_NEAR(path.target->transform().position().x, 4.f, 0.01f);

    const auto moveLastPoint = [&](float x) {
        // Moves the point directly and not through the follower, then gives it two frames in which
        // it could notice.
        path.curve->GetPoint(4)->setPosition(Vec3(x, 0.f, 0.f));
        RunFrames(2);
    };
    moveLastPoint(8.f);
    EXPECT_NEAR(path.target->transform().position().x, 4.f, 0.01f) << "left where it was";
    // The delta stays at 1 throughout. What changes is where the end of the curve lies, and from
    // now on the target goes with it, to x = 6.
    path.follower->setKeepUpdated(true);
    moveLastPoint(6.f);
    EXPECT_NEAR(path.target->transform().position().x, 6.f, 0.01f);

    path.follower->setDelta(0.f);
    path.follower->GoTo(1.f, 1.f, Ease::Linear);
    RunFor(0.5);
    ASSERT_TRUE(path.follower->isTweening());
    // Read and not taken to be 0.5, since the frames decide how far the first move has really got.
    const float halfway = path.follower->delta();
    EXPECT_NEAR(halfway, 0.5f, 0.1f);
    // Replaces the move under way and takes a full second from here: from 0.5 it is at about 0.25
    // after half a second. Starting from the first move's goal, 1, it would be at 0.5.
    path.follower->GoTo(0.f, 1.f, Ease::Linear);
    RunFor(0.5);
    EXPECT_NEAR(path.follower->delta(), halfway / 2, 0.1f);
    RunFor(0.6);
    EXPECT_FALSE(path.follower->isTweening());
    EXPECT_FLOAT_EQ(path.follower->delta(), 0.f);
    EXPECT_NEAR(path.target->transform().position().x, 0.f, 0.01f);
}

TEST_F(MenuPartsTest, ASnapPointDarkensByTweenToItsTintAndQueueAndLightensBeforeTheVeilGoes) {
    const Ptr<SceneObject> lens = SceneObject::Create("lens");
    Camera* camera = lens->AddComponent<Camera>().get();
    CameraSnapPoint* dark = SceneObject::Create("dark")->AddComponent<CameraSnapPoint>().get();
    dark->darkenScreen = true;
    dark->darkScreenColor = Color(0.f, 0.f, 0.f, 0.8f);
    dark->darkScreenRenderQueue = 3100;
    dark->TweenTo(camera, 0.2f, Ease::Linear);
    RunFor(0.4);
    // Called once the tween is over, to get hold of the veil that the camera already has.
    const Ptr<SceneObject> veil = CameraSnapPoint::ApplyDarkScreen(*camera);
    ASSERT_TRUE(veil);
    const Ptr<MeshRenderer> renderer = veil->GetComponent<MeshRenderer>();
    ASSERT_TRUE(renderer && renderer->material());
    EXPECT_TRUE(veil->activeSelf());
    EXPECT_EQ(renderer->material()->renderQueue(), 3100);
    EXPECT_NEAR(renderer->material()->GetColor("_TintColor").a, 0.4f, 0.01f);

    // This snap point is not told to darken, so riding to it has to take the darkness away.
    CameraSnapPoint* clear = SceneObject::Create("clear")->AddComponent<CameraSnapPoint>().get();
    clear->TweenTo(camera, 0.2f, Ease::Linear);
    RunFor(0.1);
    // Halfway through the tween the veil has to be active still. If it went at the start, the tint
    // would vanish in one frame instead of fading.
    EXPECT_TRUE(veil->activeSelf());
    // On its way from the full tint (0.8, stored halved) to none: past half of it, not yet at a quarter.
    EXPECT_GT(renderer->material()->GetColor("_TintColor").a, 0.05f);
    EXPECT_LT(renderer->material()->GetColor("_TintColor").a, 0.25f);
    RunFor(0.3);
    // The veil is switched off only at the end, when its tint has come down to nothing.
    EXPECT_FALSE(veil->activeSelf());
    EXPECT_NEAR(renderer->material()->GetColor("_TintColor").a, 0.f, 0.01f);
}

}  // namespace
}  // namespace game
