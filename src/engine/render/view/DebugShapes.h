#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

/// Shapes in the world, drawn over it by the main camera: for one frame, or for so many real seconds.
namespace DebugShapes {

void Line(Vec3 from, Vec3 to, Color color, float seconds = 0.f);
void Box(const Bounds& box, Color color, float seconds = 0.f);
/// The unit cube around the origin, placed by a matrix.
void Cube(const Mat4& placement, Color color, float seconds = 0.f);
void SolidCube(const Mat4& placement, Color color, float seconds = 0.f);
void Circle(Vec3 center, float radius, Color color, float seconds = 0.f, Vec3 normal = Vec3::forward);
void Sphere(Vec3 center, float radius, Color color, float seconds = 0.f);

}  // namespace DebugShapes

}  // namespace engine
