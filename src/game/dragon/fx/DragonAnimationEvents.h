/*
 * Declares the receiver that sits between the animation clips, the game's broadcasts and the audio
 * of the dragon. Clip events and calls from the dragon's code come in through the public methods,
 * and other code hears about eating and hiccups by subscribing to the public events. Sound ids are
 * kept as strings, and sounds that may have to be stopped later have a matching handle field. The
 * knock-out, revive and pause handlers are virtual, so a derived class can replace them.
 */
#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/core/events/Broadcaster.h"
#include "game/dragon/DamageType.h"

namespace engine {
class Animator;
class AudioObject;
class MixerSnapshot;
}  // namespace engine

namespace game {

class DragonHealthModifier;
class DragonParticleController;
class GhostController;
class IDragonData;
// A scoped enum without a stated base is an int, so these two declarations are enough to pass the
// values around. Code that names an enumerator needs the full definition, which is why DamageType
// is included instead: m_lastDamageType starts at DamageType::NONE.
enum class BreathType;
enum class ReviveReason;

/// Takes the events that the dragon's clips send by name (wing beats, the boost loop, eating, hits) on the model's
/// animated object, and turns them into sounds, effects and calls to the eater; it also voices level-ups, hunger,
/// knock-outs, revives and water.
class DragonAnimationEvents : public Component, public IBroadcastListener {
    CLASS(DragonAnimationEvents, Component)

public:
    static constexpr std::string_view DAMAGE_STATE = "BaseLayer.Damage";
    static constexpr std::string_view EAT_HOLD_STATE = "EatHold";
    static const int EAT_HOLD_HASH;

    // What the clips call.
    void IdleStart();
    void IdleEnd();
    void FlyStart();
    void FlyEnd();
    void WingsIdleSound();
    void WingsFlyingSound();
    void StrongFlap();
    void TurboLoopStart();
    void TurboLoopEnd();
    void EatStartEvent();
    // Passes the clip's moment straight on to the subscribers, with no state of its own, so the
    // bite happens when the clip says so.
    void EatEvent() { onEatEvent.Invoke(); }
    void EatEndEvent() { onEatEndEvent.Invoke(); }
    void HitEvent();
    void HiccupEvent();
    void OnNoAirBubbles();
    void OnAttackEvent();
    // Gives a clip that sends this event a receiver that does nothing.
    void StartFire() {}

    // What the dragon's code calls.
    void PlayHitAnimation(DamageType damageType);
    void OnInsideWater(bool withSplash);
    void OnExitWater(bool withSplash);
    void StartedSkimming();
    void EndedSkimming();
    // Outer space goes through the same two methods as any other caller that mutes the wind
    // sounds.
    void OnEnterOuterSpace() { MuteWindSounds(); }
    void OnExitOuterSpace() { UnmuteWindSounds(); }
    void MuteWindSounds();
    void UnmuteWindSounds();

    bool allowHitAnimation() const { return m_allowHitAnimation; }
    void setAllowHitAnimation(bool allow) { m_allowHitAnimation = allow; }
    DamageType lastDamageType() const { return m_lastDamageType; }
    int turboValues() const { return m_turboValues; }

    Event<> onEatEvent;
    Event<> onEatEndEvent;
    Event<> onHiccupEvent;

    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;
    virtual void OnKo(DamageType type, Transform* source);
    virtual void OnRevive(ReviveReason reason);
    virtual void OnGamePaused(bool paused);
    /// The loop that plays while the dragon boosts.
    void setWingsWindSound(std::string_view id) { m_wingsWindSound = id; }

private:
    // The slot is passed by reference, so one method can serve all the handle fields, and StopKept
    // takes the same slot.
    Ptr<AudioObject> PlayKept(const std::string& id, Ref<AudioObject>& kept, bool wind);
    static void StopKept(Ref<AudioObject>& kept);
    // Hands nothing back, so a sound started here can't be stopped through this class.
    void Play(const std::string& id);
    void OnLevelUp(const std::shared_ptr<IDragonData>& dragon);
    void OnHealthModifierChanged(const DragonHealthModifier* before, const DragonHealthModifier* now);
    void OnPrewarmFury(BreathType type, float seconds);
    /// From the start-end behaviours of the controller, by the state's short hash.
    void OnStateEnter(int state);
    void OnStateExit(int state);

    std::string m_wingsIdleSound;
    std::string m_wingsFlyingSound;
    std::string m_eatSound;
    std::string m_eatHoldSound;
    std::string m_wingsWindSound;
    std::string m_wingsStrongFlap;
    std::string m_levelUpSound;
    std::string m_starvingSound;
    std::string m_hitSound;
    std::string m_poisonHitSound;
    std::string m_enterWaterSound;
    std::string m_enterWaterWithSplashSound;
    std::string m_exitWaterSound;
    std::string m_exitWaterWithSplashSound;
    std::string m_skimmingSound;
    std::string m_hiccupSound;
    std::string m_gruntSound;
    // On a scale of 100: 5 is one time in twenty, while 0.05 would be one in two thousand.
    float m_gruntToEatProbability = 5.f;  // percent
    std::string m_onDeadSound = "gv_dragon_dead";
    std::string m_onCorpseSound = "gv_dragon_dead";
    std::string m_onReviveSound = "gv_dragon_revive";
    std::string m_onPreMegaFire;
    float m_waterDeepToSnapshot = 2.f;
    bool m_allowHitAnimation = true;

    Ref<DragonParticleController> m_particleController;
    /// On the ghost of a race, which has trails of its own.
    Ref<GhostController> m_ghostController;
    Ref<Animator> m_animator;
    // Each handle is named after its sound id. The plain and the splash variant of entering water
    // have one handle between them, and so do those of leaving it.
    Ref<AudioObject> m_wingsIdleSoundAO;
    Ref<AudioObject> m_wingsFlyingSoundAO;
    Ref<AudioObject> m_eatHoldSoundAO;
    Ref<AudioObject> m_wingsWindSoundAO;
    Ref<AudioObject> m_wingsStrongFlapAO;
    Ref<AudioObject> m_starvingSoundAO;
    Ref<AudioObject> m_skimmingSoundAO;
    Ref<AudioObject> m_enterWaterSoundAO;
    Ref<AudioObject> m_exitWaterSoundAO;
    int m_turboValues = 0;
    // Stays NONE until a first hit is recorded, so lastDamageType() has a defined answer before
    // that.
    DamageType m_lastDamageType = DamageType::NONE;
    bool m_eventsRegistered = false;
    const MixerSnapshot* m_insideWaterSnapshot = nullptr;
    bool m_checkWaterSnapshot = false;
    float m_startWaterMovementY = 0.f;
    bool m_mutedWindSounds = false;
};

}  // namespace game
