#pragma once

#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/fire/FirePropagationManager.h"
#include "game/fire/FuryRushToggled.h"
#include "game/meta/roster/DragonTier.h"
#include "game/world/entities/EntityEnums.h"
#include "game/world/entities/Reward.h"

namespace engine {
class Animator;
class AudioObject;
}  // namespace engine

namespace game {

class CircleAreaBounds;
class DragonHealthBehaviour;
class DragonPlayer;
class IDragonData;
class IEntity;

/// The dragon's fire: the fury meter, which fills with the score it earns, the super-fury meter, which counts
/// completed furies across runs, and the breath's states and timers. While fury is on the dragon cannot be hurt, its
/// boost is refilled and its breath kind burns whatever lies in its area. The kinds derive from this and supply the
/// geometry, the visuals and the burn loop.
class DragonBreathBehaviour : public Component, public IBroadcastListener {
    CLASS(DragonBreathBehaviour, Component)

public:
    using Type = BreathType;
    enum class State { NONE, NORMAL, PREWARM_BREATH, BREATHING };

    /// Of the meter, at the start of every run until the player has had a fury.
    static constexpr float INITIAL_FURY_PERCENTAGE = 0.8f;
    /// Seconds before a fury ends at which the last step of the super-fury meter is taken.
    static constexpr float MEGA_FIRE_UP_MARGIN = 0.25f;

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

    // What a breath kind answers about its area.
    virtual bool IsInsideArea(Vec2 point) const { return false; }
    /// Also the check handed to fire propagation.
    virtual bool Overlaps(const CircleAreaBounds& circle) const { return false; }
    /// From the dragon data, the power-up percentage and the dragon's scale.
    virtual void RecalculateSize() {}

    virtual void PrewarmFury(Type type);
    virtual void EndFury(bool increaseMegaFire);
    virtual void PauseFury();
    virtual void ResumeFury();
    virtual void BeginFury(Type type);

    bool IsFuryOn() const { return m_state == State::BREATHING; }
    State state() const { return m_state; }
    bool isFuryPaused() const { return m_isFuryPaused; }
    Type type() const { return m_type; }
    FireColorType currentColor() const { return m_currentColor; }
    float furyMax() const { return m_furyMax; }
    float currentFury() const { return m_currentFury; }
    float remainingFuryDuration() const { return m_currentRemainingFuryDuration; }
    float furyDuration() const { return m_furyDuration; }
    float actualLength() const { return m_actualLength; }
    /// Seconds between two looks for fire nodes under the flame.
    float checkNodeFireTime() const { return m_checkNodeFireTime; }
    const Rect& bounds2D() const { return m_bounds2D; }
    Vec2 direction() const { return m_direction; }
    DragonTier tier() const { return m_tier; }
    bool modInfiniteFury() const { return m_modInfiniteFury; }
    void setModInfiniteFury(bool infinite) { m_modInfiniteFury = infinite; }
    /// In percent, -90..100.
    float lengthPowerUpPercentage() const { return std::clamp(m_lengthPowerUpPercentage, -90.f, 100.f); }
    float prewarmDuration() const { return m_prewarmDuration; }

    /// Ignored during fury and its build-up, and in the mummy form.
    void AddFury(float amount);
    /// Both in percent of the base duration; they count from the next fury.
    void AddDurationBonus(float percent);
    void SetDurationBonus(float percent);
    void AddPowerUpLengthMultiplier(float percent) { m_lengthPowerUpPercentage += percent; }
    /// Ends the fury under way without a step of the super-fury meter.
    void CancelFury();
    /// 0..1: the time left of a standard fury, else the meter.
    float GetFuryProgression() const;
    /// 0..1: the time left of a super fury, else its meter.
    float GetSuperFuryProgression() const;
    bool IsInfiniteFury() const { return m_modInfiniteFury; }
    /// Not while the dragon changes area.
    void AdvanceRemainingFire();
    void MegaFireUp();
    /// The super-fury meter, kept where the run's mode keeps it: per tournament run, nowhere in a bonus level, else in
    /// the profile.
    void SetMegaFireValue(int value);
    int GetMegaFireValue() const;
    int superFuryMax() const { return static_cast<int>(m_superFuryMax); }
    /// The player's own start of a fury, when the game does not start it by itself.
    void TriggerFire();

    int tournamentMegaFireValue = 0;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

    virtual void OnEntityBurned(Transform* transform, IEntity* entity, const Reward& reward, KillType killType);
    virtual void OnRewardApplied(const Reward& reward, Transform* transform);
    virtual void OnGamePaused(bool paused);
    /// A kind's own start.
    virtual void ExtendedStart() {}
    /// The kind's area and burn work. The base sets decorations alight at fixed intervals; every kind but the cone and
    /// the fire ball calls it after its own work.
    virtual void Breath();
    /// Breaks every cage near the centre that lies in the breath's area, whatever its tier.
    void BreakCagesIn(Vec2 center, float radius) const;

    void ChangeState(State state);
    /// The kill of a breath: the ice dragon freezes, the electric one electrifies, the rest burn.
    static KillType KillTypeOfCurrentDragon();
    Ptr<DragonPlayer> dragon() const { return m_dragon.get(); }
    Ptr<Animator> animator() const { return m_animator; }
    void SetBreathParameter(bool breathing);

    Rect m_bounds2D;
    Vec2 m_direction{1.f, 0.f};
    float m_actualLength = 0.f;
    DragonTier m_tier = DragonTier::TIER_0;
    Type m_type = Type::None;
    FireColorType m_currentColor = FireColorType::RED;
    float m_currentFuryDuration = 0.f;
    float m_currentRemainingFuryDuration = 0.f;
    float m_superFuryLengthMultiplier = 1.2f;

private:
    void ReadSettings();
    void UpdateNormal();
    void UpdateBreathing();
    void LeaveBreathing(State next);
    void EnterBreathing();
    void EnterPrewarm();
    void SetDamageBehavioursEnabled(bool enabled);
    void PlayBreathSound(Type type);
    void StopBreathSound(Type type);
    void PauseBreathSound(Type type, bool paused);
    bool DragonChangingArea() const;
    /// That of the dragon on this object; the profile's current dragon when there is none.
    std::shared_ptr<IDragonData> DragonData() const;
    bool DragonMayStartFury() const;

    float m_maxGoldRushCompletitionPercentageForConsecutiveRushes = 0.5f;
    float m_additionalGoldRushCompletitionPercentageForConsecutiveRushes = 0.05f;

    Ref<DragonPlayer> m_dragon;
    Ref<DragonHealthBehaviour> m_healthBehaviour;
    Ref<Component> m_attackBehaviour;
    Ref<Animator> m_animator;

    bool m_modInfiniteFury = false;
    float m_furyMax = 1.f;
    float m_currentFury = 0.f;
    float m_furyBaseDuration = 1.f;
    float m_furyDurationBonus = 0.f;  // percent
    float m_furyDuration = 1.f;       // seconds

    std::vector<FireColorType> m_colors{FireColorType::RED, FireColorType::BLUE};
    float m_prewarmDuration = 0.5f;  // seconds
    float m_prewarmFuryTimer = 0.f;
    bool m_isFuryPaused = false;
    bool m_isFuryCancelled = false;

    int m_furyRushesCompleted = 0;
    float m_scoreToAddForNextFuryRushes = 0.f;
    float m_maxScoreToAddForNextFuryRushes = 0.f;
    float m_superFuryMax = 8.f;
    float m_superFuryDurationModifier = 1.2f;
    float m_superFuryCoinsMultiplier = 1.2f;
    float m_fireRushMultiplier = 1.f;

    std::string m_breathSound;  // empty for silence
    std::string m_superBreathSound;
    Ref<AudioObject> m_breathSoundObject;
    Ref<AudioObject> m_superBreathSoundObject;

    float m_checkNodeFireTime = 0.25f;  // seconds between calls to fire propagation
    float m_fireNodeTimer = 0.f;
    float m_lengthPowerUpPercentage = 0.f;
    FuryRushToggled m_furyRushToggled;
    State m_state = State::NONE;
};

}  // namespace game
