#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/Ribbons.h"
#include "engine/render/view/CullingGroup.h"
#include "engine/resources/Resources.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

class SightWatcher : public Component {
    CLASS(SightWatcher, Component)

public:
    void OnBecameVisible() override { changes += "+"; }
    void OnBecameInvisible() override { changes += "-"; }

    std::string changes;
};

DESCRIBE(SightWatcher)

class Undrawn : public EngineTest {
protected:
    const Ptr<Camera> camera = Make<Camera>();
};

TEST_F(Undrawn, ACameraConvertsBetweenTheWorldAndTheScreenAsItsMatricesDo) {
    Screen::SetSize(800, 400);
    camera->setFieldOfView(90.f);
    EXPECT_LT(Vec3::Distance(camera->WorldToScreenPoint({10.f, 5.f, 10.f}), {600.f, 300.f, 10.f}), 1e-3f);

    camera->transform().SetLocal({3.f, 4.f, -20.f}, Quat::Euler(10.f, -15.f, 5.f), Vec3::one * 3.f);
    camera->setViewport({0.25f, 0.f, 0.5f, 1.f});
    const Vec3 point{1.f, 2.f, 3.f};
    for (const bool orthographic : {false, true}) {
        camera->setOrthographic(orthographic);
        const Vec3 onScreen = camera->WorldToScreenPoint(point);
        const Vec2 clip = (camera->projectionMatrix() * camera->viewMatrix()).ProjectPoint(point).xy();
        EXPECT_LT(Vec2::Distance(onScreen.xy(), Vec2(400.f, 200.f) + clip * 200.f), 1e-2f);
        EXPECT_LT(Vec3::Distance(camera->ScreenToWorldPoint(onScreen), point), 1e-3f);
        const Ray ray = camera->ScreenPointToRay(onScreen.xy());
        EXPECT_LT(Vec3::Distance(ray.PointAt(Vec3::Distance(ray.origin, point)), point), 1e-3f);
    }
}

TEST_F(Undrawn, RenderersLearnWhenTheyComeIntoViewAndLeaveIt) {
    const Ptr<MeshRenderer> cube = Make<MeshRenderer>();
    cube->setMesh(Mesh::Of(MeshShape::Cube));
    const Ptr<SightWatcher> watcher = cube->object().AddComponent<SightWatcher>();
    const std::pair<Vec3, bool> places[] = {{{0, 0, 10}, true},   {{0, 6.2f, 10}, true}, {{0, 7, 10}, false},
                                            {{0, 0, -10}, false}, {{0, 0, 999}, true},   {{0, 0, 1010}, false}};
    for (const auto& [place, visible] : places) {
        cube->transform().setPosition(place);
        RunFrames();
        EXPECT_EQ(cube->visible(), visible) << place.y << ", " << place.z;
    }
    EXPECT_EQ(watcher->changes, "+-+-");
}

TEST_F(Undrawn, ACullingGroupReportsEachChangeOnce) {
    CullingGroup group;
    group.setCamera(camera);
    group.spheres() = {{{0, 0, 10}, 1.f}, {{0, 8, 10}, 1.f}, {{0, 8, 10}, 3.f}};
    std::string changes;
    group.onChanged().Add({&group, [&](int index, bool in) { changes += fmt::format("{}{}", index, in ? '+' : '-'); }});
    RunFrames(2);
    group.EraseSwapBack(0);
    RunFrames();
    EXPECT_EQ(changes, "0+2+");

    group.spheres()[0].radius = 1.f;
    RunFrames();
    EXPECT_EQ(changes, "0+2+0-");
    EXPECT_FALSE(group.IsVisible(0));
}

TEST_F(Undrawn, ARendererCopiesASharedMaterialOnceAndItsCloneCopiesAgain) {
    const Ptr<MeshRenderer> renderer = MakeTemplate(R"({'components': {'MeshRenderer': {'materials':
        [{'shader': 'Lit', 'colors': {'_Color': 'red'}, 'keywords': 'TEXTURE', 'queue': 2100}]}}})")
                                           .Instantiate()
                                           ->GetComponent<MeshRenderer>();
    const std::shared_ptr<Material> shared = renderer->sharedMaterial();
    const std::shared_ptr<Material> own = renderer->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer->materials().front(), own);
    EXPECT_NE(renderer->object().Instantiate()->GetComponent<MeshRenderer>()->material(), own);

    own->setColor(Color::green);
    EXPECT_EQ(shared->color(), Color::red);
    EXPECT_TRUE(own->IsKeywordEnabled("TEXTURE"));
    EXPECT_EQ(own->renderQueue(), 2100);
    own->setRenderQueue(-1);
    EXPECT_EQ(own->renderQueue(), RenderQueue::GEOMETRY);
}

TEST_F(Undrawn, ATrailFollowsItsObjectAndFadesWhenThatStops) {
    const Ptr<TrailRenderer> trail = Make<TrailRenderer>();
    trail->setTime(0.35f);
    trail->setWidthMultiplier(0.f);
    for (int frame = 0; frame < 30; ++frame) {
        trail->transform().Translate(Vec3::right);
        RunFrames();
    }
    EXPECT_NEAR(trail->bounds().min().x, 20.f, 0.01f);
    RunFor(0.4);
    EXPECT_NEAR(trail->bounds().min().x, 30.f, 0.01f);
}

TEST_F(Undrawn, APictureSurvivesPngAndABadOneIsNamed) {
    Texture picture(2, 3);
    picture.SetPixel(1, 0, {10, 20, 30, 40});
    const std::string file = picture.EncodePng();
    EXPECT_TRUE(Texture::Decode(file, "good")->GetPixels() == picture.GetPixels());
    EXPECT_FALSE(Texture::Decode(file.substr(0, 40), "art/cut"));
    EXPECT_TRUE(TakeError("art/cut"));
}

TEST_F(Undrawn, DataChoosesHowATextureIsSampledAndHowLargeATargetIs) {
    const std::shared_ptr<Texture> tiled = Resources::Load<Texture>("App/icon#Repeat+Nearest");
    EXPECT_EQ(tiled->wrap(), TextureWrap::Repeat);
    EXPECT_EQ(tiled->filter(), TextureFilter::Nearest);
    EXPECT_EQ(Resources::Load<Texture>("App/icon")->wrap(), TextureWrap::Clamp);
    EXPECT_FALSE(Resources::Load<Texture>("App/icon#Sideways"));

    const SceneObject& mirror = MakeTemplate("{'components': {'Camera': {'targetTexture': {'size': [96, 32]}}}}");
    EXPECT_EQ(mirror.GetComponent<Camera>()->aspect(), 3.f);
}

TEST_F(Undrawn, AMalformedShaderIsNamedWithItsLine) {
    for (const char* line :
         {"#pragma blend sideways", "#pragma queue", "#pragma warm UNDECLARED", "#pragma what", "#include \"nowhere\"",
          "uniform vec3 _V = vec3(1, 2);", "uniform float _F = x;", "uniform mat3 _M;", "uniform"}) {
        EXPECT_FALSE(Shader::FromText(fmt::format("\n{}\n#pragma vertex\n#pragma fragment\n", line), "fx/Bad")) << line;
        EXPECT_TRUE(TakeError("fx/Bad:2")) << line;
    }
}

}  // namespace
}  // namespace engine
