#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace game {

/// An early flame: a cannon-shaped mesh coloured from its mouth to where the flame meets things, which throws sparks
/// where a ray along the flame hits ground. It runs only where a template carries it.
class DragonBreath2 : public Component {
    CLASS(DragonBreath2, Component)

public:
    static constexpr std::string_view SPARK_FOLDER = "Fire&Destruction/_PrefabsWIP/FireEffects/";
    /// The cannon's first vertices, at its mouth, and those from here on, at its far end.
    static constexpr int MOUTH_VERTICES = 4;
    static constexpr int FAR_VERTICES_FROM = 9;

    void EnableFlame(bool value);
    Ptr<Transform> whipEnd() const { return m_whipEnd; }
    const std::shared_ptr<Mesh>& canonMesh() const { return m_mesh; }

private:
    void OnStart() override;
    void OnFrame() override;
    void PrepareCanon();

    float m_distance = 10.f;
    std::string m_collisionFireTemplate;
    float m_collisionFireDelay = 0.5f;  // seconds between ground tests
    std::string m_groundLayer;
    Vec3 m_canonScale = Vec3::one;
    Color m_initialColor = Color::white;
    Color m_collisionColor = Color::white;

    LayerMask m_groundLayerMask;
    Ref<Transform> m_whipEnd;
    Ref<Transform> m_iniCanon;
    double m_lastTime = 0.0;
    std::shared_ptr<Mesh> m_mesh;
    ParticleData m_spark;
};

}  // namespace game
