#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Material;
}  // namespace engine

namespace game {

/// A preview of how a dragon fades away when it dies, dissolving or turning transparent, on a model of a test scene.
/// A drag turns the model. The fade works on copies of the skin's materials, which it puts on the model's body and
/// wings.
class DragonVampireTest : public Component {
    CLASS(DragonVampireTest, Component)

public:
    void ResetEffect(bool resetOrientation);
    void PlayEffect();
    /// 1 is fully seen, 0 gone.
    void SetAlpha(float alpha);
    void SetDeathMaterials();
    void EnableDeathAnimation(bool enable) { m_isDeathAnimationEnabled = enable; }
    void EnablePauseEffect(bool enable) { m_isPauseEffectEnabled = enable; }
    /// The clips' call when the wings beat; the preview makes no sound.
    void WingsFlyingSound() {}
    void RotateDragon();

    bool simulating() const { return m_simulation; }
    std::span<const std::shared_ptr<Material>> fadeMaterials() const { return m_fadeMaterials; }

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<SceneObject> m_effect;
    std::shared_ptr<Material> m_bodyMaterial;
    std::shared_ptr<Material> m_wingsMaterial;
    float m_fadeDelay = 0.5f;  // seconds
    float m_fadeTime = 1.f;    // seconds
    bool m_isVampire = true;   // dissolves, else turns transparent

    bool m_simulation = false;
    bool m_isDeathAnimationEnabled = false;
    bool m_isPauseEffectEnabled = false;
    float m_delay = 0.f;
    float m_time = 0.f;
    Ref<Animator> m_anim;
    std::vector<std::shared_ptr<Material>> m_fadeMaterials;
};

}  // namespace game
