/*
 * Declares the two halves of a tentacle that sit on one object: the machine, which receives burns
 * and keeps the wound state, and the view, which shows it. The machine calls the view's
 * CustomUpdate itself, after handing it the wound value. Whether the tentacle is up or
 * counter-attacking is asked of BossViziruTentacle, and life and phase are asked of the boss, so
 * neither is stored here. The link to the boss is made late, and until then damage is ignored.
 */
#pragma once

#include "game/ai/body/MachineEdible.h"
#include "game/ai/body/MachineInflammable.h"
#include "game/ai/body/MachineSensor.h"
#include "game/core/events/Broadcaster.h"
#include "game/fx/audio/AttachedSound.h"
#include "game/world/views/IViewControl.h"
#include "game/world/views/Looks.h"

namespace engine {
class Animator;
}

namespace game {

class BossDragonConfig;
class BossStateAttack;
class BossTentacleConfig;
class BossViziru;
class BossViziruTentacle;
class Pilot;
class ViewControlBossViziruTentacle;

/// A tentacle as the rest of the game sees it: a creature that the player's fire hurts. It passes the burns on to the
/// boss, flashes, and after enough of them lets the boss answer with an attack or a counter-attack.
class MachineBossViziruTentacle : public IMachine {
    CLASS(MachineBossViziruTentacle, IMachine)

public:
    // Matched against the whole name of the burner's object. Harm from these is refused even when
    // its source is the player.
    static inline const std::set<std::string, std::less<>> BLACK_LISTED_ATTACKS = {
        "PF_DragonHeliMissile", "PF_DragonHeliBomb", "electricController", "PF_Hedgehog_Horn", "PF_Hedgehog_Horn_P3"};

    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;

    Vec3 eye() const override;
    Vec3 upVector() const override { return m_upVector; }
    Ptr<Transform> enemy() const override { return m_sensor.enemy(); }
    bool isPetTarget() const override;

    void SetSignal(SignalType signal, bool activated) override { m_signals.SetValue(signal, activated); }
    void SetSignal(SignalType signal, bool activated, const EventParams& params) override {
        m_signals.SetValue(signal, activated, params);
    }
    bool GetSignal(Flags<SignalType> signals) const override { return m_signals.GetValue(signals); }
    EventParams GetSignalParams(SignalType signal) const override { return m_signals.GetParams(signal); }
    void OnTrigger(BrainEvent trigger, const EventParams& params = {}) override;

    /// Only the player's own fire counts, and it never burns the tentacle away.
    bool Burn(Transform* burner, EntityType source, KillType killType = KillType::BURNT, bool instant = false,
              FireColorType color = FireColorType::RED) override;
    void ReceiveDamage(float damage) override;
    // A tentacle has no life of its own and dies with the boss; before the boss is found it counts
    // as alive.
    bool IsDead() const override;

    void ResetCounterAttackThreshold() { m_counterAttackThreshold = 0.f; }
    void CheckIfBossSpawned();
    bool IsGettingDamage() const { return m_isGettingDamage; }
    bool IsBossDoingSpecialAttack() const;
    bool IsBossPhaseActive() const;
    float counterAttackThreshold() const { return m_counterAttackThreshold; }

private:
    void OnCreate() override;

    // Runs from 0 to damageTime, not to 1; the view divides by damageTime to get the share of
    // colour.
    float m_damageLerp = 0.f;
    // Counts from the last switch between hurt and recovering, and keeps growing past damageTime.
    float m_damageLerpTimeElapsed = 0.f;
    // Despite the name, this is the damage summed since the last answer, to be compared with the
    // limit in the tentacle's config.
    float m_counterAttackThreshold = 0.f;
    // Renewed by each accepted hit, so steady fire keeps the tentacle in its hurt state.
    double m_lastDamageTime = 0.;
    bool m_isBossSpawned = false;
    bool m_isGettingDamage = false;
    Ref<BossViziruTentacle> m_bossViziruTentacle;
    Ref<BossViziru> m_bossViziru;
    Ref<BossStateAttack> m_bossStateAttack;
    std::shared_ptr<BossDragonConfig> m_dragonConfig;
    MachineSensor m_sensor;
    MachineInflammable m_inflammable;
    MachineEdible m_edible;
    Ref<Pilot> m_pilot;
    Ref<ViewControlBossViziruTentacle> m_viewControl;
    Ref<IEntity> m_entity;
    Ref<Transform> m_eye;
    Vec3 m_upVector = Vec3::up;
    Signals m_signals{*this};
};

/// The tentacle's looks: its animator's values, the red flash of its wounds, and its sounds.
class ViewControlBossViziruTentacle : public IViewControl {
    CLASS(ViewControlBossViziruTentacle, IViewControl)

public:
    void Spawn(ISpawner* spawner) override;
    void CustomUpdate() override;
    Ptr<PreyAnimationEvents> animationEvents() const override { return m_animEvents; }
    int vertexCount() const override { return 0; }
    int rendererCount() const override { return m_slots.rendererCount(); }
    float freezeParticleScale() const override { return 1.f; }
    void PreDisable() override { m_attackSound.Release(); }
    void ForceGolden() override {}
    void Freezing(float freezeLevel) override;

    void Attack(bool on);
    void GetDamage(bool on);
    // Inside this class the name hides the enum TentacleVisibility of the namespace.
    void TentacleVisibility(bool on);
    void SetCounterAttack(bool on);
    void Aim(float blend);
    // The machine overwrites this each frame, so the view's own countdown takes off no more than
    // one frame's time.
    void SetDamageFeedbackTimer(float seconds) { m_damageFeedbackTimer = seconds; }
    void SetColorAdd(Color color);
    void Burn(float seconds);
    void SetMaterialType(MaterialType type);
    MaterialType GetMaterialType() const { return MaterialType::NORMAL; }
    bool HasCorpseAsset() const { return !m_corpseAsset.empty(); }
    Ptr<Animator> animator() const { return m_animator; }
    float damageFeedbackTimer() const { return m_damageFeedbackTimer; }

private:
    void OnCreate() override;
    void OnDestroy() override { m_attackSound.Release(); }
    void animEventsOnAttackStart() { m_attackSound.Play(m_onAttackAudio, transform()); }

    // Used for the flash only when the tentacle beside it has no config.
    std::shared_ptr<BossTentacleConfig> m_config;
    Ref<Animator> m_animator;
    MaterialSlots m_slots;
    MaterialType m_materialType = MaterialType::NONE;
    std::string m_onAttackAudio;
    std::string m_onBurnAudio;
    std::string m_corpseAsset;
    Ref<PreyAnimationEvents> m_animEvents;
    AttachedSound m_attackSound;
    // The last level received, kept to notice the step up from zero.
    float m_freezingLevel = 0.f;
    float m_damageFeedbackTimer = 0.f;
};

}  // namespace game
