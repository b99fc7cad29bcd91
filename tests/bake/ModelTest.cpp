/*
 * Tests model baking from the small parts up: expressions, the surfaces of single pieces,
 * repainting, and then whole YAML recipes that are baked to .glb files and decoded again. Signed
 * volume serves as the measure for surfaces, since a gap or a flipped triangle shifts it.
 */
#include <gmock/gmock.h>

#include "bake/BakeFixture.h"
#include "bake/model/Expression.h"
#include "bake/model/shapes/Pieces.h"
#include "engine/render/model/Model.h"

namespace bake {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Positive when the triangles enclose it and face outwards.
float VolumeOf(const Surface& surface) {
    float volume = 0.f;
    for (const auto& triangle : surface.triangles) {
        // Each triangle spans a tetrahedron with the origin. The sixth is right because the
        // normal's length is twice the triangle's area: a unit cube around the origin has six
        // faces that each add 0.5 * 2 / 6, which makes 1.
        volume += Vec3::Dot(surface.CentreOf(triangle), surface.NormalOf(triangle)) / 6.f;
    }
    return volume;
}

TEST(ExpressionTest, FollowsTheUsualOrderAndKnowsColoursAndTime) {
    // Only `t` is known, as 0.5 in all three components. The nullopt for other names is what makes
    // "legs" throw below.
    const auto names = [](std::string_view name) {
        return name == "t" ? std::optional(Vec3::one / 2.f) : std::nullopt;
    };
    // Division runs from the left, so 8/2/2 is 2 and the first row gives 1 + 6 - 2 = 5. The power
    // binds tighter than the minus sign: -4 + 4 is zero. Half red and half blue, doubled, is (1,
    // 0, 1).
    const std::pair<const char*, Vec3> cases[] = {{"1 + 2*3 - 8/2/2", Vec3::one * 5.f},
                                                  {"-2^2 + (1 - 3)^2", {}},
                                                  {"wave(.25)*pulse(t, .1)", Vec3::one},
                                                  {"mix(#FF0000, #0000FF, t)*2", {1.f, 0.f, 1.f}}};
    for (const auto& [text, value] : cases) EXPECT_TRUE(Expression::Evaluate(text, names) == value) << text;
    for (const char* text : {"", "1 +", "(1", "2 3", "legs", "mix(1, 2)", "1/0", "#12"}) {
        EXPECT_THROW(Expression::Evaluate(text, names), Expression::Error) << text;
    }
}

TEST(PiecesTest, AreClosedAndFaceOutwardsAlsoWhenMirrored) {
    const std::vector<Knot> rod{{{0, 0, 0}, 0, 0.1f}, {{0, 0, 10}, 0, 0.1f}};
    const std::vector<Knot> square{{{0, 0, 0}}, {{1, 0, 0}}, {{1, 1, 0}}, {{0, 1, 0}}};
    Field field{.solids = {{}}};
    field.solids[0].extents = {1, 1, 2};
    // The slab's outline is a 2 by 2 square with a notch of area 1, so 3 * 2 = 6. The box with a
    // {0, 1} end narrows to an edge and keeps half its 6. The flat piece expects 0.2, two thirds
    // of area times thickness, so it is not a plain plate.
    const std::pair<Surface, float> cases[] = {
        {Pieces::Ball({1, 1, 2}, 40, {}), 8.f / 3.f * Math::Pi},
        {field.Mesh(2000), 8.f / 3.f * Math::Pi},
        {Pieces::Box({1, 2, 3}, 0.02f, Vec2::one, {}), 6.f},
        {Pieces::Box({1, 2, 3}, 0.f, {0, 1}, {}), 3.f},
        {Pieces::Slab({{0, 0, 0}, {0, 2, 0}, {1, 1, 0}, {2, 2, 0}, {2, 0, 0}}, 2.f, {}), 6.f},
        {Pieces::Tube(rod, 40, 1, {}), 0.1f * Math::Pi},
        {Pieces::Flat(square, 0.3f, {}), 0.2f}};
    for (const auto& [surface, volume] : cases) {
        Surface placed;
        // Mirroring in x reverses the winding, so the volume turns negative unless Append turns
        // the triangles back. The shift exposes gaps, because only a closed surface has the same
        // volume wherever it stands.
        placed.Append(surface, Mat4::TRS({3, 4, 5}, Quat::identity, {-1, 1, 1}));
        EXPECT_NEAR(VolumeOf(placed), volume, volume * 0.03f);
    }
}

TEST(SurfaceTest, RepaintingCutsACrispEdgeThroughCoarseTriangles) {
    Surface box = Pieces::Box(Vec3::one, 0.f, Vec2::one, {});
    box.Repaint([](Vec3 point) { return point.y - 0.2f; }, [](Corner& corner) { corner.paint.dye = 1; });
    // Cutting the triangles may neither open the box nor move its surface.
    EXPECT_NEAR(VolumeOf(box), 1.f, 1e-4f);
    for (const auto& triangle : box.triangles) {
        // The dye goes where the first function is negative. All three corners of a triangle must
        // agree, so none may straddle y = 0.2, and corners on the cut are needed once for each
        // side.
        for (uint32_t index : triangle) EXPECT_EQ(box.corners[index].paint.dye, box.CentreOf(triangle).y < 0.2f);
    }
}

class ModelTest : public BakeFixture {
protected:
    std::shared_ptr<Model> BakedModel(const std::string& name) {
        EXPECT_THAT(Lines(Bake().problems()), IsEmpty());
        return Model::Decode(Baked("data/" + name + ".glb"), name);
    }
};

TEST_F(ModelTest, ASpeciesGetsItsPlansBonesSkinAndClipsOnBothSides) {
    // Wing hangs on Root although Root comes later, so bones may be listed in any order.
    Author("data/models/_plan.yaml", R"(
        meshes: {Body: {tag: Skin, material: Fur}}
        set: {span: 1}
        bones:
          Wing: {on: Root, at: [span, 0, 0], mirror: true}
          Root: {at: [0, 1, 0]}
        blends: {body: {triangles: 200}}
        shapes:
          trunk: {blend: body, on: Root, tube: [[-span, 0, 0], [span, 0, 0]], radii: .3, color: "#FF0000"}
          tip: {blend: body, on: Wing, ball: .5}
        clips:
          flap: {length: 2, bones: {Wing: {roll: [0, 90]}}}
          strike: {like: flap, loop: false, events: {Hit: {at: .25, argument: 3}}})");
    Author("data/models/bat.yaml", "{from: _plan, set: {span: 2}}");
    const std::shared_ptr<Model> model = BakedModel("bat");
    ASSERT_TRUE(model);

    const ModelNode& body = *std::ranges::find(model->nodes(), "Body", &ModelNode::name);
    EXPECT_EQ(body.tag, "Skin");
    EXPECT_THAT(body.materials, ElementsAre("Fur"));
    EXPECT_NEAR(body.mesh->indices().size() / 3, 200, 10);
    // With the bat's span of 2 in place of the plan's 1, the wing bone sits at x = 2 and its ball
    // of radius 0.5 reaches 2.5.
    EXPECT_NEAR(body.mesh->bounds().extents.x, 2.5f, 0.05f);
    for (size_t i = 0; i < body.mesh->vertices().size(); ++i) {
        const float x = body.mesh->vertices()[i].position.x;
        // A vertex's weight holds an index into the body's own bone list, which in turn holds
        // indices into the model's nodes.
        const std::string& bone = model->nodes()[body.bones[body.mesh->boneWeights()[i].bones[0]]].name;
        if (std::abs(x) > 1.8f) EXPECT_EQ(bone, x > 0.f ? "Wing_R" : "Wing_L");
    }

    const ModelAnimation& strike = *model->FindAnimation("strike");
    // Event times are given as a share of the clip: .25 of the length 2 taken over from flap is
    // 0.5.
    EXPECT_EQ(strike.extras, TestJson("{'loop': false, 'events': [{'time': 0.5, 'method': 'Hit', 'argument': 3}]}"));
    ASSERT_EQ(strike.channels.size(), 2u);
    for (const ModelChannel& channel : strike.channels) {
        // Points at the first of the last four values, the quaternion of the final key.
        const float* last = &channel.values.back() - 3;
        // The roll is written once, yet each wing must end pointing up, so the left one has to
        // turn the opposite way.
        const Vec3 outwards = channel.path == "Root/Wing_R" ? Vec3::right : Vec3::left;
        EXPECT_NEAR((Quat{last[0], last[1], last[2], last[3]} * outwards).y, 1.f, 1e-4f) << channel.path;
    }
}

TEST_F(ModelTest, GroundIsDrawnWhereItCollidesWhicheverWayItsOutlineRuns) {
    // The second outline is the first one backwards. The extra pair (30, 4) belongs to the stretch
    // from its point to the next, so it moves from [20, 0] to [40, 0] when the order is reversed.
    for (const char* outline : {"[[0, 0], [20, 0, 30, 4], [40, 0], [40, -9], [0, -9]]",
                                "[[0, -9], [40, -9], [40, 0, 30, 4], [20, 0], [0, 0]]"}) {
        Author("data/models/hill.yaml",
               fmt::format("ground: {{outline: {}, rise: .2, rock: [0], turf: [1, 1, 1]}}", outline));
        const std::shared_ptr<Mesh> collider = BakedModel("hill_collider")->FindMesh();
        EXPECT_NEAR(collider->bounds().max().y, 4.f, 0.1f);
        for (const Vertex& vertex : collider->vertices()) {
            if (vertex.position.y > 1.f) EXPECT_GT(vertex.normal.y, 0.5f);
        }
        // If no vertex passes the filter on z, this stays 0 and fails against the collider's top
        // of about 4.
        float highestOnPath = 0.f;
        const std::shared_ptr<Model> view = BakedModel("hill");
        for (const ModelNode& chunk : view->nodes()) {
            for (const Vertex& vertex : chunk.mesh->vertices()) {
                if (vertex.position.z < 1.3f) highestOnPath = std::max(highestOnPath, vertex.position.y);
            }
        }
        EXPECT_NEAR(highestOnPath, collider->bounds().max().y, 0.05f);
    }
}

TEST_F(ModelTest, AHandMadeFileTakesTheRecipesPlace) {
    Author("data/models/rock.yaml", "shapes: {rock: {ball: 1}}");
    // Both files would make data/rock.glb. The text is no real model, so it also shows that the
    // bytes are copied without being decoded.
    Author("data/models/rock.glb", "sculpted");
    EXPECT_THAT(Lines(Bake().problems()), IsEmpty());
    EXPECT_EQ(Baked("data/rock.glb"), "sculpted");
}

TEST_F(ModelTest, AFaultIsReportedAtItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"shapes: {a: {ball: size}}", "\"size\" is not set"},
        {"shapes: {a: {ball: loop}}", "depends on itself"},
        {"shapes: {a: {ball: 1, on: Nose}}", "no bone \"Nose\""},
        {"shapes: {a: {ball: 1, colour: 1}}", "colour"},
        {"shapes: {a: {model: thing}}", "contains itself"},
        {"shapes: {a: {tube: [[0, 0, 0], [0, 1, 0]], radii: [1]}}", "needs radii"},
        {"bones: {A: {on: B}, B: {on: A}}", "hangs on itself"},
        {"clips: {a: {like: a}}", "like itself"},
        {"ground: {rock: [1], outline: [[0, 0], [9, 9], [9, 0], [0, 7]]}", "crosses itself"}};
    for (const auto& [recipe, message] : cases) {
        Author("data/models/thing.yaml", fmt::format("seed: 1\n{}\nset: {{loop: loop + 1}}", recipe));
        const auto line = std::string_view(message).starts_with("depends") ? "thing.yaml:3" : "thing.yaml:2";
        EXPECT_THAT(Lines(Bake().problems()), ElementsAre(AllOf(HasSubstr(line), HasSubstr(message)))) << recipe;
    }
}

}  // namespace
}  // namespace bake
