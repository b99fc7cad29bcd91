#pragma once

#include "engine/base/Quat.h"

namespace engine {

/// A 4x4 matrix, stored column by column as OpenGL takes it. It starts as the identity.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Mat4 identity;

    /// Scales, then rotates, then moves.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 Translation(Vec3 offset) { return TRS(offset, Quat::identity, Vec3::one); }
    static Mat4 Rotation(Quat rotation) { return TRS(Vec3::zero, rotation, Vec3::one); }
    static Mat4 Scale(Vec3 scale) { return TRS(Vec3::zero, Quat::identity, scale); }
    /// Projections for a view that looks along +z, into OpenGL's clip space (depth -1..1).
    static Mat4 Perspective(float verticalDegrees, float aspect, float near, float far);
    static Mat4 Orthographic(float left, float right, float bottom, float top, float near, float far);

    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr Vec4 column(int i) const { return {m[i * 4], m[i * 4 + 1], m[i * 4 + 2], m[i * 4 + 3]}; }
    constexpr Vec4 row(int i) const { return {m[i], m[4 + i], m[8 + i], m[12 + i]}; }
    constexpr void setColumn(int i, Vec4 v) {
        for (int row = 0; row < 4; ++row) m[i * 4 + row] = v[row];
    }
    constexpr Vec3 position() const { return {m[12], m[13], m[14]}; }
    /// How long the unit vectors along x, y and z become.
    Vec3 AxisLengths() const { return {column(0).xyz().length(), column(1).xyz().length(), column(2).xyz().length()}; }
    const float* data() const { return m; }

    /// Applies `first`, then this.
    Mat4 operator*(const Mat4& first) const;
    constexpr Vec4 operator*(Vec4 v) const {
        return column(0) * v.x + column(1) * v.y + column(2) * v.z + column(3) * v.w;
    }
    constexpr bool operator==(const Mat4&) const = default;

    /// Leaves out the translation.
    constexpr Vec3 TransformVector(Vec3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }
    /// For matrices without perspective.
    constexpr Vec3 TransformPoint(Vec3 point) const { return TransformVector(point) + position(); }
    /// With the perspective division.
    Vec3 ProjectPoint(Vec3 point) const;

    /// Always finite: an axis that this matrix flattens maps to zero.
    Mat4 inverse() const;
    Mat4 transposed() const;
    float determinant() const;
    /// The inverse of TRS, for a matrix without shear. A mirror shows as a negative x scale.
    void Decompose(Vec3& position, Quat& rotation, Vec3& scale) const;
};

inline constexpr Mat4 Mat4::identity{};

}  // namespace engine
