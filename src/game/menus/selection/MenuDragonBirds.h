#pragma once

#include "engine/scene/Component.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Animator;
class Material;
class ParticleEmitter;
class Renderer;
}  // namespace engine

namespace game {

class AddressablesOp;
class MenuDragonPreview;
struct ToggleParam;

/// On the animated object of a menu model: turns the calls of its clips into flames, blood, propulsors, shakes and
/// boost toggles. The sounds of a run's animations stay silent in the menus.
class DragonAnimationEventsMenu : public Component {
    CLASS(DragonAnimationEventsMenu, Component)

public:
    void WingsSound() {}
    void WingsIdleSound() {}
    void WingsFlyingSound() {}
    void StrongFlap() {}
    void EatStartEvent() {}
    void EatStartBigEvent() {}
    void EatEvent() {}
    void CameraShake();
    void StartFire();
    void EndFire();
    void StartBlood();
    void EndBlood();
    void PlayExtraParticle(int index);
    void StopExtraParticle(int index);
    void TurnOnPropulsors();
    void TurnOffPropulsors();
    void ActivateParticle(const std::string& name) { ToggleParticle(name, true); }
    void DeactivateParticle(const std::string& name) { ToggleParticle(name, false); }
    /// The same, under the name that older clips use.
    void DesactivateParticle(const std::string& name) { ToggleParticle(name, false); }
    void EnableParticle();
    void SpawnParticle();
    void GroundHit();
    /// BOOST_TOGGLED, on for 1 and above.
    void ToggleEvent(int value);

    /// Plays or stops the first emitter below the descendant of that name; nothing when either is missing.
    void ToggleParticle(std::string_view childName, bool active);

private:
    Ptr<MenuDragonPreview> Preview() const;
    void PrepareParticle();

    Ref<ParticleEmitter> m_particleInstance;
    ParticleData m_particleData;
    Ref<Transform> m_particleAnchor;
    std::shared_ptr<ToggleParam> m_toggleParam;
};

/// On a menu model whose idle variation shares the scene with a bird: spawns the bird once and flies it in step with
/// the dragon's animation.
class MenuDragonBirdControl : public Component {
    CLASS(MenuDragonBirdControl, Component)

public:
    static constexpr std::string_view SELECTION_SCREEN = "SelectionScreen";

    void PlayBird();
    bool playingBird() const { return m_playingBird; }
    bool waitingToSync() const { return m_waitToSync; }
    Ptr<SceneObject> birdInstance() const { return m_birdInstance; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;

    Ref<SceneObject> m_birdTemplate;
    std::vector<std::shared_ptr<Material>> m_materials;
    Ref<SceneObject> m_birdInstance;
    Ref<Animator> m_birdAnimator;
    Ref<Renderer> m_birdRenderer;
    Ref<Animator> m_dragonAnimator;
    bool m_playingBird = false;
    bool m_waitToSync = false;
    std::string m_AnimationName = "MenuAlt1";
    int m_AnimHash = 0;
};

/// On the bird: lets its own animation burn it to ashes, freeze it or make it vanish.
class MenuDragonBirdView : public Component {
    CLASS(MenuDragonBirdView, Component)

public:
    static constexpr float DISINTEGRATE_TIME = 1.25f;  // seconds

    void Burn();
    void Freeze();
    void Disappear();
    Ptr<SceneObject> iceEffect() const { return m_freezingParticle; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    Routine Burning();
    Routine Freezing();

    Ref<Renderer> m_renderer;
    std::shared_ptr<Material> m_originalMaterial;
    std::shared_ptr<Material> m_ashMaterial;
    bool m_prepareForBurning = false;
    bool m_prepareForFreeze = false;
    Shared<AddressablesOp> m_loadingRequest;
    Ref<SceneObject> m_freezingParticle;
    Ref<Transform> m_anchor;
};

}  // namespace game
