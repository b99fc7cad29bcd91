/*
 * Gathers coloured points into one batch for lines and one for triangles, and draws each batch
 * with a single draw over the main camera's picture. Wire shapes all come down to Line, while the
 * solid cube feeds the triangles. Each point carries its own end time, and a frame step drops
 * those that are due.
 */
#include "engine/render/view/DebugShapes.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine::DebugShapes {
namespace {

/// Lines or triangles, each kept until its time is up.
class Batch final : public Drawable {
public:
    explicit Batch(Topology topology) : m_topology(topology) {}

    void Add(Vec3 point, Color color, float seconds) {
        m_points.push_back({{point, color}, Time::UnscaledNow() + seconds});
        StartDrawing();
    }

    // Keeps the order of the points that stay, since each pair or triple in a row is one line or
    // triangle. A point added for 0 seconds is due at the next call.
    void Expire() {
        std::erase_if(m_points, [](const Point& point) { return point.until <= Time::UnscaledNow(); });
    }

    void Submit(DrawList& list) override {
        if (m_points.empty() || !list.camera() || list.camera() != Camera::Main()) return;
        if (!m_material) {
            m_material = Material::OfShader("Unlit");
            m_material->SetFloat("_ZTest", 0.f);
            m_material->SetFloat("_ZWrite", 0.f);
            m_material->SetFloat("_SrcBlend", static_cast<float>(BlendFactor::SrcAlpha));
            m_material->SetFloat("_DstBlend", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
        }
        const std::span<Vertex> vertices = list.AllocateVertices(m_points.size());
        std::ranges::transform(m_points, vertices.begin(), &Point::vertex);
        // The points already stand in drawing order, so the indices simply count up from 0.
        m_indices.resize(vertices.size());
        std::iota(m_indices.begin(), m_indices.end(), 0);
        list.Add({.material = m_material.get(),
                  .vertices = vertices,
                  .indices = m_indices,
                  .topology = m_topology,
                  .queue = RenderQueue::OVERLAY});
    }

private:
    struct Point {
        Vertex vertex;
        double until;
    };

    Topology m_topology;
    std::vector<Point> m_points;
    std::vector<uint32_t> m_indices;
    std::shared_ptr<Material> m_material;
};

std::map<Topology, Batch> batches;

Batch& BatchOf(Topology topology) {
    // Builds the batch in place on first use; a map does not move its elements when others are
    // added.
    return batches.try_emplace(topology, topology).first->second;
}

void ExpireAll() {
    for (auto& [topology, batch] : batches) batch.Expire();
}

}  // namespace

FRAME_STEP(Phase::Window, ExpireAll)
FRAME_STEP(Phase::Shutdown, [] { batches.clear(); })

void Line(Vec3 from, Vec3 to, Color color, float seconds) {
    for (const Vec3 end : {from, to}) BatchOf(Topology::Lines).Add(end, color, seconds);
}

void Box(const Bounds& box, Color color, float seconds) {
    Cube(Mat4::TRS(box.center, Quat::identity, box.size()), color, seconds);
}

void Cube(const Mat4& placement, Color color, float seconds) {
    // Bits 0, 1 and 2 pick the side in x, y and z: 5 gives (1, 0, 1), which less a half is (0.5,
    // -0.5, 0.5).
    const auto corner = [&](int bits) {
        return placement.TransformPoint(Vec3(bits & 1, bits >> 1 & 1, bits >> 2) - Vec3::one / 2.f);
    };
    for (int from = 0; from < 8; ++from) {
        for (const int axis : {1, 2, 4}) {
            // Draws each edge only from the end whose bit is clear, which makes 12 lines and not
            // 24: corner 0 starts three, corner 7 none.
            if (!(from & axis)) Line(corner(from), corner(from | axis), color, seconds);
        }
    }
}

void SolidCube(const Mat4& placement, Color color, float seconds) {
    const Mesh& cube = *Mesh::Of(MeshShape::Cube);
    // Adds a point for each index, not each vertex, as the batch shares no corners between
    // triangles.
    for (const uint32_t index : cube.indices()) {
        BatchOf(Topology::Triangles).Add(placement.TransformPoint(cube.vertices()[index].position), color, seconds);
    }
}

void Circle(Vec3 center, float radius, Color color, float seconds, Vec3 normal) {
    constexpr int SEGMENTS = 32;
    const Quat step = Quat::AngleAxis(360.f / SEGMENTS, normal);
    Vec3 spoke = Vec3::AnyPerpendicular(normal) * radius;
    // Each step turns the spoke by 11.25 degrees, and each line starts where the last one ended.
    for (int i = 0; i < SEGMENTS; ++i, spoke = step * spoke)
        Line(center + spoke, center + step * spoke, color, seconds);
}

void Sphere(Vec3 center, float radius, Color color, float seconds) {
    for (const Vec3 axis : {Vec3::right, Vec3::up, Vec3::forward}) Circle(center, radius, color, seconds, axis);
}

}  // namespace engine::DebugShapes
