/*
 * Builds and edits triangle meshes whose corners carry a normal, paint and bone weights. Shapes
 * enter through Add, AddTriangle, AddSheet and Append, and triangles refer to corners by index, so
 * corners are only appended while those indices are in use. SmoothNormals goes by position and
 * overwrites the normals, so it has to come before Facet or it undoes the facets. Repaint cuts
 * triangles in two and relies on the Lerp functions to fill in the new corners.
 */
#include "bake/model/Surface.h"

namespace bake {

namespace {

/// How far from `inside` to `outside` the distance is zero.
float Crossing(Vec3 inside, Vec3 outside, const std::function<float(Vec3)>& distance) {
    // `low` stays on the negative side and `high` on the other. Ten halvings leave a gap of
    // 1/1024, and its middle is at most 1/2048 off.
    float low = 0.f, high = 1.f;
    for (int step = 0; step < 10; ++step) {
        const float middle = (low + high) / 2.f;
        (distance(Vec3::Lerp(inside, outside, middle)) < 0.f ? low : high) = middle;
    }
    return (low + high) / 2.f;
}

}  // namespace

Paint Paint::Lerp(const Paint& from, const Paint& to, float t) {
    // A dye is a number that cannot be mixed, so the nearer end gives its own, and `to` wins at
    // exactly 0.5.
    return {Vec3::Lerp(from.color, to.color, t), Math::Lerp(from.glow, to.glow, t), t < 0.5f ? from.dye : to.dye};
}

Binding Binding::Lerp(const Binding& from, const Binding& to, float t) {
    Binding result;
    result.Add(from, 1.f - t);
    result.Add(to, t);
    // Two bindings may name eight bones for four slots. What was pushed out is lost, so the rest
    // is scaled back to a sum of 1.
    return result.normalized();
}

void Binding::Add(int bone, float weight) {
    for (size_t i = 0; i < bones.size(); ++i) {
        // An unused slot also says bone 0, so a match counts only if the slot has weight.
        if (bones[i] != bone || weights[i] == 0.f) continue;
        weights[i] += weight;
        return;
    }
    // Unused slots weigh 0 and are therefore filled first. With 0.4, 0.3, 0.2 and 0.1 taken, a new
    // bone at 0.15 replaces the 0.1, and one at 0.05 is dropped.
    const auto lightest = std::ranges::min_element(weights);
    if (*lightest >= weight) return;
    *lightest = weight;
    bones[lightest - weights.begin()] = bone;
}

void Binding::Add(const Binding& other, float weight) {
    for (size_t i = 0; i < bones.size(); ++i) Add(other.bones[i], other.weights[i] * weight);
}

Binding Binding::normalized() const {
    const float total = std::accumulate(weights.begin(), weights.end(), 0.f);
    // Without any weight there is nothing to divide by, so bone 0 takes the whole vertex.
    if (total <= 0.f) return To(0);
    std::array<size_t, 4> order{0, 1, 2, 3};
    // Stable, so that equal weights keep their order. Weights of 1 and 3 come out as 0.75 and
    // 0.25, with their bones swapped along.
    std::ranges::stable_sort(order, std::greater(), [this](size_t i) { return weights[i]; });
    Binding result;
    for (size_t i = 0; i < order.size(); ++i) {
        result.bones[i] = bones[order[i]];
        result.weights[i] = weights[order[i]] / total;
    }
    return result;
}

Corner Corner::Lerp(const Corner& from, const Corner& to, float t) {
    return {Vec3::Lerp(from.position, to.position, t), Vec3::Lerp(from.normal, to.normal, t).normalized(),
            Paint::Lerp(from.paint, to.paint, t), Binding::Lerp(from.binding, to.binding, t)};
}

uint32_t Surface::Add(const Corner& corner) {
    corners.push_back(corner);
    return static_cast<uint32_t>(corners.size() - 1);
}

void Surface::AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
    if (NormalOf({a, b, c}).lengthSquared() > 1e-14f) triangles.push_back({a, b, c});
}

void Surface::AddSheet(std::span<const std::vector<Corner>> rows) {
    for (size_t row = 0; row < rows.size(); ++row) {
        const auto length = static_cast<uint32_t>(rows[row].size());
        for (uint32_t i = 0; i < length; ++i) {
            const uint32_t above = Add(rows[row][i]);
            if (row == 0 || i == 0) continue;
            // With rows of 3 in an empty surface, the second corner of the second row is 4, and
            // its square gives (0, 3, 4) and (0, 4, 1). The sums hold only if all rows have the
            // same length.
            AddTriangle(above - length - 1, above - 1, above);
            AddTriangle(above - length - 1, above, above - length);
        }
    }
}

void Surface::Append(const Surface& other, const Mat4& matrix) {
    const auto first = static_cast<uint32_t>(corners.size());
    // The inverse transpose keeps normals at right angles to their surface when the matrix scales
    // unevenly.
    const Mat4 normalMatrix = matrix.inverse().transposed();
    for (Corner corner : other.corners) {
        corner.position = matrix.TransformPoint(corner.position);
        corner.normal = normalMatrix.TransformVector(corner.normal).normalized();
        corners.push_back(corner);
    }
    const bool mirrors = matrix.determinant() < 0.f;
    for (const auto& [a, b, c] : other.triangles) {
        triangles.push_back({first + a, first + (mirrors ? c : b), first + (mirrors ? b : c)});
    }
}

Vec3 Surface::NormalOf(const Triangle& triangle) const {
    const Vec3 first = corners[triangle[0]].position;
    return Vec3::Cross(corners[triangle[1]].position - first, corners[triangle[2]].position - first);
}

Vec3 Surface::CentreOf(const Triangle& triangle) const {
    return (corners[triangle[0]].position + corners[triangle[1]].position + corners[triangle[2]].position) / 3.f;
}

void Surface::SmoothNormals() {
    // Corners within the same 1/4096 of a unit count as one place, even if they have separate
    // indices.
    const auto placeOf = [](const Corner& corner) {
        const Vec3 fine = corner.position * 4096.f;
        return std::array{Math::RoundToInt(fine.x), Math::RoundToInt(fine.y), Math::RoundToInt(fine.z)};
    };
    std::map<std::array<int, 3>, Vec3> sums;
    for (const Triangle& triangle : triangles) {
        // The sum is weighted by area, because NormalOf is longer for larger triangles. The factor
        // does not change the direction, and the length is removed below.
        for (uint32_t index : triangle) sums[placeOf(corners[index])] += NormalOf(triangle) * 1000.f;
    }
    for (Corner& corner : corners) corner.normal = sums[placeOf(corner)].normalized();
}

void Surface::Facet(float amount) {
    Surface faceted;
    for (const Triangle& triangle : triangles) {
        const Vec3 normal = (NormalOf(triangle) * 1000.f).normalized();
        // The reference stays valid, since Add grows only the corners and not the triangles.
        Triangle& own = faceted.triangles.emplace_back();
        for (size_t i = 0; i < 3; ++i) {
            Corner corner = corners[triangle[i]];
            corner.normal = Vec3::Lerp(corner.normal, normal, amount).normalized();
            own[i] = faceted.Add(corner);
        }
    }
    *this = std::move(faceted);
}

void Surface::Repaint(const std::function<float(Vec3)>& distance, const std::function<void(Corner&)>& repaint) {
    std::vector<bool> inside;
    for (const Corner& corner : corners) inside.push_back(distance(corner.position) < 0.f);

    std::vector<uint32_t> seam;  // the inner corners along the cut
    // Emptied first, because AddTriangle refills the same list with the pieces. The old triangles
    // use only old corners, so `inside` has an entry for each index.
    for (const Triangle& triangle : std::exchange(triangles, {})) {
        std::array<std::vector<uint32_t>, 2> sides;
        for (size_t i = 0; i < 3; ++i) {
            uint32_t from = triangle[i], to = triangle[(i + 1) % 3];
            sides[inside[from]].push_back(from);
            if (inside[from] == inside[to]) continue;
            // Measured from the inside whichever way the edge runs, so that two triangles sharing
            // it are cut at the same point and no gap opens.
            if (inside[to]) std::swap(from, to);
            const float t = Crossing(corners[from].position, corners[to].position, distance);
            const Corner cut = Corner::Lerp(corners[from], corners[to], t);
            // The cut is added twice in one place: the outer copy keeps the old paint and the
            // inner one is repainted, which makes the edge crisp.
            sides[false].push_back(Add(cut));
            sides[true].push_back(seam.emplace_back(Add(cut)));
        }
        for (const auto& polygon : sides) {
            // If only the first corner is inside, the inner side has 3 corners and the outer side
            // 4, which makes one triangle and two. Both sides keep the order of the original.
            for (size_t i = 2; i < polygon.size(); ++i) AddTriangle(polygon[0], polygon[i - 1], polygon[i]);
        }
    }
    // Repainting waits until all cuts are made, or the outer copies would blend in the new paint.
    for (size_t i = 0; i < inside.size(); ++i) {
        if (inside[i]) repaint(corners[i]);
    }
    for (uint32_t index : seam) repaint(corners[index]);
}

}  // namespace bake
