#pragma once

#include "engine/animation/AnimatorName.h"
#include "game/core/events/Broadcaster.h"
#include "game/fire/FuryRushToggled.h"
#include "game/fx/audio/AttachedSound.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/views/CreatureAnimation.h"
#include "game/world/views/IViewControl.h"
#include "game/world/views/Looks.h"

namespace game {

/// What the player sees and hears of a creature. Its body says what is happening; this turns that into animation,
/// materials, effects, sounds and a corpse. The model is on the descendant "view", with or without an animator.
class alignas(64) ViewControl : public IViewControl, public IBroadcastListener {
    CLASS(ViewControl, IViewControl)

public:
    using SpecialAnims = game::SpecialAnims;
    using MaterialType = game::MaterialType;
    using SkinData = game::SkinData;

    static inline bool sm_allowGoldenMaterial = true;

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    void PreDisable() override;
    Ptr<PreyAnimationEvents> animationEvents() const override { return m_animEvents; }
    int vertexCount() const override { return m_slots.CountVertices(); }
    int rendererCount() const override { return m_slots.rendererCount(); }
    float freezeParticleScale() const override { return m_freezeParticleScale; }
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override { RefreshMaterialType(); }

    /// Finds the entity, the animator and the relay. It runs by itself when the object is loaded or copied.
    void GetReferences();
    void OnAfterLoad() override { GetReferences(); }

    // Animation. A panic holds over boosting, fear and attacks.
    void Move(float speed);
    void Boost(bool boost);
    bool hasNavigationLayer() const { return m_hasNavigationLayer; }
    void NavigationLayer(Vec3 direction);
    void RotationLayer(Quat current, Quat target);
    void Aim(float blend);
    void Height(float height);
    void Scared(bool scared);
    void Panic(bool panic, bool burning);
    void UpsideDown(bool value);
    void Falling(bool value);
    void Jumping(bool value);
    void JumpDown(bool value);
    void Attack(bool melee, bool ranged);
    void StopAttack();
    bool canAttack() const { return !m_attack; }
    bool hasAttackEnded() const { return false; }
    Vec3 attackTargetPosition() const { return m_attackTargetPosition; }
    void setAttackTargetPosition(Vec3 position) { m_attackTargetPosition = position; }
    bool isHitAnimOn() const { return m_hitAnimOn; }
    void Hit();
    void Impact();
    void StartAttackTarget();
    void StopAttackTarget();
    void StartEating();
    void StopEating();
    void SpecialAnimation(SpecialAnims anim, bool value);
    void StartSwimming() { m_swim = true; }
    void StopSwimming() { m_swim = false; }
    void FlyToSpace() { m_inSpace = true; }
    void ReturnFromSpace() { m_inSpace = false; }
    void SetBubbled(bool value) { m_bubbled = value; }

    // Looks.
    MaterialType materialType() const { return m_materialType; }
    void SetMaterialType(MaterialType type);
    /// Draws among the skins again.
    void RefreshMaterial() { SetMaterialType(m_materialType); }
    void RefreshMaterialType();
    bool IsEntityGolden() const;
    void ForceGolden() override { RefreshMaterialType(); }
    void Freezing(float freezeLevel) override;
    void SetInLove(bool inlove);
    void SetStunned(bool stunned);

    // Effects.
    void ShowExclamationMark(bool value);
    void EnterWater(const Collider* water, Vec3 impulse) { Splash(impulse); }
    void ExitWater(const Collider* water, Vec3 impulse) { Splash(impulse); }
    virtual void Bite(Transform* self);
    void BeginSwallowed(Transform* mouth);
    void SpawnEatenParticlesAt(Transform* follow);
    void Burn(float burnAnimSeconds, FireColorType burnColor = FireColorType::RED);
    void Die(bool eaten = false, bool burned = false);
    void PlayExplosion();
    bool HasCorpseAsset() const { return !m_corpseAsset.empty(); }
    static bool CanSpawnCorpse();
    /// The ids of the effects and the corpse that it may spawn: its own, or the defaults that stand in for those its
    /// template leaves out. The player dragon's fire may take the burn particle's place.
    std::vector<std::string_view> EffectIds() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override { RemoveAudios(); }

    virtual void animEventsOnAttackStart() { m_attackSound.Play(m_onAttackAudio, transform()); }
    virtual void animEventsOnAttackEnd() { m_attackSound.Release(); }
    virtual void animEventsOnAttackDealDamage() { m_dealDamageSound.Play(m_onAttackDealDamageAudio, transform()); }
    virtual void OnHitAnimEnd() { m_hitAnimOn = false; }
    virtual void RemoveAudios();
    /// A spawn ends the special animations without the exit hook.
    virtual void OnSpecialAnimationEnter(SpecialAnims anim) {}
    virtual void OnSpecialAnimationExit(SpecialAnims anim) {}

    /// Returns the instance, if there is one, and forgets it.
    static void GiveBack(const ParticleData& effect, Ref<SceneObject>& instance);

private:
    // What a creature's every frame reads, on the line of memory after the component's own.
    float m_animatorSpeed = 1.f;  // before freezing slows it
    float m_disableAnimatorTimer = 0.f;
    float m_damageFeedbackTimer = 0.f;
    float m_freezingLevel = 0.f;
    float m_walkSpeed = 1.f;  // at which each clip plays at its own rate
    float m_runSpeed = 1.f;
    float m_minPlaybakSpeed = 1.f;
    float m_maxPlaybakSpeed = 1.5f;

protected:
    Ref<Animator> m_animator;
    bool m_moving = false;

private:
    bool m_hasNavigationLayer = false;
    bool m_useMoveAnimInLove = false;
    bool m_boost = false;
    bool m_scared = false;
    bool m_panic = false;
    bool m_upsideDown = false;
    bool m_falling = false;
    bool m_jumping = false;
    bool m_attack = false;
    bool m_swim = false;
    bool m_inSpace = false;
    bool m_inLove = false;
    bool m_bubbled = false;
    bool m_onBoostMaxPlaybackSpeed = false;
    bool m_hasRotationLayer = false;
    // And on the line after, what its body asks of it every frame.
    Ref<SceneObject> m_stunParticleInstance;
    std::array<bool, 3> m_specialAnimations{};

protected:
    std::vector<SkinData> m_skins;

    Ref<Entity> m_entity;
    Ref<PreyAnimationEvents> m_animEvents;
    float m_aim = 0.f;

private:
    /// A burn effect on loan from its pool.
    struct Flame {
        Ref<Transform> effect;
        Ref<Transform> anchor;
        Ref<Transform> home;
    };

    void SetParameter(AnimatorName name, bool value);
    const std::string& SpecialParameter(SpecialAnims anim) const;
    void ResetAnimation();
    void UpdateAnimator();

    void TakeMaterials();
    MaterialType WantedLook() const;
    void StartDamageFlash();
    void UpdateDamageFlash();
    void EndDamageFlash();
    void ShowFreezeParticle(bool frozen);

    void CreateEffectPools();
    void Splash(Vec3 impulse);
    void AttachFlame(Transform& anchor, float seconds, FireColorType color);
    void LeaveCorpse();

    bool m_isPlaceHolder = false;  // never changes its look
    bool m_isExclamationMarkOn = false;
    bool m_attackingTarget = false;
    bool m_hitAnimOn = false;
    std::string m_animA;  // the parameters of the special animations
    std::string m_animB;
    std::string m_animC;
    std::vector<Ref<Renderer>> m_materialChangeExceptions;
    bool m_showDamageFeedback = false;
    Color m_damageColor = Color::red;
    float m_damageTime = 2.f;
    bool m_useFreezeParticle = false;
    float m_freezeParticleScale = 1.f;
    Ref<Transform> m_exclamationTransform;
    float m_speedToWaterSplash = 0.f;
    ParticleData m_waterSplashParticle;
    std::string m_corpseAsset;
    ParticleData m_onEatenParticle;
    ParticleData m_onEatenFrozenParticle;
    std::vector<Ref<Transform>> m_firePoints;
    ParticleData m_burnParticle;
    ParticleData m_explosionParticles;
    bool m_explodeWhenBurned = true;
    ParticleData m_stunParticle;
    Ref<Transform> m_stunAnchor;
    ParticleData m_inLoveParticle;
    std::string m_onEatenAudio;
    std::string m_onBurnAudio;
    std::string m_onExplosionAudio;
    std::string m_onAttackAudio;
    std::string m_onAttackDealDamageAudio;
    std::string m_onScaredAudio;
    std::string m_onPanicAudio;
    std::string m_idleAudio;

    DirectionBlend m_direction;
    Vec3 m_attackTargetPosition;

    MaterialSlots m_slots;
    MaterialType m_materialType = MaterialType::NONE;

    bool m_useFrozenParticle = false;
    ParticleData m_corpse;
    ParticleData m_exclamationMark;
    ParticleData m_onEatenInloveParticle;
    Ref<SceneObject> m_exclamationMarkOn;
    Ref<SceneObject> m_freezingParticle;
    Ref<SceneObject> m_inLoveParticleInstance;
    std::vector<Flame> m_flames;

    AttachedSound m_idleSound;
    AttachedSound m_attackSound;
    AttachedSound m_dealDamageSound;
    AttachedSound m_eatenSound;
    AttachedSound m_scaredSound;
    AttachedSound m_panicSound;
};

}  // namespace game
