// The permanent effects of a level (torches, waterfalls, smoke), which cost nothing while they are off screen.
#pragma once

#include "engine/render/view/CullingGroup.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class ParticleEmitter;
}

namespace game {

class CulledEffect;

/// Pauses and resumes the effects of one class as their spheres leave and enter the main camera's view.
class CulledEffects : public Trackable {
public:
    static constexpr size_t MANAGER_MAX_ITEMS = 200;

    CulledEffects();

    /// Refused while this is switched off or full.
    void AddItem(CulledEffect& item);
    void RemoveItem(const CulledEffect& item);
    void Clear();
    const std::vector<Ref<CulledEffect>>& items() const { return m_items; }

    bool enabled = true;

private:
    void OnStateChanged(int index, bool visible);

    CullingGroup m_group;
    std::vector<Ref<CulledEffect>> m_items;  // in the order of the group's spheres
};

/// An effect with a sphere around it. The sphere stays where it was when the effect registered.
class CulledEffect : public Component {
    CLASS(CulledEffect, Component)

public:
    bool IsPaused() const { return m_paused; }
    void Pause();
    void Resume();
    CullingSphere BoundingSphere() const;

protected:
    virtual void Show() = 0;
    virtual void Hide() = 0;

    bool m_paused = true;

private:
    Ref<Transform> m_cullingCenter;  // else its own
    float m_cullingRadius = 10.f;
};

/// A place for one pooled effect, for a `SceneParticlePoolingGroup` to show and hide.
class ParticleDataPlace : public Component {
    CLASS(ParticleDataPlace, Component)

public:
    void Init() { m_particle.CreatePool(); }
    void ShowParticle();
    void HideParticle();

private:
    ParticleData m_particle;

    Ref<SceneObject> m_particleInstance;
};

/// Shows one pooled effect while its sphere is in view.
class SceneParticlePooling : public CulledEffect {
    CLASS(SceneParticlePooling, CulledEffect)

public:
    static CulledEffects& Manager();

private:
    void OnStart() override { OnEnable(); }
    void OnEnable() override;
    void OnDisable() override;
    void Show() override;
    void Hide() override;

    ParticleData m_particle;

    Ref<SceneObject> m_particleInstance;
};

/// Shows the effects of all the places below it while its sphere is in view.
class SceneParticlePoolingGroup : public CulledEffect {
    CLASS(SceneParticlePoolingGroup, CulledEffect)

public:
    static CulledEffects& Manager();

private:
    void OnStart() override { OnEnable(); }
    void OnEnable() override;
    void OnDisable() override;
    void Show() override;
    void Hide() override;
    std::vector<ParticleDataPlace*> Places() const;

    Ref<SceneObject> m_parent;  // else its own object
};

/// Pauses the emitters below it while its sphere is out of view.
class CustomParticlesCulling : public CulledEffect {
    CLASS(CustomParticlesCulling, CulledEffect)

public:
    static CulledEffects& Manager();
    static void Manager_OnDestroy() { Manager().Clear(); }
    /// For the developer: plays or pauses every emitter, whatever is in view.
    static void Manager_SimulateForAll(bool hasBecomeVisible, bool hasBecomeInvisible);

private:
    void OnStart() override;
    void OnDestroy() override { Manager().RemoveItem(*this); }
    void Show() override;
    void Hide() override;

    Ref<SceneObject> m_parent;  // else its own object

    std::vector<Ref<ParticleEmitter>> m_particleSystems;
};

}  // namespace game
