/*
 * Loads icons, sprites and models into small interface trees and checks what ends up on show.
 * Cases usually build an object from an inline description with Show, start a load and run frames
 * until the result is there, since a load may finish on a later frame. Checks made straight after
 * a call, with no frame between, pin down what has to happen at once. The last case widens the
 * screen and checks how rectangles and a camera's viewport keep clear of its edges.
 */
#include "UiTest.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "game/app/InstanceManager.h"
#include "game/assets/GVAddressablesLoader.h"
#include "game/assets/GVAddressablesManager.h"
#include "game/content/DefinitionsManager.h"
#include "game/core/objects/SceneObjectExt.h"
#include "game/ui/UIConstants.h"
#include "game/ui/icons/BaseIcon.h"
#include "game/ui/icons/UISpriteAddressablesLoader.h"
#include "game/ui/layout/ViewportFitters.h"
#include "game/ui/models/UI3DLoader.h"
#include "game/ui/models/UI3DScaler.h"
#include "game/ui/models/UICamera.h"

namespace game {

class PictureTest : public UiTest {
protected:
    // GoogleTest builds a new fixture for each case, so Initialize runs before each test body on
    // the one shared instance and has to bear being repeated.
    PictureTest() { GVAddressablesManager::Instance()->Initialize(); }
};

TEST_F(PictureTest, TheCameraThatDrawsTheInterfaceIsKnownWhileItLives) {
    EXPECT_FALSE(InstanceManager::uiCamera());
    const Ptr<Camera> camera = Make<Camera>("UICamera");
    const Ptr<UICamera> registered = camera->object().AddComponent<UICamera>();
    EXPECT_EQ(InstanceManager::uiCamera(), registered);
    EXPECT_EQ(registered->engineCamera(), camera);
    // Destroyed at once rather than at the end of a frame, because the next check runs no frame
    // and expects the registration to be gone already.
    camera->object().DestroyNow();
    EXPECT_FALSE(InstanceManager::uiCamera());

    // A UICamera on an object without a Camera reports an error but still registers, so a
    // uiCamera() that is set is no proof that a Camera stands behind it.
    const Ptr<UICamera> bare = Make<UICamera>();
    EXPECT_TRUE(TakeError("No Camera"));
    EXPECT_EQ(InstanceManager::uiCamera(), bare) << "registered all the same";
}

TEST_F(PictureTest, AModelBroughtInFrontOfAScreenLosesTheFogOnItsFirstMesh) {
    SceneObject& holder = Show(R"({'rect': {}, 'components': {'GVAddressablesLoader': {'container': '.'},
        'KPXModifySharderFog': {}}})");
    GVAddressablesLoader& loader = *holder.GetComponent<GVAddressablesLoader>();
    // Set before the load, so that the layer comparison below shows the model taking over its
    // holder's layer.
    holder.setLayer(5);
    // The part and its MeshRenderer must exist in the model, since the results of both lookups are
    // used unchecked.
    const auto fog = [](const SceneObject& model, std::string_view part) {
        return model.Find(part)->GetComponent<MeshRenderer>()->sharedMaterial()->IsKeywordEnabled("FOG");
    };
    loader.LoadAsync("ui/PF_FoggyModel");
    ASSERT_TRUE(RunUntil([&] { return loader.loadedInstance(); }));
    EXPECT_FALSE(fog(*loader.loadedInstance(), "body"));
    EXPECT_TRUE(fog(*loader.loadedInstance(), "stand")) << "the first mesh only";
    for (const char* part : {"body", "stand"})
        EXPECT_EQ(loader.loadedInstance()->Find(part)->layer(), holder.layer()) << part << " drawn with the screen";
    // A new copy of the same template still has its fog, so the keyword has to be switched off on
    // the loaded copy's own material and not on one shared with the template.
    EXPECT_TRUE(fog(*Resources::LoadTemplate("ui/PF_FoggyModel")->Instantiate(), "body")) << "other copies keep it";

    loader.Unload();
    // The wait after the second load ends on any loaded instance, so the unload is given time
    // first.
    RunFrames();
    loader.LoadAsync("ui/PF_FoggyModel");
    ASSERT_TRUE(RunUntil([&] { return loader.loadedInstance(); }));
    EXPECT_TRUE(fog(*loader.loadedInstance(), "body")) << "it listens for the first load only";
}

TEST_F(PictureTest, ASpriteLoaderShowsItsLatestRequestOrItsFailurePicture) {
    SceneObject& object = Show(R"({'rect': {}, 'components': {'Image': {},
        'UISpriteAddressablesLoader': {'image': '.', 'assetLoadFailedImage': 'UI/Common/Icons/icon_warning'}}})");
    UISpriteAddressablesLoader& loader = *object.GetComponent<UISpriteAddressablesLoader>();
    // Two requests with no frame between them: the later one must win, so icon_pc is expected and
    // icon_sc must not appear in its place, whichever finishes first.
    loader.LoadAsync("UI/Common/Icons/icon_sc");
    loader.LoadAsync("UI/Common/Icons/icon_pc");
    ASSERT_TRUE(RunUntil([&] { return loader.IsVisible(); }));
    EXPECT_EQ(object.GetComponent<Image>()->sprite()->name(), "icon_pc");
    // A refused request returns false, and the failure picture replaces icon_pc immediately,
    // without a frame being run.
    EXPECT_FALSE(loader.LoadAsync(""));
    EXPECT_EQ(object.GetComponent<Image>()->sprite()->name(), "icon_warning");

    // Without a failure picture, a failure shows nothing at all.
    SceneObject& bare = Show("{'rect': {}, 'components': {'Image': {}, 'UISpriteAddressablesLoader': {'image': '.'}}}");
    UISpriteAddressablesLoader& plain = *bare.GetComponent<UISpriteAddressablesLoader>();
    plain.LoadAsync("UI/Common/Icons/icon_sc");
    ASSERT_TRUE(RunUntil([&] { return plain.IsVisible(); }));
    EXPECT_FALSE(plain.LoadAsync(""));
    // The earlier icon_sc must not stay behind: the failure both hides the loader and clears the
    // sprite.
    RunFrames(1);
    EXPECT_FALSE(plain.IsVisible());
    EXPECT_FALSE(bare.GetComponent<Image>()->sprite());
}

// Puts its own entry into the shared icon definitions, so the case needs no particular shipped
// icon. The sku is the key that LoadIcon looks up, icon3d selects the model branch and asset names
// the model to load.
TEST_F(PictureTest, AnIconOfTheRulesLoadsItsModelAndAnUnknownOneShowsNothing) {
    (*DefinitionsManager::SharedInstance()->GetDefinitions(DefinitionsCategory::ICONS))["sample"] =
        std::make_shared<DefinitionNode>(
            DefinitionNode::Properties{{"sku", "sample"}, {"icon3d", "true"}, {"asset", "gallery/PF_Motion"}});
    BaseIcon& icon = *Show(R"({'rect': {}, 'components': {'BaseIcon': {'2dIcon': 'flat', '3dIcon': 'solid'}},
        'children': {'flat': {'rect': {}, 'components': {'Image': {}}},
                     'solid': {'components': {'UI3DAddressablesLoader': {'container': '.'}}}}})")
                          .GetComponent<BaseIcon>();
    icon.LoadIcon("sample");
    ASSERT_TRUE(RunUntil([&] { return icon.IsLoadFinished(); }));
    EXPECT_TRUE(icon.GetComponentInChildren<UI3DAddressablesLoader>()->loadedInstance());
    // The icon was given both a flat and a solid child. After a 3D load the search finds the solid
    // child's loader but no Image, so only one of the two is on show.
    EXPECT_FALSE(icon.GetComponentInChildren<Image>());
    icon.LoadIcon("unknown");
    // The model loaded before is still there when the unknown sku arrives; it has to leave the
    // view in the call itself, as no frame is run.
    EXPECT_FALSE(icon.GetComponentInChildren<UI3DAddressablesLoader>());
}

TEST_F(PictureTest, AModelLoaderFitsWhatItLoadsAndAlsoReportsLoadingNothing) {
    UI3DLoader& loader = *Show(R"({'rect': {'size': 400},
        'components': {'UI3DLoader': {'container': 'stand', 'scaler': 'stand', 'resourcePath': 'gallery/PF_Motion'}},
        'children': {'stand': {'components': {'UI3DScaler': {'rect': '..'}}}}})")
                              .GetComponent<UI3DLoader>();
    // Counts finished loads whether or not they found something: one for gallery/PF_Motion and one
    // for the missing path make the 2 expected below.
    int completions = 0;
    loader.OnLoadingComplete.Add([&completions](UI3DLoader*) { ++completions; });
    loader.LoadAsync();
    RunFrames(3);
    // The bounds are in world units; dividing by the screen's world scale turns them into
    // interface units, which can be compared with the 400 of the parent rectangle that the scaler
    // fits to.
    const float width = SceneObjectExt::ComputeRendererBounds(&loader, true).size().x;
    EXPECT_NEAR(width / screen().worldScale().x, 400.f, 10.f);

    // Loaded over a model that has already been scaled, so the check on localScale fails if the
    // first model's fit is left behind.
    loader.setResourcePath("nothing");
    loader.LoadAsync();
    RunFrames(3);
    EXPECT_FALSE(loader.loadedInstance());
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(loader.scaler()->transform().localScale(), Vec3::one) << "nothing to fit is left at its own size";

    // A model stands at the container's origin, wherever its template stood.
    loader.InstantiateTemplate(&MakeTemplate("{'position': [3, 4, 5]}"));
    EXPECT_EQ(loader.loadedInstance()->transform().localPosition(), Vec3::zero);
}

TEST_F(PictureTest, AWideScreenHasASafeAreaAndACameraCanFillWhatIsLeft) {
    Screen::SetSize(2304, 768);
    SceneObject& area =
        Show("{'rect': 'fill', 'components': {'UISafeAreaSetter': {'actions': [{'mode': 'SIZE_DECREASE'}]}}}");
    const Ptr<AdjustCameraViewportToUIRect> fitter = Make<AdjustCameraViewportToUIRect>();
    fitter->setTargetCamera(Make<Camera>());
    fitter->setTargetRect(RectTransform::Of(area));
    RunFrames(2);
    // The viewport is in screen pixels: 40 are kept clear on either side, and 2304 - 2 * 40 = 2224
    // remain for the camera.
    EXPECT_NEAR(fitter->targetCamera()->pixelRect().x, 40.f, 1.f);
    EXPECT_NEAR(fitter->targetCamera()->pixelRect().width, 2224.f, 1.f);

    // Each way of keeping clear, with the margins as the area gives them and scaled as the action asks.
    const UISafeArea margins = UIConstants::safeArea();
    // With margins of zero, the checks below would also pass for rectangles that were never moved
    // or resized.
    ASSERT_GT(margins.left, 0.f);
    // Builds a centred rectangle of 400 units with one action and returns it after a frame. The
    // extra text is pasted in front of the setter as further components, so it must end with a
    // comma; the doubled braces are how fmt writes single ones.
    const auto setter = [&](std::string_view action, std::string_view extra = "") {
        SceneObject& object =
            Show(fmt::format("{{'rect': {{'anchor': 'center', 'size': 400}}, 'components': {{{}"
                             "'UISafeAreaSetter': {{'actions': [{}]}}}}}}",
                             extra, action));
        RunFrames(1);
        return RectTransform::Of(object);
    };
    // The zeros silence the other three sides, so the shift comes from the left margin alone and y
    // stays at 0.
    const Ptr<RectTransform> moved =
        setter("{'mode': 'POSITION', 'scale': {'left': 1, 'top': 0, 'right': 0, 'bottom': 0}}");
    EXPECT_NEAR(moved->anchoredPosition().x, margins.left, 0.01f) << "pushed right by the left margin";
    EXPECT_NEAR(moved->anchoredPosition().y, 0.f, 0.01f);
    const Ptr<RectTransform> away =
        setter("{'mode': 'POSITION', 'scale': {'left': 0, 'top': 0, 'right': 1, 'bottom': 0}}");
    EXPECT_NEAR(away->anchoredPosition().x, -margins.right, 0.01f) << "and left by the right one";
    // No scale is given here, and the full margins are expected, as if each side had a scale of 1.
    const Ptr<RectTransform> grown = setter("{'mode': 'SIZE_INCREASE'}");
    EXPECT_NEAR(grown->size().x, 400.f + margins.left + margins.right, 0.01f);
    // Half of each side margin is taken off: margins of 40 and 40 would leave 400 - 0.5 * 80 =
    // 360.
    const Ptr<RectTransform> shrunk =
        setter("{'mode': 'SIZE_DECREASE', 'scale': {'left': 0.5, 'top': 1, 'right': 0.5, 'bottom': 1}}");
    EXPECT_NEAR(shrunk->size().x, 400.f - 0.5f * (margins.left + margins.right), 0.01f);
    const Ptr<RectTransform> padded = setter("{'mode': 'LAYOUT_PADDING'}", "'HorizontalLayout': {}, ");
    const Margins padding = padded->GetComponent<LinearLayout>()->padding();
    // Padding is held in whole units and the fraction is dropped, not rounded: a margin of 40.7
    // gives 40.
    EXPECT_EQ(padding.left, std::trunc(margins.left));
    EXPECT_EQ(padding.right, std::trunc(margins.right));
    EXPECT_NEAR(padded->size().x, 400.f, 0.01f) << "the padding leaves its size";
}

}  // namespace game
