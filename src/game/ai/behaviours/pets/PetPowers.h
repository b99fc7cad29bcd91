#pragma once

#include "game/ai/behaviours/pets/PetState.h"
#include "game/core/events/Broadcaster.h"
#include "game/fx/particles/ParticleData.h"
#include "game/world/entities/EntityEnums.h"

namespace engine {
class Animator;
class ParticleEmitter;
}  // namespace engine

namespace game {

class DragonBoostBehaviour;
class Entity;
class MachineEatBehaviour;
class PetDogSpawner;
class PetXmasElfSpawner;
class PreyAnimationEvents;
class ViewControl;

class PetPlayerInfiniteBoostData : public StateComponentData {
    CLASS(PetPlayerInfiniteBoostData, StateComponentData)

public:
    float m_duration = 0.f;
    std::string m_particleNormal;
    std::string m_particleBoost;
};

/// The dragon's boost does not run out while the state runs.
class PetPlayerInfiniteBoost : public PetTuned<PetPlayerInfiniteBoostData> {
    CLASS(PetPlayerInfiniteBoost, PetState)

public:
    static constexpr BrainEvent onBoostFinished = "onBoostFinished";
    Events events() const override { return {onBoostFinished}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

    Ref<DragonBoostBehaviour> m_boost;
    Ref<ParticleEmitter> m_normal;
    Ref<ParticleEmitter> m_power;
    float m_timer = 0.f;
};

/// Waits for the dragon's free revive, to stage it once in the pet's life.
class PetFreeRevive : public PetState {
    CLASS(PetFreeRevive, PetState)

public:
    static constexpr BrainEvent onStartFreeRevive = "onStartFreeRevive";
    PetFreeRevive();
    ~PetFreeRevive() override;
    Events events() const override { return {onStartFreeRevive}; }

private:
    void OnUpdate() override;
    void OnFreeRevive();

    bool m_executeRevive = false;
    bool m_petCanRevive = true;
};

/// Shows the revive: before the camera, its aura off, for half a second.
class PetUsingFreeRevive : public PetState {
    CLASS(PetUsingFreeRevive, PetState)

public:
    static constexpr BrainEvent onFreeReviveDone = "onFreeReviveDone";
    static constexpr float DURATION = 0.5f;  // seconds
    Events events() const override { return {onFreeReviveDone}; }

private:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    float m_timer = 0.f;
};

/// Answers every mummy revive of the dragon.
class PetMummyRevive : public PetState {
    CLASS(PetMummyRevive, PetState)

public:
    static constexpr BrainEvent onStartMummyRevive = "onStartMummyRevive";
    PetMummyRevive();
    ~PetMummyRevive() override;
    Events events() const override { return {onStartMummyRevive}; }

private:
    void OnUpdate() override;
    void OnMummyRevive();

    bool m_executeRevive = false;
};

/// Brings the dead dragon back as a mummy, half a second after it starts.
class PetUsingMummyRevive : public PetState {
    CLASS(PetUsingMummyRevive, PetState)

public:
    static constexpr BrainEvent onMummyReviveDone = "onMummyReviveDone";
    static constexpr float DURATION = 0.5f;  // seconds
    Events events() const override { return {onMummyReviveDone}; }

private:
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;

    float m_timer = 0.f;
};

class PetScreenGoldData : public StateComponentData {
    CLASS(PetScreenGoldData, StateComponentData)

public:
    std::string audio;
    std::string particle;
    std::string m_powerSetup = "transform_gold";
};

/// Turns every creature on screen golden, after a second of its show.
class PetScreenGold : public PetTuned<PetScreenGoldData> {
    CLASS(PetScreenGold, PetState)

public:
    static constexpr BrainEvent onAnimFinished = "onAnimFinished";
    static constexpr float STATE_DURATION = 1.f;  // seconds
    Events events() const override { return {onAnimFinished}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

    Ref<ParticleEmitter> m_particle;
    float m_timer = 0.f;
};

class PetBubbyPowerData : public StateComponentData {
    CLASS(PetBubbyPowerData, StateComponentData)

public:
    float powerDelay = 0.5f;
    float bubbleStunTime = 2.f;
    EntityTags ignoreTag;
    std::string onBubbleExplodeAudio;
};

/// Traps every creature on screen that the dragon could eat or hold in a bubble.
class PetBubbyPower : public PetTuned<PetBubbyPowerData>, public IBroadcastListener {
    CLASS(PetBubbyPower, PetState)

public:
    static constexpr BrainEvent onBubbyPowerEnd = "onBubbyPowerEnd";
    static constexpr int MAX_ON_SCREEN = 255;
    Events events() const override { return {onBubbyPowerEnd}; }
    void OnBroadcastSignal(BroadcastEventType eventType, const BroadcastEventInfo& info) override;

private:
    void OnInitialise() override;
    void OnRemove() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;

    ParticleData m_effect{"FX_SeaHorsePower"};
    std::vector<Entity*> m_onScreen;
    DragonTier m_tier = DragonTier::TIER_0;
    float m_timer = 0.f;
};

class PetTimedBombData : public StateComponentData {
    CLASS(PetTimedBombData, StateComponentData)

public:
    float m_bombArea = 0.f;
    DragonTier m_bombTier = DragonTier::TIER_0;
    Range m_waitingTime{5.f, 5.f};
};

/// Blows up every few seconds, setting fire to what burns around it.
class PetTimedBomb : public PetTuned<PetTimedBombData> {
    CLASS(PetTimedBomb, PetState)

private:
    void OnInitialise() override;
    void OnUpdate() override;
    void Blast();

    Ref<ViewControl> m_view;
    Ref<Animator> m_animator;
    float m_timer = 0.f;  // goes on across entries
};

}  // namespace game
