#pragma once

#include "engine/base/Vector.h"
#include "engine/reflect/Asset.h"
#include "engine/scene/Layers.h"

namespace engine {

/// The resource "Physics". Two layers meet unless one of them has an entry in `meets` that leaves the other out, or an
/// entry in `ignores` that names it.
class PhysicsSettings : public Asset {
    CLASS(PhysicsSettings, Asset)

public:
    Vec3 gravity() const { return m_gravity; }
    bool LayersMeet(int a, int b) const { return Admits(a, b) && Admits(b, a); }

    void OnLoaded(const Json& data, LoadContext& context) override;

private:
    bool Admits(int layer, int other) const;

    Vec3 m_gravity{0.f, -9.81f, 0.f};
    std::map<std::string, LayerMask, std::less<>> m_meets;
    std::map<std::string, LayerMask, std::less<>> m_ignores;
};

}  // namespace engine
