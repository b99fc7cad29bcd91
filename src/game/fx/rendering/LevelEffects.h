#pragma once

#include "engine/render/view/ScreenEffect.h"
#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class Animator;
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class Shader;
}  // namespace engine

namespace game {

class DragonBoostBehaviour;
class DragonMotion;
class DragonPlayer;

/// Lava that bursts now and then: its animation's "start" after a random wait, counted from the end of the last burst.
class LavaFXController : public Component {
    CLASS(LavaFXController, Component)

public:
    float timer() const { return m_timer; }

private:
    void OnCreate() override;
    void OnStart() override { m_timer = m_delayRandomInterval.GetRandom(); }
    void OnFrame() override;

    Range m_delayRandomInterval{2.f, 5.f};  // seconds
    Ref<Animator> m_anim;
    float m_timer = 0.f;
};

/// Plants that bend away once the boosting dragon rushes past them, and spring back.
class VegetationMovement : public Component {
    CLASS(VegetationMovement, Component)

public:
    static constexpr std::string_view SHADER_SUFFIX = "Vegetation";

    float displacement() const { return m_currentDisplacement; }

private:
    void OnStart() override;
    void OnFrame() override;
    void FindPlayer();

    std::vector<std::shared_ptr<Material>> m_materials;
    Ref<DragonPlayer> m_player;
    Ref<DragonBoostBehaviour> m_boost;
    Ref<DragonMotion> m_playerMotion;
    float m_maxDisplacement = 1.f;
    float m_currentDisplacement = 0.f;
    float m_distanceCheck = 1.f;  // world units
    float m_distanceSq = 1.f;
};

/// A mesh that dents where a sphere leaves it, and springs back over a moment.
class DeformableMesh : public Component {
    CLASS(DeformableMesh, Component)

public:
    void OnTriggerEnter(Collider& other) override { m_other = &other; }
    void OnTriggerExit(Collider& other) override;
    const std::vector<Vec3>& vertices() const { return m_vertices; }
    /// Its rest shape, taken as it started.
    const std::vector<Vec3>& restVertices() const { return m_originalVertices; }

private:
    void OnStart() override;
    void OnFrame() override;

    Ref<MeshRenderer> m_meshFilter;  // its own, unless another is given
    std::shared_ptr<Mesh> m_mesh;
    std::vector<Vec3> m_vertices;
    std::vector<Vec3> m_originalVertices;
    Ref<Collider> m_other;
    float m_forceMultiplier = 1.f;
    float m_distanceCheck = 1.f;  // world units
    float m_forceDuration = 1.f;  // seconds
    Vec3 m_startForcrePosition;   // in the object's space
    float m_forceTimer = 0.f;
    bool m_atRest = false;  // whether the mesh holds the vertices of its rest shape
};

/// The filter of a background camera: each picture it draws goes through a material of `m_shader`, given the offsets
/// each frame. It also switches the camera that draws for it.
class BackgroundTintFX : public ScreenEffect {
    CLASS(BackgroundTintFX, ScreenEffect)

public:
    void setRenderCameraActive(bool active);
    const Material* PreparePass() override { return m_material.get(); }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

    std::shared_ptr<Shader> m_shader;
    bool m_tintActive = false;
    bool m_fade = true;
    Ref<Camera> m_originalCamera;
    Ref<Camera> m_renderCamera;
    float m_TexelOffset = 2.f;
    float m_LensOffset = 0.5f;
};

/// Stands where baking left lights that play does not need, and goes at start. The engine's only lights are suns,
/// which are directional and so all stay.
class BakedLightDestroyer : public Component {
    CLASS(BakedLightDestroyer, Component)

private:
    void OnStart() override { Destroy(); }
};

}  // namespace game
