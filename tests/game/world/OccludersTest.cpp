#include "engine/render/renderers/MeshRenderer.h"
#include "engine/render/view/Occluder.h"
#include "engine/scene/Scenes.h"
#include "game/StartedGameFixture.h"
#include "game/assets/GVAddressablesManager.h"

namespace game {
namespace {

std::string Text(Vec3 v) {
    return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z);
}

struct Triangle {
    std::array<Vec3, 3> corners;
    Vec3 front;  // the way that its front faces, not of unit length
};

/// The cross product of two sides of a triangle, multiplied by this, points the way that its front faces.
float FrontTurn() {
    const Mesh& quad = *Mesh::Of(MeshShape::Quad);
    const auto corner = [&](size_t i) { return quad.vertices()[quad.indices()[i]].position; };
    // A quad's front faces the way to the camera, towards -z.
    return Vec3::Cross(corner(1) - corner(0), corner(2) - corner(0)).z < 0.f ? 1.f : -1.f;
}

/// What the renderers round an occluder draw, in the world, once each renderer's materials have been found opaque.
std::vector<Triangle> RockOf(const Occluder& occluder) {
    std::vector<Triangle> rock;
    const Ptr<SceneObject> parent = occluder.object().parent();
    if (!parent) return rock;
    for (const MeshRenderer* renderer : parent->GetComponentsInChildren<MeshRenderer>(true)) {
        for (const std::shared_ptr<Material>& material : renderer->sharedMaterials()) {
            const ShaderSource& source = material->shader()->source();
            EXPECT_TRUE(material->renderQueue() <= RenderQueue::LAST_OPAQUE && !material->state().blends() &&
                        material->state().depthWrite && source.fragment.find("discard") == std::string::npos &&
                        source.common.find("discard") == std::string::npos)
                << renderer->object().name() << " draws " << material->name() << ", which may show what is behind";
        }
        const Mesh& mesh = *renderer->mesh();
        const Mat4& toWorld = renderer->transform().localToWorld();
        const float turn = FrontTurn() * (toWorld.determinant() < 0.f ? -1.f : 1.f);
        const std::vector<Vertex>& vertices = mesh.vertices();
        const std::vector<uint32_t>& indices = mesh.indices();
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            Triangle& triangle = rock.emplace_back();
            for (size_t k = 0; k < 3; ++k)
                triangle.corners[k] = toWorld.TransformPoint(vertices[indices[i + k]].position);
            const std::array<Vec3, 3>& at = triangle.corners;
            triangle.front = Vec3::Cross(at[1] - at[0], at[2] - at[0]) * turn;
        }
    }
    return rock;
}

/// Whether the ray passes through the front of a triangle, which hides its start from whoever looks back along it.
bool Hidden(const std::vector<Triangle>& rock, Vec3 from, Vec3 way) {
    return std::ranges::any_of(rock, [&](const Triangle& triangle) {
        if (Vec3::Dot(triangle.front, way) <= 0.f) return false;
        const Vec3 a = triangle.corners[0];
        const Vec3 ab = triangle.corners[1] - a, ac = triangle.corners[2] - a;
        const Vec3 p = Vec3::Cross(way, ac);
        const float determinant = Vec3::Dot(ab, p);
        if (std::abs(determinant) < 1e-12f) return false;
        const Vec3 t = from - a;
        const float u = Vec3::Dot(t, p) / determinant;
        const Vec3 q = Vec3::Cross(t, ab);
        const float v = Vec3::Dot(way, q) / determinant;
        return u >= 0.f && v >= 0.f && u + v <= 1.f && Vec3::Dot(ac, q) / determinant > 0.f;
    });
}

/// Whether a triangle reaches into the rectangle, in the rectangle's own space where it is the unit square round the
/// origin at z = 0.
bool Crosses(std::array<Vec3, 3> corners) {
    std::vector<Vec2> onPlane;
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 a = corners[i], b = corners[(i + 1) % 3];
        if ((a.z <= 0.f) != (b.z <= 0.f)) onPlane.push_back(Vec2::Lerp(a.xy(), b.xy(), a.z / (a.z - b.z)));
        if (a.z == 0.f) onPlane.push_back(a.xy());
    }
    if (onPlane.size() < 2) return false;
    // Clips the segment to the square.
    float from = 0.f, to = 1.f;
    const Vec2 start = onPlane[0], way = onPlane[1] - onPlane[0];
    for (int axis = 0; axis < 2; ++axis) {
        const float s = axis == 0 ? start.x : start.y, w = axis == 0 ? way.x : way.y;
        for (const float edge : {-0.5f, 0.5f}) {
            if (w == 0.f) {
                if ((edge < 0.f && s < edge) || (edge > 0.f && s > edge)) return false;
                continue;
            }
            const float at = (edge - s) / w;
            if ((edge < 0.f) == (w > 0.f))
                from = std::max(from, at);
            else
                to = std::min(to, at);
        }
    }
    return from <= to;
}

class Occluders : public StartedGameFixture {};

TEST_F(Occluders, EachLiesWithinItsRockWhereEveryLineOfSightFromTheViewMeetsTheRockFirst) {
    StartRun();
    // The boss's arena and the bonus course beside the highland.
    for (const char* scene : {"ART_LevelBoss", "ART_Bonus_Area1"})
        ASSERT_TRUE(GVAddressablesManager::Instance()->LoadScene(scene, {}, Scenes::Mode::Additive)) << scene;
    RunFrames(2);
    {
        EXPECT_EQ(Occluder::All().size(), 35u);
        for (const Occluder* occluder : Occluder::All()) {
            const std::string name = occluder->object().parent()->name() + "/" + occluder->object().name();
            const std::vector<Triangle> rock = RockOf(*occluder);
            ASSERT_FALSE(rock.empty()) << name;

            // No surface of the rock passes through it...
            const Mat4 toSquare =
                (occluder->transform().localToWorld() * Mat4::Scale(Vec3(occluder->size().x, occluder->size().y, 1.f)))
                    .inverse();
            const auto crossing = std::ranges::find_if(rock, [&](const Triangle& triangle) {
                return Crosses({toSquare.TransformPoint(triangle.corners[0]),
                                toSquare.TransformPoint(triangle.corners[1]),
                                toSquare.TransformPoint(triangle.corners[2])});
            });
            EXPECT_TRUE(crossing == rock.end()) << name << " is crossed by the rock's surface at "
                                                << Text(crossing == rock.end() ? Vec3::zero : crossing->corners[0]);

            // ...and from anywhere on it, looking out towards the view, within 50 degrees of straight ahead, a line of
            // sight passes out through the rock's drawn outside.
            const std::array<Vec3, 4> corners = occluder->Corners();
            std::vector<Vec3> points{(corners[0] + corners[2]) * 0.5f};
            for (size_t edge = 0; edge < corners.size(); ++edge) {
                for (int step = 0; step < 8; ++step)
                    points.push_back(Vec3::Lerp(corners[edge], corners[(edge + 1) % 4], step / 8.f));
            }
            const Vec3 out = -occluder->transform().TransformVector(Vec3::forward).normalized();
            const Vec3 right = occluder->transform().TransformVector(Vec3::right).normalized();
            const Vec3 up = occluder->transform().TransformVector(Vec3::up).normalized();
            int misses = 0;
            for (const Vec3 point : points) {
                for (const Vec2 aside :
                     {Vec2(0.f, 0.f), Vec2(1.2f, 0.f), Vec2(-1.2f, 0.f), Vec2(0.f, 1.2f), Vec2(0.f, -1.2f),
                      Vec2(0.8f, 0.8f), Vec2(-0.8f, 0.8f), Vec2(0.8f, -0.8f), Vec2(-0.8f, -0.8f)}) {
                    const Vec3 way = (out + right * aside.x + up * aside.y).normalized();
                    if (Hidden(rock, point, way)) continue;
                    if (++misses <= 3)
                        ADD_FAILURE() << name << " shows through from " << Text(point) << " along " << Text(way);
                }
            }
            EXPECT_EQ(misses, 0) << name;
        }
    }
}

}  // namespace
}  // namespace game
