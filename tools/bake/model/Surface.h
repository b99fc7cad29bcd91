#pragma once

#include "bake/frame/Problem.h"
#include "engine/base/Mat4.h"

namespace bake {

struct Paint {
    Vec3 color = Vec3::one;
    float glow = 0.f;  ///< 1 takes neither light nor shade.
    int dye = 0;       ///< Which of a material's dyes may replace the colour, from 1; 0 for none.

    static Paint Lerp(const Paint& from, const Paint& to, float t);
};

/// The bones that move a vertex.
struct Binding {
    std::array<int, 4> bones{};
    std::array<float, 4> weights{};

    static Binding To(int bone) { return {{bone}, {1.f}}; }
    static Binding Lerp(const Binding& from, const Binding& to, float t);
    /// A fifth bone pushes out the lightest.
    void Add(int bone, float weight);
    void Add(const Binding& other, float weight);
    /// The heaviest first, adding up to 1.
    Binding normalized() const;
};

struct Corner {
    Vec3 position;
    Vec3 normal;
    Paint paint;
    Binding binding;

    static Corner Lerp(const Corner& from, const Corner& to, float t);
};

/// Triangles under construction, clockwise seen from their front.
struct Surface {
    using Triangle = std::array<uint32_t, 3>;

    std::vector<Corner> corners;
    std::vector<Triangle> triangles;

    uint32_t Add(const Corner& corner);
    /// Leaves out a triangle without area.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c);
    /// Joins rows of equal length into a sheet. From its front, rows run to the right and follow each other upwards.
    void AddSheet(std::span<const std::vector<Corner>> rows);
    /// A matrix that mirrors keeps the front outside.
    void Append(const Surface& other, const Mat4& matrix = Mat4::identity);

    /// As long as twice the triangle's area.
    Vec3 NormalOf(const Triangle& triangle) const;
    Vec3 CentreOf(const Triangle& triangle) const;
    /// Gives corners at one place the mean normal of the triangles that meet there.
    void SmoothNormals();
    /// Gives each triangle corners of its own, with normals turned `amount` of the way to the triangle's.
    void Facet(float amount);
    /// Cuts the triangles along the line where `distance` is zero and repaints those on its negative side, which gives
    /// a crisp edge however coarse the mesh is.
    void Repaint(const std::function<float(Vec3)>& distance, const std::function<void(Corner&)>& repaint);
};

}  // namespace bake
