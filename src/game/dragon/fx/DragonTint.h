#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/dragon/DamageType.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game {

class DragonBreathBehaviour;
class DragonHealthBehaviour;
class DragonHealthModifier;
class DragonMotion;
class DragonPlayer;
enum class ReviveReason;

/// Colours the dragon's materials after each frame to show its state: a red flash when hurt, a pulse while poisoned,
/// starving or held, a breathing glow in fury, a dimmer inner light under water, and a fade at death.
class DragonTint : public Component {
    CLASS(DragonTint, Component)

public:
    static constexpr float DAMAGE_TOTAL_TIME = 0.8f;  // seconds of the red flash
    static constexpr float PULSE_SPEED = 5.f;         // radians a second
    static constexpr float FURY_GLOW = 4.f;           // the most inner light a fury adds
    static constexpr float MIN_INNER_LIGHT = 0.25f;

    /// The fade after this frame: up by the frame time while alive, down over two seconds of real time once dead,
    /// so a pause, which stops the game's clock, holds it rather than breaking it.
    static float NextDeathAlpha(float alpha, bool alive, float deltaTime, float unscaledDeltaTime);
    /// The glow of a fury at this phase, 0..4.
    static float FuryGlow(float phase);

    const std::vector<std::shared_ptr<Material>>& GetDragonMaterials() const { return m_materials; }
    /// The materials of the effects worn on the body, which fade with it.
    const std::vector<std::shared_ptr<Material>>& particleMaterials() const { return m_particleMaterials; }
    void SetScaleZ(bool enable);
    float deathAlpha() const { return m_deathAlpha; }

private:
    struct Stored {
        Color multiply;
        Color add;
        Color fresnel;
        float innerLightAdd = 0.f;
        Color innerLight;
        std::shared_ptr<Material> original;
    };

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnAfterFrame() override;
    Routine GatherAfterAFrame();
    void GatherMaterials();
    void OnDamage(float amount, DamageType type, Transform* source);
    void OnKo(DamageType type, Transform* source);
    void OnRevive(ReviveReason reason);
    void OnHealthModifierChanged(const DragonHealthModifier* before, const DragonHealthModifier* now);

    Color m_curseColor = Color::green;
    Color m_damageColor = Color::red;
    bool m_reduceInnerColorInsideWater = false;
    bool m_enableDissolve = false;

    Ref<DragonBreathBehaviour> m_breath;
    Ref<DragonPlayer> m_player;
    Ref<DragonHealthBehaviour> m_health;
    Ref<DragonMotion> m_motion;
    std::vector<Ref<Renderer>> m_dragonRenderers;
    std::vector<std::shared_ptr<Material>> m_materials;
    std::vector<Stored> m_stored;
    std::vector<std::shared_ptr<Material>> m_particleMaterials;
    std::vector<float> m_originalParticleOpacity;
    float m_innerLightColorValue = 1.f;
    float m_otherColorTimer = 0.f;
    float m_damageTimer = 0.f;
    float m_furyTimer = 0.f;
    float m_deathAlpha = 1.f;
    bool m_starvingOn = false;
    bool m_criticalOn = false;
    bool m_alive = true;
};

}  // namespace game
