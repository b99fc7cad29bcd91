#pragma once

#include "engine/base/Curve.h"
#include "engine/scene/Layers.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/breath/ConeGeometry.h"

namespace game {

class Entity;

/// The older breath kind: a cone in the play plane opening from the fire point of the head. It burns what lies in the
/// cone, sets nothing else alight, and pauses its fury while the dragon is in water.
class FireBreath : public DragonBreathBehaviour {
    CLASS(FireBreath, DragonBreathBehaviour)

public:
    static constexpr int BUFFER_SIZE = 50;

    bool IsInsideArea(Vec2 point) const override;
    bool Overlaps(const CircleAreaBounds& circle) const override;
    bool IsInsideTriangle(Vec2 point) const { return m_cone.IsInside(point); }
    const ConeGeometry& cone() const { return m_cone; }
    float length() const { return m_length; }

protected:
    void ExtendedStart() override;
    void Breath() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Vec2 FirePoint() const;
    float DragonScale() const;

    float m_length = 6.f;
    Curve m_sizeCurve = Curve::Linear(0.f, 0.f, 1.f, 3.f);
    LayerMask m_groundMask;
    Ref<Transform> m_fireDummyTransform;
    Ref<Transform> m_headTransform;
    Vec2 m_directionP;
    ConeGeometry m_cone;
    int m_frame = 0;
    std::array<Entity*, BUFFER_SIZE> m_checkEntities{};
};

}  // namespace game
