/*
 * Builds, combines, inverts and takes apart 4x4 matrices, leaving projections and the general
 * inverse to GLM. Values cross over by a bit cast, which works because both types hold sixteen
 * floats column by column. Inversion has a fallback for matrices that GLM cannot invert.
 */
#include "engine/base/Mat4.h"

#include <bit>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/matrix.hpp>
#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace engine {
namespace {

glm::mat4 ToGlm(const Mat4& matrix) {
    return std::bit_cast<glm::mat4>(matrix);
}
Mat4 FromGlm(const glm::mat4& matrix) {
    return std::bit_cast<Mat4>(matrix);
}

/// Undoes the axes that still have a length, taking them to be at right angles.
Mat4 InverseOfFlattened(const Mat4& matrix) {
    Mat4 result;
    for (int axis = 0; axis < 3; ++axis) {
        const Vec3 direction = matrix.column(axis).xyz();
        // Dividing by the squared length gives the inverse scale along the same direction: (2, 0,
        // 0) becomes (0.5, 0, 0), which maps it back to 1.
        const Vec3 undo = direction.lengthSquared() > 1e-24f ? direction / direction.lengthSquared() : Vec3::zero;
        for (int column = 0; column < 3; ++column) result(axis, column) = undo[column];
        result(axis, 3) = -Vec3::Dot(undo, matrix.position());
    }
    return result;
}

}  // namespace

Mat4 Mat4::TRS(Vec3 p, Quat q, Vec3 s) {
    // The quaternion must have unit length, or these products add a scale of their own.
    const float xx = 2 * q.x * q.x, yy = 2 * q.y * q.y, zz = 2 * q.z * q.z;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    return {{(1 - yy - zz) * s.x, (xy + wz) * s.x, (xz - wy) * s.x, 0,  //
             (xy - wz) * s.y, (1 - xx - zz) * s.y, (yz + wx) * s.y, 0,  //
             (xz + wy) * s.z, (yz - wx) * s.z, (1 - xx - yy) * s.z, 0,  //
             p.x, p.y, p.z, 1}};
}

Mat4 Mat4::Perspective(float verticalDegrees, float aspect, float near, float far) {
    return FromGlm(glm::perspectiveLH_NO(verticalDegrees * Math::DegToRad, aspect, near, far));
}

Mat4 Mat4::Orthographic(float left, float right, float bottom, float top, float near, float far) {
    return FromGlm(glm::orthoLH_NO(left, right, bottom, top, near, far));
}

Mat4 Mat4::operator*(const Mat4& first) const {
#if defined(__SSE2__)
    // Each column of the product sums this one's columns, scaled by the other's column, in the order that the plain
    // product does: the same rounding, and so the very same result, in half the instructions.
    const __m128 columns[4] = {_mm_loadu_ps(m), _mm_loadu_ps(m + 4), _mm_loadu_ps(m + 8), _mm_loadu_ps(m + 12)};
    Mat4 product;
    for (int i = 0; i < 4; ++i) {
        // Column i of the other matrix, whose four values weight the columns of this one.
        const float* scales = first.m + 4 * i;
        __m128 sum = _mm_mul_ps(columns[0], _mm_set1_ps(scales[0]));
        sum = _mm_add_ps(sum, _mm_mul_ps(columns[1], _mm_set1_ps(scales[1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(columns[2], _mm_set1_ps(scales[2])));
        sum = _mm_add_ps(sum, _mm_mul_ps(columns[3], _mm_set1_ps(scales[3])));
        _mm_storeu_ps(product.m + 4 * i, sum);
    }
    return product;
#else
    return FromGlm(ToGlm(*this) * ToGlm(first));
#endif
}

Vec3 Mat4::ProjectPoint(Vec3 point) const {
    const Vec4 projected = *this * Vec4(point, 1.f);
    // A point with w of 0 has no finite projection, so zero is returned in place of a division by
    // zero.
    return projected.w != 0.f ? projected.xyz() / projected.w : Vec3::zero;
}

Mat4 Mat4::inverse() const {
    const Mat4 result = FromGlm(glm::inverse(ToGlm(*this)));
    // A determinant of 0 makes GLM's division produce infinities or NaN, which is how a flattened
    // matrix is noticed.
    const bool finite = std::ranges::all_of(result.m, [](float value) { return std::isfinite(value); });
    return finite ? result : InverseOfFlattened(*this);
}

Mat4 Mat4::transposed() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Mat4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

void Mat4::Decompose(Vec3& position, Quat& rotation, Vec3& scale) const {
    const Vec3 right = column(0).xyz(), up = column(1).xyz(), forward = column(2).xyz();
    position = this->position();
    rotation = Quat::LookRotation(forward, up);
    // The rotation comes from forward and up alone, so a mirror along any axis ends up in the sign
    // of x. A determinant of 0 counts as positive.
    scale = {right.length() * Math::Sign(determinant()), up.length(), forward.length()};
}

}  // namespace engine
