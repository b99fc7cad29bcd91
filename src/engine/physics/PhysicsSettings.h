#pragma once

#include "engine/base/Vector.h"
#include "engine/reflect/Asset.h"

namespace engine {

/// The resource "Physics". Two layers meet unless one of them has an entry in `meets` that leaves the other out, or an
/// entry in `ignores` that names it. A layer that is not defined is passed over, so the engine can run without the
/// game.
class PhysicsSettings : public Asset {
    CLASS(PhysicsSettings, Asset)

public:
    Vec3 gravity() const { return m_gravity; }
    bool LayersMeet(int a, int b) const { return Admits(a, b) && Admits(b, a); }

private:
    using LayerLists = std::map<std::string, std::vector<std::string>, std::less<>>;

    bool Admits(int layer, int other) const;

    Vec3 m_gravity{0.f, -9.81f, 0.f};
    LayerLists m_meets;
    LayerLists m_ignores;
};

}  // namespace engine
