#pragma once

#include "engine/scene/Component.h"
#include "game/core/values/Range.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {

class DragonEquip;
class FireBreathDynamic;
class ParticleControl;

/// On every dragon's menu model: plays its menu animations by trigger, idles with alternative animations at random
/// moments, and carries the menu breath, the blood and the extra effects that the model's animation events drive.
class MenuDragonPreview : public Component {
    CLASS(MenuDragonPreview, Component)

public:
    enum class Anim { NONE = -1, IDLE, UNLOCKED, RESULTS, POSE_FLY, FLY, FIRE_BREATH, COUNT };
    static constexpr std::array<std::string_view, 6> ANIM_TRIGGERS{"idle",     "unlocked", "results",
                                                                   "pose_fly", "fly",      "fire_breath"};

    enum class AltAnimSpecialAction { NONE, BIRD };

    /// One alternative idle animation; its index in the list is the controller's "AltAnimation" value.
    struct AltAnimConfig {
        RECORD(AltAnimConfig)

        Range m_range{5.f, 10.f};  ///< seconds between two plays
        bool m_allowFaceDetails = false;
        int m_loopsMin = 1;
        int m_loopsMax = 1;
        AltAnimSpecialAction m_special = AltAnimSpecialAction::NONE;
        float m_timeToNext = 0.f;  ///< seconds until the next play
        bool m_isPreferedAnimation = false;
        int m_animationLevel = 0;  ///< plays only up to the preview's `altAnimationsMaxLevel`
    };

    const std::string& sku() const { return m_sku; }
    void setSku(std::string sku) { m_sku = std::move(sku); }
    Vec3 offsetModifier() const { return m_offsetModifier; }
    float scaleModifier() const { return m_baseScaleModifier; }
    Anim currentAnim() const { return m_currentAnim; }
    bool allowAltAnimations() const { return m_allowAltAnimations; }
    void setAllowAltAnimations(bool allow) { m_allowAltAnimations = allow; }
    int altAnimationsMaxLevel() const { return m_altAnimationsMaxLevel; }
    void setAltAnimationsMaxLevel(int level) { m_altAnimationsMaxLevel = level; }
    bool hasFire() const { return m_hasFire; }
    void setHasFire(bool hasFire) { m_hasFire = hasFire; }
    bool fireActive() const { return m_fireActive; }
    /// -1 while none plays.
    int currentAltAnimIndex() const { return m_currentAnimIndex; }
    std::vector<AltAnimConfig>& altAnimConfigs() { return m_altAnimConfigs; }
    Ptr<Animator> animator() const { return m_animator; }
    /// Looked up on the model when it was not set. None for a model without one.
    Ptr<DragonEquip> equip();
    Ptr<FireBreathDynamic> fireBreathInstance() const { return m_fireBreathInstance; }

    void SetAnim(Anim anim);
    /// "_FresnelColor" on the materials of the dragon shader.
    void SetFresnelColor(Color color);
    /// Also MENU_DRAGON_FIRE_CHANGE: wears that fire type's breath, if this is the dragon and it has fire.
    void OnFireChanged(const std::string& dragonSku, const std::string& fireSku);
    void EquipFire(const Ptr<SceneObject>& fireTemplate);
    void StartFlame();
    void EndFlame();
    void StartBlood();
    void EndBlood();
    void PlayExtraParticle(int index);
    void StopExtraParticle(int index);
    /// Stops the parts that follow the body in a run, which look wrong on the results' pose.
    void DisableMovesOnResults();
    /// The preferred alternative animations start on the next frame.
    void ForcePreferedAltAnimation();
    void StartSpecialEvent(AltAnimSpecialAction action);

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;
    void UpdateAltAnimations();

    std::string m_sku;
    Vec3 m_offsetModifier;
    float m_baseScaleModifier = 1.f;
    std::vector<AltAnimConfig> m_altAnimConfigs;
    bool m_hasFire = false;
    Ref<SceneObject> m_fireBreathStandard;
    Ref<ParticleControl> m_bloodParticle;
    std::vector<Ref<ParticleControl>> m_extraParticles;
    Ref<DragonEquip> m_equip;
    Ref<Animator> m_animator;
    Anim m_currentAnim = Anim::NONE;
    int m_currentAnimIndex = -1;
    int m_lastAltAnim = -1;
    int m_altAnimCount = 0;
    std::vector<Ref<Renderer>> m_renderers;
    Ref<FireBreathDynamic> m_fireBreathInstance;
    Ref<SceneObject> m_currentFireBreath;
    bool m_fireActive = false;
    bool m_allowAltAnimations = true;
    int m_altAnimationsMaxLevel = 10;
};

}  // namespace game
