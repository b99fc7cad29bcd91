#pragma once

#include "game/bosses/boss/BossController.h"
#include "game/fx/particles/ParticleData.h"

namespace engine {
class Animator;
}

namespace game {

class BossStateAttack;
class BossTentacleConfig;
class BossViziru;
class MachineBossViziruTentacle;
class MeleeWeapon;
class ViewControlBossViziruTentacle;
enum class TentacleVisibility;

/// A tentacle of the boss: whether it is up, when it may strike again, and its counter-attack.
class BossViziruTentacle : public ISpawnable {
    CLASS(BossViziruTentacle, ISpawnable)

public:
    void Spawn(ISpawner* spawner) override {}
    void CustomUpdate() override {}

    void Init();
    /// Once the boss exists.
    void RegisterTentacle();
    void InterruptAttack();
    void Reset();
    void ChangeTentacleState(BossState* state);
    Ptr<BossState> GetState() const { return m_currentState; }
    void ResetAttackTime();

    /// Hiding is at once; rising waits for the clip's `SetTentacleVisible`.
    void SetTentacleVisibility(TentacleVisibility visibility);
    void OnTentacleVisible();
    void SetTentacleVisible();
    bool IsTentacleVisible() const;
    bool IsCounterAttack() const { return m_isCounterAttack; }
    bool IsGettingDamage() const;

    void SetTarget(Transform* target);
    bool CanAttack() const;
    BossState* Attack();
    void PrepareCounterAttack();
    void DisableCounterAttack();
    void EnableMeleeWeapons(bool enabled, bool disableWeaponTrail);
    /// Hides, waits, and comes back striking at once with the counter-attack's values.
    Routine ProcessCounterAttack();
    void StartCounterAttack();

    std::shared_ptr<BossTentacleConfig> config() const;
    Ptr<BossViziru> boss() const { return m_bossViziruController; }
    Ptr<BossStateAttack> strikeState() const { return m_bossStateAttack; }
    Ptr<ViewControlBossViziruTentacle> view() const { return m_viewControl; }
    Ptr<MachineBossViziruTentacle> body() const { return m_machineBossViziruTentacle; }
    double lastAttackTime() const { return m_lastAttackTime; }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void OnBossPhaseEnter(BossPhaseId phase);
    void OnEnterSpecialAttack();

    std::shared_ptr<BossTentacleConfig> m_config;
    Ref<BossState> m_currentState;
    Ref<BossStateAttack> m_bossStateAttack;
    TentacleVisibility m_tentacleState{};
    Ref<BossViziru> m_bossViziruController;
    Ref<ViewControlBossViziruTentacle> m_viewControl;
    Ref<MachineBossViziruTentacle> m_machineBossViziruTentacle;
    Ref<Transform> m_target;
    bool m_isCounterAttack = false;
    double m_lastAttackTime = 0.;
    RoutineHandle m_counterAttack;
};

/// A tentacle's one strike: wind-up, slash, and its weapons armed by its clips.
class BossStateAttack : public BossState {
    CLASS(BossStateAttack, BossState)

public:
    void Init();
    void SetTarget(Transform* target) { m_target = target; }
    void SetAttack(bool attack);
    void SetMeleeWeaponsKnockback(float value);
    void SetMeleeWeaponsDamage(float value);
    void EnableMeleeWeapons(bool enabled, bool disableWeaponTrail);

    void OnEnterState() override { Execute(); }
    void OnUpdateState() override;
    void OnExitState() override;
    void Execute() override;
    void TriggerSlash();
    void UpdateAim();

    bool isAttacking() const { return m_isAttacking; }
    const std::vector<Ref<MeleeWeapon>>& meleeWeapons() const { return m_meleeWeapons; }

private:
    void OnCreate() override;
    /// A weapon has met the dragon: the strike has done its harm.
    void OnWeaponHit();
    void ApplyWeaponValues(bool counterAttack);

    Ref<Transform> m_eye;
    std::string m_soundPrepareAttack = "gv_tentacle_prepare";
    Ref<Animator> m_anim;
    std::vector<Ref<MeleeWeapon>> m_meleeWeapons;
    Ref<BossViziruTentacle> m_bossTentacle;
    Ref<Transform> m_target;
    bool m_isAttacking = false;
    bool m_isAimingEnabled = false;
    bool m_counterAttack = false;
};

/// What the tentacle's clips call by name.
class BossViziruTentacleAnimationEvents : public Component {
    CLASS(BossViziruTentacleAnimationEvents, Component)

public:
    void PlaySound(const std::string& audioId);
    void EnableMeleeWeapons();
    void DisableMeleeWeapons();
    void SetTentacleVisible();
    /// Once a strike, even if the clip calls it twice.
    void GroundHit();
    void GroundHitEnd();
    /// The end of a slash: the strike is over, and the boss may take the tentacle's strike state back.
    void EndStrike();

private:
    void OnCreate() override;

    float cameraShakeAttackDuration = 0.5f;
    float cameraShakeAttackIntensity = 1.5f;
    ParticleData m_particleData;
    Ref<Transform> m_particleAnchor;
    std::string soundHitGround = "gv_tentacle_hit_ground";
    Ref<BossStateAttack> m_bossStateAttack;
    Ref<BossViziruTentacle> m_tentacle;
    bool m_attackStartFlag = true;
    bool m_attackEndFlag = false;
};

}  // namespace game
