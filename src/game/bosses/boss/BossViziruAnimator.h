#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Component.h"
#include "game/core/values/Range.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Animator;
}

namespace game {

class BossViziru;

/// The one way the rest of the boss sets the parameters of its animator.
class BossViziruAnimator : public Component {
    CLASS(BossViziruAnimator, Component)

public:
    enum class IdleState { Idle, Angry, Damaged };

    /// Damaged whatever is asked while the boss is in its last phase.
    void SetIdle(IdleState idleState);
    void Wakeup();
    void TriggerDamage();
    void TriggerFireballRain();
    void SetFireballLoopEnd(bool enabled);
    void TriggerProjectilesHoming();
    void SetOpenEyes(bool opened);
    void SetBlinkEnabled(bool enabled);
    void TriggerDead();
    void TriggerHide();
    void TriggerShow();
    void SetDifficulty(int level);
    void EnableEyeLayer(bool enabled);

    Ptr<Animator> animator() const { return m_anim; }
    int eyeLayerIndex() const { return m_eyeLayerIndex; }

private:
    void OnCreate() override;

    Ref<BossViziru> m_bossViziru;
    Ref<Animator> m_anim;
    int m_eyeLayerIndex = 2;
};

/// What the boss's clips call by name: shakes, effects, sounds, and the moments the fight waits for.
class BossViziruAnimationEvents : public Component {
    CLASS(BossViziruAnimationEvents, Component)

public:
    void CamShakeAppear();
    void CameraShakeWakeup();
    void WakeUpVFX();
    void CameraShakeFireballRain();
    void WakeupFinished();
    void EnableEyes();
    void DisableEyes();
    void ShowTentacles();
    void PlaySound(const std::string& audioId);
    void PlayAwakeSound();
    void PlayRiseSound();
    void FireballRainVFXStart();
    void FireballRainVFXEnd();
    void OnBossAppear();
    /// Reported once, two seconds later.
    void OnBossDeathAnimationEnd();
    void DelayAnimationEnd();

private:
    void OnCreate() override;
    void ReturnFireballRainVFX();

    Ref<BossViziru> m_bossViziru;
    float m_camShakeWakeupDuration = 0.5f;
    float m_camShakeWakeupIntensity = 1.f;
    float m_camShakeFireballRainDuration = 0.5f;
    float m_camShakeFireballRainIntensity = 3.f;
    float m_camShakeAppearDuration = 0.5f;
    float m_camShakeAppearIntensity = 1.f;
    ParticleData m_particleData;
    Ref<Transform> m_particleAnchor;
    std::string m_fireballRainSound = "boss_fireballs";
    ParticleData m_wakeUpParticle;
    Ref<Transform> m_wakeUpAnchor;
    std::string m_soundHitGround = "gv_tentacle_hit_ground";
    std::string m_awakeSound = "boss_awake";
    std::string m_riseSound = "boss_rise";
    Ref<SceneObject> m_particleFireballRain;
    Ref<SceneObject> m_returningFireballRain;
    bool m_deathFlag = true;
};

/// Turns an eye towards its target within limits, after each frame. Disabled until the boss opens its eyes.
class BossEyesLookAt : public Component {
    CLASS(BossEyesLookAt, Component)

public:
    /// None lets the eye rest.
    void SetTarget(Transform* target) { m_target = target; }
    Ptr<Transform> target() const { return m_target; }

private:
    void OnCreate() override;
    void OnAfterFrame() override;

    Ref<Transform> m_eyes;
    Vec3 m_offset{0.f, 90.f, 0.f};
    float minX = 250.f;
    float maxX = 320.f;
    float minYDown = 0.f;
    float maxYDown = 50.f;
    float minYUp = 360.f;
    float maxYUp = 340.f;
    Ref<Transform> m_target;
};

/// Blinks at random while its state plays, unless another layer plays one of the exceptions.
class BossBlinking : public StateBehaviour {
    CLASS(BossBlinking, StateBehaviour)

public:
    struct BlinkingExceptions {
        RECORD(BlinkingExceptions)

        int layer = 0;
        std::string animationClipPlaying;
    };

    void OnStateEnter(Animator& animator, const StateInfo& state, int layer) override;
    void OnStateUpdate(Animator& animator, const StateInfo& state, int layer) override;

private:
    Range m_delay{2.f, 10.f};
    std::string m_trigger = "blink";
    std::vector<BlinkingExceptions> m_blinkingExceptions;
    float m_timer = 0.f;
};

/// Clamps a first, then b: below the lower bound gives the lower bound, else above the upper gives the upper.
float ClampLowerFirst(float value, float lower, float upper);

}  // namespace game
