#include "engine/render/view/DebugShapes.h"

#include "engine/base/FrameStep.h"
#include "engine/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

namespace engine::DebugShapes {
namespace {

class Lines final : public Drawable {
public:
    void Add(Vec3 from, Vec3 to, Color color, float seconds) {
        m_lines.push_back({{{{from, color}, {to, color}}}, Time::UnscaledNow() + seconds});
        StartDrawing();
    }

    void Expire() {
        std::erase_if(m_lines, [](const Segment& line) { return line.until <= Time::UnscaledNow(); });
    }

    void Submit(DrawList& list) override {
        if (m_lines.empty() || !list.camera() || list.camera() != Camera::Main()) return;
        if (!m_material) {
            m_material = Material::OfShader("Unlit");
            m_material->SetFloat("_ZTest", 0.f);
            m_material->SetFloat("_ZWrite", 0.f);
        }
        const std::span<Vertex> vertices = list.AllocateVertices(m_lines.size() * 2);
        for (size_t i = 0; i < vertices.size(); ++i) vertices[i] = m_lines[i / 2].ends[i % 2];
        m_indices.resize(vertices.size());
        std::iota(m_indices.begin(), m_indices.end(), 0);
        list.Add({.material = m_material.get(),
                  .vertices = vertices,
                  .indices = m_indices,
                  .topology = Topology::Lines,
                  .queue = RenderQueue::OVERLAY});
    }

private:
    struct Segment {
        std::array<Vertex, 2> ends;
        double until;
    };

    std::vector<Segment> m_lines;
    std::vector<uint32_t> m_indices;
    std::shared_ptr<Material> m_material;
};

std::optional<Lines> lines;

}  // namespace

FRAME_STEP(Phase::Window, [] { lines ? lines->Expire() : void(); })
FRAME_STEP(Phase::Shutdown, [] { lines.reset(); })

void Line(Vec3 from, Vec3 to, Color color, float seconds) {
    (lines ? *lines : lines.emplace()).Add(from, to, color, seconds);
}

void Box(const Bounds& box, Color color, float seconds) {
    const auto corner = [&](int bits) { return box.min() + box.size() * Vec3(bits & 1, bits >> 1 & 1, bits >> 2); };
    for (int from = 0; from < 8; ++from) {
        for (const int axis : {1, 2, 4}) {
            if (!(from & axis)) Line(corner(from), corner(from | axis), color, seconds);
        }
    }
}

void Circle(Vec3 center, float radius, Color color, float seconds, Vec3 normal) {
    constexpr int SEGMENTS = 32;
    const Quat step = Quat::AngleAxis(360.f / SEGMENTS, normal);
    Vec3 spoke = Vec3::AnyPerpendicular(normal) * radius;
    for (int i = 0; i < SEGMENTS; ++i, spoke = step * spoke)
        Line(center + spoke, center + step * spoke, color, seconds);
}

void Sphere(Vec3 center, float radius, Color color, float seconds) {
    for (const Vec3 axis : {Vec3::right, Vec3::up, Vec3::forward}) Circle(center, radius, color, seconds, axis);
}

}  // namespace engine::DebugShapes
