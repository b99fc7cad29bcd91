#pragma once

#include "engine/base/Curve.h"
#include "engine/base/Shared.h"
#include "engine/scene/Layers.h"
#include "game/core/values/Range.h"
#include "game/fire/DragonBreathBehaviour.h"
#include "game/fire/breath/ConeGeometry.h"

namespace game {

class Entity;
class PoolHandler;

/// The older breath kind: a cone in the play plane opening from the fire point of the head, drawn with pooled sprite
/// flames that pour along it, puffs that rise from it and a glow of fire light. It burns what lies in the cone, sets
/// nothing else alight, and pauses its fury while the dragon is in water.
class FireBreath : public DragonBreathBehaviour {
    CLASS(FireBreath, DragonBreathBehaviour)

public:
    static constexpr int BUFFER_SIZE = 50;

    bool IsInsideArea(Vec2 point) const override;
    bool Overlaps(const CircleAreaBounds& circle) const override;
    bool IsInsideTriangle(Vec2 point) const { return m_cone.IsInside(point); }
    const ConeGeometry& cone() const { return m_cone; }
    float length() const { return m_length; }
    const Curve& curve() const { return m_sizeCurve; }
    void setLength(float length) { m_length = length; }
    void setCurve(Curve curve) { m_sizeCurve = std::move(curve); }
    Ptr<SceneObject> light() const { return m_light; }
    int particleSpawn() const { return m_particleSpawn; }

    void BeginFury(Type type) override;
    void EndFury(bool increaseMegaFire) override;

protected:
    void ExtendedStart() override;
    void Breath() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Vec2 FirePoint() const;
    float DragonScale() const;
    static void EnsurePool(Shared<PoolHandler>& handler, const std::string& name, int size);
    void LaunchFlames(float reach, Vec2 puffDirection);
    void SteerLight();

    float m_length = 6.f;
    Curve m_sizeCurve = Curve::Linear(0.f, 0.f, 1.f, 3.f);
    int m_particleSpawn = 2;  // sprite flames a frame
    int m_maxParticles = 75;  // of each flame pool
    float m_lifeTime = 5.f;
    Range m_finalScale{0.75f, 1.25f};
    std::string m_flameParticle = "Flame";
    std::string m_flameUpParticle = "FlameUp";
    std::string m_superFlameParticle = "Flame";
    std::string m_superFlameUpParticle = "FlameUp";
    std::string m_flameLight = "PF_FireLight";
    Shared<PoolHandler> m_flameHandler;
    Shared<PoolHandler> m_flameUpHandler;
    Shared<PoolHandler> m_superFlameHandler;
    Shared<PoolHandler> m_superFlameUpHandler;
    Shared<PoolHandler> m_lightHandler;
    Ref<SceneObject> m_light;
    LayerMask m_groundMask;
    LayerMask m_noPlayerMask;
    Ref<Transform> m_fireDummyTransform;
    Ref<Transform> m_headTransform;
    Vec2 m_directionP;
    ConeGeometry m_cone;
    int m_frame = 0;
    std::array<Entity*, BUFFER_SIZE> m_checkEntities{};
};

}  // namespace game
