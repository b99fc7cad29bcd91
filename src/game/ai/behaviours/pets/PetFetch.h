#pragma once

#include "game/ai/behaviours/pets/PetState.h"

namespace game {

class Entity;
class MachineEatBehaviour;
class PetDogSpawner;
class PetXmasElfSpawner;
class PreyAnimationEvents;

class PetXmasElfGiftData : public StateComponentData {
    CLASS(PetXmasElfGiftData, StateComponentData)

public:
    Range m_timeSecondAction{5.f, 5.f};
};

/// Throws a gift every so often, when one is left to throw. It raises no event: the brain leaves it by others.
class PetXmasElfGift : public PetTuned<PetXmasElfGiftData> {
    CLASS(PetXmasElfGift, PetState)

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void OnAttachProjectile();

    double m_due = 0.;
    Ref<PetXmasElfSpawner> m_spawner;
    Ref<PreyAnimationEvents> m_events;
};

class PetTakePreyToPlayerData : public StateComponentData {
    CLASS(PetTakePreyToPlayerData, StateComponentData)

public:
    std::string m_possiblePreyList;
    float m_speedMultiplier = 1.5f;
    Range m_eatPauseAfterPreyRelease{1.f, 1.f};
};

/// The dog fetches a creature and drops it six dragon sizes ahead of the dragon.
class PetTakePreyToPlayer : public PetTuned<PetTakePreyToPlayerData> {
    CLASS(PetTakePreyToPlayer, PetState)

public:
    static constexpr BrainEvent OnPreyReleased = "OnPreyReleased";
    Events events() const override { return {OnPreyReleased}; }

private:
    void OnInitialise() override;
    void OnEnter(const EventParams& params) override;
    void OnUpdate() override;
    void OnExit() override;
    void Released();

    float m_frontDistance = 6.f;
    Ref<MachineEatBehaviour> m_eater;
    Ref<PetDogSpawner> m_spawner;
    Ref<Entity> m_prey;
};

class PetDecideDogActionData : public StateComponentData {
    CLASS(PetDecideDogActionData, StateComponentData)

public:
    Range m_timeSecondAction{5.f, 5.f};
};

/// Says when the dog is to fetch: when its time has come and its spawner may bring one.
class PetDecideDogAction : public PetTuned<PetDecideDogActionData> {
    CLASS(PetDecideDogAction, PetState)

public:
    static constexpr BrainEvent onTimedAction = "onTimedAction";
    Events events() const override { return {onTimedAction}; }

private:
    void OnInitialise() override;
    void OnUpdate() override;

    double m_due = 0.;
    Ref<PetDogSpawner> m_spawner;
};

}  // namespace game
