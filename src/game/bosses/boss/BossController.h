#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/world/entities/ISpawnable.h"

namespace game {

enum class BossPhaseId { PHASE_INIT, PHASE_1, PHASE_2, PHASE_3, PHASE_BOSS_DEAD };
enum class BossStateId { NONE, SPECIAL_ATTACK1, SPECIAL_ATTACK2 };

/// One stage of a boss's fight. Each component carries the id of its phase.
class BossPhase : public Component {
    CLASS(BossPhase, Component)

public:
    using PhaseId = BossPhaseId;

    /// Both announce themselves to the messenger.
    virtual void OnEnterPhase();
    virtual void OnExitPhase();

    PhaseId phaseId() const { return m_phaseId; }
    /// Once its tentacles have been shown. Never false again.
    bool IsPhaseActive() const { return m_isPhaseActive; }
    void SetPhaseActive(bool active) { m_isPhaseActive = active; }

protected:
    PhaseId m_phaseId = PhaseId::PHASE_INIT;
    bool m_isPhaseActive = false;
};

/// An attack that takes the boss over while it runs, or a tentacle's strike. The boss drives it only while it is
/// ready.
class BossState : public Component {
    CLASS(BossState, Component)

public:
    using StateId = BossStateId;

    virtual void OnEnterState() = 0;
    virtual void OnUpdateState() = 0;
    virtual void OnExitState() = 0;
    virtual void Execute() = 0;

    bool IsStateReady() const { return m_isReady; }
    void SetStateReady(bool ready) { m_isReady = ready; }
    /// Where it is, unless the id is empty.
    void PlaySound(std::string_view audioId) const;

protected:
    bool m_isReady = false;
};

/// A boss: its current phase and its current special attack, and what the HUD, the lava rocks, the run and the
/// console ask of it.
class BossController : public ISpawnable, public IBroadcastListener {
    CLASS(BossController, ISpawnable)

public:
    enum class TutorialType { BOOST_LAVA_ROCK };

    void Spawn(ISpawner* spawner) override {}
    void CustomUpdate() override {}
    void OnBroadcastSignal(BroadcastEventType, const BroadcastEventInfo&) override {}

    virtual const std::string& GetSku() const = 0;
    virtual float GetMaxHealth() const = 0;
    virtual float GetHealth() const = 0;
    virtual float GetPercentagePhase(BossPhaseId phaseId) const = 0;
    /// The shares of the health bar that the three gameplay phases take, the first first.
    virtual std::array<float, 3> GetHpRatePerPhase() const = 0;
    virtual int GetDifficultyLevel() const = 0;
    /// The sleeping phase for an id that has no phase of its own.
    virtual Ptr<BossPhase> GetPhase(BossPhaseId phaseId) const = 0;
    /// None for NONE.
    virtual Ptr<BossState> GetState(BossStateId stateId) const = 0;
    virtual void ReceiveDamageByRock(float damage) = 0;
    virtual bool IsDamageableByRock() const = 0;
    virtual bool IsTutorialCompleted(TutorialType type) const = 0;
    virtual void SetTutorialCompleted(TutorialType type) = 0;

    /// Leaves the current phase, then enters this one; none leaves it without one.
    void ChangePhase(BossPhase* newPhase);
    void ChangeState(BossState* newState);
    /// PHASE_INIT while there is none.
    BossPhaseId GetCurrentPhase() const { return m_currentPhase ? m_currentPhase->phaseId() : BossPhaseId::PHASE_INIT; }
    Ptr<BossPhase> currentPhase() const { return m_currentPhase; }
    Ptr<BossState> currentState() const { return m_currentState; }

protected:
    Ref<BossPhase> m_currentPhase;
    Ref<BossState> m_currentState;
};

}  // namespace game
