/*
 * Runs the capture scenes in an off-screen engine of 640 by 360 and checks what their tools do:
 * taking and saving pictures, control by keys, wheel and finger, the lists of items to choose
 * from, and the framing of the subject. A test loads its scene, lets frames pass until the tool is
 * ready, then drives it through injected input, its button handlers or its dropdowns. Results are
 * read back from the tool, the camera, the time scale or the file written. Injected input is
 * followed by at least one frame before its effect is read. The fixture points the desktop at a
 * temporary folder, so a saved picture lands there and goes when the test ends.
 */
#include "engine/base/Files.h"
#include "engine/base/Time.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/controls/Dropdown.h"
#include "game/ContentFixture.h"
#include "game/content/DefinitionsManager.h"
#include "game/content/LocalizationManager.h"
#include "game/core/text/AlphanumComparatorFast.h"
#include "game/devtools/capture/CaptureTool.h"
#include "game/menus/selection/MenuPreviewLoaders.h"
#include "game/ui/widgets/DragControl.h"
#include "launcher/StandIns.h"

namespace game {
namespace {

/// A desktop of the test's own, in the environment from before the engine starts until after it has stopped: the window
/// opens on a thread of its own, whose graphics driver reads the environment meanwhile.
class OwnDesktop {
protected:
    OwnDesktop() : m_desktop(Files::MakeTemporaryFolder() / "Desktop") {
        // A constructor cannot use the ASSERT macros, which return from the function they stand
        // in, so a failure here is recorded and the test still runs.
        EXPECT_TRUE(Files::CreateFolder(m_desktop));
        setenv("XDG_DESKTOP_DIR", m_desktop.c_str(), 1);
    }
    ~OwnDesktop() {
        unsetenv("XDG_DESKTOP_DIR");
        // The temporary folder is the parent of the desktop, so deleting the parent takes both,
        // along with whatever the test saved.
        EXPECT_TRUE(Files::DeleteTree(m_desktop.parent_path()));
    }
    // A second copy would unset the variable and delete the folder while the first still relied on
    // them.
    OwnDesktop(const OwnDesktop&) = delete;
    OwnDesktop& operator=(const OwnDesktop&) = delete;

    const std::filesystem::path m_desktop;
};

// Bases are constructed in the order listed and destroyed in reverse, so OwnDesktop must stay
// ahead of ContentFixture: the variable is then set before the engine starts and unset after it
// has stopped.
class CaptureToolTest : protected OwnDesktop, public ContentFixture {
protected:
    CaptureToolTest()
        : ContentFixture(EngineOptions{.display = EngineOptions::Display::OffScreen, .width = 640, .height = 360}) {
        launcher::StandIns::SelectEnvironment("dev");
    }
};

TEST_F(CaptureToolTest, APictureOfAPetIsThreeThousandPixelsWideAndSavesToTheDesktopUnderANameNotYetTaken) {
    Scenes::LoadNow("SC_CapturePets");
    const Ptr<PetsCaptureTool> tool = Scenes::FindComponent<PetsCaptureTool>();
    ASSERT_TRUE(tool);
    // The pet arrives over a number of frames, so the wait asks for an instance present and no
    // load under way before anything is measured or pictured.
    ASSERT_TRUE(RunUntil([] {
        const Ptr<MenuPetLoader> loader = Scenes::FindComponent<MenuPetLoader>();
        return loader && loader->petInstance() && !loader->isLoading();
    }));
    const std::string pet = tool->selectedPetSku();
    ASSERT_FALSE(pet.empty());
    EXPECT_EQ(tool->GetSaveDirPath(), m_desktop);
    // The crop guide's square is cut out of a frame of the capture's whole width, at the camera's aspect.
    const CaptureTool::Frame cropped = tool->MeasureFrame();
    EXPECT_EQ(cropped.width, CaptureTool::CAPTURE_WIDTH);
    // The height follows from the screen's shape and drops the fraction: 3000 * 360 / 640 is
    // 1687.5, which becomes 1687.
    EXPECT_EQ(cropped.height, 1687);
    EXPECT_GT(cropped.readRect.width, 700);
    EXPECT_LT(cropped.readRect.width, 2000);
    // Without a guide the picture is the whole frame.
    tool->object().Find("cropGuide")->DestroyNow();
    // Measured afresh, since the first frame was taken while the guide still stood. The guide is
    // destroyed at once, with no frame run in between.
    const CaptureTool::Frame frame = tool->MeasureFrame();
    EXPECT_EQ(frame.readRect, (PixelRect{0, 0, 3000, 1687}));

    // With the plain name and the first numbered one both occupied, the save has to pass over two
    // files and settle on "_2". Their content is no image, as only the names matter.
    ASSERT_TRUE(Files::Write(m_desktop / (pet + ".png"), "taken"));
    ASSERT_TRUE(Files::Write(m_desktop / (pet + "_1.png"), "taken"));
    tool->OnTakePictureButton();
    // The picture is not expected straight after the button: the wait ends once the tool holds one
    // and its preview is showing. Saving comes after that, as it needs a picture to write.
    ASSERT_TRUE(RunUntil([&] { return tool->picture() && tool->object().Find("preview")->activeSelf(); }, 60));
    const std::shared_ptr<Texture> picture = tool->picture();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 3000);
    tool->OnSavePictureButton();
    EXPECT_EQ(tool->savedPath(), m_desktop / (pet + "_2.png"));
    const std::optional<std::string> png = Files::Read(tool->savedPath());
    ASSERT_TRUE(png);
    const std::shared_ptr<Texture> saved = Texture::Decode(*png, "saved");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->width(), 3000);
    EXPECT_EQ(saved->height(), 1687);
    // The pet stands in the middle of the picture, on a background that the camera's render leaves clear.
    EXPECT_EQ(saved->GetPixel(2, 2).a, 0);
    int opaque = 0;
    for (const Color32 pixel : saved->GetPixels()) opaque += pixel.a > 0 ? 1 : 0;
    // At least a fiftieth of the picture must be covered: of 3000 * 1687 = 5061000 pixels, more
    // than 101220. An empty render would pass the size checks above but fail here.
    EXPECT_GT(opaque, saved->width() * saved->height() / 50);
}

TEST_F(CaptureToolTest, TheArrowKeysSlowAndSpeedTimeAHundredthAFrameWhileHeld) {
    Scenes::LoadNow("SC_CapturePets");
    ASSERT_TRUE(Scenes::FindComponent<PetsCaptureTool>());
    RunFrames(1);
    const float before = Time::scale();
    // Holds a key for the given number of frames, then releases it and runs one more, so that the
    // release is taken in before the scale is read or another key goes down.
    const auto hold = [this](Key key, int frames) {
        Input::Inject(input::KeyChange{key, true});
        RunFrames(frames);
        Input::Inject(input::KeyChange{key, false});
        RunFrames(1);
    };
    hold(Key::Left, 10);
    // Ten frames at a hundredth each take off 0.1. The tolerance of 0.011 leaves room for one
    // frame more or less.
    EXPECT_NEAR(Time::scale(), before - 0.1f, 0.011f);
    hold(Key::Right, 5);
    // Still measured from the first scale: 0.1 down and then 0.05 up leaves it 0.05 below.
    EXPECT_NEAR(Time::scale(), before - 0.05f, 0.011f);
    // The scale is reached through static calls and belongs to no object of this test, so it is
    // put back to normal speed here.
    Time::setScale(1.f);
}

TEST_F(CaptureToolTest, HeldCameraKeysMoveTheCameraAlongItsOwnAxesByItsSpeedTimesTwiceTheSensitivityEachFrame) {
    Scenes::LoadNow("SC_CapturePets");
    ASSERT_TRUE(Scenes::FindComponent<PetsCaptureTool>());
    RunFrames(1);
    Transform& camera = Scenes::FindObject("Camera")->transform();
    // 0.05 a frame and unit of input, at the sensitivity of 0.5 that nothing stored changes.
    constexpr float STEP = 0.05f * 0.5f * 2.f;
    constexpr int FRAMES = 10;
    for (const auto& [key, axis] : {std::pair{Key::D, Vec3(1.f, 0.f, 0.f)}, {Key::W, Vec3(0.f, 1.f, 0.f)}}) {
        // The axis is turned into world space by the camera's rotation before the move, so the
        // check holds whichever way the scene's camera faces.
        const Vec3 along = camera.rotation() * axis, before = camera.position();
        Input::Inject(input::KeyChange{key, true});
        RunFrames(FRAMES);
        Input::Inject(input::KeyChange{key, false});
        RunFrames(1);
        const Vec3 moved = camera.position() - before;
        EXPECT_NEAR(Vec3::Dot(moved, along), FRAMES * STEP, 1.01f * STEP) << "a frame more or less";
        // Taking the part along the axis away from the whole move leaves only the sideways drift,
        // which must be close to nothing.
        EXPECT_NEAR((moved - along * Vec3::Dot(moved, along)).length(), 0.f, 1e-4f) << "along that axis alone";
    }

    // With the turning key held they turn it instead, a quarter of a degree a frame: the turning speed of 0.5 counts
    // twice over, with twice the sensitivity.
    const Quat facing = camera.rotation();
    const Vec3 standing = camera.position();
    // The turning key goes down before D and comes up after it, so D is never held alone. A single
    // frame of D by itself would shift the camera and break the exact comparison of positions
    // below.
    Input::Inject(input::KeyChange{Key::LeftShift, true});
    Input::Inject(input::KeyChange{Key::D, true});
    RunFrames(FRAMES);
    Input::Inject(input::KeyChange{Key::D, false});
    Input::Inject(input::KeyChange{Key::LeftShift, false});
    RunFrames(1);
    // Ten frames at a quarter of a degree make 2.5 degrees, give or take one frame.
    EXPECT_NEAR(Quat::Angle(facing, camera.rotation()), FRAMES * 0.25f, 0.26f);
    EXPECT_EQ(camera.position(), standing);

    // The zoom keys widen and narrow the view a degree a frame; both at once change nothing.
    const Camera& lens = *Scenes::FindObject("Camera")->GetComponent<Camera>();
    ASSERT_FALSE(lens.orthographic());
    // Returns the change in the angle of view after holding the given keys together. The angle is
    // carried over from one call to the next, so each result is a difference and not an absolute
    // angle.
    const auto zoom = [&](std::initializer_list<Key> keys) {
        const float before = lens.fieldOfView();
        for (const Key key : keys) Input::Inject(input::KeyChange{key, true});
        RunFrames(FRAMES);
        for (const Key key : keys) Input::Inject(input::KeyChange{key, false});
        RunFrames(1);
        return lens.fieldOfView() - before;
    };
    EXPECT_NEAR(zoom({Key::KeypadMinus}), -FRAMES, 1.01f);
    EXPECT_NEAR(zoom({Key::KeypadPlus}), FRAMES, 1.01f);
    EXPECT_EQ(zoom({Key::KeypadPlus, Key::KeypadMinus}), 0.f);

    // The wheel zooms by a degree a notch, up wider; the angle stays within 1 and 179 degrees, and an orthographic
    // camera's size within 1 and 10000.
    Camera& view = *Scenes::FindObject("Camera")->GetComponent<Camera>();
    // Returns how far one frame's wheel movement changed the view, reading the size for an
    // orthographic camera and the angle otherwise.
    const auto wheel = [&](float notches) {
        const float before = view.orthographic() ? view.orthographicSize() : view.fieldOfView();
        Input::Inject(input::Wheel{Vec2(0.f, notches)});
        RunFrames(1);
        return (view.orthographic() ? view.orthographicSize() : view.fieldOfView()) - before;
    };
    view.setFieldOfView(60.f);
    EXPECT_FLOAT_EQ(wheel(3.f), 3.f);
    EXPECT_FLOAT_EQ(wheel(-2.f), -2.f);
    EXPECT_FLOAT_EQ(wheel(0.f), 0.f);
    // Near the limits the step is cut short: 178.5 + 2 would be 180.5 and stops at 179, and below,
    // 1.5 - 2 would be -0.5 and stops at 1.
    view.setFieldOfView(178.5f);
    wheel(2.f);
    EXPECT_FLOAT_EQ(view.fieldOfView(), 179.f);
    view.setFieldOfView(1.5f);
    wheel(-2.f);
    EXPECT_FLOAT_EQ(view.fieldOfView(), 1.f);
    // An angle already outside the range shows that the limits apply only when a zoom happens.
    // Were they applied each frame, it would rise to 1.
    view.setFieldOfView(0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(view.fieldOfView(), 0.5f) << "left alone without a zoom";
    view.setOrthographic(true);
    view.setOrthographicSize(5.f);
    EXPECT_FLOAT_EQ(wheel(2.f), 2.f);
    // The angle of 0.5 left from before serves as a marker: had the wheel touched it too, it would
    // have been moved or brought within its limits.
    EXPECT_FLOAT_EQ(view.fieldOfView(), 0.5f) << "only the size";
    // The size stands at 7 by now, so ten notches down would give -3, and it stops at 1.
    wheel(-10.f);
    EXPECT_FLOAT_EQ(view.orthographicSize(), 1.f);
    view.setOrthographicSize(9999.5f);
    wheel(1.f);
    EXPECT_FLOAT_EQ(view.orthographicSize(), 10000.f);
}

TEST_F(CaptureToolTest, ADragBesideTheControlsTurnsThePetAboutItsUpright) {
    Scenes::LoadNow("SC_CapturePets");
    const Ptr<PetsCaptureTool> tool = Scenes::FindComponent<PetsCaptureTool>();
    ASSERT_TRUE(tool);
    const Ptr<MenuPetLoader> loader = Scenes::FindComponent<MenuPetLoader>();
    ASSERT_TRUE(RunUntil([&] { return loader->petInstance() && !loader->isLoading(); }));
    RunFor(0.5);
    const Ptr<DragControlRotation> drag = tool->object().Find("drag")->GetComponent<DragControlRotation>();
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->target().get(), &loader->transform());
    EXPECT_NEAR(loader->transform().localEuler().y, 0.f, 0.01f) << "it faces the camera at first";
    // The finger goes down at 400 and moves on in steps of 20 to 520, one frame for each of seven
    // positions, so the drag is seen as a movement and not as a single jump.
    for (float x = 400.f; x <= 520.f; x += 20.f) {
        Input::Inject(input::Finger{1, {x, 180.f}});
        RunFrames(1);
    }
    // Lifts the same finger where it last stood, so the release adds no movement of its own.
    Input::Inject(input::Finger{1, {520.f, 180.f}, false});
    RunFrames(1);
    const Vec3 turned = loader->transform().localEuler();
    // The remainder brings an angle into the range from -180 to 180, so a turn of -40 that is
    // reported as 320 still counts as 40, whichever way the pet turned.
    EXPECT_GT(std::abs(std::remainder(turned.y, 360.f)), 30.f);
    EXPECT_NEAR(std::remainder(turned.z, 360.f), 0.f, 0.01f);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

TEST_F(CaptureToolTest, TheTemplatesToolListsEveryEntityTemplateInNaturalOrderAndLoadsTheFirst) {
    const std::vector<SpawnersCaptureTool::TemplateData> templates = SpawnersCaptureTool::FindTemplates();
    ASSERT_GT(templates.size(), 20u);
    for (size_t i = 0; i < templates.size(); ++i) {
        EXPECT_TRUE(templates[i].path.starts_with(SpawnersCaptureTool::TEMPLATES_FOLDER)) << templates[i].path;
        EXPECT_FALSE(templates[i].name.starts_with('_')) << templates[i].path;
        // Neighbours may compare equal here, since two templates can share a display name.
        if (i > 0)
            EXPECT_LE(AlphanumComparatorFast::Compare(templates[i - 1].displayName, templates[i].displayName), 0);
    }
    EXPECT_EQ(std::ranges::count(templates, "PF_Sheep", &SpawnersCaptureTool::TemplateData::name), 1);

    Scenes::LoadNow("SC_CaptureSpawners");
    RunFrames(2);
    const Ptr<SpawnersCaptureTool> tool = Scenes::FindComponent<SpawnersCaptureTool>();
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->selectedSpawnerName(), templates.front().name);
}

TEST_F(CaptureToolTest, ThePetsToolListsEveryPetByItsSkuAndEnglishNameInNaturalOrderAndTakesTheOneChosen) {
    Scenes::LoadNow("SC_CapturePets");
    RunFrames(2);
    const Ptr<PetsCaptureTool> tool = Scenes::FindComponent<PetsCaptureTool>();
    const Ptr<SceneObject> choices = Scenes::FindObject("Capture/panel/choices/pets");
    ASSERT_TRUE(tool && choices);
    const Dropdown& list = *choices->GetComponent<Dropdown>();
    DefinitionsManager& rules = *DefinitionsManager::SharedInstance();
    ASSERT_EQ(list.options().size(), rules.GetDefinitionsList(DefinitionsCategory::PETS).size());
    ASSERT_GT(list.options().size(), 2u);
    LocalizationManager& texts = *LocalizationManager::SharedInstance();
    EXPECT_EQ(texts.GetCurrentLanguageSKU(), "lang_english");
    std::string previous;
    for (const std::string& option : list.options()) {
        // An option reads as the sku, a space and the name in brackets, so the text before the
        // first space is the key to look the pet up by.
        const std::string sku = option.substr(0, option.find(' '));
        const Definition pet = rules.GetDefinition(DefinitionsCategory::PETS, sku);
        ASSERT_TRUE(pet) << option;
        EXPECT_EQ(option, fmt::format("{} ({})", sku, texts.Localize(pet->Get("tidName"))));
        // Strictly rising skus rule out a pet listed twice, which together with the equal counts
        // above leaves no room for one missing.
        EXPECT_LT(AlphanumComparatorFast::Compare(previous, sku), 0) << previous << " before " << sku;
        previous = sku;
    }
    // The space is part of the comparison so that a sku which merely begins another, as "pet_1"
    // does "pet_10", is not taken for a match.
    EXPECT_EQ(tool->selectedPetSku() + " ", list.options().front().substr(0, tool->selectedPetSku().size() + 1));
    // No frame runs before the next check, so the tool must take up the choice within this call.
    choices->GetComponent<Dropdown>()->setValue(2);
    EXPECT_TRUE(list.options()[2].starts_with(tool->selectedPetSku() + " ("));
}

// The skins listed are those of the dragon chosen, and only its own, however often the dragon changes.
TEST_F(CaptureToolTest, TheSkinsToolListsTheSkinsOfTheDragonChosenAlone) {
    Scenes::LoadNow("SC_CaptureDisguises");
    RunFrames(2);
    const Ptr<SceneObject> dragons = Scenes::FindObject("Capture/panel/choices/dragons");
    const Ptr<SceneObject> skins = Scenes::FindObject("Capture/panel/choices/disguises");
    ASSERT_TRUE(dragons && skins);
    Dropdown& dragonList = *dragons->GetComponent<Dropdown>();
    Dropdown& skinList = *skins->GetComponent<Dropdown>();
    ASSERT_GT(dragonList.options().size(), 2u);
    DefinitionsManager& rules = *DefinitionsManager::SharedInstance();
    // Going back to the first choice shows that skins of the dragon in between do not stay in the
    // list.
    for (const int choice : {1, 2, 1}) {
        // Moves the skin off the first entry where there is a second, so that finding 0 after the
        // dragon changes proves a reset and not merely an untouched value.
        if (skinList.options().size() > 1) skinList.setValue(1);
        dragonList.setValue(choice);
        EXPECT_EQ(skinList.value(), 0) << "each dragon starts on its first skin";
        const std::string& dragon = dragonList.options()[static_cast<size_t>(choice)];
        std::vector<std::string> own;
        for (const Definition& skin :
             rules.GetDefinitionsByVariable(DefinitionsCategory::DISGUISES, "dragonSku", dragon))
            own.push_back(skin->sku());
        ASSERT_FALSE(own.empty()) << dragon;
        // Compares the order as well as the content: the list must follow the order in which the
        // rules return the skins.
        EXPECT_EQ(skinList.options(), own) << dragon;
    }
}

TEST_F(CaptureToolTest, TheIconsToolShowsEachIconOfTheRulesWithItsKind) {
    Scenes::LoadNow("SC_CaptureEventIcons");
    RunFrames(2);
    const Ptr<LiveEventIconsCaptureTool> tool = Scenes::FindComponent<LiveEventIconsCaptureTool>();
    ASSERT_TRUE(tool);
    EXPECT_EQ(tool->selectedIconSku(), "icon_mission_birds");
    const Ptr<SceneObject> list = Scenes::FindObject("Capture/panel/choices/icons");
    ASSERT_TRUE(list);
    const Ptr<Dropdown> icons = list->GetComponent<Dropdown>();
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->options().front(), "icon_mission_birds (2D)");
    EXPECT_EQ(icons->options().size(), 9u);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

/// Whether a picture's subject, whatever is not clear, keeps off all four of its edges.
bool TouchesAnEdge(const Texture& picture) {
    // Pixels lie row by row, so the one at x, y has the index y * w + x. The first loop looks at
    // the first and last rows, the second at the first and last columns, and any alpha above 0
    // ends the search with true. The picture must be at least one pixel wide and high.
    const std::vector<Color32> pixels = picture.GetPixels();
    const int w = picture.width();
    const int h = picture.height();
    for (int x = 0; x < w; ++x) {
        if (pixels[static_cast<size_t>(x)].a > 0 || pixels[static_cast<size_t>(h - 1) * w + x].a > 0) return true;
    }
    for (int y = 0; y < h; ++y) {
        if (pixels[static_cast<size_t>(y) * w].a > 0 || pixels[static_cast<size_t>(y) * w + w - 1].a > 0) return true;
    }
    return false;
}

TEST_F(CaptureToolTest, EveryCaptureSceneFramesItsSubjectWithinTheGuideAtEveryShapeOfScreen) {
    struct Shape {
        int width, height;
    };
    constexpr Shape SHAPES[] = {{640, 360}, {640, 480}, {840, 360}};
    for (const char* scene : {"SC_CapturePets", "SC_CaptureDisguises", "SC_CaptureSpawners", "SC_CaptureEventIcons"}) {
        SCOPED_TRACE(scene);
        // The previous scene leaves the screen at the last shape of the list, so the size is set
        // back before the next one loads.
        Screen::OnResized(640, 360);
        Scenes::LoadNow(scene);
        // Long enough for any of the tools to load its first item.
        RunFrames(300);
        // Asks for the common base type, so the same steps serve whichever tool the scene holds.
        const Ptr<CaptureTool> tool = Scenes::FindComponent<CaptureTool>();
        ASSERT_TRUE(tool);
        const Ptr<SceneObject> preview = tool->object().Find("preview");
        for (const Shape shape : SHAPES) {
            SCOPED_TRACE(fmt::format("{}x{}", shape.width, shape.height));
            Screen::OnResized(shape.width, shape.height);
            RunFrames(2);
            tool->OnTakePictureButton();
            ASSERT_TRUE(RunUntil([&] { return preview->activeSelf(); }, 60));
            const Texture& picture = *tool->picture();
            // The guide is a square in the middle of the screen, its share of the frame's 3000 pixels.
            EXPECT_NEAR(picture.width(), picture.height(), 2);
            // In whole numbers this gives 989, 1318 and 753 for the three shapes: the wider the
            // screen, the smaller the share of a fixed width that the square takes.
            EXPECT_NEAR(picture.width(), 3000 * 900 / (1536 * shape.width / shape.height), 3);
            const auto filled = std::ranges::count_if(picture.GetPixels(), [](Color32 pixel) { return pixel.a > 0; });
            EXPECT_GT(filled, picture.width() * picture.height() / 40);
            EXPECT_FALSE(TouchesAnEdge(picture));
            // The wait above takes an active preview as the sign that a picture is ready, so the
            // preview must be closed before the next shape, or that wait could end on the old
            // picture.
            tool->OnClosePreview();
        }
    }
}

}  // namespace
}  // namespace game
