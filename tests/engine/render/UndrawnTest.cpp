/*
 * Tests the parts of rendering whose results can be read back as values, with no drawn image
 * compared: camera conversions, culling, bounds, meshes, materials, trails, picture decoding and
 * shader errors. Most tests share a fixture that supplies one camera. They change a scene, run
 * frames so that visibility is worked out again, then compare flags, bounds or a string of
 * recorded changes. Bad input is checked by a null result together with an error that names the
 * resource. The decoding tests also deal with threads and a forked process, so the order of their
 * steps matters more than elsewhere.
 */
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <random>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/reflect/Describe.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/renderers/Ribbons.h"
#include "engine/render/renderers/SkinnedMeshRenderer.h"
#include "engine/render/view/CullingGroup.h"
#include "engine/resources/Resources.h"
#include "engine/text/WorldText.h"
#include "support/EngineTest.h"

namespace engine {
namespace {

// Records the callbacks as a string of + and -, so a test can check their order and that none came
// twice, which the visible flag alone would not show.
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
    // Left unmoved, it sits at the origin looking along +z: tests place things at z 10 to be seen
    // and at z -10 to be behind it.
    const Ptr<Camera> camera = Make<Camera>();
};

TEST_F(Undrawn, ACameraConvertsBetweenTheWorldAndTheScreenAsItsMatricesDo) {
    Screen::SetSize(800, 400);
    camera->setFieldOfView(90.f);
    // At 90 degrees the view reaches as far up as it is deep, 10 at depth 10, and twice that
    // sideways since the screen is 2:1. So y is 5/10 of the half height, 200 + 0.5 * 200 = 300,
    // and x is 10/20 of the half width, 400 + 0.5 * 400 = 600. The z that comes back is the depth
    // in world units, not a 0 to 1 value.
    EXPECT_LT(Vec3::Distance(camera->WorldToScreenPoint({10.f, 5.f, 10.f}), {600.f, 300.f, 10.f}), 1e-3f);

    // A turned, moved and scaled camera, so that a conversion which left out part of the transform
    // would show.
    camera->transform().SetLocal({3.f, 4.f, -20.f}, Quat::Euler(10.f, -15.f, 5.f), Vec3::one * 3.f);
    // The viewport covers pixels 200 to 600 across and the full 400 in height. Its centre is (400,
    // 200) and both half sizes are 200, which is why one factor turns clip coordinates into pixels
    // below.
    camera->setViewport({0.25f, 0.f, 0.5f, 1.f});
    const Vec3 point{1.f, 2.f, 3.f};
    for (const bool orthographic : {false, true}) {
        camera->setOrthographic(orthographic);
        const Vec3 onScreen = camera->WorldToScreenPoint(point);
        const Vec2 clip = (camera->projectionMatrix() * camera->viewMatrix()).ProjectPoint(point).xy();
        EXPECT_LT(Vec2::Distance(onScreen.xy(), Vec2(400.f, 200.f) + clip * 200.f), 1e-2f);
        EXPECT_LT(Vec3::Distance(camera->ScreenToWorldPoint(onScreen), point), 1e-3f);
        const Ray ray = camera->ScreenPointToRay(onScreen.xy());
        // Holds only if the ray passes through the point and its direction has unit length, since
        // the distance is used directly as the parameter.
        EXPECT_LT(Vec3::Distance(ray.PointAt(Vec3::Distance(ray.origin, point)), point), 1e-3f);
    }
}

TEST_F(Undrawn, RenderersLearnWhenTheyComeIntoViewAndLeaveIt) {
    const Ptr<MeshRenderer> cube = Make<MeshRenderer>();
    cube->setMesh(Mesh::Of(MeshShape::Cube));
    const Ptr<SightWatcher> watcher = cube->object().AddComponent<SightWatcher>();
    // The places come in pairs on either side of a limit: y 6.2 and 7 around the top edge of the
    // view at depth 10, z 999 and 1010 around the far plane. At 6.2 the cube's centre may already
    // be outside, but its bounds still reach in.
    const std::pair<Vec3, bool> places[] = {{{0, 0, 10}, true},   {{0, 6.2f, 10}, true}, {{0, 7, 10}, false},
                                            {{0, 0, -10}, false}, {{0, 0, 999}, true},   {{0, 0, 1010}, false}};
    // Then again beside a second camera that shows nothing of the cube's layer: what one camera of several sees is
    // seen, and what none sees is not.
    for (const bool beside : {false, true}) {
        if (beside) Make<Camera>()->setCullingMask(~LayerMask::Of(cube->object().layer()));
        for (const auto& [place, visible] : places) {
            cube->transform().setPosition(place);
            // Visibility is settled by a frame, so the flag is read only after one has run.
            RunFrames();
            EXPECT_EQ(cube->visible(), visible) << place.y << ", " << place.z << (beside ? " beside another" : "");
        }
    }
    // One pass over the places gives + at the first, - at the third, + at the fifth and - at the
    // sixth. Places that keep the same answer add nothing, and two passes make eight signs.
    EXPECT_EQ(watcher->changes, "+-+-+-+-");

    // With no camera left, nothing is seen.
    cube->transform().setPosition({0, 0, 10});
    RunFrames();
    ASSERT_TRUE(cube->visible());
    // The cameras are copied into a vector first, so the loop does not walk a list that destroying
    // them may change.
    for (Camera* camera : std::vector(Camera::All().begin(), Camera::All().end())) camera->object().DestroyNow();
    RunFrames();
    EXPECT_FALSE(cube->visible());
    EXPECT_EQ(watcher->changes, "+-+-+-+-+-");
}

/// A copy of the cube that may be edited without touching the shared one.
std::shared_ptr<Mesh> CubeScaled(float scale) {
    auto mesh = std::make_shared<Mesh>(*Mesh::Of(MeshShape::Cube));
    for (Vertex& vertex : mesh->EditVertices()) vertex.position *= scale;
    return mesh;
}

void Rescale(Mesh& mesh, float factor) {
    // Scales what is there now, so calls compound: 1/6 followed by 6 brings the mesh back to its
    // size, and 0 collapses it to a point for good.
    for (Vertex& vertex : mesh.EditVertices()) vertex.position *= factor;
}

TEST_F(Undrawn, VisibilityFollowsEveryChangeOfARenderersMeshPlaceLayerAndEnabling) {
    const Ptr<MeshRenderer> cube = Make<MeshRenderer>();
    cube->setMesh(Mesh::Of(MeshShape::Cube));
    cube->transform().setPosition({0, 7, 10});
    const Ptr<SightWatcher> watcher = cube->object().AddComponent<SightWatcher>();
    const std::shared_ptr<Mesh> tall = CubeScaled(6.f);
    // The steps build on one another and must stay in this order. Each pairs a change with the
    // visibility expected after the next frame, starting from a cube at y 7, just above the view.
    const std::pair<std::function<void()>, bool> steps[] = {
        {[] {}, false},
        {[&] { cube->setMesh(tall); }, true},
        {[&] { Rescale(*tall, 1.f / 6.f); }, false},  // shared, and edited behind the renderer's back
        {[&] { Rescale(*tall, 6.f); }, true},
        {[&] { cube->setMesh(Mesh::Of(MeshShape::Cube)); }, false},
        {[&] { cube->setEmbedded(true); }, true},  // whoever embeds it shows it, wherever it is
        {[&] { cube->setEmbedded(false); }, false},
        {[&] { cube->transform().setPosition({0, 0, 10}); }, true},
        {[&] { camera->setCullingMask(~LayerMask::Of(5)); }, true},
        {[&] { cube->object().setLayer(5); }, false},
        {[&] { cube->object().setLayer(0); }, true},
        {[&] { cube->setEnabled(false); }, false},
        {[&] {
             // The cube is moved while disabled, so on being enabled it must be judged by its new
             // place and not by the answer kept from before. The later pair of steps checks the
             // same in the other direction.
             cube->transform().setPosition({0, 7, 10});
             cube->setEnabled(true);
         },
         false},
        {[&] { cube->setEnabled(false); }, false},
        {[&] {
             cube->transform().setPosition({0, 0, 10});
             cube->setEnabled(true);
         },
         true},
        {[&] { camera->transform().setPosition({0, 20, 0}); }, false},
    };
    int index = 0;
    for (const auto& [step, visible] : steps) {
        step();
        RunFrames();
        EXPECT_EQ(cube->visible(), visible) << "step " << index;
        ++index;
    }
    // The two adjacent pluses are the return to layer 0 and the last enabling. Between them the
    // cube went out of sight by being disabled, which records no minus.
    EXPECT_EQ(watcher->changes, "+-+-+-+-++-");  // disabling says nothing

    // A skinned renderer is carried by its first bone, and by whatever carries that.
    camera->transform().setPosition(Vec3::zero);
    // A copy at scale 1, because giving the shared cube a skin would change it for every other
    // user.
    const std::shared_ptr<Mesh> skin = CubeScaled(1.f);
    skin->SetSkin(std::vector<BoneWeights>(skin->vertices().size()), {Mat4::identity});
    const Ptr<SkinnedMeshRenderer> skinned = Make<SkinnedMeshRenderer>();
    skinned->setMesh(skin);
    const Ptr<Transform> arm = &SceneObject::Create("arm")->transform();
    const Ptr<Transform> bone = &SceneObject::Create("bone")->transform();
    // The bone hangs from the arm, so moving the arm to y 20 takes the bone, at local z 10, to (0,
    // 20, 10) and out of view without the bone itself being touched.
    bone->SetParent(arm);
    skinned->setBones({bone.get()});
    // These also build on one another. The renderer's object is left at y 20 by the fourth pose,
    // which is what makes the last one false once the bones are gone. Scaling the mesh to 0 leaves
    // bounds of no size, and a point inside the view still counts as seen.
    const std::pair<std::function<void()>, bool> poses[] = {
        {[&] { bone->setLocalPosition({0, 0, 10}); }, true},
        {[&] { arm->setPosition({0, 20, 0}); }, false},
        {[&] { arm->setPosition(Vec3::zero); }, true},
        {[&] { skinned->transform().setPosition({0, 20, 0}); }, true},  // the renderer's own place counts for nothing
        {[&] { Rescale(*skin, 0.f); }, true},
        {[&] { skinned->setBones({}); }, false},  // then it is where its object is
    };
    index = 0;
    for (const auto& [step, visible] : poses) {
        step();
        RunFrames();
        EXPECT_EQ(skinned->visible(), visible) << "pose " << index;
        ++index;
    }

    // Text is as large as its layout, wherever its object is.
    const Ptr<WorldText> text = Make<WorldText>();
    text->setText("words");
    text->transform().setPosition({0, 0, 10});
    RunFrames();
    const Bounds before = text->bounds();
    // No frame runs between this and the next line: asking for the bounds must itself take the new
    // text into account. The same goes for the move below.
    text->setText("many more words");
    EXPECT_GT(text->bounds().extents.x, before.extents.x);
    text->transform().setPosition({0, 0, 20});
    EXPECT_EQ(text->bounds().center.z, 20.f);
}

TEST_F(Undrawn, KeptBoundsAgreeWithBoundsWorkedOutAfreshAcrossAStirredScene) {
    // A fixed seed, so that a failure comes back on the next run. Adding or removing a draw shifts
    // all that follow.
    std::mt19937 random(7);
    const auto uniform = [&](float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); };
    const auto anyPlace = [&] { return Vec3(uniform(-15.f, 15.f), uniform(-15.f, 15.f), uniform(-5.f, 25.f)); };
    const std::vector<std::shared_ptr<Mesh>> meshes = {CubeScaled(1.f), CubeScaled(2.f), CubeScaled(4.f)};
    std::vector<Ptr<MeshRenderer>> plain;
    std::vector<std::pair<Ptr<SkinnedMeshRenderer>, Ptr<Transform>>> skinned;
    for (int i = 0; i < 60; ++i) {
        const Ptr<MeshRenderer> renderer = Make<MeshRenderer>();
        renderer->setMesh(meshes[i % meshes.size()]);
        renderer->transform().SetPositionAndRotation(anyPlace(), Quat::Euler(0.f, uniform(0.f, 360.f), 0.f));
        // Every fifth renderer, twelve of the sixty, hangs from the first, so moving that one must
        // also renew the bounds of its children. The first child is made at i = 4, when the front
        // already exists.
        if (i % 5 == 4) renderer->transform().SetParent(&plain.front()->transform());
        plain.push_back(renderer);
    }
    const std::shared_ptr<Mesh> skin = CubeScaled(1.f);
    // The bind pose is not the identity, so bounds that left it out would be off by one unit and
    // fail the comparison below.
    skin->SetSkin(std::vector<BoneWeights>(skin->vertices().size()), {Mat4::Translation(Vec3::up)});
    for (int i = 0; i < 10; ++i) {
        const Ptr<SkinnedMeshRenderer> renderer = Make<SkinnedMeshRenderer>();
        renderer->setMesh(skin);
        const Ptr<Transform> bone = &SceneObject::Create("bone")->transform();
        // Bones hang from the first ten plain renderers. Those at 4 and 9 are children of the
        // first, so their bones are carried through two levels of parents.
        bone->SetParent(&plain[i]->transform());
        renderer->setBones({bone.get()});
        skinned.emplace_back(renderer, bone);
    }

    int seen = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (int stir = 0; stir < 8; ++stir) {
            const Ptr<MeshRenderer> renderer = plain[random() % plain.size()];
            switch (random() % 5) {
                case 0: renderer->transform().setPosition(anyPlace()); break;
                case 1: renderer->setMesh(meshes[random() % meshes.size()]); break;
                // Every mesh is shared by many renderers, so one edit must reach the bounds of all
                // that use it, though none of them is told.
                case 2: Rescale(*meshes[random() % meshes.size()], uniform(0.7f, 1.4f)); break;
                case 3: renderer->setEnabled(!renderer->enabled()); break;
                case 4: skinned[random() % skinned.size()].second->setLocalPosition(anyPlace() * 0.5f); break;
            }
        }
        // Frames 9, 19, 29 and 39 turn the camera, so visibility must also change for renderers
        // that did not move.
        if (frame % 10 == 9)
            camera->transform().setRotation(Quat::Euler(uniform(-30.f, 30.f), uniform(-60.f, 60.f), 0.f));
        RunFrames();

        // Taken after the frame, so it is the frustum of the same camera pose that the flags were
        // worked out with.
        const Frustum frustum = camera->frustum();
        for (const Ptr<MeshRenderer>& renderer : plain) {
            const Bounds fresh = renderer->mesh()->bounds().Transformed(renderer->transform().localToWorld());
            // Compared exactly and with no tolerance, and for disabled renderers too. Kept bounds
            // must therefore come from the same arithmetic as Transformed, not from adjusting an
            // earlier result.
            EXPECT_EQ(renderer->bounds(), fresh);
            EXPECT_EQ(renderer->visible(), renderer->enabled() && frustum.Intersects(fresh)) << frame;
            seen += renderer->visible();
        }
        for (const auto& [renderer, bone] : skinned) {
            // The bind pose is applied first, then the bone's place in the world; swapped, the
            // offset would no longer turn with the bone.
            const Mat4 carrier = bone->localToWorld() * skin->bindPoses().front();
            EXPECT_EQ(renderer->bounds(), skin->bounds().Transformed(carrier)) << frame;
        }
    }
    // Of 40 * 60 = 2400 answers, between 400 and 2000 must be "seen". Without this the test could
    // pass on a scene that is wholly in or wholly out of view.
    EXPECT_GT(seen, 40 * 10);
    EXPECT_LT(seen, 40 * 50);
}

TEST(Frustum, WhatTouchesAFaceIsSeenAndWhatStopsShortOfItIsNotAndTheWholeFrustumSeesEverything) {
    // From x -4 to 4, y -2 to 2 and z 1 to 9, whose faces are worked out exactly.
    const Frustum frustum(Mat4::Orthographic(-4.f, 4.f, -2.f, 2.f, 1.f, 9.f));
    // Touching counts as seen: a sphere at x -5 with radius 1 just reaches the face at -4, while
    // one at -5.5 stops at -4.5. The last has its centre far outside but is large enough to reach
    // in.
    const struct {
        Vec3 center;
        float radius;
        bool seen;
    } spheres[] = {
        {{0, 0, 5}, 0.f, true},      {{-4, 0, 5}, 0.f, true},      {{4, 2, 9}, 0.f, true},
        {{0, -2, 1}, 0.f, true},     {{-5, 0, 5}, 1.f, true},      {{5, 0, 5}, 1.f, true},
        {{0, 3, 5}, 1.f, true},      {{0, -3, 5}, 1.f, true},      {{0, 0, 0}, 1.f, true},
        {{0, 0, 10}, 1.f, true},     {{-5.5f, 0, 5}, 1.f, false},  {{0, 0, 10.5f}, 1.f, false},
        {{0, -2.5f, 5}, 0.f, false}, {{4.5f, 0, 5}, 0.25f, false}, {{0, 0, 20}, 30.f, true},
    };
    for (size_t i = 0; i < std::size(spheres); ++i) {
        const auto& [center, radius, seen] = spheres[i];
        EXPECT_EQ(frustum.Intersects(center, radius), seen) << i;
        // A box of the same half size gives the same answer because the larger entries lie beyond
        // one face at most. Past an edge or corner a box reaches further than a sphere, so such an
        // entry would not fit this table.
        EXPECT_EQ(frustum.Intersects(Bounds{center, Vec3::one * radius}), seen) << i;
        if (radius == 0.f) EXPECT_EQ(frustum.Contains(center), seen) << i;
    }
    // A box reaches a face by its extent along the face's normal.
    EXPECT_TRUE(frustum.Intersects(Bounds{{-6, 0, 5}, {2, 9, 9}}));
    // -6 + 2 touches the face at -4, and -6 + 1.5 stops at -4.5. The extents of 9 along y and z
    // make no difference to that face.
    EXPECT_FALSE(frustum.Intersects(Bounds{{-6, 0, 5}, {1.5f, 9, 9}}));

    // Built without a matrix, it turns nothing away, including the entries that were outside
    // above.
    const Frustum everything;
    for (size_t i = 0; i < std::size(spheres); ++i) {
        const auto& [center, radius, seen] = spheres[i];
        EXPECT_TRUE(everything.Contains(center)) << i;
        EXPECT_TRUE(everything.Intersects(center, radius)) << i;
        EXPECT_TRUE(everything.Intersects(Bounds{center, Vec3::zero})) << i;
    }
}

TEST_F(Undrawn, ACullingGroupReportsEachChangeOnce) {
    CullingGroup group;
    group.setCamera(camera);
    group.spheres() = {{{0, 0, 10}, 1.f}, {{0, 8, 10}, 1.f}, {{0, 8, 10}, 3.f}};
    std::string changes;
    group.onChanged().Add({&group, [&](int index, bool in) { changes += fmt::format("{}{}", index, in ? '+' : '-'); }});
    // Two frames, but the string gains each sphere once: 0 and 2 come into view, and 1, too small
    // to reach down from y 8, is never mentioned.
    RunFrames(2);
    // The last sphere takes the place of the erased one, so index 0 is now the one with radius 3.
    // It is seen, as the index was before, so nothing is reported.
    group.EraseSwapBack(0);
    RunFrames();
    EXPECT_EQ(changes, "0+2+");

    // Shrunk to 1 it no longer reaches the view, and the change is reported under its new index.
    group.spheres()[0].radius = 1.f;
    RunFrames();
    EXPECT_EQ(changes, "0+2+0-");
    EXPECT_FALSE(group.IsVisible(0));
    // A place past its spheres is no sphere to take away.
    for (const int stray : {-1, 2, 7}) group.EraseSwapBack(stray);
    EXPECT_EQ(group.spheres().size(), 2u);
}

TEST_F(Undrawn, AReleasedMeshTakesBackOnlyAsManyVerticesAndIndicesAsItHad) {
    const std::shared_ptr<Mesh>& quad = Mesh::Of(MeshShape::Quad);
    const std::vector<Vertex> vertices = quad->vertices();
    const std::vector<uint32_t> indices = quad->indices();
    const auto mesh = std::make_shared<Mesh>(vertices, indices);
    // An empty refill puts nothing back, so what the mesh holds later can come only from Restore.
    mesh->SetRefill([] {});
    EXPECT_FALSE(mesh->Restore(vertices, indices)) << "it holds its own";
    mesh->Release();
    ASSERT_TRUE(mesh->released());
    EXPECT_FALSE(mesh->Restore(std::vector(vertices.begin(), vertices.end() - 1), indices));
    // Three indices fewer, with the vertices complete: either count being wrong is enough to
    // refuse, and a refusal leaves the mesh released.
    EXPECT_FALSE(mesh->Restore(vertices, std::vector(indices.begin(), indices.end() - 3)));
    EXPECT_TRUE(mesh->released());
    std::vector<Vertex> moved = vertices;
    // Only the counts have to agree. Different contents are accepted and are what the mesh then
    // holds.
    moved[0].position = Vec3::one;
    EXPECT_TRUE(mesh->Restore(moved, indices));
    EXPECT_FALSE(mesh->released());
    EXPECT_EQ(mesh->vertices()[0].position, Vec3::one);
}

TEST_F(Undrawn, ARendererCopiesASharedMaterialOnceAndItsCloneCopiesAgain) {
    const Ptr<MeshRenderer> renderer = MakeTemplate(R"({'components': {'MeshRenderer': {'materials':
        [{'shader': 'Lit', 'colors': {'_Color': 'red'}, 'keywords': 'TEXTURE', 'queue': 2100}]}}})")
                                           .Instantiate()
                                           ->GetComponent<MeshRenderer>();
    // Read before material() is called, because that call puts the renderer's own copy in its list
    // of materials.
    const std::shared_ptr<Material> shared = renderer->sharedMaterial();
    const std::shared_ptr<Material> own = renderer->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(renderer->materials().front(), own);
    // The clone is made from a renderer that already has its own copy, and must not go on sharing
    // it.
    EXPECT_NE(renderer->object().Instantiate()->GetComponent<MeshRenderer>()->material(), own);

    own->setColor(Color::green);
    EXPECT_EQ(shared->color(), Color::red);
    EXPECT_TRUE(own->IsKeywordEnabled("TEXTURE"));
    EXPECT_EQ(own->renderQueue(), 2100);
    // -1 gives up the 2100 that came with the data, and the queue falls back to GEOMETRY.
    own->setRenderQueue(-1);
    EXPECT_EQ(own->renderQueue(), RenderQueue::GEOMETRY);
}

TEST_F(Undrawn, ATrailFollowsItsObjectAndFadesWhenThatStops) {
    const Ptr<TrailRenderer> trail = Make<TrailRenderer>();
    trail->setTime(0.35f);
    // With no width the bounds hold just the trail's points, so their edge can be compared with a
    // position.
    trail->setWidthMultiplier(0.f);
    for (int frame = 0; frame < 30; ++frame) {
        trail->transform().Translate(Vec3::right);
        RunFrames();
    }
    // The object has moved one unit a frame to x 30. A lifetime of 0.35 s keeps the point laid ten
    // frames ago and not the eleventh, so the tail is at 20.
    EXPECT_NEAR(trail->bounds().min().x, 20.f, 0.01f);
    // Longer than the lifetime, so the whole tail has run out and only the object's own place is
    // left.
    RunFor(0.4);
    EXPECT_NEAR(trail->bounds().min().x, 30.f, 0.01f);
}

TEST_F(Undrawn, APictureSurvivesPngAndABadOneIsNamed) {
    Texture picture(2, 3);
    picture.SetPixel(1, 0, {10, 20, 30, 40});
    const std::string file = picture.EncodePng();
    EXPECT_TRUE(Texture::Decode(file, "good")->GetPixels() == picture.GetPixels());
    // 40 bytes hold the PNG signature and the whole header chunk, 33 bytes together, but none of
    // the pixels.
    EXPECT_FALSE(Texture::Decode(file.substr(0, 40), "art/cut"));
    EXPECT_TRUE(TakeError("art/cut"));

    // One that says it is wider than any texture may be is refused before its pixels are unpacked.
    std::string wide = file;
    // The width is at byte 16, after 8 bytes of signature, 4 of chunk length and 4 of chunk type,
    // with the high byte first: 0x2328 is 9000.
    wide.replace(16, 4, std::string{0, 0, 0x23, 0x28});  // 9000
    EXPECT_FALSE(Texture::Decode(wide, "art/wide"));
    EXPECT_TRUE(TakeError("The picture art/wide is 9000x3; a side may have 8192 pixels at most"));
}

TEST_F(Undrawn, APictureDecodedAsideReadsAsOneDecodedAtOnceAndOneCutShortReadsClear) {
    Texture picture(64, 48);
    // A diagonal that starts again at the top after row 47, with a different red in every column;
    // i * 4 is 252 at most and fits a byte.
    for (int i = 0; i < 64; ++i) picture.SetPixel(i, i % 48, {static_cast<uint8_t>(i * 4), 20, 30, 255});
    const std::string file = picture.EncodePng();
    // More than the decoder has threads, so that some are still queued when they are read, and one copied before.
    std::vector<std::shared_ptr<Texture>> aside;
    for (int i = 0; i < 12; ++i) aside.push_back(Texture::DecodeAside(file, "aside"));
    // Copied from the last one handed over, the likeliest to be still waiting, so the copy must
    // get its pixels too.
    const Texture copy = *aside.back();
    for (const auto& texture : aside) {
        ASSERT_EQ(texture->width(), 64);
        EXPECT_TRUE(texture->GetPixels() == picture.GetPixels());
    }
    EXPECT_TRUE(copy.GetPixels() == picture.GetPixels());

    // The size is in the first bytes: a file cut after them gives a picture that reads clear, and says why.
    const std::shared_ptr<Texture> cut = Texture::DecodeAside(file.substr(0, 40), "art/cut");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->height(), 48);
    EXPECT_EQ(cut->GetPixel(3, 3), Color32(0, 0, 0, 0));
    EXPECT_TRUE(TakeError("art/cut"));
    // 12 bytes end before the width at byte 16. With no size to give, there is no texture at all,
    // unlike the cut above.
    EXPECT_FALSE(Texture::DecodeAside(file.substr(0, 12), "art/stub"));
    EXPECT_TRUE(TakeError("art/stub"));
}

TEST_F(Undrawn, APictureDecodedAsideIsDecodedByTheDecodersThreadsWithoutWaitingToBeRead) {
    Texture picture(64, 48);
    const std::string file = picture.EncodePng();
    // A file cut short says so as it is decoded, on the thread that decodes it.
    std::mutex mutex;
    std::condition_variable heard;
    std::optional<std::thread::id> decodedOn;
    // Called on whichever thread logs, hence the lock around decodedOn. Messages about anything
    // else are passed over.
    const int listener = Log::AddListener([&](Log::Level level, std::string_view message) {
        if (level != Log::Level::Error || message.find("art/half") == std::string_view::npos) return;
        const std::lock_guard lock(mutex);
        decodedOn = std::this_thread::get_id();
        heard.notify_all();
    });
    const std::shared_ptr<Texture> cut = Texture::DecodeAside(file.substr(0, 40), "art/half");
    ASSERT_TRUE(cut);
    {
        // Nothing reads the picture meanwhile: only the decoder's threads can have decoded it.
        std::unique_lock lock(mutex);
        // The condition is checked before waiting, so a decode that finished earlier is not
        // missed. The minute only bounds a failing run.
        heard.wait_for(lock, std::chrono::minutes(1), [&] { return decodedOn.has_value(); });
    }
    Log::RemoveListener(listener);
    ASSERT_TRUE(decodedOn.has_value()) << "not decoded until read";
    EXPECT_NE(*decodedOn, std::this_thread::get_id());
    EXPECT_TRUE(TakeError("art/half"));
    EXPECT_EQ(cut->GetPixel(3, 3), Color32(0, 0, 0, 0));
}

/// The threads of the process.
int ThreadCount() {
    const std::string status = Files::Read("/proc/self/status").value_or("");
    const size_t at = status.find("Threads:");
    // 8 is the length of "Threads:", and stoi skips the blank before the number. A file that
    // cannot be read, or has no such entry, counts as 0.
    return at == std::string::npos ? 0 : std::stoi(status.substr(at + 8));
}

// Its own suite, so that no decoding has started the decoder's threads before.
TEST(PictureDecoding, PicturesAsideAreDecodedByAThreadForEachCoreButOneAndNoMoreThanFour) {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // Asks for the cores this process may run on, which can be fewer than the machine has.
    ASSERT_EQ(sched_getaffinity(0, sizeof cores, &cores), 0);
    const int count = CPU_COUNT(&cores);
    Texture picture(64, 48);
    const std::string file = picture.EncodePng();
    // Counted just before the first picture is handed over, so the difference below is the
    // decoder's threads alone.
    const int before = ThreadCount();
    std::vector<std::shared_ptr<Texture>> aside;
    for (int i = 0; i < 12; ++i) aside.push_back(Texture::DecodeAside(file, "aside"));
    for (const auto& texture : aside) EXPECT_EQ(texture->GetPixels().size(), size_t{64 * 48});
    // One core gives 1 thread, four give 3 and sixteen give 4. The threads are counted after all
    // pictures are read, so they must outlive their work.
    EXPECT_EQ(ThreadCount() - before, std::clamp(count - 1, 1, 4)) << count << " cores";
}

TEST_F(Undrawn, PicturesStillBeingDecodedWhenTheProcessForksAreReadInTheChild) {
    // Large pictures, so that some are likely to be still undecoded at the fork.
    Texture picture(512, 512);
    for (int i = 0; i < 512; ++i) picture.SetPixel(i, i, {200, 20, 30, 255});
    const std::string file = picture.EncodePng();
    std::vector<std::shared_ptr<Texture>> aside;
    for (int i = 0; i < 12; ++i) aside.push_back(Texture::DecodeAside(file, "aside"));
    // Output still buffered would be copied into the child and could be written twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Only the thread that called fork exists in the child. If a read there waited for a
        // decoder thread it would never end; the alarm kills the child instead, and the parent
        // sees that it did not exit normally.
        alarm(20);
        const bool same = std::ranges::all_of(aside, [&](const auto& texture) {
            return texture->GetPixel(7, 7) == picture.GetPixel(7, 7) && texture->GetPixel(7, 8) == Color32(0, 0, 0, 0);
        });
        // Also hands over a new picture inside the child, where the parent's decoder threads are
        // gone. _Exit leaves at once, without running exit handlers or going on with the test
        // program.
        std::_Exit(same && Texture::DecodeAside(file, "after")->GetPixel(9, 9) == picture.GetPixel(9, 9) ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(aside.front()->GetPixel(5, 5), picture.GetPixel(5, 5));
}

TEST_F(Undrawn, AMeshClearedHoldsNothingNotEvenItsSkin) {
    const auto mesh = std::make_shared<Mesh>(*Mesh::Of(MeshShape::Cube));
    // Given a skin first, so that there are weights and bind poses for Clear to remove.
    mesh->SetSkin(std::vector<BoneWeights>(mesh->vertices().size()), {Mat4::identity});
    ASSERT_GT(mesh->byteSize(), 0u);
    mesh->Clear();
    EXPECT_TRUE(mesh->vertices().empty());
    EXPECT_TRUE(mesh->boneWeights().empty());
    EXPECT_TRUE(mesh->bindPoses().empty());
    EXPECT_EQ(mesh->byteSize(), 0u);
}

TEST_F(Undrawn, DataChoosesHowATextureIsSampledAndHowLargeATargetIs) {
    const std::shared_ptr<Texture> tiled = Resources::Load<Texture>("App/icon#Repeat+Nearest");
    EXPECT_EQ(tiled->wrap(), TextureWrap::Repeat);
    EXPECT_EQ(tiled->filter(), TextureFilter::Nearest);
    // The same picture without options must not take on the wrap of the one loaded just before.
    EXPECT_EQ(Resources::Load<Texture>("App/icon")->wrap(), TextureWrap::Clamp);
    EXPECT_FALSE(Resources::Load<Texture>("App/icon#Sideways"));

    const SceneObject& mirror = MakeTemplate("{'components': {'Camera': {'targetTexture': {'size': [96, 32]}}}}");
    // 96 / 32 = 3: the shape comes from the target, not from the screen.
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
