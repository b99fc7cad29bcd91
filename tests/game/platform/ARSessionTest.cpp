/*
 * Runs the AR session and the code around it inside a started game, with a simulated phone
 * answering for the camera permission and, in one test, hand-made tracking frames answering for
 * the surfaces. The game manager asks for the camera and starts or takes down the session; the
 * session then searches for a surface, takes a pivot on it, lets the content be zoomed and ends up
 * playing. The smaller tests check parts used along that way: plane meshes, clip planes, content
 * scale, camera placement and the pinch. The last one plays the whole flow through its screen.
 * Both managers are shared instances, and the time scale is global, so what one test leaves behind
 * would reach the next unless it is put back.
 */
#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "engine/device/Native.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/StartedGameFixture.h"
#include "game/devtools/ar/ARSurfaceTest.h"
#include "game/platform/ar/ARGameManager.h"
#include "game/platform/ar/ARKitManager.h"
#include "game/platform/ar/ARKitRig.h"
#include "game/platform/ar/ARSurfaces.h"
#include "game/platform/native/NativeBinding.h"
#include "launcher/StandIns.h"
#include "standin/phone/Phone.h"

namespace game {
namespace {

using State = IARSurface::eARSurfaceState;
using ARState = ARKitManager::eARState;

// The base is told to start later, which leaves room to choose the environment before the game
// comes up. The accessors dereference the shared instances directly, so they are for use once
// StartGame has run.
class ARSessionTest : public StartedGameFixture {
protected:
    // The AR test scene is a developer's.
    ARSessionTest() : StartedGameFixture(Start::Later) {
        // This has to come before StartGame, so that the game starts with the developer
        // environment already selected.
        launcher::StandIns::SelectEnvironment("dev");
        StartGame();
    }
    ~ARSessionTest() override {
        // The order matters: UnInitialise puts back the time scale that Initialise remembered. A
        // test that initialised at 0.5 would leave 0.5 behind if the scale were set to 1 first.
        ARGameManager::SharedInstance()->UnInitialise();
        Time::setScale(1.f);
    }

    static ARKitManager& session() { return *ARKitManager::SharedInstance(); }
    static ARGameManager& game() { return *ARGameManager::SharedInstance(); }
};

/// Records what reaches a screen that drives the flow.
struct Listener : ARGameManager::ARGameListenerBase {
    // Answers are kept in order instead of just the last one, so a repeated or unexpected call
    // shows up as an extra element.
    void onProceedWithARSurfaceSelector(bool granted) override { answers.push_back(granted); }
    void onNeedToAskForCameraPermission() override { ++asked; }
    std::vector<bool> answers;
    int asked = 0;
};

TEST_F(ARSessionTest, TheGameKeepsTheFirstTimeScaleAndTheCameraAnswerReachesTheScreen) {
    // The test needs to see a first Initialise, so whatever an earlier start has set up is taken
    // down here.
    game().UnInitialise();
    EXPECT_FALSE(game().isInitialised());
    Time::setScale(0.5f);
    game().Initialise();
    Time::setScale(3.f);
    // The second Initialise, made at scale 3, must not replace the 0.5 remembered by the first.
    // Otherwise the game would get back a scale that was set while AR was already running.
    game().Initialise();
    Listener listener;
    game().SetListener(&listener);
    game().onPressedButtonAR();
    // No frame runs between the press and this check, so with this phone the answer comes back
    // within the press itself.
    EXPECT_EQ(listener.answers, std::vector<bool>{true});
    EXPECT_TRUE(session().CheckIfInitialised());
    // An answer that nobody asked for goes nowhere.
    session().ProcessWithGrantedCamera(false);
    EXPECT_EQ(listener.answers, std::vector<bool>{true});

    // From here the phone refuses, and the same button now has to report false and leave the first
    // answer standing in the list.
    standin::Phone::current()->SetAnswer(standin::Phone::Request::Permission, standin::Phone::Answer::No);
    game().onPressedButtonAR();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(listener.answers, (std::vector<bool>{true, false}));
    game().UnInitialise();
    // The result is 0.5, the scale at the first Initialise, and neither the later 3 nor the usual
    // 1.
    EXPECT_EQ(Time::scale(), 0.5f);
    EXPECT_FALSE(session().CheckIfInitialised());
    // Taken down again, it leaves the time as it finds it.
    Time::setScale(2.f);
    // The remembered scale is used up by the first UnInitialise. A second one finds nothing to
    // restore, so the 2 set in between survives.
    game().UnInitialise();
    EXPECT_EQ(Time::scale(), 2.f);
    // The listener is a local object while the manager lives on, and the fixture's destructor
    // still calls the manager, so the pointer is cleared before the listener goes.
    game().SetListener(nullptr);
}

/// The session's listener hears every answer about the camera for the length of the test.
class CameraAnswersTest : public ARSessionTest {
protected:
    // Member initialisers run before this body, so the session's own listener is already stored in
    // the field below when it is replaced here.
    CameraAnswersTest() { session().SetARKitListener(&listener); }
    // This body runs before the members are destroyed and before the base destructor. The session
    // therefore lets go of the listener while it still exists, and is taken down with its own one
    // back in place.
    ~CameraAnswersTest() override { session().SetARKitListener(before); }

    struct Answers : ARKitManager::ARKitListenerBase {
        void onCameraPermissionGranted(bool granted) override { answers.push_back(granted); }
        std::vector<bool> answers;
    } listener;
    ARKitManager::ARKitListenerBase* const before = session().arKitListener();
};

TEST_F(CameraAnswersTest, ThePhonesAnswerToTheCameraRequestReachesTheSession) {
    // The list is not cleared between the two rounds, so the final comparison also proves that
    // each request brought exactly one answer, in the order asked.
    for (const auto answer : {standin::Phone::Answer::Yes, standin::Phone::Answer::No}) {
        standin::Phone::current()->SetAnswer(standin::Phone::Request::Permission, answer);
        game().RequestNativeCameraPermission();
        // Unlike the press of the AR button, this check allows two frames for the phone's answer
        // to travel to the session.
        RunFrames(2);
    }
    EXPECT_EQ(listener.answers, (std::vector<bool>{true, false}));
}

TEST_F(CameraAnswersTest, OnlyAStatusOfTheCameraThatGrantsOrRefusesIsTold) {
    using enum EPermissionStatus;
    // Plays the framework's part: it sends a permission event as text to the framework's root
    // object, gives it two frames to arrive, and returns what the listener heard. Clearing the
    // list first makes each call independent of the one before.
    const auto told = [&](const Json& permission, EPermissionStatus status) {
        // The tables below are constant and reused for each status, so the status is added to a
        // copy.
        Json parameters = permission;
        parameters.Set("status", static_cast<int>(status));
        listener.answers.clear();
        Native::Send(standin::FRAMEWORK_ROOT, "onNativeEvent",
                     Json::Object({{"EVENT_TYPE", "EventTypePermissions"},
                                   {"EVENT_NAME", "PermissionStatus"},
                                   {"EVENT_PARAMS", parameters}})
                         .ToString());
        RunFrames(2);
        return listener.answers;
    };
    // The camera can be named in two ways: by its iOS number, or by its Android name with -1 in
    // the iOS field. The session has to recognise both.
    const Json cameras[] = {
        Json::Object({{"iOSPermission", static_cast<int>(EIOSPermission::Camera)}}),
        Json::Object({{"iOSPermission", -1}, {"androidPermission", PermissionsManager::ANDROID_CAMERA_PERMISSION}})};
    // The same two forms with other permissions. A grant of the contacts or of audio recording
    // must not be taken for a grant of the camera.
    const Json others[] = {
        Json::Object({{"iOSPermission", static_cast<int>(EIOSPermission::Contacts)}}),
        Json::Object({{"iOSPermission", -1}, {"androidPermission", "android.permission.RECORD_AUDIO"}})};
    // The first entry spells out its types so that the type of the list can be deduced from it;
    // the short entries convert to the same pair. An empty optional stands for a status on which
    // the listener hears nothing.
    for (const auto& [status, answer] : {std::pair(E_PERMISSION_GRANTED, std::optional(true)),
                                         {E_PERMISSION_DENIED, false},
                                         {E_PERMISSION_RESTRICTED, false},
                                         {E_PERMISSION_NOT_DETERMINED, std::nullopt},
                                         {E_PERMISSION_DENIED_DONT_ASK_AGAIN, std::nullopt},
                                         {E_PERMISSION_NOT_NEEDED, std::nullopt}}) {
        // Granted expects a list holding true, denied and restricted one holding false, and the
        // other three statuses an empty list.
        const std::vector<bool> expected = answer ? std::vector<bool>{*answer} : std::vector<bool>{};
        for (const Json& camera : cameras)
            EXPECT_EQ(told(camera, status), expected) << camera.ToString() << static_cast<int>(status);
        for (const Json& other : others)
            EXPECT_TRUE(told(other, status).empty()) << other.ToString() << static_cast<int>(status);
    }
    // Without a listener a grant goes nowhere.
    session().SetARKitListener(nullptr);
    // The session must tolerate having no listener. The event used is one that was reported above,
    // so the silence comes from the missing listener and not from the message.
    EXPECT_TRUE(told(cameras[1], E_PERMISSION_GRANTED).empty());
}

// Each plane found takes the next of fifteen colours, at half strength in its middle and clear at its rim.
TEST_F(ARSessionTest, PlanesTakeTheFifteenColoursInTurnFadingTowardsTheirRim) {
    // As drawn, in bytes.
    const std::string_view colours[] = {"#FFFFFF", "#F44336", "#E91E63", "#9C27A7", "#673AB7",
                                        "#3F51B5", "#2196F3", "#03A9F4", "#00BCD4", "#009688",
                                        "#4CAF50", "#8BC34A", "#CDDC39", "#FFEB3B", "#FFC107"};
    // The counter is static and picks the colour, so planes made by earlier tests would otherwise
    // shift the whole sequence.
    ARCoreTrackedPlaneVisualizer::s_PlaneCount = 0;
    SceneObject& source = MakeTemplate("{'components': {'MeshRenderer': {}, 'ARCoreTrackedPlaneVisualizer': {}}}");
    // The bound is inclusive on purpose: sixteen planes are made for fifteen colours, and plane 15
    // takes 15 % 15 = 0, white again, which checks the wrap.
    for (size_t plane = 0; plane <= std::size(colours); ++plane) {
        ARCoreTrackedPlaneVisualizer& made = *source.Instantiate()->GetComponent<ARCoreTrackedPlaneVisualizer>();
        // The mesh comes from the extent and is built when a frame runs, so both steps are needed
        // before the vertices are read.
        made.SetExtent(2.f, 1.f);
        RunFrames();
        const std::vector<Vertex>& vertices = made.GetComponent<MeshRenderer>()->mesh()->vertices();
        // One middle and four corners. The check is fatal because the lines below index into the
        // list.
        ASSERT_EQ(vertices.size(), 5u);
        Color32 middle = *Color::Parse(colours[plane % std::size(colours)]);
        // Half of the 255 that a byte can hold, rounded up, replaces the full strength of the
        // parsed colour.
        middle.a = 128;
        EXPECT_EQ(vertices[0].color, middle) << plane;
        // Vertex 0 is the middle, and vertex 1 is the first corner, where the plane has faded out.
        EXPECT_EQ(vertices[1].color.a, 0) << plane;
    }
}

// A plane's mesh is a fan from its middle to its corners, built anew only when its outline changes.
TEST_F(ARSessionTest, APlanesMeshIsBuiltAgainOnlyWhenItsOutlineChanges) {
    SceneObject& source = MakeTemplate("{'components': {'MeshRenderer': {}, 'ARCoreTrackedPlaneVisualizer': {}}}");
    ARCoreTrackedPlaneVisualizer& plane = *source.Instantiate()->GetComponent<ARCoreTrackedPlaneVisualizer>();
    // The reference is taken once and read after each rebuild, so the visualiser has to refill
    // this same mesh and not hand the renderer another.
    const Mesh& mesh = *plane.GetComponent<MeshRenderer>()->mesh();
    const auto corners = [&mesh] {
        std::vector<Vec3> positions;
        for (const Vertex& vertex : mesh.vertices()) positions.push_back(vertex.position);
        return positions;
    };
    plane.SetExtent(2.f, 1.f);
    RunFrames();
    // An extent of 2 by 1 is halved about the middle: x runs from -1 to 1 and z from -0.5 to 0.5,
    // at height 0. The corners go round in order, which the fan of triangles relies on.
    EXPECT_EQ(corners(),
              (std::vector<Vec3>{
                  {0.f, 0.f, 0.f}, {-1.f, 0.f, -0.5f}, {-1.f, 0.f, 0.5f}, {1.f, 0.f, 0.5f}, {1.f, 0.f, -0.5f}}));
    // Four triangles share vertex 0. The last one, 0 4 1, returns to the first corner and closes
    // the outline.
    EXPECT_EQ(mesh.indices(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1}));
    // The version tells a rebuild from a mesh that merely has equal contents. It must stay the
    // same over three frames with an unchanged extent, and move on once the width changes.
    const uint32_t built = mesh.version();
    plane.SetExtent(2.f, 1.f);
    RunFrames(3);
    EXPECT_EQ(mesh.version(), built);
    plane.SetExtent(4.f, 1.f);
    RunFrames();
    EXPECT_NE(mesh.version(), built);
    // Corner 3 stood at x = 1 for a width of 2, so a width of 4 puts it at 2, while its z of 0.5
    // stays.
    EXPECT_EQ(corners()[3], Vec3(2.f, 0.f, 0.5f));
}

TEST_F(ARSessionTest, ZoomScalesTheContentAndDrawsCloserForSmallerContent) {
    EXPECT_EQ(session().GetARContentScale(), 1.f);
    game().Initialise();
    session().Initialise(ARGameManager::DefaultConfig());
    SceneObject& thing = *MakeTemplate("{'position': [1, 0, 2]}").Instantiate();
    // The second argument is the content's scale for a zoom of 1, so the zoom of 2 below gives 0.1
    // * 2 = 0.2.
    session().SetAffectedARObjects({&thing}, 0.1f);
    session().ChangeZoom(2.f);
    EXPECT_NEAR(session().GetARContentScale(), 0.2f, 1e-6f);
    // The far plane goes as the inverse of the content's scale. Here 0.2 * 119.2 = 23.84, and
    // further down 0.1 * 238.4 gives the same product.
    EXPECT_NEAR(session().GetTrackingCamera()->GetComponentInChildren<Camera>()->farClip(), 119.2f, 1e-4f);

    // Recorded anew, with the placement of that moment.
    thing.transform().setLocalPosition({3.f, 0.f, 0.f});
    session().SetAffectedARObjects({&thing}, 0.05f);
    // This move comes after the recording, so the reset must undo it. It has to land on (3, 0, 0)
    // and not on the (1, 0, 2) of the first recording, which the second one replaced.
    thing.transform().setLocalPosition({9.f, 9.f, 9.f});
    session().ResetAffectedARObjectsTransform();
    EXPECT_EQ(thing.transform().localPosition(), Vec3(3.f, 0.f, 0.f));
    session().ChangeZoom(2.f);
    // With a base of 0.05 the same zoom of 2 gives a scale of 0.1, half of the one before, and so
    // twice the distance.
    EXPECT_NEAR(session().GetTrackingCamera()->GetComponentInChildren<Camera>()->farClip(), 238.4f, 1e-3f);
}

TEST_F(ARSessionTest, TheContentsFirstCameraIsItsOwnAndASecondOneDrawsItsInterface) {
    const ARKitManager::ARConfig config = ARGameManager::DefaultConfig();
    // The scene may already hold the content object. It is reused if so, as a second one of the
    // same name would make it unclear which the session finds.
    Ptr<SceneObject> content = Scenes::FindObject(config.m_strSceneContentObject);
    if (!content) content = SceneObject::Create(config.m_strSceneContentObject);
    // Cameras that the content brings along, inactive ones included, would be counted before those
    // made below. They are destroyed at once so that the next Initialise no longer sees them.
    for (Camera* camera : content->GetComponentsInChildren<Camera>(true)) camera->object().DestroyNow();
    // No camera gives two null results, one gives the content's camera alone, two give both, and a
    // third changes nothing.
    for (const int count : {0, 1, 2, 3}) {
        std::vector<Ptr<Camera>> cameras;
        for (int i = 0; i < count; ++i)
            cameras.push_back(SceneObject::Create(fmt::format("eye {}", i), content.get())->AddComponent<Camera>());
        // The session looks for the cameras when it initialises, so it has to be taken down before
        // each new count.
        session().UnInitialise();
        session().Initialise(config);
        EXPECT_EQ(session().GetSceneContentCamera(), count > 0 ? cameras[0] : nullptr) << count;
        EXPECT_EQ(session().GetSceneContentCameraUI(), count > 1 ? cameras[1] : nullptr) << count;
        for (const Ptr<Camera>& camera : cameras) camera->object().DestroyNow();
    }
}

TEST_F(ARSessionTest, TheRigIsLaidAboutTheContentWhereverItStandsAndWithoutContentWhereItIsMade) {
    ARKitManager::ARConfig config = ARGameManager::DefaultConfig();
    Ptr<SceneObject> content = Scenes::FindObject(config.m_strSceneContentObject);
    if (!content) content = SceneObject::Create(config.m_strSceneContentObject);
    // Position and rotation both differ from their defaults, so a rig left where it was made could
    // not pass by chance.
    content->transform().SetPositionAndRotation({3, 1, -2}, Quat::Euler(0, 90, 0));
    session().UnInitialise();
    session().Initialise(config);
    ASSERT_TRUE(session().GetTrackingCamera());
    // The rig is the parent of the tracking camera; the session offers no direct way to it here.
    // This reference is good until the session is taken down below.
    const Transform& rig = session().GetTrackingCamera()->parent()->transform();
    EXPECT_EQ(rig.position(), content->transform().position());
    EXPECT_EQ(rig.rotation(), content->transform().rotation());

    // A missing content object must not stop the session: the tracking camera is still made, and
    // its rig stays at the origin.
    config.m_strSceneContentObject = "NoSuchContent";
    session().UnInitialise();
    session().Initialise(config);
    ASSERT_TRUE(session().GetTrackingCamera());
    EXPECT_FALSE(session().GetSceneContentObject());
    EXPECT_EQ(session().GetTrackingCamera()->parent()->transform().position(), Vec3::zero);
}

TEST_F(ARSessionTest, TheContentScaleStaysWithinItsBoundsAndAnnouncesEachChange) {
    SceneObject& holder = *MakeTemplate("{'components': {'ARKitContentScaleManager': {}}}").Instantiate();
    ARKitContentScaleManager& scale = *holder.GetComponent<ARKitContentScaleManager>();
    std::vector<std::pair<float, float>> heard;
    // The event belongs to the class and not to this one component, so the handler is added
    // together with an owner. The owner is declared after the list and is therefore destroyed
    // before it, as the handler writes to that list.
    Trackable owner;
    ARKitContentScaleManager::ContentScaleChangedEvent.Add(
        {&owner, [&](float now, float before) { heard.emplace_back(now, before); }});
    // The bounds are 0.001 and 1000: 0 is raised to the lower one, while 5000 and 2000 are cut to
    // the upper one.
    for (const auto& [set, stored] : {std::pair{0.f, 0.001f}, {5000.f, 1000.f}, {2000.f, 1000.f}}) {
        scale.setContentScale(set);
        EXPECT_EQ(scale.ContentScale(), stored) << set;
    }
    scale.setContentScale(1000.f);
    // Each pair is the new scale and the one before. Four calls make three announcements: asking
    // for 2000 and then for 1000, while 1000 is already stored, adds a single pair of 1000 from
    // 1000. A listener can thus be called with two equal values.
    EXPECT_EQ(heard, (std::vector<std::pair<float, float>>{{0.001f, 1.f}, {1000.f, 0.001f}, {1000.f, 1000.f}}));
}

TEST_F(ARSessionTest, ASmallerContentMovesItsCamerasAwayFromItsOrigin) {
    SceneObject& content =
        *MakeTemplate("{'children': {'eye': {'position': [2, 2, -4], 'components': {'Camera': {}}}}}").Instantiate();
    SceneObject& rig =
        *MakeTemplate("{'components': {'ARKitContentScaleManager': {}, 'ARKitCameraScaler': {}}}").Instantiate();
    ARKitCameraScaler& scaler = *rig.GetComponent<ARKitCameraScaler>();
    scaler.m_ScaledObjectOrigin = {2.f, 0.f, 0.f};
    scaler.SetScaledContent(nullptr);  // as before the session has found its content
    scaler.SetScaledContent(&content);
    RunFrames(1);
    rig.GetComponent<ARKitContentScaleManager>()->setContentScale(0.5f);
    RunFrames(1);
    // The offset from the origin is (2, 2, -4) - (2, 0, 0) = (0, 2, -4). Dividing by the scale of
    // 0.5 gives (0, 4, -8), and adding the origin back gives (2, 4, -8). Moving the camera away
    // like this makes the content look smaller without scaling it.
    EXPECT_EQ(content.Find("eye")->transform().localPosition(), Vec3(2.f, 4.f, -8.f));
}

TEST_F(ARSessionTest, TheCamerasClipPlanesAreFollowedOnlyWhereThereIsACamera) {
    SceneObject& tracked = *MakeTemplate("{'components': {'Camera': {}, 'ARKitCameraNearFar': {}}}").Instantiate();
    // This one has no camera beside it. It has to get through its frames without one.
    MakeTemplate("{'components': {'ARKitCameraNearFar': {}}}").Instantiate();
    RunFrames(2);
    tracked.GetComponent<Camera>()->setNearClip(0.5f);
    RunFrames(1);
    // The value is static and shared by both components, so it also shows that the one without a
    // camera has not written over it.
    EXPECT_EQ(ARKitCameraNearFar::currentNearZ, 0.5f);
}

TEST_F(ARSessionTest, AnUnknownHitLayerGivesTheLastLayerAndPicturesNeverOverwrite) {
    ARKitManager::ARConfig config{.m_strARHitLayer = "NoSuchLayer"};
    // A mask has one bit for each of 32 layers. A name that matches none gives the top bit, 31,
    // and not an empty mask.
    EXPECT_EQ(static_cast<uint32_t>(config.GetLayerMask()), 1u << 31);

    const std::filesystem::path folder = NativeBinding::Instance()->GetPersistentDataPath();
    // The writes are fatal checks, since the names expected below mean nothing unless these files
    // exist.
    ASSERT_TRUE(Files::Write(folder / "Screenshot1.png", "x"));
    // The lowest free number is taken, not the highest plus one: with 1 in use the answer is 0,
    // and once 0 and 1 are both there it is 2.
    EXPECT_EQ(game().NextScreenshotName(), "Screenshot0.png");
    ASSERT_TRUE(Files::Write(folder / "Screenshot0.png", "x"));
    EXPECT_EQ(game().NextScreenshotName(), "Screenshot2.png");
}

TEST_F(ARSessionTest, ThePivotPutsTheArenaOnTheSurfaceTurnedTowardsTheContent) {
    SceneObject& root =
        *MakeTemplate("{'children': {'ARContent': {'children': {'Arena': {'position': [0.5, 0, 0]}}}}}").Instantiate();
    SceneObject& content = *root.Find("ARContent");
    SceneObject& arena = *root.Find("ARContent/Arena");
    game().Initialise();
    session().Initialise(ARGameManager::DefaultConfig());
    session().SetAffectedARObjects({&arena}, 0.05f);
    // The arena is hidden for the search; choosing the pivot has to show it again, which is
    // checked further down.
    session().SetAffectedARObjectsEnabled(false);
    session().StartSurfaceDetection();
    EXPECT_EQ(session().GetARState(), ARState::E_AR_SEARCHING_SURFACES);
    // Two frames are too few for the simulated phone to report a surface, so the search is seen
    // both before and after one is found.
    RunFrames(2);
    EXPECT_FALSE(session().AreARSurfacesFound());
    RunFor(1.5f);
    ASSERT_TRUE(session().AreARSurfacesFound());
    ASSERT_TRUE(session().IsPossibleARPivotSet());
    EXPECT_TRUE(session().GetSurfaceSelector()->activeSelf());
    // Copied before the pivot is chosen, because the arena's place is compared with the point that
    // was current at that moment.
    const Vec3 hit = session().surfaceSelectorHitPoint();
    EXPECT_NEAR(hit.y, 0.f, 1e-4f);
    EXPECT_GT(hit.z, 1.f);

    session().SelectCurrentPositionAsARPivot();
    EXPECT_EQ(session().GetARState(), ARState::E_AR_SELECTING_ZOOM);
    EXPECT_FALSE(session().IsPossibleARPivotSet());
    EXPECT_TRUE(arena.activeSelf());
    // The arena keeps its own offset of 0.5 along x and is moved by the hit point, not placed
    // right on it.
    EXPECT_NEAR(Vec3::Distance(arena.transform().localPosition(), hit + Vec3(0.5f, 0.f, 0.f)), 0.f, 1e-4f);
    const Vec3 facing = arena.transform().rotation() * Vec3::forward;
    const Vec3 towards = (content.transform().position() - (hit + Vec3(0.5f, 0.f, 0.f))).normalized();
    // Both directions are flattened to the ground first, as the arena turns about the vertical and
    // is not tilted. A product of 1 between unit vectors means that they point the same way.
    EXPECT_NEAR(Vec3::Dot(Vec3(facing.x, 0.f, facing.z).normalized(), Vec3(towards.x, 0.f, towards.z).normalized()),
                1.f, 1e-3f);
    session().SelectedZoom();
    EXPECT_EQ(session().GetARState(), ARState::E_AR_PLAYING);
}

// The objects that the player places are turned to an angle or by one, and put back where they stood; before they are
// known there is nothing to move.
TEST_F(ARSessionTest, ThePlacedObjectsTurnToOrByAnAngleAndGoBackAndNoneAreMovedBeforeTheyAreKnown) {
    // These three calls come before any objects are given and must simply do nothing; getting past
    // them is the check.
    session().SetAffectedARObjectsEnabled(false);
    session().ResetAffectedARObjectsTransform();
    session().RotateAffectedARObjects(Vec3(0, 90, 0), true);
    SceneObject& arena = *MakeTemplate("{'position': [0.5, 0, 0], 'rotation': [0, 10, 0]}").Instantiate();
    session().SetAffectedARObjects({&arena}, 0.05f);
    const Quat placed = arena.transform().localRotation();
    const Vec3 at = arena.transform().localPosition();
    // With true the angle replaces the rotation, so the result is 90 and not 10 + 90 = 100. With
    // false, below, 30 is added to it, giving 120.
    session().RotateAffectedARObjects(Vec3(0, 90, 0), true);
    EXPECT_NEAR(Quat::Angle(arena.transform().localRotation(), Quat::Euler(Vec3(0, 90, 0))), 0.f, 0.01f);
    session().RotateAffectedARObjects(Vec3(0, 30, 0), false);
    EXPECT_NEAR(Quat::Angle(arena.transform().localRotation(), Quat::Euler(Vec3(0, 120, 0))), 0.f, 0.01f);
    arena.transform().setLocalPosition(Vec3(3, 0, 0));
    // Both the turn and the move are undone, back to the 10 degrees and the position held when the
    // objects were given.
    session().ResetAffectedARObjectsTransform();
    EXPECT_NEAR(Quat::Angle(arena.transform().localRotation(), placed), 0.f, 0.01f);
    EXPECT_EQ(arena.transform().localPosition(), at);
}

// The selector stands where the middle of the picture meets the first plane found there, ahead of the camera.
TEST_F(ARSessionTest, TheSelectorFollowsTheFirstPlaneUnderTheMiddleOfThePictureAheadOfTheCamera) {
    struct Case {
        float height;               // of the camera, looking straight down
        std::vector<Vec3> centres;  // of planes 2 by 4, lying flat
        std::optional<Vec3> hit;
    };
    // A plane reaches 1 to each side in x and 2 in z. In the third case the first plane spans x
    // from 2 to 4 and misses, the second spans x from -0.1 to 1.9 and z from -3.9 to 0.1 and is
    // hit. The last one would be hit too, and nearer, but the order of the list decides. In the
    // fourth case both planes stop 0.1 short of the middle.
    const Case cases[] = {
        {0.5f, {{0.f, 0.f, 0.f}}, Vec3{0.f, 0.f, 0.f}},
        {0.25f, {{0.f, 0.1f, 1.9f}}, Vec3{0.f, 0.1f, 0.f}},
        {3.f, {{3.f, 0.f, 0.f}, {0.9f, -1.f, -1.9f}, {0.f, 0.f, 0.f}}, Vec3{0.f, -1.f, 0.f}},
        {3.f, {{1.1f, 0.f, 0.f}, {0.f, 0.f, -2.1f}}, std::nullopt},
        {0.f, {{0.f, 0.f, 0.f}}, std::nullopt},   // the camera on the plane
        {0.5f, {{0.f, 1.f, 0.f}}, std::nullopt},  // the plane above it
    };
    game().Initialise();
    session().Initialise(ARGameManager::DefaultConfig());
    for (const Case& test : cases) {
        // Registering under the same name again replaces the frames of the case before, so each
        // case sees its own planes.
        engine::Native::Register("KestioSurfaceTracking", "GetFrame", [&test](const Json&) {
            Json planes = Json::Array();
            for (const Vec3& centre : test.centres) {
                planes.Add(Json::Object({{"id", "plane"},
                                         {"center", Json::Array({centre.x, centre.y, centre.z})},
                                         {"size", Json::Array({2.f, 4.f})}}));
            }
            return Json::Object({{"camera", Json::Object({{"position", Json::Array({0.f, test.height, 0.f})},
                                                          {"rotation", Json::Array({90.f, 0.f, 0.f})}})},
                                 {"planes", planes}});
        });
        // The search is begun afresh for each case, so that a pivot found in one is not still
        // standing in the next, where none may be expected.
        session().StartSurfaceDetection();
        RunFrames(2);
        EXPECT_EQ(session().IsPossibleARPivotSet(), test.hit.has_value()) << test.height;
        EXPECT_EQ(session().GetSurfaceSelector()->activeSelf(), test.hit.has_value()) << test.height;
        if (test.hit) EXPECT_LT(Vec3::Distance(session().surfaceSelectorHitPoint(), *test.hit), 1e-4f) << test.height;
    }
}

TEST_F(ARSessionTest, APinchZoomsWithinItsRangeTwiceAsFastOnADesktopAndComesBackWhenDisabled) {
    game().Initialise();
    session().Initialise(ARGameManager::DefaultConfig());
    SceneObject& holder = *MakeTemplate("{'components': {'DragControlARZoom': {}}}").Instantiate();
    DragControlARZoom& zoom = *holder.GetComponent<DragControlARZoom>();
    RunFrames(1);
    EXPECT_EQ(zoom.actualRange(), Range(1.f, 11.f));
    // Two fingers spread by 4 pixels, in one frame of their own time.
    const auto spread = [](float pixels) {
        const float frame = Time::UnscaledDelta();
        // For 4 pixels the fingers end at 98 and 202, having moved by -2 and 2, so their distance
        // has grown from 100 to 104. A negative number brings them together.
        return std::vector<DragControlARZoom::Touch>{{{100.f - pixels / 2.f, 0.f}, {-pixels / 2.f, 0.f}, frame},
                                                     {{200.f + pixels / 2.f, 0.f}, {pixels / 2.f, 0.f}, frame}};
    };
    zoom.Pinch(spread(4.f), true);
    // With true, 4 pixels add 1 to the starting zoom of 1; with false, the same 4 pixels add 2.
    // The later steps use false, at half a unit of zoom a pixel.
    EXPECT_NEAR(zoom.value(), 2.f, 1e-4f);
    zoom.Pinch(spread(4.f), false);
    EXPECT_NEAR(zoom.value(), 4.f, 1e-4f);
    zoom.Pinch(spread(400.f), false);
    EXPECT_EQ(zoom.value(), 11.f);
    // From 11, closing by 90 pixels would take off 45, so the value stops at the lower end of the
    // range.
    zoom.Pinch(spread(-90.f), false);
    EXPECT_EQ(zoom.value(), 1.f);
    // A pinch takes exactly two fingers. Three touches, and then the first of them alone, must
    // leave the zoom as it is.
    const std::vector<DragControlARZoom::Touch> three = {spread(40.f)[0], spread(40.f)[1], spread(40.f)[0]};
    zoom.Pinch(three, false);
    zoom.Pinch(std::span(three).first(1), false);
    EXPECT_EQ(zoom.value(), 1.f);

    zoom.Pinch(spread(8.f), false);
    ASSERT_NEAR(zoom.value(), 5.f, 1e-4f);
    // With the game's time stopped, the way back can finish only if it runs on unscaled time. It
    // is still under way after 0.1 seconds and done by 0.4.
    Time::setScale(0.f);
    zoom.setEnabled(false);
    RunFor(0.1f);
    EXPECT_GT(zoom.value(), 1.f);
    RunFor(0.3f);
    EXPECT_EQ(zoom.value(), 1.f);

    // A range counts from the first zoom, which it holds too; without a time to come back in, it comes back at once.
    zoom.setRange(Range(0.5f, 4.f));
    // The first zoom of 1 is added to both ends, so 0.5 to 4 becomes 1.5 to 5. Enabling the
    // control then lifts the old value of 1 to the new minimum of 1.5.
    EXPECT_EQ(zoom.actualRange(), Range(1.5f, 5.f));
    zoom.setEnabled(true);
    EXPECT_EQ(zoom.value(), 1.5f);
    zoom.setRestoreDuration(0.f);
    zoom.Pinch(spread(2.f), false);
    ASSERT_GT(zoom.value(), 2.f);
    zoom.setEnabled(false);
    // No frame has run since the control was disabled, so with a duration of 0 the value is set
    // within that call.
    EXPECT_EQ(zoom.value(), 1.5f);
}

TEST_F(ARSessionTest, TheTestSceneFindsASurfacePlacesTheArenaAndComesBack) {
    SceneObject& root = *MakeTemplate("{'children': {'ARContent': {'children': {'Arena': {}}}}}").Instantiate();
    SceneObject& screenRoot = *Resources::LoadTemplate("UI/Kit/Screen")->Instantiate(&root);
    // The tree carries bare buttons and a canvas group with no handlers attached. Their names
    // matter, as the presses further down reach the component through them.
    SceneObject& holder = *MakeTemplate(
                               "{'rect': 'fill', 'children': {'Test': {'rect': 'fill', 'components': {'ARSurfaceTest': "
                               "{}}, 'children': {'Container': {'components': {'CanvasGroup': {}}}, "
                               "'ButtonSelectSurface': {'components': {'Button': {}}}, "
                               "'ButtonClose': {'components': {'Button': {}}}}}}}")
                               .Instantiate(&screenRoot);
    ARSurfaceTest& test = *holder.Find("Test")->GetComponent<ARSurfaceTest>();
    // The search changes the physics step, so the value of now is kept to compare with after
    // closing.
    const float step = Time::physicsStep();
    test.__arButtonPressed();
    RunFrames(2);
    ASSERT_NE(test.surfaceScreen(), nullptr);
    // This reference, and the objects taken from it, hold until the screen is gone, which is near
    // the end of the test.
    IARSurface& screen = *test.surfaceScreen();
    SceneObject& detected = *screen.object().FindDescendant("ButtonDetected");
    // The screen starts by looking for a surface; its own button asks again.
    EXPECT_EQ(screen.getState(), State::DETECTING_SURFACE);
    // The door's container hides while a surface is sought, and shows again in AR; the screen's own options button
    // stands in for the door's, and its background covers the arena.
    const CanvasGroup& container = *holder.Find("Test/Container")->GetComponent<CanvasGroup>();
    EXPECT_EQ(container.alpha(), 0.f);
    const auto alpha = [&screen](std::string_view group) {
        return screen.object().Find(group)->GetComponent<CanvasGroup>()->alpha();
    };
    EXPECT_EQ(alpha("DetectingSurface"), 1.f);
    EXPECT_EQ(alpha("AR"), 0.f);
    SceneObject& options = *screen.object().Find("ButtonAROptions");
    SceneObject& background = *screen.object().Find("ARBackground");
    EXPECT_TRUE(options.activeSelf());
    EXPECT_TRUE(background.activeSelf());
    // Choosing to look for a surface closes the options that it was chosen from.
    const bool open = test.expanded();
    holder.Find("Test/ButtonSelectSurface")->GetComponent<Button>()->Press();
    // The press toggles the options, so the check is against the state before it and does not
    // depend on whether they start open.
    EXPECT_NE(test.expanded(), open);
    EXPECT_EQ(container.alpha(), 0.f);
    EXPECT_EQ(screen.getState(), State::DETECTING_SURFACE);
    // Game time runs ten times as fast during the search, with a physics step to go with it; the
    // scale is back at 1 as soon as a surface is found.
    EXPECT_EQ(Time::scale(), 10.f);
    EXPECT_NEAR(Time::physicsStep(), 0.05f, 1e-6f);
    EXPECT_FALSE(detected.activeSelf());
    RunFor(2.f);
    ASSERT_TRUE(detected.activeSelf());
    EXPECT_EQ(Time::scale(), 1.f);
    EXPECT_FALSE(background.activeSelf());

    // The arena goes onto the surface, turned a little away from facing the content.
    const Vec3 hit = session().surfaceSelectorHitPoint();
    screen.__buttonDetectedPressed();
    EXPECT_EQ(screen.getState(), State::DETECTED_SURFACE);
    EXPECT_EQ(alpha("DetectedSurface"), 1.f);
    EXPECT_EQ(alpha("DetectingSurface"), 0.f);
    // The slider starts at 2 and each unit of zoom is worth 0.05, so the scale is 0.1. Moving the
    // slider to 4 below gives 0.2.
    EXPECT_NEAR(session().GetARContentScale(), 0.1f, 1e-6f);
    const Transform& arena = root.Find("ARContent/Arena")->transform();
    // This arena has no offset of its own, so it lands right on the hit point.
    EXPECT_LT(Vec3::Distance(arena.localPosition(), hit), 1e-4f);
    EXPECT_NEAR(Vec3::Dot(arena.rotation() * Vec3::up, Vec3::up), 1.f, 1e-6f);
    const Vec3 facing = arena.rotation() * Vec3::forward;
    const Vec3 towards = root.Find("ARContent")->transform().position() - arena.position();
    EXPECT_NEAR(Vec3::Dot(Vec3(facing.x, 0.f, facing.z).normalized(), Vec3(towards.x, 0.f, towards.z).normalized()),
                std::cos(20.f * Math::DegToRad), 1e-3f);
    // The slider zooms; a zoom control bound to the screen draws the cameras as far as the zoom and the content allow.
    Slider& slider = *screen.object().FindDescendant("Slider")->GetComponent<Slider>();
    EXPECT_EQ(slider.value(), 2.f);
    slider.setValue(4.f);
    EXPECT_NEAR(session().GetARContentScale(), 0.2f, 1e-6f);
    // The slider goes back first, so that the content's scale is again 0.1 when the far plane is
    // checked.
    slider.setValue(2.f);
    screen.ZoomChanged(5.f);
    EXPECT_NEAR(session().GetTrackingCamera()->GetComponentInChildren<Camera>()->farClip(), 20.f, 1e-4f);

    screen.__buttonGoPressed();
    EXPECT_EQ(screen.getState(), State::AR);
    EXPECT_EQ(alpha("AR"), 1.f);
    EXPECT_EQ(alpha("DetectedSurface"), 0.f);
    EXPECT_FALSE(options.activeSelf());
    EXPECT_EQ(container.alpha(), 1.f);
    EXPECT_EQ(session().GetARState(), ARState::E_AR_PLAYING);
    SceneObject& photo = *screen.object().FindDescendant("ButtonPhoto");
    EXPECT_TRUE(photo.activeSelf());
    // A picture leaves the buttons out, and they come back after it.
    const std::filesystem::path picture =
        std::filesystem::path(NativeBinding::Instance()->GetPersistentDataPath()) / game().NextScreenshotName();
    photo.GetComponent<Button>()->Press();
    EXPECT_FALSE(photo.activeSelf());
    RunFor(1.f);
    EXPECT_TRUE(Files::IsFile(picture));
    // The file is already there after one second, yet the buttons stay hidden a while longer; they
    // are back by two and a half.
    EXPECT_FALSE(photo.activeSelf());
    RunFor(1.5f);
    EXPECT_TRUE(photo.activeSelf());
    EXPECT_TRUE(options.activeSelf());
    // While it plays, the AR button only opens the options.
    const bool expanded = test.expanded();
    test.__arButtonPressed();
    EXPECT_NE(test.expanded(), expanded);
    // The session is still up, so this press has neither closed AR nor started it over.
    EXPECT_TRUE(session().CheckIfInitialised());

    // Closing from the options closes them too.
    holder.Find("Test/ButtonClose")->GetComponent<Button>()->Press();
    EXPECT_EQ(test.expanded(), expanded);
    EXPECT_EQ(screen.getState(), State::FINISH);
    RunFor(0.5f);
    // Finishing takes time: the screen still exists half a second after the close and is gone a
    // second later.
    EXPECT_NE(test.surfaceScreen(), nullptr);
    RunFor(1.f);
    EXPECT_EQ(test.surfaceScreen(), nullptr);
    EXPECT_FALSE(session().CheckIfInitialised());
    EXPECT_EQ(Time::scale(), 1.f);
    // Exact equality is meant here: the step is put back from a stored value and not computed
    // again.
    EXPECT_EQ(Time::physicsStep(), step);
    EXPECT_EQ(root.Find("ARContent/Arena")->transform().localPosition(), Vec3::zero);
}

}  // namespace
}  // namespace game
