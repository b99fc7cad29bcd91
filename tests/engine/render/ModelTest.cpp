/*
 * Builds a small binary glTF file in memory and checks what the engine makes of it: decoded
 * meshes, bind poses and animations, the pixels drawn, and the errors for malformed input. Tests
 * vary the file by swapping one piece of its JSON text, while the binary data behind it stays the
 * same. Some decode the bytes directly. Others write them to a scratch folder, mount it and load
 * by path, so that a mesh can drop its vertices and read them from the file again. That second
 * group depends on the order of calls, since asking for a released mesh's vertices is what brings
 * them back.
 */
#include "engine/base/Files.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/model/ModelInstance.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/renderers/StaticBatch.h"
#include "engine/resources/Resources.h"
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

// The layout must match the byte offsets of the document's accessors: 36 bytes of positions, then
// colors at 36, joints at 48, weights at 60, bind poses at 108 and times at 236, 248 in all. A
// field added, moved or resized here needs the offsets and both byteLength values changed too.
struct Binary {
    float positions[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    Color32 colors[3] = {Color::red, Color::red, Color::red};
    // Four joints to a vertex, paired with the four weights below. Only the second vertex gives
    // its whole weight to joint 1, "tip"; the other two hang on joint 0, "root".
    uint8_t joints[12] = {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
    float weights[12] = {1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0};
    // The second matrix undoes the tip's resting place at x = 1, so the unposed skin leaves the
    // triangle as it is.
    Mat4 bindPoses[2] = {Mat4::identity, Mat4::Translation({-1, 0, 0})};
    float times[3] = {0, 1, 2};
};

// Copies the value's memory as it lies, so it suits only types without pointers or padding, and
// numbers come out in the byte order of the machine, where glTF wants little-endian.
std::string Bytes(const auto& value) {
    return {reinterpret_cast<const char*>(&value), sizeof value};
}

/// The file, with one piece of its document replaced.
std::string Glb(std::string_view piece = "", std::string_view replacement = "") {
    std::string document(DOCUMENT);
    // Only the first match is replaced: "'count': 3" changes accessor 0 and leaves the later ones.
    // A piece that does not occur makes find return npos and replace throw std::out_of_range, so a
    // test can't go on with an unchanged file by mistake.
    document.replace(document.find(piece), piece.size(), replacement);
    // JSON needs double quotes. They are swapped in after the replacement, so pieces and their
    // replacements are written with single quotes like the document.
    std::ranges::replace(document, '\'', '"');
    // A chunk's length must be a multiple of four, and JSON is padded with spaces: 701 bytes
    // become 704. This has to come before the length is taken below.
    document.resize((document.size() + 3) / 4 * 4, ' ');
    const auto length = [](size_t size) { return Bytes(static_cast<uint32_t>(size)); };
    // A chunk is its length, its type and its data. The binary type ends in a zero byte, so its
    // size is given outright; otherwise the string would stop after three characters. The 248
    // bytes of data need no padding.
    const std::string chunks = length(document.size()) + "JSON" + document + length(sizeof(Binary)) +
                               std::string("BIN\0", 4) + Bytes(Binary{});
    // The total length counts the 12 bytes of the header itself: the magic, the version and this
    // length.
    return "glTF" + length(2) + length(12 + chunks.size()) + chunks;
}

using Models = DrawnTest;

TEST_F(Models, AMeshsSecondUvsComeTheEnginesWayUpAndLeaveTheRestZero) {
    // The positions read again as second uvs: (0, 0), (1, 0) and (0, 1), each with a z of 0 after them.
    const std::shared_ptr<Model> model =
        Model::Decode(Glb("'WEIGHTS_0': 3}", "'WEIGHTS_0': 3, 'TEXCOORD_1': 0}"), "arm");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshes().size(), 1u);
    const std::vector<Vertex>& vertices = model->meshes()[0]->vertices();
    ASSERT_EQ(vertices.size(), 3u);
    // The v coordinate is turned over, 1 - v, so (0, 0) becomes (0, 1) and (0, 1) becomes (0, 0),
    // while u stays.
    const Vec4 expected[] = {{0, 1, 0, 0}, {1, 1, 0, 0}, {0, 0, 0, 0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(vertices[i].uv2.x, expected[i].x) << i;
        EXPECT_EQ(vertices[i].uv2.y, expected[i].y) << i;
        EXPECT_EQ(vertices[i].uv2.z, 0.f) << i;
        EXPECT_EQ(vertices[i].uv2.w, 0.f) << i;
    }
}

TEST_F(Models, AModelThatCarriesPicturesOfItsOwnLoadsWithoutThem) {
    // The engine's pictures come from its own files; one packed in the model is left unread, whatever its bytes.
    const std::shared_ptr<Model> model =
        Model::Decode(Glb("'materials'", "'images': [{'bufferView': 0, 'mimeType': 'image/png'}], 'materials'"), "arm");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->meshes().size(), 1u);
}

TEST_F(Models, ASkinWithoutBindPosesBindsEachBoneWhereItStands) {
    const std::shared_ptr<Model> model = Model::Decode(Glb(", 'inverseBindMatrices': 4", ""), "arm");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshes().size(), 1u);
    // Without the matrices glTF takes the identity for each joint, and the skin has two.
    EXPECT_EQ(model->meshes()[0]->bindPoses(), std::vector<Mat4>(2, Mat4::identity));
}

TEST_F(Models, AnimationsComeInTheEnginesAxesWithTheirExtras) {
    const std::shared_ptr<Model> model = Model::Decode(Glb(), "arm");
    ASSERT_TRUE(model);
    const ModelAnimation& reach = *model->FindAnimation("reach");
    // The length is the time of the last key, from the times 0, 1 and 2.
    EXPECT_EQ(reach.length, 2.f);
    EXPECT_EQ(reach.channels.at(0).path, "root/tip");
    // Values lie flat, three to a key, so index 3 is the x of the second key. The file has 1
    // there; the engine's x axis points the other way.
    EXPECT_EQ(reach.channels.at(0).values.at(3), -1.f);
    EXPECT_TRUE(reach.extras["loop"].AsBool());
    EXPECT_EQ(reach.extras["events"][0]["time"].AsFloat(), 0.5f);
}

TEST_F(Models, ACopyOfASkinnedModelFacesForwardAndFollowsItsOwnBones) {
    const Ptr<Camera> camera = Make<Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(2.f);
    // From z = 5 the camera looks back along -z, so world -x is on the right of the picture. The
    // view is 4 units high: a pixel at 0.8, 0.53 lies at x = -1.2, y = 0.12, just beyond the
    // corner at x = -1.
    camera->transform().SetPositionAndRotation({0.f, 0.f, 5.f}, Quat::Euler(0.f, 180.f, 0.f));
    const Ptr<SceneObject> original = SceneObject::CreateDormant("arm");
    ModelInstance::Build(Model::Decode(Glb(), "arm"), *original);
    const Ptr<SceneObject> arm = original->Instantiate();
    EXPECT_EQ(arm->Find("Body")->tag(), "Hide");
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.55f, 0.55f, Color::red));
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.8f, 0.53f, Color::black));

    // With the corner pulled out to x = -2 the triangle covers that same pixel. Only the copy's
    // bone is moved, so a skin still bound to the original's bones would leave it black.
    arm->Find("root/tip")->transform().setLocalPosition({-2.f, 0.f, 0.f});
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.8f, 0.53f, Color::red));
    const Ptr<SkinnedMeshRenderer> skin = arm->GetComponentInChildren<SkinnedMeshRenderer>();
    // Moving the whole object tells the two spaces apart: the world vertex rises by 1, the baked
    // one stays relative to the object.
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
    // A copy, not a reference, so that the last check compares against what was there before
    // drawing.
    const std::vector<Vertex> vertices = mesh->vertices();
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.55f, 0.55f, Color::red));
    EXPECT_TRUE(mesh->leftToDevice());
    EXPECT_EQ(mesh->vertices().at(1).position, vertices.at(1).position);
}

/// A file of two meshes, mounted as "props/pair"; the second's triangle is reversed.
void MountPair(const std::filesystem::path& folder, std::string_view glb) {
    // A failed assertion here returns from this helper only; the calling test goes on until its
    // own check of the loaded model.
    ASSERT_TRUE(Files::Write(folder / "props/pair.glb", glb));
    Resources::Mount(folder);
}

std::string PairGlb() {
    return Glb("'material': 0}]}]", "'material': 0}]}, {'primitives': [{'attributes': {'POSITION': 0}}]}]");
}

TEST_F(Models, AReleasedMeshReadsItsFileAgainForAllItsFellowsAtOnce) {
    MountPair(scratchFolder(), PairGlb());
    const auto model = Resources::Load<Model>("props/pair");
    ASSERT_TRUE(model);
    ASSERT_EQ(model->meshes().size(), 2);
    std::vector<std::vector<Vertex>> vertices;
    std::vector<std::vector<uint32_t>> indices;
    for (const std::shared_ptr<Mesh>& mesh : model->meshes()) {
        // Copied before the release, as asking for them afterwards would read the file again.
        vertices.push_back(mesh->vertices());
        indices.push_back(mesh->indices());
        mesh->Release();
        EXPECT_TRUE(mesh->released());
        EXPECT_EQ(mesh->vertexCount(), 3);
        EXPECT_EQ(mesh->indexCount(), 3);
        // The file's x runs from 0 to 1, the engine's from -1 to 0, so the greatest x is 0. Counts
        // and bounds outlive the release.
        EXPECT_EQ(mesh->bounds().max(), Vec3(0.f, 1.f, 0.f));
    }

    // The file changes; what it held is read back from what it now holds, which has just as many vertices.
    ASSERT_TRUE(Files::Write(scratchFolder() / "props/pair.glb",
                             Glb("'material': 0}]}]",
                                 "'material': 0}]}, {'primitives': [{'attributes': {'POSITION': 0, "
                                 "'COLOR_0': 1}}]}]")));
    // This first access reads the file for both meshes, which is why the second is checked below
    // before anything asks for its vertices.
    EXPECT_EQ(model->meshes()[0]->vertices().at(1).position, vertices[0].at(1).position);
    EXPECT_EQ(model->meshes()[0]->indices(), indices[0]);
    EXPECT_FALSE(model->meshes()[1]->released());
    // Red is found only in the rewritten file, which proves that the vertices came from there.
    EXPECT_EQ(model->meshes()[1]->vertices().at(2).color, Color32(Color::red));
    EXPECT_EQ(model->meshes()[1]->indices(), indices[1]);
}

TEST_F(Models, AMeshThatCannotBeReadAgainIsKeptOrHasAsManyVerticesAsBefore) {
    MountPair(scratchFolder(), PairGlb());
    const auto model = Resources::Load<Model>("props/pair");
    ASSERT_TRUE(model);
    const std::shared_ptr<Mesh> changed = model->meshes()[0];
    // An edited mesh no longer matches its file, so reading it again would lose the edit. Release
    // therefore leaves it as it is.
    changed->EditVertices()[0].position = Vec3::one;
    changed->Release();
    EXPECT_FALSE(changed->released());
    EXPECT_EQ(changed->vertices()[0].position, Vec3::one);

    const std::shared_ptr<Mesh> lost = model->meshes()[1];
    lost->Release();
    ASSERT_TRUE(std::filesystem::remove(scratchFolder() / "props/pair.glb"));
    // The file is missed only now, when the vertices are asked for. The count stays at 3, so code
    // that relies on it still finds that many.
    EXPECT_EQ(lost->vertices().size(), 3);
    EXPECT_EQ(lost->indices().size(), 3);
    EXPECT_TRUE(TakeError("could not be read again"));
    const Mesh copy = *changed;
    EXPECT_EQ(copy.vertices()[0].position, Vec3::one);
}

TEST_F(Models, TheMeshesThatABatchTakesOverLetGoOfTheirVerticesYetDrawTheSame) {
    const Ptr<Camera> camera = Make<Camera>();
    camera->setOrthographic(true);
    camera->setOrthographicSize(2.f);
    camera->transform().SetPositionAndRotation({0.f, 0.f, 5.f}, Quat::Euler(0.f, 180.f, 0.f));
    MountPair(scratchFolder(), Glb("'mesh': 0, 'skin': 0", "'mesh': 0"));
    const auto model = Resources::Load<Model>("props/pair");
    ASSERT_TRUE(model);
    const std::shared_ptr<Mesh> mesh = model->FindMesh();
    const std::vector<Vertex> vertices = mesh->vertices();
    const Ptr<StaticBatch> batch = Make<StaticBatch>();
    const Ptr<SceneObject> flag = SceneObject::Create("flag", &batch->object());
    ModelInstance::Build(model, *flag);
    // The batch is built on the frame after its start.
    RunFrames(2);
    EXPECT_TRUE(mesh->released());
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.55f, 0.55f, Color::red));
    // Checked again after drawing: the batch draws from its own data and does not make the mesh
    // read its file.
    EXPECT_TRUE(mesh->released());

    // Another copy, outside the batch, draws it from what the file gives again.
    const Ptr<SceneObject> loose = SceneObject::Create("loose");
    ModelInstance::Build(model, *loose);
    loose->transform().setPosition({1.f, 0.f, 0.f});
    // The pixel lies at x = 0.8, inside the loose copy, which spans 0 to 1, and clear of the
    // batched one, which spans -1 to 0.
    EXPECT_TRUE(PixelIs(*Screen::Capture(), 0.3f, 0.55f, Color::red));
    EXPECT_FALSE(mesh->released());
    EXPECT_EQ(mesh->vertices().at(1).position, vertices.at(1).position);
}

TEST_F(Models, AMalformedFileIsNamed) {
    // Each entry breaks one thing, such as a matrix accessor that would end at byte 200 + 128 =
    // 328 of 248, a node that is its own child, or a vertex bound to joint 1 of a skin with one
    // joint.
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
        // The index is printed on failure, to tell which entry was accepted or went unreported.
        EXPECT_FALSE(Model::Decode(file, "props/broken")) << &file - files;
        EXPECT_TRUE(TakeError("props/broken")) << &file - files;
    }
}

}  // namespace
}  // namespace engine
