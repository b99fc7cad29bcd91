/*
 * Darkens the colours of corners by casting short rays from each one and measuring how soon they
 * hit something. The constructor copies the casting triangles and sorts them into a tree of boxes,
 * so it does not need their surface afterwards. Shade asks HiddenShare about each corner, which
 * averages what DistanceToHit finds along its rays.
 */
#include "bake/model/Occlusion.h"

namespace bake {

namespace {

constexpr int RayCount = 40;
constexpr uint32_t LeafSize = 4;
constexpr float GoldenAngle = 2.39996f;
/// What full shade multiplies a colour by: painted shadows lean to violet, never to grey.
constexpr Vec3 ShadeTint{0.42f, 0.33f, 0.46f};

}  // namespace

Occlusion::Settings Occlusion::Settings::Read(Recipe& recipe) {
    const Json node = recipe["occlusion"];
    recipe.job().AllowKeys(node, {"reach", "strength", "floor"});
    const Settings usual;
    return {recipe.Number(node["reach"], usual.reach), recipe.Number(node["strength"], usual.strength),
            node["floor"].AsBool()};
}

Occlusion::Occlusion(const Surface& casters, Settings settings) : m_settings(settings) {
    for (const auto& [a, b, c] : casters.triangles) {
        const Vec3 origin = casters.corners[a].position;
        m_casters.push_back({origin, casters.corners[b].position - origin, casters.corners[c].position - origin});
    }
    // BuildTree reads the first caster of its run, so the run must not be empty. Without casters
    // only the floor can give shade.
    if (!m_casters.empty()) BuildTree(0, static_cast<uint32_t>(m_casters.size()));
}

void Occlusion::Shade(Surface& surface) const {
    if (m_settings.strength <= 0.f) return;
    for (Corner& corner : surface.corners) {
        // A share of 0.5 at strength 0.8 without glow gives a shade of 0.4, and red is multiplied
        // by 1 - 0.4 * 0.58 = 0.768.
        const float shade = HiddenShare(corner.position, corner.normal) * m_settings.strength;
        corner.paint.color *= Vec3::Lerp(Vec3::one, ShadeTint, shade * (1.f - corner.paint.glow));
    }
}

void Occlusion::BuildTree(uint32_t first, uint32_t count) {
    const std::span run(m_casters.data() + first, count);
    Node node{.min = run[0].origin, .max = run[0].origin, .first = first, .count = count};
    for (const Caster& caster : run) {
        for (Vec3 point : {caster.origin, caster.origin + caster.edge1, caster.origin + caster.edge2}) {
            node.min = Vec3::Min(node.min, point);
            node.max = Vec3::Max(node.max, point);
        }
    }
    // Kept as an index, since the recursion grows m_nodes and would leave a reference dangling.
    const size_t index = m_nodes.size();
    m_nodes.push_back(node);
    if (count > LeafSize) {
        const Vec3 size = node.max - node.min;
        const int axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
        // Halving by count, not by position, ends the recursion even when casters share one
        // origin.
        std::ranges::nth_element(run, run.begin() + count / 2, {}, [axis](const Caster& c) { return c.origin[axis]; });
        BuildTree(first, count / 2);
        BuildTree(first + count / 2, count - count / 2);
    }
    // Ten casters split into 5 and 5, then each into 2 and 3. The first 5 is node 1 with children
    // 2 and 3, so its `after` is 4.
    m_nodes[index].after = static_cast<uint32_t>(m_nodes.size());
}

float Occlusion::DistanceToHit(Vec3 origin, Vec3 direction) const {
    float nearest = m_settings.reach;
    // From a height of 0.1, a ray with direction.y = -0.5 meets the floor after 0.2. An origin
    // below the floor is at distance 0.
    if (m_settings.floor && direction.y < 0.f) nearest = std::min(nearest, std::max(origin.y, 0.f) / -direction.y);

    const Vec3 inverse = Vec3::one / direction;
    for (uint32_t index = 0; index < m_nodes.size();) {
        const Node& node = m_nodes[index];
        const Vec3 a = (node.min - origin) * inverse, b = (node.max - origin) * inverse;
        const Vec3 enter = Vec3::Min(a, b), leave = Vec3::Max(a, b);
        if (std::max({enter.x, enter.y, enter.z, 0.f}) > std::min({leave.x, leave.y, leave.z, nearest})) {
            index = node.after;
            continue;
        }
        ++index;
        if (node.count > LeafSize) continue;
        for (const Caster& caster : std::span(m_casters.data() + node.first, node.count)) {
            const Vec3 across = Vec3::Cross(direction, caster.edge2);
            const float facing = Vec3::Dot(caster.edge1, across);
            // Backs are ignored, so a corner buried in another shape does not blacken the part that shows.
            if (facing <= 0.f) continue;
            const Vec3 offset = origin - caster.origin;
            const Vec3 turned = Vec3::Cross(offset, caster.edge1);
            // Both are still scaled by `facing`, so they are compared with it and not with 1.
            const float u = Vec3::Dot(offset, across), v = Vec3::Dot(direction, turned);
            if (u < 0.f || v < 0.f || u + v > facing) continue;
            const float distance = Vec3::Dot(caster.edge2, turned) / facing;
            if (distance > 0.f) nearest = std::min(nearest, distance);
        }
    }
    return nearest;
}

float Occlusion::HiddenShare(Vec3 position, Vec3 normal) const {
    if (normal == Vec3::zero) return 0.f;
    const Vec3 side = Vec3::AnyPerpendicular(normal);
    const Vec3 front = Vec3::Cross(normal, side);
    // Lifted by a fiftieth of the reach, so that rays do not hit the triangles they start from.
    const Vec3 origin = position + normal * (m_settings.reach * 0.02f);
    float hidden = 0.f;
    for (int ray = 0; ray < RayCount; ++ray) {
        // The square root spreads the rays evenly over a disc; raised onto the half sphere, they
        // crowd towards the normal.
        const float spread = std::sqrt((ray + 0.5f) / RayCount);
        const Vec3 outwards = side * std::cos(ray * GoldenAngle) + front * std::sin(ray * GoldenAngle);
        const Vec3 direction = outwards * spread + normal * std::sqrt(1.f - spread * spread);
        // A hit at half the reach adds 0.75, and a ray that meets nothing adds 0.
        hidden += 1.f - Math::Square(DistanceToHit(origin, direction) / m_settings.reach);
    }
    return hidden / RayCount;
}

}  // namespace bake
