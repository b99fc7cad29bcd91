#pragma once

#include "engine/scene/Component.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Material;
class Renderer;
class RigidBody;
class Texture;
}  // namespace engine

namespace game {

class AttachPoint;
class DragonTint;

/// The dragon's corpse: body parts that burst apart, wearing the dragon's skin and accessories, bleed a little and fade
/// out. In a run only its death look is used, which the tint puts on the living dragon at a knock-out.
class DragonCorpse : public Component {
    CLASS(DragonCorpse, Component)

public:
    struct SimpleTransform {
        Vec3 localPosition;
        Vec3 localScale;
        Quat localRotation;
    };

    static constexpr float EXPLOSION_BOOST_FACTOR = 1.25f;
    static constexpr float SINKING_FORCE = 25.f;

    /// Puts the material into the see-through, cut-out look of a body that fades.
    static void setDeathMode(Material& material);

    ~DragonCorpse() override;

    void EquipDisguise(std::string_view dragonSku, std::string_view disguiseSku);
    void Spawn(bool hasBoost);
    void SetSkin(std::string_view dragonSku, std::string name);
    void RemoveAccessories();
    void SetAlpha(float alpha);
    void CleanSkin();
    bool spawned() const { return m_spawned; }

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnPhysicsStep() override;

    float m_fadeDelay = 0.5f;
    float m_fadeTime = 1.f;
    float m_forceExplosion = 175.f;
    Ref<Transform> m_view;
    ParticleData m_blood;
    std::vector<Ref<Transform>> m_bloodPoints;
    std::vector<Ref<RigidBody>> m_gibs;
    std::vector<SimpleTransform> m_originalTransforms;
    std::vector<Vec3> m_forceDirection;
    bool m_spawned = false;
    float m_time = 0.f;
    float m_delay = 0.f;
    std::vector<Ref<AttachPoint>> m_attachPoints;
    std::string m_lastDisguiseSku;
    std::vector<Ref<Renderer>> m_renderers;
    std::vector<std::shared_ptr<Material>> m_fadeMaterials;
};

/// Dissolves the dragon's own materials with a noise texture over a few seconds of real time.
class DragonDissolveEffect : public Component {
    CLASS(DragonDissolveEffect, Component)

public:
    ~DragonDissolveEffect() override;

    void Execute();
    void Reset();
    /// 1 whole, 0 dissolved.
    void SetDissolve(float alpha);

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<DragonTint> m_dragonTint;
    float m_dissolveTime = 4.f;  // real seconds
    std::shared_ptr<Texture> m_dissolveNoiseTexture;
    float m_dissolveUpperLimit = 18.f;
    float m_dissolveLowerLimit = -18.f;
    float m_dissolveMargin = 0.1f;
    Vec4 m_dissolveDirection;
    std::vector<std::shared_ptr<Material>> m_material;
    float m_delay = 0.f;
    float m_time = 0.f;
};

}  // namespace game
