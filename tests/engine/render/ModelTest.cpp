#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/model/ModelInstance.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "support/DrawnTest.h"

namespace engine {
namespace {

// A red triangle that faces +z. Its corner at x = 1 follows the bone "tip", which a clip moves.
constexpr std::string_view DOCUMENT = R"({'asset': {'version': '2.0'}, 'scenes': [{'nodes': [0, 2]}],
  'nodes': [{'name': 'root', 'children': [1]}, {'name': 'tip', 'translation': [1, 0, 0]},
            {'name': 'Body', 'mesh': 0, 'skin': 0, 'extras': {'tag': 'Hide'}}],
  'skins': [{'joints': [0, 1], 'inverseBindMatrices': 4}], 'materials': [{'name': 'Unlit'}],
  'meshes': [{'primitives': [{'attributes': {'POSITION': 0, 'COLOR_0': 1, 'JOINTS_0': 2, 'WEIGHTS_0': 3}, 'material': 0}]}],
  'animations': [{'name': 'reach', 'extras': {'loop': true, 'events': [{'time': 0.5}]},
                  'samplers': [{'input': 5, 'output': 0}],
                  'channels': [{'sampler': 0, 'target': {'node': 1, 'path': 'translation'}}]}],
  'accessors': [{'bufferView': 0, 'byteOffset': 0, 'componentType': 5126, 'type': 'VEC3', 'count': 3},
                {'bufferView': 0, 'byteOffset': 36, 'componentType': 5121, 'type': 'VEC4', 'count': 3, 'normalized': true},
                {'bufferView': 0, 'byteOffset': 48, 'componentType': 5121, 'type': 'VEC4', 'count': 3},
                {'bufferView': 0, 'byteOffset': 60, 'componentType': 5126, 'type': 'VEC4', 'count': 3},
                {'bufferView': 0, 'byteOffset': 108, 'componentType': 5126, 'type': 'MAT4', 'count': 2},
                {'bufferView': 0, 'byteOffset': 236, 'componentType': 5126, 'type': 'SCALAR', 'count': 3}],
  'bufferViews': [{'buffer': 0, 'byteLength': 248}], 'buffers': [{'byteLength': 248}]})";

struct Binary {
    float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    Color32 colors[3] = {Color::red, Color::red, Color::red};
    uint8_t joints[12] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    float weights[12] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
    Mat4 bindPoses[2] = {Mat4::identity, Mat4::Translation({-1, 0, 0})};
    float times[3] = {0, 1, 2};
};

std::string Bytes(const auto& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

/// The file, with one piece of its document replaced.
std::string Glb(std::string_view piece = "", std::string_view replacement = "") {
    std::string document(DOCUMENT);
    document.replace(document.find(piece), piece.size(), replacement);
    std::ranges::replace(document, '\'', '"');
    document.resize((document.size() + 3) / 4 * 4, ' ');
    const auto length = [](size_t size) { return Bytes(static_cast<uint32_t>(size)); };
    const std::string chunks = length(document.size()) + "JSON" + document + length(sizeof(Binary)) +
                               std::string("BIN\0", 4) + Bytes(Binary{});
    return "glTF" + length(2) + length(12 + chunks.size()) + chunks;
}

using Models = DrawnTest;

TEST_F(Models, AnimationsComeInTheEnginesAxesWithTheirExtras) {
    const std::shared_ptr<Model> model = Model::Decode(Glb(), "arm");
    ASSERT_TRUE(model);
    const ModelAnimation& reach = *model->FindAnimation("reach");
    EXPECT_EQ(reach.length, 2.f);
    EXPECT_EQ(reach.channels.at(0).path, "root/tip");
    EXPECT_EQ(reach.channels.at(0).values.at(3), -1.f);
    EXPECT_TRUE(reach.extras["loop"].AsBool());
    EXPECT_EQ(reach.extras["events"][0]["time"].AsFloat(), 0.5f);
}

TEST_F(Models, ACopyOfASkinnedModelFacesForwardAndFollowsItsOwnBones) {
    const Ptr<Camera> camera = Make<Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(2.f);
    camera->transform().SetPositionAndRotation({0.f, 0.f, 5.f}, Quat::Euler(0.f, 180.f, 0.f));
    const Ptr<SceneObject> original = SceneObject::CreateDormant("arm");
    ModelInstance::Build(Model::Decode(Glb(), "arm"), *original);
    const Ptr<SceneObject> arm = original->Instantiate();
    EXPECT_EQ(arm->Find("Body")->tag(), "Hide");
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.55f, 0.55f, Color::red));
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.8f, 0.53f, Color::black));

    arm->Find("root/tip")->transform().setLocalPosition({-2.f, 0.f, 0.f});
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.8f, 0.53f, Color::red));
    const Ptr<SkinnedMeshRenderer> skin = arm->GetComponentInChildren<SkinnedMeshRenderer>();
    arm->transform().setPosition(Vec3::up);
    EXPECT_EQ(skin->WorldVertex(1).position, Vec3(-2.f, 1.f, 0.f));
    Mesh baked;
    skin->BakeMesh(baked);
    EXPECT_EQ(baked.vertices().at(1).position, Vec3(-2.f, 0.f, 0.f));
}

TEST_F(Models, APlainModelsMeshIsDrawnFromTheDeviceAlone) {
    const Ptr<Camera> camera = Make<Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(2.f);
    camera->transform().SetPositionAndRotation({0.f, 0.f, 5.f}, Quat::Euler(0.f, 180.f, 0.f));
    const std::shared_ptr<Model> model = Model::Decode(Glb("'mesh': 0, 'skin': 0", "'mesh': 0"), "flag");
    ASSERT_TRUE(model);
    const Ptr<SceneObject> flag = SceneObject::Create("flag");
    ModelInstance::Build(model, *flag);
    const std::shared_ptr<Mesh> mesh = model->FindMesh();
    const std::vector<Vertex> vertices = mesh->vertices();
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.55f, 0.55f, Color::red));
    EXPECT_TRUE(mesh->leftToDevice());
    EXPECT_EQ(mesh->vertices().at(1).position, vertices.at(1).position);
}

TEST_F(Models, AMalformedFileIsNamed) {
    const std::string files[] = {"",
                                 Glb().substr(0, 700),
                                 Glb("'count': 3", "'count': 3000"),
                                 Glb("'byteOffset': 108", "'byteOffset': 200"),
                                 Glb("'byteLength': 248", "'byteLength': 9999"),
                                 Glb("'children': [1]", "'children': [0]"),
                                 Glb("'joints': [0, 1]", "'joints': [0]"),
                                 Glb("'joints': [0, 1]", "'joints': [0, 9]"),
                                 Glb("'mesh': 0", "'mesh': 4"),
                                 Glb("'POSITION': 0", "'POSITION': 5"),
                                 Glb("'material': 0", "'indices': 9"),
                                 Glb("'sampler': 0", "'sampler': 1"),
                                 Glb("[{'byteLength'", "[{'uri': '/etc/passwd', 'byteLength'")};
    for (const std::string& file : files) {
        EXPECT_FALSE(Model::Decode(file, "props/broken")) << &file - files;
        EXPECT_TRUE(TakeError("props/broken")) << &file - files;
    }
}

}  // namespace
}  // namespace engine
