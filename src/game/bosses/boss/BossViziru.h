#pragma once

#include "game/bosses/BossCampaign.h"
#include "game/bosses/BossViziruDefinition.h"
#include "game/bosses/boss/BossController.h"

namespace game {

class BossDragonConfig;
class BossEyesLookAt;
class BossFireballRainConfig;
class BossLaserBallConfig;
class BossStateFireballRain;
class BossStateLaserBall;
class BossTentacleConfig;
class BossViziruAnimator;
class BossViziruConfig;
class BossViziruTentacle;
class BossViziruTutorial;
class BossViziru;

enum class TentacleVisibility { HIDDEN, VISIBLE };

/// The phases of the boss, each on the boss's object.
class BossViziruPhaseBase : public BossPhase {
    CLASS(BossViziruPhaseBase, BossPhase)

protected:
    void OnCreate() override;

    Ref<BossViziru> m_boss;
};

/// Asleep for a few seconds, then woken.
class BossViziruPhase0 : public BossViziruPhaseBase {
    CLASS(BossViziruPhase0, BossViziruPhaseBase)

public:
    void OnEnterPhase() override;

private:
    void DelayWakeup();
};

/// The first gameplay phase.
class BossViziruPhase1 : public BossViziruPhaseBase {
    CLASS(BossViziruPhase1, BossViziruPhaseBase)

public:
    void OnEnterPhase() override;
};

/// Phases 2 and 3: the boss hides and comes back before its tentacles rise again.
class BossViziruPhase2 : public BossViziruPhaseBase {
    CLASS(BossViziruPhase2, BossViziruPhaseBase)

public:
    void OnEnterPhase() override;
};

class BossViziruPhase3 : public BossViziruPhaseBase {
    CLASS(BossViziruPhase3, BossViziruPhaseBase)

public:
    void OnEnterPhase() override;
};

/// Dead. The victory is recorded once.
class BossViziruPhase4 : public BossViziruPhaseBase {
    CLASS(BossViziruPhase4, BossViziruPhaseBase)

public:
    void OnEnterPhase() override;

private:
    std::string m_sfxBossDeath = "boss_death";
    bool m_executeOnce = false;
};

/// The boss of the boss level: two tentacles that strike at the dragon, a fireball rain and a ring of laser balls. Its
/// level and wounds come from the campaign, and every hit goes back to it.
class BossViziru : public BossController {
    CLASS(BossViziru, BossController)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override {}

    const std::string& GetSku() const override;
    float GetMaxHealth() const override { return m_definition.hp; }
    float GetHealth() const override;
    float GetPercentagePhase(BossPhaseId phaseId) const override;
    std::array<float, 3> GetHpRatePerPhase() const override;
    int GetDifficultyLevel() const override;
    Ptr<BossPhase> GetPhase(BossPhaseId phaseId) const override;
    Ptr<BossState> GetState(BossStateId stateId) const override;
    void ReceiveDamageByRock(float damage) override;
    bool IsDamageableByRock() const override;
    bool IsTutorialCompleted(TutorialType type) const override;
    void SetTutorialCompleted(TutorialType type) override;

    bool IsDead() const { return GetHealth() <= 0.f; }
    bool IsOnPhase(BossPhaseId phase) const { return m_currentPhase && m_currentPhase->phaseId() == phase; }
    bool IsPhaseActive() const { return m_currentPhase && m_currentPhase->IsPhaseActive(); }
    bool IsGameplayPhaseActive() const;
    bool IsDoingSpecialAttack() const { return static_cast<bool>(m_currentState); }
    bool IsBattleStarted() const { return m_isBattleStarted; }

    void StartBoss() { Spawn(nullptr); }
    /// Health first, then the phase that it calls for, then the run's damage.
    void ReceiveDamage(float damage);

    void RegisterTentacle(BossViziruTentacle* tentacle);
    const std::vector<Ref<BossViziruTentacle>>& tentacles() const { return m_tentacles; }
    void ResetTentacles();
    void SetTentaclesVisibility(TentacleVisibility visibility);
    /// Raises the tentacles and makes the current phase active.
    void DelayShowTentacles();

    void IncreaseFireballRainCounter();
    void IncreaseProjectilesCounter();
    void ResetFireballRainCounter();
    void ResetProjectilesCounter();
    bool CheckIfMustExecuteFireballRain() const;
    bool CheckIfMustExecuteProjectiles() const;
    void ExecuteFireballRain();
    void ExecuteProjectiles();
    int fireballRainCounter() const { return m_fireballRainCounter; }
    int projectilesCounter() const { return m_projectilesCounter; }

    void EnableEyes(bool enabled);
    void SetEyesTarget(Transform* target);
    void Hide();
    void Show();
    Routine HideShowSequence(float delayToAppear);
    /// From the end of the wake-up animation.
    void OnBossWakeupFinished();
    void OnBossAppear();
    void DisableAngryIfNeeded();
    void PlaySound(std::string_view audioId) const;

    /// The phase that this much health calls for.
    BossPhaseId PhaseForHealth(float health) const;
    /// Enters it, unless the fight is past it already.
    void DecidePhase();

    std::shared_ptr<BossViziruConfig> config() const { return m_config; }
    std::shared_ptr<BossTentacleConfig> tentacleConfig() const { return m_tentacleConfig; }
    std::shared_ptr<BossDragonConfig> dragonSettings() const { return m_dragonSettings; }
    std::shared_ptr<BossFireballRainConfig> fireballRainConfig() const { return m_fireballRainConfig; }
    std::shared_ptr<BossLaserBallConfig> laserBallConfig() const { return m_homingProjectilesConfig; }
    const BossViziruDefinition& definition() const { return m_definition; }
    const BossViziruPhaseDefinition* phaseDefinition() const { return m_phaseDefinition; }
    Ptr<BossViziruAnimator> bossAnimator() const { return m_bossAnimator; }
    Ptr<BossViziruTutorial> tutorial() const { return m_tutorial; }
    int nextDifficultyLevel() const { return m_nextDifficultyLevel; }

private:
    friend class BossViziruPhase2;
    friend class BossViziruPhase3;

    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;
    void LoadDefinitions();
    void OnBossPhaseEnter(BossPhaseId phaseId);
    /// Copies the values of a gameplay phase into the settings.
    void UpdatePhaseParameters(BossPhaseId phaseId);
    void CheckTentacles(Transform* target);
    void StoreCounters();
    /// Keeps the boss's health, which the campaign holds already, on disk.
    void SaveWound();

    std::vector<Ref<BossViziruTentacle>> m_tentacles;
    std::shared_ptr<BossViziruConfig> m_config;
    std::shared_ptr<BossTentacleConfig> m_tentacleConfig;
    std::shared_ptr<BossFireballRainConfig> m_fireballRainConfig;
    std::shared_ptr<BossLaserBallConfig> m_homingProjectilesConfig;
    std::shared_ptr<BossDragonConfig> m_dragonSettings;
    Ref<BossViziruPhase0> m_bossPhase0;
    Ref<BossViziruPhase1> m_bossPhase1;
    Ref<BossViziruPhase2> m_bossPhase2;
    Ref<BossViziruPhase3> m_bossPhase3;
    Ref<BossViziruPhase4> m_bossPhase4;
    Ref<BossStateFireballRain> m_fireballRain;
    Ref<BossStateLaserBall> m_laserBall;
    int m_fireballRainCounter = 0;
    int m_projectilesCounter = 0;
    bool m_firstTimeEnterPhase = false;
    bool m_isBattleStarted = false;
    /// The fire wounds the boss nearly every frame, and a save takes milliseconds: the first wound is kept at once,
    /// the later ones at most this often (and when the boss goes), so that a crash takes back at most so long of the
    /// fight.
    static constexpr double WOUND_SAVE_INTERVAL = 1;
    bool m_woundUnsaved = false;
    /// By the real clock; long enough ago that the first wound is kept at once.
    double m_woundSavedAt = -WOUND_SAVE_INTERVAL;
    std::vector<Ref<BossEyesLookAt>> m_eyes;
    BossSettings m_bossSettings;
    BossViziruDefinition m_definition;
    const BossViziruPhaseDefinition* m_phaseDefinition = nullptr;
    Ref<BossViziruAnimator> m_bossAnimator;
    Ref<BossViziruTutorial> m_tutorial;
    int m_nextDifficultyLevel = 2;
    RoutineHandle m_hideShow;
};

}  // namespace game
