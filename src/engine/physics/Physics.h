#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Quat.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Layers.h"

namespace engine {

enum class Triggers { Hit, Ignore };

/// Casts, overlaps and the rules of the whole world. A query sees every change made before it, and allocates nothing.
///
/// A ray does not hit a collider that it starts in, nor the back of a triangle. A query that fills the caller's buffer
/// returns how many places it filled; casts keep the nearest hits, nearest first, and one for each collider.
namespace Physics {

inline constexpr float FAR = 10'000.f;

std::optional<RayHit> Raycast(const Ray& ray, float length = FAR, LayerMask layers = LayerMask::All(),
                              Triggers triggers = Triggers::Hit);
int RaycastAll(const Ray& ray, std::span<RayHit> hits, float length = FAR, LayerMask layers = LayerMask::All(),
               Triggers triggers = Triggers::Hit);
std::optional<RayHit> Linecast(Vec3 from, Vec3 to, LayerMask layers = LayerMask::All(),
                               Triggers triggers = Triggers::Hit);
int LinecastAll(Vec3 from, Vec3 to, std::span<RayHit> hits, LayerMask layers = LayerMask::All(),
                Triggers triggers = Triggers::Hit);
/// Passes over the colliders that the sphere starts in.
std::optional<RayHit> SphereCast(const Ray& ray, float radius, float length = FAR, LayerMask layers = LayerMask::All(),
                                 Triggers triggers = Triggers::Hit);
/// Gives the colliders that the sphere starts in a distance of 0.
int SphereCastAll(const Ray& ray, float radius, std::span<RayHit> hits, float length = FAR,
                  LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Hit);

int OverlapSphere(Vec3 center, float radius, std::span<Collider*> found, LayerMask layers = LayerMask::All(),
                  Triggers triggers = Triggers::Hit);
int OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, std::span<Collider*> found,
               LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Hit);
/// `from` and `to` are the centres of the caps.
int OverlapCapsule(Vec3 from, Vec3 to, float radius, std::span<Collider*> found, LayerMask layers = LayerMask::All(),
                   Triggers triggers = Triggers::Hit);
bool AnyInSphere(Vec3 center, float radius, LayerMask layers = LayerMask::All(), Triggers triggers = Triggers::Hit);

/// These start as the resource "Physics" (a `PhysicsSettings`) says, if there is one.
Vec3 Gravity();
void SetGravity(Vec3 gravity);
/// Whether colliders on two layers collide and trigger. Queries do not ask.
bool LayersMeet(int a, int b);
void SetLayersMeet(int a, int b, bool meet);

}  // namespace Physics
}  // namespace engine
