/*
 * Turns the emitter's live particles into one draw, rebuilt at each `Submit`. `See` takes a
 * particle to world space with its present size and colour, and then `FillQuads` writes four
 * vertices for it, or `FillMeshes` a whole turned copy of the mesh. Vertices come from the draw
 * list, while the mesh's repeated indices stay in `m_indices` between calls. `cullingBounds`
 * estimates from the same particles how far the drawing can reach.
 */
#include "engine/particles/ParticleRenderer.h"

#include "engine/reflect/Describe.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

float Largest(Vec3 v) {
    return std::max({v.x, v.y, v.z});
}

}  // namespace

DESCRIBE(ParticleRenderer, m_look, m_sprite, m_columns, m_rows, m_randomTile, m_lengthScale, m_speedScale, m_mesh,
         m_shape)

void ParticleRenderer::OnCreate() {
    if (m_materials.empty()) setSharedMaterial(Resources::Load<Material>("Particle"));
}

void ParticleRenderer::OnAfterLoad() {
    if (!m_mesh) m_mesh = Mesh::Of(m_shape);
    // `TileOf` divides by both, so data must not leave them at zero.
    m_columns = std::max(m_columns, 1);
    m_rows = std::max(m_rows, 1);
}

const ParticleEmitter* ParticleRenderer::emitter() const {
    // Looked up on first use and kept; while none is found, each call looks again.
    if (!m_emitter) m_emitter = GetComponent<ParticleEmitter>();
    return m_emitter;
}

Bounds ParticleRenderer::bounds() const {
    return cullingBounds().value_or(Bounds{transform().position(), Vec3::zero});
}

// Boxes the particles' centres, then widens the box by the furthest that one particle could reach,
// pairing the largest size with the highest speed even if they belong to different particles.
// There are no bounds without particles.
std::optional<Bounds> ParticleRenderer::cullingBounds() const {
    if (!emitter() || m_emitter->particles().empty()) return std::nullopt;
    Vec3 min = m_emitter->particles().front().position;
    Vec3 max = min;
    Vec3 sizes;
    float speedSquared = 0.f;
    for (const Particle& particle : m_emitter->particles()) {
        min = Vec3::Min(min, particle.position);
        max = Vec3::Max(max, particle.position);
        sizes = Vec3::Max(sizes, particle.startSize);
        speedSquared = std::max(speedSquared, particle.velocity.lengthSquared());
    }

    float growth = 1.f;
    for (const Keyframe& key : m_emitter->sizeOverLife.curve.keys) growth = std::max(growth, key.value);
    // This is the whole size and not half: a quad's corner lies up to 0.71 of its larger side from
    // the centre, so any rotation fits. A size of 2 and a highest key of 1.5 give 3.
    float reach = Largest(sizes) * growth * m_emitter->sizeOverLife.multiplier;
    if (m_look == ParticleLook::Stretched) reach += reach * m_lengthScale + std::sqrt(speedSquared) * m_speedScale;
    // No vertex is further from the mesh's origin than this sum, whichever way the particle is
    // turned.
    if (m_look == ParticleLook::Mesh && m_mesh)
        reach *= m_mesh->bounds().center.length() + m_mesh->bounds().extents.length();
    return Bounds::FromMinMax(min - Vec3::one * reach, max + Vec3::one * reach)
        .Transformed(m_emitter->particlesToWorld());
}

void ParticleRenderer::Submit(DrawList& list) {
    if (!emitter() || m_emitter->particles().empty()) return;
    const size_t count = m_emitter->particles().size();
    // Sorted by the object and not by the particles, so that the emitters of one effect keep their order.
    Draw draw = StartDraw(list, 0, transform().position());
    if (m_sprite) draw.texture = m_sprite->texture().get();

    if (m_look != ParticleLook::Mesh) {
        const std::span<Vertex> quads = list.AllocateVertices(count * 4);
        FillQuads(quads, list.view());
        draw.vertices = quads;
    } else if (m_mesh && m_mesh->valid() && !m_mesh->indices().empty()) {
        const std::span<Vertex> vertices = list.AllocateVertices(count * m_mesh->vertices().size());
        // Must come before the span below is taken, since it may grow `m_indices` and so move its
        // storage.
        FillMeshes(vertices);
        draw.vertices = vertices;
        // `m_indices` may hold copies from a time with more particles, so only the first `count`
        // are drawn.
        draw.indices = std::span(m_indices).first(count * m_mesh->indices().size());
    }
    list.Add(draw);
}

ParticleRenderer::Seen ParticleRenderer::See(const Particle& particle, const Mat4& toWorld, Vec3 scale) const {
    const float time = particle.progress();
    return {toWorld.TransformPoint(particle.position),
            particle.startSize * scale * m_emitter->sizeOverLife.Evaluate(time, particle.Pick(3)),
            m_emitter->colorOverLife.Evaluate(time) * Color(particle.startColor),
            {time, particle.Pick(0), 0.f, 0.f}};
}

Rect ParticleRenderer::TileOf(const Particle& particle, const Rect& sheet) const {
    const int tiles = m_columns * m_rows;
    if (tiles == 1) return sheet;
    const float through = m_randomTile ? particle.Pick(1) : particle.progress();
    // The clamp matters at exactly 1, which would give a tile past the last.
    const int tile = std::clamp(Math::FloorToInt(through * tiles), 0, tiles - 1);
    const Vec2 size = sheet.size() / Vec2(m_columns, m_rows);
    // Tiles count from the top, but v runs upwards. With 4 columns and 2 rows, 0.7 gives tile 5:
    // column 1, and row 0 from the bottom.
    return {sheet.position() + size * Vec2(tile % m_columns, m_rows - 1 - tile / m_columns), size};
}

void ParticleRenderer::FillQuads(std::span<Vertex> quads, const DrawView& view) const {
    const Mat4 toWorld = m_emitter->particlesToWorld();
    const Vec3 scale = toWorld.AxisLengths();
    const Rect sheet = m_sprite ? m_sprite->uvRect() : Rect(Vec2::zero, Vec2::one);
    const bool flat = m_look == ParticleLook::Horizontal;
    const Vec3 right = flat ? Vec3::right : view.right;
    const Vec3 up = flat ? Vec3::forward : view.up;
    // For the flat look this is forward cross right, which points straight up.
    const Vec3 normal = Vec3::Cross(up, right);

    auto out = quads.begin();
    for (const Particle& particle : m_emitter->particles()) {
        Seen seen = See(particle, toWorld, scale);
        // The direction of the quad's width, as its parts along `right` and `up`.
        Vec2 heading = Vec2::right;
        if (m_look == ParticleLook::Stretched) {
            const Vec3 velocity = toWorld.TransformVector(particle.velocity);
            // Only the motion across the view counts, so a particle flying straight at the camera
            // gets no length from its speed. It also keeps the default heading, as there is
            // nothing to normalize.
            const Vec2 across{Vec3::Dot(velocity, right), Vec3::Dot(velocity, up)};
            if (across != Vec2::zero) heading = across.normalized();
            seen.size.x = seen.size.x * m_lengthScale + across.length() * m_speedScale;
        } else if (const float radians = particle.rotation() * Math::DegToRad; radians != 0.f) {
            // The minus makes positive angles turn clockwise as seen: 90 degrees points the width
            // down.
            heading = {std::cos(radians), -std::sin(radians)};
        }

        const Vec3 width = (right * heading.x + up * heading.y) * seen.size.x;
        // The heading turned by a quarter, so that the quad keeps its right angles.
        const Vec3 height = (up * heading.x - right * heading.y) * seen.size.y;
        const Rect tile = TileOf(particle, sheet);
        for (const Vec2 corner : QUAD_CORNERS) {
            *out++ = {seen.position + width * (corner.x - 0.5f) + height * (corner.y - 0.5f), seen.color,
                      tile.position() + tile.size() * corner, normal, seen.extra};
        }
    }
}

void ParticleRenderer::FillMeshes(std::span<Vertex> vertices) {
    const Mat4 toWorld = m_emitter->particlesToWorld();
    const Vec3 scale = toWorld.AxisLengths();
    auto out = vertices.begin();
    for (const Particle& particle : m_emitter->particles()) {
        const Seen seen = See(particle, toWorld, scale);
        // Taking away a half lets the axis point to any side; the raw picks would keep it in the
        // positive octant.
        const Quat turn = Quat::AngleAxis(particle.rotation(), particle.picks() - Vec3::one * 0.5f);
        for (const Vertex& vertex : m_mesh->vertices()) {
            *out++ = {seen.position + turn * (vertex.position * seen.size), Color(vertex.color) * Color(seen.color),
                      vertex.uv, turn * vertex.normal, seen.extra};
        }
    }

    // `exchange` stores the new version and hands back the old, so a changed mesh drops the
    // indices made for the last one.
    if (std::exchange(m_indicesVersion, m_mesh->version()) != m_mesh->version()) m_indices.clear();
    const size_t stride = m_mesh->vertices().size();
    // Adds only the copies that are not there yet. With 24 vertices and 36 indices to a mesh, 72
    // stored indices are two copies, and the next starts at vertex 48. The division relies on
    // `Submit` having turned away a mesh without indices.
    for (size_t first = m_indices.size() / m_mesh->indices().size() * stride; first < vertices.size();
         first += stride) {
        for (const uint32_t index : m_mesh->indices()) m_indices.push_back(static_cast<uint32_t>(first + index));
    }
}

}  // namespace engine
